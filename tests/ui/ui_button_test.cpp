/*
 * Builds buttons on bare objects, with either a resolution image or a plain one, and checks how
 * their target graphic, state sprites, style and colours are set. Sprites are looked up in the
 * resource registry, where a helper puts small generated ones, so an unregistered path acts as a
 * missing picture.
 */
#include "ui/widgets/ui_button.h"

#include <gtest/gtest.h>

#include "core/util/resource_names.h"
#include "device/resources.h"
#include "platform/engine/assets.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/ui/canvas.h"
#include "support/engine_fixture.h"
#include "ui/images/resolution_image.h"

namespace riposte {
namespace {

engine::Ref<engine::Sprite> UiButtonAddSprite(const std::string& path) {
  auto tex = engine::Object::New<engine::Texture2D>(path, 8, 8);
  auto sprite = engine::Sprite::Create(tex, engine::Rect(0, 0, 8, 8), {0.5f, 0.5f}, 100.0f);
  // The sprite is named after the part behind the last slash: "ui/b/on" gives "on". A path without
  // a slash keeps its whole name, because npos + 1 wraps round to 0.
  sprite->set_name(path.substr(path.rfind('/') + 1));
  engine::Resources::Register(device::Resources::RootedPath(path), sprite);
  return sprite;
}

class UiButtonTest : public engine::testing::EngineTest {
 protected:
  template <class T>
  engine::Ref<T> Make(bool resolutionImage) {
    auto go = engine::GameObject::CreateWith<engine::RectTransform>("button");
    // While the object is inactive the button does not wake up. It does so on activation, when the
    // image is already there to be taken as its target.
    go->SetActive(false);
    if (resolutionImage) {
      go->AddComponent<ResolutionImage>();
    } else {
      go->AddComponent<engine::Image>();
    }
    auto b = go->AddComponent<T>();
    go->SetActive(true);
    return b;
  }
};

TEST_F(UiButtonTest, AButtonWithoutATargetTakesItsOwnImageAtWakeUp) {
  auto b = Make<ResolutionButton>(true);
  EXPECT_TRUE(b->targetGraphic());
  EXPECT_FALSE(b->firstOption());
}

TEST_F(UiButtonTest, AMissingStateSpriteClearsOnlyThatState) {
  auto on = UiButtonAddSprite("ui/b/on");
  auto b = Make<ResolutionButton>(true);
  ResolutionButton::SetHighlightedSprite(b.get(), "ui/b/", "on");
  ResolutionButton::SetPressedSprite(b.get(), "ui/b/", "on");
  // Nothing is registered as "ui/b/none", so this state ends up empty while the two set before it
  // keep their sprite.
  ResolutionButton::SetDisabledSprite(b.get(), "ui/b/", "none");
  EXPECT_EQ(b->spriteState().highlightedSprite, on);
  EXPECT_EQ(b->spriteState().pressedSprite, on);
  EXPECT_FALSE(b->spriteState().disabledSprite);
  ResolutionButton::CopyImageToStates(b.get());  // the image shows nothing
  EXPECT_FALSE(b->spriteState().highlightedSprite);
  EXPECT_FALSE(b->spriteState().pressedSprite);
}

TEST_F(UiButtonTest, StylesFollowTheTableAndAPlainImageIsLeftAlone) {
  // Every style of the table gets a sprite first, so that the chosen one can be found.
  for (const char* name : UiButton::StyleTable)
    UiButtonAddSprite(std::string(UiButton::kStyleFolder) + name);
  auto b = Make<UiButton>(true);
  EXPECT_TRUE(b->firstOption());
  UiButton::SetStyle(b.get(), 2);
  EXPECT_EQ(b->GetStyle(), 2);
  EXPECT_TRUE(b->image()->sprite());
  auto plain = Make<UiButton>(false);
  UiButton::SetStyle(plain.get(), 2);
  // On a plain image the call changes nothing and the style stays at 1, the same number that
  // ParseKind gives for an unknown name.
  EXPECT_EQ(plain->GetStyle(), 1);
  EXPECT_EQ(UiButton::ParseKind("no such kind"), 1);
  EXPECT_EQ(UiButton::ParseKind("negative"), 2);
}

TEST_F(UiButtonTest, AlphaFadesButtonAndCaptionKeepingTheirColours) {
  auto b = Make<UiButton>(true);
  auto label = engine::GameObject::CreateWith<engine::RectTransform>("caption", b->transform())->AddComponent<TextEx>();
  b->SetCaption(label);
  b->SetCaptionColor(engine::Color(1, 0, 0, 1));
  b->Alpha(0.5f);
  // Only the alpha has changed, from 1 to 0.5; the red set above is kept.
  EXPECT_EQ(b->GetCaptionColor(), engine::Color(1, 0, 0, 0.5f));
  EXPECT_FLOAT_EQ(b->image()->color().a, 0.5f);
  b->SetText("Go");
  EXPECT_EQ(b->GetText(), "Go");
}

}  // namespace
}  // namespace riposte
