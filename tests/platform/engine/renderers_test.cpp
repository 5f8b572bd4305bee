/*
 * Exercises bounds, meshes, materials and the renderer, particle and animator components through
 * their public state; no pixels are checked. Component tests put a component on a fresh
 * GameObject, change it and read back sizes, counts or names. Meshes and materials share one
 * pattern: the shared accessor hands out the common asset, while the plain accessor swaps in a
 * private copy when the asset is shared. Refused mesh arrays and line indices leave the state as
 * it was and write to the log, which the fixture exposes.
 */
#include <gtest/gtest.h>

#include "platform/engine/animator.h"
#include "platform/engine/bounds.h"
#include "platform/engine/game_object.h"
#include "platform/engine/line_renderer.h"
#include "platform/engine/material.h"
#include "platform/engine/mesh.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/sprite_renderer.h"
#include "support/engine_fixture.h"

namespace {

using namespace engine;

class RenderersTest : public engine::testing::EngineTest {};

TEST(BoundsTest, MinMaxEncapsulateAndContainment) {
  // The arguments are centre and size: half of (2, 4, 6) is (1, 2, 3), so the corners are (1, 1,
  // 1) minus and plus that.
  Bounds b({1, 1, 1}, {2, 4, 6});
  EXPECT_TRUE(b.min().Equals({0, -1, -2}));
  EXPECT_TRUE(b.max().Equals({2, 3, 4}));
  b.Encapsulate(Vector3(5, 0, 0));
  EXPECT_TRUE(b.min().Equals({0, -1, -2}));
  EXPECT_TRUE(b.max().Equals({5, 3, 4}));
  EXPECT_TRUE(b.Contains({5, 3, 4}));  // faces count
  EXPECT_FALSE(b.Contains({5.01f, 0, 0}));
  EXPECT_TRUE(b.Intersects(Bounds({6, 0, 0}, {2, 2, 2})));  // touching at x = 5
  EXPECT_FALSE(b.Intersects(Bounds({6.5f, 0, 0}, {2, 2, 2})));
  // Squared distance to the nearest face: x is 8 - 5 = 3 outside, y and z lie within, giving 9.
  EXPECT_FLOAT_EQ(b.SqrDistance({8, 0, 0}), 9.0f);
  // Expand adds to the full size, not to each side: (5, 4, 6) becomes (7, 6, 8).
  b.Expand(2);
  EXPECT_TRUE(b.size().Equals({7, 6, 8}));
  EXPECT_EQ(Bounds({0, 0, 0}, {2, 2, 2}).ToString(),
            "Center: (0.0, 0.0, 0.0), Extents: (1.0, 1.0, 1.0)");
}

TEST_F(RenderersTest, MeshTrianglesComputeBoundsAndBadArraysAreRefused) {
  Ref<Mesh> mesh = Object::New<Mesh>("body");
  mesh->set_vertices({{0, 0, 0}, {2, 0, 0}, {0, 3, 0}});
  EXPECT_TRUE(mesh->bounds().size().Equals({0, 0, 0}));  // vertices alone leave the bounds
  mesh->set_triangles({0, 1, 2});
  EXPECT_TRUE(mesh->bounds().max().Equals({2, 3, 0}));

  mesh->set_triangles({0, 1, 3});  // index out of range
  mesh->set_triangles({0, 1});     // not a multiple of 3
  EXPECT_EQ(mesh->triangles(), (std::vector<int>{0, 1, 2}));
  mesh->set_vertices({{0, 0, 0}, {1, 1, 0}});  // fewer than the triangles use
  EXPECT_EQ(mesh->vertexCount(), 3);
  mesh->set_uv({{0, 0}});  // not one per vertex
  EXPECT_TRUE(mesh->uv().empty());
  // One entry for each refused call above: two triangle lists, one vertex list and one uv list.
  // The accepted setters must log nothing for this to hold.
  EXPECT_EQ(log().entries().size(), 4u);

  mesh->set_vertices({{0, 0, 0}, {4, 0, 0}, {0, 5, 0}});
  mesh->RecalculateBounds();
  EXPECT_TRUE(mesh->bounds().max().Equals({4, 5, 0}));
  mesh->RecalculateNormals();
  // The edges (4, 0, 0) and (0, 5, 0) have the cross product (0, 0, 20), which normalizes to +z;
  // swapping two indices would flip it.
  EXPECT_TRUE(mesh->normals()[0] == Vector3(0, 0, 1));
  mesh->set_colors32({{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 128}});
  EXPECT_EQ(mesh->colors32()[2], Color32(0, 0, 255, 128));
  mesh->Clear();
  EXPECT_EQ(mesh->vertexCount(), 0);
  EXPECT_TRUE(mesh->triangles().empty());
}

TEST_F(RenderersTest, MeshFilterCopiesASharedMeshOnceAndRendererBoundsFollowTheTransform) {
  Ref<GameObject> go = GameObject::Create("m");
  Ref<MeshFilter> filter = go->AddComponent<MeshFilter>();
  Ref<MeshRenderer> renderer = go->AddComponent<MeshRenderer>();
  Ref<Mesh> shared = Object::New<Mesh>("quad");
  shared->set_vertices({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}});
  shared->set_triangles({0, 1, 2});
  filter->set_sharedMesh(shared);
  Ref<Mesh> own = filter->mesh();
  EXPECT_FALSE(own == shared);
  EXPECT_EQ(own->name(), "quad (Instance)");
  EXPECT_TRUE(filter->mesh() == own);
  // The copy has replaced the original in the filter, so even sharedMesh now returns it. Later
  // edits through the filter no longer reach the asset.
  EXPECT_TRUE(filter->sharedMesh() == own);
  go->transform()->set_position({10, 0, 0});
  go->transform()->set_localScale({2, 2, 2});
  // Scale first, then move: x runs from -1 * 2 + 10 = 8 to 1 * 2 + 10 = 12.
  EXPECT_TRUE(renderer->bounds().min().Equals({8, -2, 0}));
  EXPECT_TRUE(renderer->bounds().max().Equals({12, 2, 0}));
  Ref<Mesh> given = Object::New<Mesh>("given");
  filter->set_mesh(given);
  EXPECT_TRUE(filter->mesh() == given);  // a mesh set as the filter's own is not copied
}

TEST_F(RenderersTest, ShadersByNameAndMaterialInstances) {
  Ref<Shader> sprite = Shader::Find("Sprites/Default");
  ASSERT_TRUE(sprite);
  EXPECT_TRUE(Shader::Find("Sprites/Default") == sprite);
  EXPECT_TRUE(Shader::Find("No/Such Shader") == nullptr);
  Shader::Register("Riposte/Body");
  EXPECT_TRUE(Shader::Find("Riposte/Body"));

  Ref<Material> shared = Object::New<Material>(sprite);
  EXPECT_EQ(shared->name(), "Sprites/Default");
  EXPECT_TRUE(shared->color().Equals(Color::white()));
  shared->SetFloat("_Width", 2);
  EXPECT_TRUE(shared->HasProperty("_Width"));
  EXPECT_FALSE(shared->HasProperty("_Other"));

  Ref<GameObject> a = GameObject::Create("a");
  Ref<GameObject> b = GameObject::Create("b");
  Ref<LineRenderer> la = a->AddComponent<LineRenderer>();
  Ref<LineRenderer> lb = b->AddComponent<LineRenderer>();
  la->set_sharedMaterial(shared);
  lb->set_sharedMaterial(shared);
  shared->set_color(Color::red());  // a shared material recolours both
  EXPECT_TRUE(la->sharedMaterial()->color().Equals(Color::red()));
  // The first call copies the shared material and gives the copy to lb; the next call returns the
  // same one. The copy carries _Width = 2 over, and colouring it blue leaves the shared one red.
  Ref<Material> own = lb->material();
  EXPECT_EQ(own->name(), "Sprites/Default (Instance)");
  EXPECT_TRUE(lb->material() == own);
  own->set_color(Color::blue());
  EXPECT_TRUE(shared->color().Equals(Color::red()));
  EXPECT_FLOAT_EQ(own->GetFloat("_Width"), 2.0f);
}

TEST_F(RenderersTest, LineRendererPositionsAndWidths) {
  Ref<LineRenderer> line = GameObject::Create("l")->AddComponent<LineRenderer>();
  EXPECT_EQ(line->positionCount(), 2);
  line->set_positionCount(3);
  line->SetPosition(2, {5, 0, 0});
  line->SetPosition(3, {9, 9, 9});  // refused with an error
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "SetPosition index out of bounds!"));
  line->SetPositions({{1, 1, 0}, {2, 2, 0}, {3, 3, 0}, {4, 4, 0}});  // extra points dropped
  EXPECT_EQ(line->positionCount(), 3);
  EXPECT_TRUE(line->GetPosition(2).Equals({3, 3, 0}));
  line->set_startWidth(2);
  line->set_endWidth(4);
  line->set_widthMultiplier(0.5f);
  EXPECT_FLOAT_EQ(line->WidthAt(0.5f), 1.5f);
  line->set_useWorldSpace(false);
  line->transform()->set_position({10, 0, 0});
  // The points now count as local, so the first, (1, 1, 0), lands at x = 11. The line's width is
  // not added to the bounds.
  EXPECT_TRUE(line->bounds().min().Equals({11, 1, 0}));
  line->set_positionCount(-1);
  EXPECT_EQ(line->positionCount(), 0);
}

TEST_F(RenderersTest, SpriteRendererSizeAndBoundsAroundThePivot) {
  Ref<Texture2D> tex = Object::New<Texture2D>("atlas", 256, 256);
  // 100 x 50 pixels at 100 per unit, pivot at the bottom-left corner.
  Ref<Sprite> sprite = Sprite::Create(tex, Rect(0, 0, 100, 50), Vector2(0, 0), 100);
  Ref<SpriteRenderer> r = GameObject::Create("s")->AddComponent<SpriteRenderer>();
  r->set_sprite(sprite);
  EXPECT_TRUE(r->size().Equals({1, 0.5f}));
  EXPECT_TRUE(r->bounds().min().Equals({0, 0, 0}));
  EXPECT_TRUE(r->bounds().max().Equals({1, 0.5f, 0}));
  r->set_flipX(true);  // drawn mirrored about the pivot
  EXPECT_TRUE(r->bounds().min().Equals({-1, 0, 0}));
  r->set_drawMode(SpriteDrawMode::Sliced);
  // In this mode the assigned size replaces the sprite's own 1 x 0.5; with the flip still on, 0..3
  // turns into -3..0.
  r->set_size({3, 1});
  EXPECT_TRUE(r->bounds().min().Equals({-3, 0, 0}));
  EXPECT_EQ(r->sortingLayerName(), "Default");
}

TEST_F(RenderersTest, ParticleSystemKeepsCallsAsState) {
  Ref<GameObject> root = GameObject::Create("fx");
  Ref<ParticleSystem> ps = root->AddComponent<ParticleSystem>();
  Ref<ParticleSystem> child =
      GameObject::Create("spark", root->transform())->AddComponent<ParticleSystem>();
  // Play without an argument reaches child systems too, as does Stop with true; passing false
  // limits the call to this one.
  ps->Play();
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_TRUE(child->isPlaying());
  ps->main().maxParticles = 5;
  ps->Emit(3);
  ps->Emit(4);  // only 2 more fit
  EXPECT_EQ(ps->particleCount(), 5);
  EXPECT_EQ(ps->emittedCount(), 5);
  ps->Stop(false);
  EXPECT_TRUE(ps->isStopped());
  EXPECT_TRUE(child->isPlaying());
  EXPECT_EQ(ps->particleCount(), 5);  // stop emitting keeps what is alive
  ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(ps->particleCount(), 0);
  // Stopping a system that is already stopped still counts. The child was reached by the second
  // call alone, hence its count of 1.
  EXPECT_EQ(ps->stopCount(), 2);
  EXPECT_EQ(child->stopCount(), 1);
  EXPECT_EQ(ps->playCount(), 1);
}

TEST_F(RenderersTest, AnimatorKeepsStateAndParameters) {
  // The name hash is CRC-32: the check value of "123456789" is CBF43926.
  EXPECT_EQ(Animator::StringToHash("123456789"), static_cast<int>(0xCBF43926u));
  Ref<Animator> anim = GameObject::Create("a")->AddComponent<Animator>();
  anim->SetBool("Open", true);
  // Names and hashes address the same parameter: Speed is written by hash and read by name further
  // down, Open the other way round.
  anim->SetFloat(Animator::StringToHash("Speed"), 2.5f);
  anim->SetInteger("Mode", 3);
  anim->SetTrigger("Hit");
  EXPECT_TRUE(anim->GetBool(Animator::StringToHash("Open")));
  EXPECT_FLOAT_EQ(anim->GetFloat("Speed"), 2.5f);
  EXPECT_EQ(anim->GetInteger("Mode"), 3);
  EXPECT_EQ(anim->GetInteger("Unknown"), 0);
  EXPECT_TRUE(anim->IsTriggerSet("Hit"));
  anim->ResetTrigger("Hit");
  EXPECT_FALSE(anim->IsTriggerSet("Hit"));
  anim->Play("Idle");
  anim->set_speed(0.5f);
  // Time is scaled by the speed: 1.0 at speed 0.5 gives the normalized time 0.5 checked below.
  anim->Update(1.0f);
  AnimatorStateInfo info = anim->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("Idle"));
  EXPECT_TRUE(info.IsName("Base Layer.Idle"));
  EXPECT_FALSE(info.IsName("Run"));
  EXPECT_FLOAT_EQ(info.normalizedTime, 0.5f);
  anim->Rebind();
  EXPECT_EQ(anim->currentStateName(), "");
  EXPECT_FALSE(anim->GetBool("Open"));
}

}  // namespace

namespace {

using namespace engine;

class RendererDumpTest : public engine::testing::EngineTest {};

TEST_F(RendererDumpTest, TheTreeDumpShowsRendererState) {
  Ref<GameObject> go = GameObject::Create("hero");
  Ref<SpriteRenderer> sprite = go->AddComponent<SpriteRenderer>();
  sprite->set_sortingOrder(12);
  Ref<ParticleSystem> ps = go->AddComponent<ParticleSystem>();
  ps->Play(false);
  ps->Emit(3);
  Ref<Animator> anim = go->AddComponent<Animator>();
  anim->Play("Walk");
  // The dumps are compared as whole strings, so a change to their wording, order or spacing has to
  // be made here too. With no sprite assigned the field reads none.
  EXPECT_EQ(sprite->DumpState(), "sprite=none colour=RGBA(255, 255, 255, 255) order=12");
  EXPECT_EQ(ps->DumpState(), "playing particles=3");
  EXPECT_EQ(anim->DumpState(), "state=Walk");
}

}  // namespace
