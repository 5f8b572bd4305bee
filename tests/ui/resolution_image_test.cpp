/*
 * Checks images that load their sprite from a prefix and a path and size themselves by the quality
 * level. AddSprite() registers made-up sprites under the names the images will ask for, and the
 * fixture supplies a canvas for the images to live under. Sprites have to be registered before a
 * path is set, because setting it loads at once. Sizes are read back from the rect transform,
 * while the skew test forces a canvas update and reads the mesh.
 */
#include "ui/images/resolution_image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/util/resource_names.h"
#include "device/resources.h"
#include "platform/engine/assets.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/ui/canvas.h"
#include "support/engine_fixture.h"

namespace riposte {
namespace {

// Sprite and texture get separate names because the quality factor looks for its marker on the
// texture. The sprite takes the last part of the path, "coin" for "ui/icons/coin"; without a
// slash, rfind() gives npos, npos + 1 wraps to 0 and the whole path is used.
engine::Ref<engine::Sprite> AddSprite(const std::string& path, const std::string& textureName, float w, float h) {
  auto tex = engine::Object::New<engine::Texture2D>(textureName, static_cast<int>(w), static_cast<int>(h));
  auto sprite = engine::Sprite::Create(tex, engine::Rect(0, 0, w, h), {0.5f, 0.5f}, 100.0f);
  sprite->set_name(path.substr(path.rfind('/') + 1));
  // Images look sprites up under the rooted path, so registering the bare path would leave them
  // unfound.
  engine::Resources::Register(device::Resources::RootedPath(path), sprite);
  return sprite;
}

class ResolutionImageTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
    canvas->AddComponent<engine::Canvas>();
  }
  template <class T = ResolutionImage>
  engine::Ref<T> Make() {
    auto go = engine::GameObject::CreateWith<engine::RectTransform>("img", canvas->transform());
    return go->AddComponent<T>();
  }
  engine::Vector2 Size(const engine::Ref<ResolutionImage>& img) { return img->rectTransform()->sizeDelta(); }

  engine::Ref<engine::GameObject> canvas;
};

TEST_F(ResolutionImageTest, SetPathLoadsAndAMissingNameLeavesNoSprite) {
  AddSprite("ui/icons/coin", "coin", 64, 32);
  auto img = Make();
  img->SetPrefix("ui/icons/");
  EXPECT_FALSE(img->sprite());  // the prefix alone reloads nothing
  // The extension is dropped before loading, since the sprite was registered as "coin".
  img->SetPath("coin.png");
  ASSERT_TRUE(img->sprite());
  EXPECT_EQ(img->sprite()->name(), "coin");
  img->SetPath("nothing");
  EXPECT_FALSE(img->sprite());
}

TEST_F(ResolutionImageTest, WakingKeepsAPlacedSpriteAndNamesItOrLoadsTheStoredPath) {
  auto placed = AddSprite("ui/icons/gem", "gem", 10, 10);
  auto go = engine::GameObject::CreateWith<engine::RectTransform>("a", canvas->transform());
  // Keeping the object inactive delays the wake-up until sprite and prefix are both in place.
  go->SetActive(false);
  auto img = go->AddComponent<ResolutionImage>();
  img->set_sprite(placed);
  img->SetPrefix("ui/other/");
  go->SetActive(true);
  EXPECT_EQ(img->sprite(), placed);
  // A sprite already placed wins over the stored prefix: the prefix is emptied and the path
  // becomes the sprite's name.
  EXPECT_EQ(img->GetPrefix(), "");
  EXPECT_EQ(img->GetPath(), "gem");

  auto go2 = engine::GameObject::CreateWith<engine::RectTransform>("b", canvas->transform());
  go2->SetActive(false);
  auto img2 = go2->AddComponent<ResolutionImage>();
  img2->SetPrefix("ui/icons/");
  img2->SetPath("gem");  // set while asleep: the wake-up loads it again
  // Removing the sprite leaves prefix and path as the only way for the wake-up to get it back.
  img2->set_sprite(nullptr);
  go2->SetActive(true);
  EXPECT_EQ(img2->sprite(), placed);
}

TEST_F(ResolutionImageTest, FitNativeSizeShrinksToTheLongerSideAndNeverEnlarges) {
  AddSprite("ui/icons/wide", "wide", 200, 50);
  AddSprite("ui/icons/small", "small", 80, 40);
  auto img = Make();
  img->SetPrefix("ui/icons/");
  img->SetPath("wide");
  img->FitNativeSize(100);
  // The longer side, 200, has to fit 100, so both sides are halved and the shape is kept. The 80 x
  // 40 sprite fits already and stays as it is.
  EXPECT_EQ(Size(img), engine::Vector2(100, 25));
  img->SetPath("small");
  img->FitNativeSize(100);
  EXPECT_EQ(Size(img), engine::Vector2(80, 40));
}

TEST_F(ResolutionImageTest, TheQualityFactorScalesOnlyTheMarkedVariant) {
  AddSprite("ui/icons/star", "star", 40, 20);
  AddSprite("ui/icons/star@2x", "star@2x.png", 80, 40);
  struct Case {
    int level;
    const char* path;
    engine::Vector2 expected;
  } cases[] = {
      {0, "star", {160, 80}},  // the @2x variant at native 80 x 40, doubled
      {1, "star", {40, 20}},   // factor 1
      {2, "star", {40, 20}},   // factor 0.5 but the plain texture carries no marker
  };
  for (const auto& c : cases) {
    // The level is set before the path, because it also decides which variant is loaded.
    QualityAssets::ApplyLevel1(c.level);
    auto img = Make();
    img->SetPrefix("ui/icons/");
    img->SetPath(c.path);
    img->SetNativeSize();
    EXPECT_EQ(Size(img), c.expected) << c.level;
  }
}

TEST_F(ResolutionImageTest, TrySetPathTriesTheNonEmptyPrefixesInOrder) {
  AddSprite("b/shield", "shield", 8, 8);
  auto img = Make();
  // The empty prefix is skipped, "a/" has no shield and "b/" has one, so the search ends there and
  // keeps that prefix.
  EXPECT_TRUE(img->TrySetPath("shield", {"", "a/", "b/"}));
  EXPECT_EQ(img->GetPrefix(), "b/");
  EXPECT_FALSE(img->TrySetPath("sword", {"a/", "", "b/", ""}));
  EXPECT_EQ(img->GetPrefix(), "b/");
  // A failed search also takes away the shield found before, so no stale picture remains.
  EXPECT_FALSE(img->sprite());
}

TEST_F(ResolutionImageTest, ASecondaryImageScalesFromItsFirstSizeEveryTime) {
  AddSprite("ui/icons/orb@2x", "orb@2x", 50, 50);
  QualityAssets::ApplyLevel2(0);
  auto img = Make<SecondaryQualityImage>();
  img->SetPrefix("ui/icons/");
  img->SetPath("orb");
  ASSERT_TRUE(img->sprite());
  img->rectTransform()->set_sizeDelta({30, 30});
  img->ApplyScale();
  // The second call must start from 30 again. Scaling the current size would turn 60 into 120.
  img->ApplyScale();
  EXPECT_EQ(Size(img), engine::Vector2(60, 60));
}

TEST_F(ResolutionImageTest, TheSkewMovesTheBottomEdgeByTheHeightTimesTheTangent) {
  auto img = Make<SkewedResolutionImage>();
  img->rectTransform()->set_sizeDelta({100, 100});
  for (float angle : {0.0f, 45.0f}) {
    img->SetSkewAngle(angle);
    // The mesh is built during a canvas update, so without this call the vertices would not yet
    // show the new angle.
    engine::Canvas::ForceUpdateCanvases();
    const auto& v = img->meshVertices();
    ASSERT_EQ(v.size(), 6u);
    // The tangent of 45 degrees is 1, so a height of 100 moves the bottom edge by 100, from -50 to
    // -150.
    const float shift = angle == 0.0f ? 0.0f : 100.0f;
    EXPECT_NEAR(v[0].position.x, -50.0f - shift, 1e-3f) << angle;  // bottom-left
    EXPECT_NEAR(v[1].position.x, -50.0f, 1e-3f) << angle;          // top-left stays
    // The quad is two triangles of three vertices each, so the bottom-left corner appears twice,
    // at 0 and 5, and both copies must move together.
    EXPECT_NEAR(v[5].position.x, -50.0f - shift, 1e-3f) << angle;
  }
}

}  // namespace
}  // namespace riposte
