/*
 * Checks the debug overlay of a TextEx: when a text gets one, which coloured entries it collects
 * and how its switches act. Make builds a text on the fixture's canvas, OverlayOf looks for the
 * overlay among the text's children, and a canvas update fills the entries, whose colours are
 * compared in order. Debug mode has to be on before Make is called, because the overlay is made
 * when the text wakes. Switches and debug mode are static state, so TearDown puts them back.
 */
#include "ui/text/text_debug_overlay.h"

#include <gtest/gtest.h>

#include <vector>

#include "device/build_config.h"
#include "platform/engine/application.h"
#include "platform/engine/game_object.h"
#include "platform/ui/canvas.h"
#include "support/engine_fixture.h"
#include "ui/text/localization.h"
#include "ui/text/text_ex.h"

namespace riposte {
namespace {

using O = TextExDebugOverlay;

class TextDebugOverlayTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Application::set_isPlaying(true);
    font_ = engine::Object::New<engine::Font>("Stand-in", 10);
    canvas_ = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
    canvas_->AddComponent<engine::Canvas>();
    // A switch change raises the language event to make the labels rebuild, so this counter shows
    // how often that happened. The fixture is the listener's owner, by which TearDown removes it.
    Localization::LanguageChanged().Add(engine::Delegate<void()>(this, [this] { ++refreshes_; }));
  }
  void TearDown() override {
    // The listener goes first, so that no event raised by the steps below can still reach the
    // fixture.
    Localization::LanguageChanged().RemoveAll(this);
    O::ResetForTests();
    BuildConfig::SetDebugMode(false);
    EngineTest::TearDown();
  }
  engine::Ref<TextEx> Make(const std::string& text) {
    auto go = engine::GameObject::CreateWith<engine::RectTransform>("text", canvas_->transform());
    auto t = go->AddComponent<TextEx>();
    t->set_font(font_);
    t->set_fontSize(20);
    t->rectTransform()->set_sizeDelta({300.0f, 60.0f});
    t->SetText(text);
    return t;
  }
  static engine::Ref<O> OverlayOf(const engine::Ref<TextEx>& text) {
    // Gives a null reference when the text has no overlay, which the tests read as false.
    return text->GetComponentInChildren<O>();
  }
  static std::vector<engine::Color> Colours(const engine::Ref<O>& overlay) {
    std::vector<engine::Color> colours;
    for (const auto& e : overlay->Entries()) colours.push_back(e.colour);
    return colours;
  }
  engine::Ref<engine::Font> font_;
  engine::Ref<engine::GameObject> canvas_;
  int refreshes_ = 0;
};

TEST_F(TextDebugOverlayTest, OnlyDebugModeGivesATextAnOverlayAtWake) {
  EXPECT_FALSE(OverlayOf(Make("abc")));
  BuildConfig::SetDebugMode(true);
  auto text = Make("abc");
  auto overlay = OverlayOf(text);
  ASSERT_TRUE(overlay);
  EXPECT_EQ(overlay->Owner(), engine::Ref<TextExBase>(text));
  EXPECT_EQ(overlay->gameObject()->name(), O::kObjectName);
  EXPECT_FALSE(overlay->raycastTarget());
}

TEST_F(TextDebugOverlayTest, ThreeCharactersGiveThreeQuadsTheRectangleAndTheBoundsAndMasterOffDrawsNothing) {
  BuildConfig::SetDebugMode(true);
  auto text = Make("abc");
  auto overlay = OverlayOf(text);
  engine::Canvas::ForceUpdateCanvases();
  // The character quads come first and alternate between magenta and red. Cyan is the line bounds:
  // it is the entry that is missing in the next test, where that switch is off as well as the
  // quads.
  const std::vector<engine::Color> expected = {engine::Color::magenta(), engine::Color::red(),
                                               engine::Color::magenta(), engine::Color::white(),
                                               engine::Color::cyan(),    engine::Color::green(),
                                               engine::Color::yellow(),  engine::Color::red()};
  EXPECT_EQ(Colours(overlay), expected);
  // Neighbouring quads lie at different depths, the first 5 units below the second in z.
  EXPECT_FLOAT_EQ(overlay->Entries()[0].bounds.center.z - overlay->Entries()[1].bounds.center.z, -5.0f);
  Frame();  // the overlay marks itself for drawing
  EXPECT_TRUE(overlay->meshVertices().empty());  // master off: collected, not drawn

  O::SetSwitch(O::kMaster, true);
  engine::Canvas::ForceUpdateCanvases();
  Frame();
  EXPECT_EQ(overlay->Entries().size(), expected.size());
  EXPECT_FALSE(overlay->meshVertices().empty());
}

TEST_F(TextDebugOverlayTest, EachSwitchChangeRefreshesTheLabelsOnceAndDropsItsEntries) {
  BuildConfig::SetDebugMode(true);
  auto text = Make("ab");
  auto overlay = OverlayOf(text);
  engine::Canvas::ForceUpdateCanvases();
  O::SetSwitch(O::kLineBounds, true);  // already on: nothing
  EXPECT_EQ(refreshes_, 0);
  O::SetSwitch(O::kLineBounds, false);
  EXPECT_EQ(refreshes_, 1);
  // The entries go at once, before any rebuild. They come back only with the canvas update further
  // down.
  EXPECT_TRUE(overlay->Entries().empty());
  O::SetSwitch(O::kCharacterQuads, false);
  EXPECT_EQ(refreshes_, 2);
  engine::Canvas::ForceUpdateCanvases();
  EXPECT_EQ(Colours(overlay), (std::vector<engine::Color>{engine::Color::white(), engine::Color::green(),
                                                           engine::Color::yellow(), engine::Color::red()}));
  engine::Object::DestroyImmediate(overlay->gameObject());
  // The count still rises to 3, since the event is raised without any overlay. A listener left
  // behind would be called here on a destroyed object.
  O::SetSwitch(O::kCharacterQuads, true);  // a destroyed overlay has left the event
  EXPECT_EQ(refreshes_, 3);
}

}  // namespace
}  // namespace riposte
