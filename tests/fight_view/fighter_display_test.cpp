#include "fight_view/fighter_display.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "content/fight/move_events.h"
#include "fight/body/skeleton.h"
#include "fight/fighter/fighter_test_support.h"
#include "platform/engine/line_renderer.h"
#include "platform/engine/material.h"
#include "platform/engine/mesh.h"
#include "platform/engine/transform.h"
#include "scene_test_support.h"

namespace riposte {
namespace {

using FighterDisplayTest = testing::SceneTest;

// A body with a hand away from its centre (the body file's y points up: the hand is at y 90).
void GiveBody(Fighter& f) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(R"(<skeleton><nodes>
      <root type="point" x="0" y="0" mass="1"/>
      <hand type="point" x="40" y="-90" mass="1"/>
    </nodes><links/></skeleton>)"));
  f.GetSkeleton()->ReadDocument(doc, "test.xml");
  f.GetSkeleton()->Finish();
  f.GetSkeleton()->GetCentre().SetPosition(Point3(7.0f, -30.0f, 0.0f));
}

// An effect starts at the body node its anchor names, shifted by the anchor's offset; only an
// anchor that names no node of the body falls back to the body centre.
TEST_F(FighterDisplayTest, EffectsStartAtTheNamedAnchorOfTheBody) {
  struct Case {
    const char* anchor;
    engine::Vector3 at;
  } cases[] = {
      {"<anchor kind='node' node='hand' number='3'/>", {40.0f, 90.0f, 0.0f}},
      {"<anchor kind='node' node='hand' dx='5' dy='2' number='3'/>", {45.0f, 88.0f, 0.0f}},
      {"<anchor kind='node' node='nose' dx='5' number='3'/>", {7.0f, -30.0f, 0.0f}},
      {"<anchor kind='fixed' number='3'/>", {7.0f, -30.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.anchor);
    auto fighter = testing::MakeFighter([](FighterLoadout&) {});
    GiveBody(*fighter);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string((std::string("<sprite name='spark' sprite='3frames'>") + c.anchor + "</sprite>").c_str()));
    SpriteEvent record(doc.document_element());
    FighterDisplay display;
    display.AddFighter(*fighter);
    fighter->RaisePresentationA(record);
    SpriteEffectPlayer* player = display.GetFrontEffects().Player();
    ASSERT_TRUE(player != nullptr);
    ASSERT_EQ(player->Count(), 1u);
    EXPECT_EQ(player->Entries()[0].object->transform()->localPosition(), c.at);
    EXPECT_EQ(FighterDisplay::AnchorOf(*fighter, record), c.at);
    display.RemoveFighter(*fighter);
  }
}

// A spawned object is drawn under the fighter's own view: one child per part, at the part's
// body node (the centre when the body has no such node); a reuse shows the same object again.
TEST_F(FighterDisplayTest, SpawnedObjectsAppearUnderTheFightersViewAtTheirNodes) {
  auto fighter = testing::MakeFighter([](FighterLoadout&) {});
  GiveBody(*fighter);
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string("<spawn frame='10' name='spark'><part object='spark_small' at='hand'/>"
                              "<part object='smoke' at='knee'/></spawn>"));
  SpawnEvent event(doc.document_element());
  FighterDisplay display;
  display.AddFighter(*fighter);
  event.Apply(*fighter);
  ASSERT_EQ(fighter->GetSpawnedObjects().size(), 1u);
  SpawnedObject& object = *fighter->GetSpawnedObjects().front();
  ASSERT_TRUE(object.view);
  const engine::Ref<engine::GameObject> view = object.view;
  EXPECT_EQ(view->name(), "spark");
  EXPECT_EQ(view->transform()->parent(), fighter->GetViewRoot()->transform());
  ASSERT_EQ(view->transform()->childCount(), 2);
  EXPECT_EQ(view->transform()->GetChild(0)->name(), "spark_small");
  EXPECT_EQ(view->transform()->GetChild(0)->localPosition(), engine::Vector3(40.0f, 90.0f, 0.0f));
  EXPECT_EQ(view->transform()->GetChild(1)->name(), "smoke");
  EXPECT_EQ(view->transform()->GetChild(1)->localPosition(), engine::Vector3(7.0f, -30.0f, 0.0f));

  view->SetActive(false);
  event.Apply(*fighter);
  EXPECT_TRUE(object.view == view);
  EXPECT_TRUE(view->activeSelf());
  EXPECT_EQ(fighter->GetViewRoot()->transform()->childCount(), 2);  // tint and the one object

  // Out of the display, no more objects are drawn for the fighter.
  display.RemoveFighter(*fighter);
  pugi::xml_document other;
  ASSERT_TRUE(other.load_string("<spawn frame='1' name='dust'/>"));
  SpawnEvent dust(other.document_element());
  dust.Apply(*fighter);
  EXPECT_FALSE(fighter->GetSpawnedObjects().back()->view);
}

// A spawn listener that destroys the fighter's view, before or after the display drew the
// object, leaves nothing to crash on, now or at the next application.
TEST_F(FighterDisplayTest, ASpawnListenerMayDestroyTheFightersView) {
  for (const bool before : {true, false}) {
    SCOPED_TRACE(before ? "before the display" : "after the display");
    auto fighter = testing::MakeFighter([](FighterLoadout&) {});
    GiveBody(*fighter);
    Fighter* raw = fighter.get();
    auto destroyView = [raw](SpawnedObject*) {
      engine::Object::DestroyImmediate(raw->GetViewRoot());
    };
    FighterDisplay display;
    if (before) fighter->ObjectSpawned.Add(fighter.get(), destroyView);
    display.AddFighter(*fighter);
    if (!before) fighter->ObjectSpawned.Add(fighter.get(), destroyView);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string("<spawn frame='10' name='spark'><part object='spark_small' at='hand'/></spawn>"));
    SpawnEvent event(doc.document_element());
    event.Apply(*fighter);
    event.Apply(*fighter);
    ASSERT_EQ(fighter->GetSpawnedObjects().size(), 1u);
    EXPECT_FALSE(fighter->GetViewRoot());
    EXPECT_FALSE(fighter->GetSpawnedObjects().front()->view);
    display.RemoveFighter(*fighter);
    fighter->Destroy();
  }
}

}  // namespace
}  // namespace riposte

namespace riposte {
namespace {

// Each side's fighter is drawn in its own pictures: one along each limb (from the limb's first
// node to its second, its round ends past them by half its width, the display's downward y
// undone by the negative y scale), a head over the head link (upright above the neck), the
// limb's plain line switched off under its picture and the body triangles in the side's shade.
TEST_F(FighterDisplayTest, EachSidesFighterIsDrawnInItsPicturesAlongItsBody) {
  for (int side = 0; side < 2; ++side) {
    SCOPED_TRACE(side);
    singles.clear();
    auto fighter = testing::MakeFighter([](FighterLoadout&) {});
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(R"(<skeleton><nodes>
        <neck type="point" x="0" y="100" mass="1"/>
        <head type="point" x="0" y="120" mass="1"/>
        <hand type="point" x="30" y="100" mass="1"/>
      </nodes><links>
        <arm type="bone" from="neck" to="hand" length="30" radius="3" part="arm"/>
        <skull type="bone" from="neck" to="head" length="20" radius="5" part="head"/>
      </links><shapes>
        <limb_arm type="limb" bone="arm" width="3"/>
        <face type="triangle" p1="neck" p2="head" p3="hand"/>
      </shapes></skeleton>)"));
    fighter->GetSkeleton()->ReadDocument(doc, "test.xml");
    fighter->GetSkeleton()->Finish();
    FighterDisplay display;
    display.AddFighter(*fighter, side);
    display.Tick();
    Frame();  // the body's lines and mesh start
    display.Tick();

    const std::string scheme = side == 0 ? "fighters/player/" : "fighters/opponent/";
    EXPECT_NE(std::find(singles.begin(), singles.end(), scheme + "arm"), singles.end());
    EXPECT_NE(std::find(singles.begin(), singles.end(), scheme + "head"), singles.end());
    const auto root = fighter->GetViewRoot()->transform()->Find("BodySprites");
    ASSERT_TRUE(root);
    ASSERT_EQ(root->childCount(), 2);
    // Back to front: the arm, then the head. The fake pictures are 1 x 0.5 units.
    const auto arm = root->GetChild(0), head = root->GetChild(1);
    EXPECT_EQ(arm->name(), "arm");
    EXPECT_EQ(head->name(), "head");
    EXPECT_FLOAT_EQ(arm->localPosition().x, 15.0f);
    EXPECT_FLOAT_EQ(arm->localPosition().y, -100.0f);
    EXPECT_LT(arm->localPosition().z, 0.0f);
    EXPECT_LT(head->localPosition().z, arm->localPosition().z) << "the head in front";
    EXPECT_NEAR(arm->localEulerAngles().z, 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(arm->localScale().x, 36.0f);
    EXPECT_FLOAT_EQ(arm->localScale().y, -12.0f);
    EXPECT_FLOAT_EQ(head->localPosition().y, -115.0f);
    EXPECT_NEAR(head->localEulerAngles().z, 0.0f, 1e-3f) << "upright";
    EXPECT_FLOAT_EQ(head->localScale().x, 28.0f);
    EXPECT_FLOAT_EQ(head->localScale().y, -56.0f);

    for (const auto& line : fighter->GetViewRoot()->GetComponentsInChildren<engine::LineRenderer>(true)) {
      EXPECT_FALSE(line->enabled()) << line->gameObject()->name();
    }
    const auto meshes = fighter->GetViewRoot()->GetComponentsInChildren<engine::MeshRenderer>(true);
    ASSERT_FALSE(meshes.empty());
    const engine::Color shade = meshes.front()->sharedMaterial()->color();
    EXPECT_GT(side == 0 ? shade.b : shade.r, 0.5f) << "the side's shade, not black";
    display.RemoveFighter(*fighter);
    // The body's views go with this fighter, before the next one's frames run.
    engine::Object::DestroyImmediate(fighter->GetViewRoot());
  }
}

}  // namespace
}  // namespace riposte
