/*
 * Tests a label that shows the translation of an alias and follows the current language in text,
 * font size and line spacing. The fixture serves the settings and two small dictionaries from
 * memory through the localization host, then initialises Localization, so labels made afterwards
 * resolve their keys against them. A label refreshes on a new alias, mode or language, and a
 * literal text cuts that link.
 */
#include "ui/text/label_alias.h"

#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/engine_fixture.h"
#include "ui/text/localization.h"
#include "ui/ui_hosts.h"

namespace riposte {
namespace {

class LabelAliasTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The host must be in place before Init, which reads through it. The lambda reads the
    // fixture's strings when it is called.
    UiHosts::Modify([&](UiHosts& hosts) {
      hosts.localizationFiles = [this](const std::string& name, std::string& text) {
        if (name == Localization::kSettingsFile) {
          text = settings;
        } else {
          // A name containing "/b." gets the dictionary of language b; apart from the settings
          // file, all others get that of a.
          text = "<localization><texts>" +
                 (name.find("/b.") != std::string::npos ? entriesB : entriesA) +
                 "</texts></localization>";
        }
        return true;
      };
    });
    Localization::Init();
  }
  void TearDown() override {
    // The lambda holds a pointer to this fixture, so it is removed before the fixture goes away.
    UiHosts::Modify([&](UiHosts& hosts) { hosts.localizationFiles = nullptr; });
    EngineTest::TearDown();
  }
  engine::Ref<LabelAlias> MakeLabel() {
    auto go = engine::GameObject::CreateWith<engine::RectTransform>("Label");
    return go->AddComponent<LabelAlias>();
  }

  // Only b has its own fonts and scales, so a shows a label's plain values. As the default, a is
  // the language each test starts in.
  std::string settings =
      "<localization><fonts font0='Main' font1='Title' font2='Small'/><languages default='a'>"
      "<language code='a'/><language code='b'><ownFonts font0='Main' font1='Title' font2='Small'"
      " sizeScale='1.5' lineSpacing='1.3' lineSpacingScale='2'/></language></languages>"
      "<glyphSet1/><glyphSet2/><glyphSet3/></localization>";
  // The spaces around Key A are deliberate: the label must show it trimmed.
  std::string entriesA = "<e key='k'>  Key A  </e><e key='word'>fight</e>";
  std::string entriesB = "<e key='k'>Key B</e><e key='word'>kampf</e>";
};

TEST_F(LabelAliasTest, ModeOneTranslatesTheCaretBlocksOnly) {
  auto label = MakeLabel();
  label->SetMode(1);
  struct Case {
    const char* alias;
    bool upper;
    const char* shown;
    bool assertion;
  };
  // Text between two carets is a key and the rest stays as written. Upper case shows in the
  // translated result, fight becoming FIGHT. An unclosed caret drops the rest, leaves "start"
  // without its trailing space and logs.
  const Case cases[] = {
      {"Go ^word^!", false, "Go fight!", false},
      {"no blocks", false, "no blocks", false},
      {"^word^ ^word^", true, "FIGHT FIGHT", false},
      {"start ^word", false, "start", true},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so that an error from one does not count for the next.
    log().Clear();
    label->SetUpperCase(c.upper);
    label->SetAlias(c.alias);
    EXPECT_EQ(label->GetText(), c.shown) << c.alias;
    EXPECT_EQ(log().Count(engine::LogType::Error) + log().Count(engine::LogType::Assert) > 0, c.assertion) << c.alias;
  }
  // An unsupported mode shows at once, without a new alias: the error text followed by the number.
  label->SetMode(7);
  EXPECT_EQ(label->GetText(), std::string(LabelAlias::kModeErrorText) + "7");
}

TEST_F(LabelAliasTest, TranslationsAreTrimmedAndAnEqualAliasRefreshesOnce) {
  auto label = MakeLabel();
  label->SetAlias("k");
  EXPECT_EQ(label->GetText(), "Key A");
  log().Clear();
  label->SetAlias("unknown");
  // The equal alias returns without a second lookup, so the missing key is logged once, not twice.
  label->SetAlias("unknown");
  EXPECT_EQ(label->GetText(), Localization::kMissingTextMarker);
  EXPECT_EQ(log().Count(engine::LogType::Error), 1u);
}

TEST_F(LabelAliasTest, FontSizeAndLineSpacingFollowTheLanguage) {
  auto label = MakeLabel();
  label->SetBaseFontSize(25);
  EXPECT_EQ(label->fontSize(), 25);
  EXPECT_FLOAT_EQ(label->lineSpacing(), 1.0f);
  Localization::ChangeLanguage(Localization::FindLanguage("b"), true);
  label->SetAlias("k");
  // 25 * 1.5 = 37.5, cut to 37; the upper limit for automatic resizing gets the same value.
  EXPECT_EQ(label->fontSize(), 37);
  EXPECT_EQ(label->resizeTextMaxSize(), 37);
  // A label still at the default 1.0 takes the language's lineSpacing, 1.3. Once set to 0.5 it is
  // multiplied by lineSpacingScale instead: 0.5 * 2 = 1.0.
  EXPECT_FLOAT_EQ(label->lineSpacing(), 1.3f);
  label->SetLineSpacing(0.5f);
  EXPECT_FLOAT_EQ(label->lineSpacing(), 1.0f);
}

TEST_F(LabelAliasTest, ADisabledLabelCatchesUpWhenEnabled) {
  auto label = MakeLabel();
  label->SetAlias("k");
  label->gameObject()->SetActive(false);
  Localization::ChangeLanguage(Localization::FindLanguage("b"), true);
  // While inactive the label keeps its old text; the new language is picked up on activation.
  EXPECT_EQ(label->GetText(), "Key A");
  label->gameObject()->SetActive(true);
  EXPECT_EQ(label->GetText(), "Key B");
  // While enabled it follows at once.
  Localization::ChangeLanguage(Localization::FindLanguage("a"), true);
  EXPECT_EQ(label->GetText(), "Key A");
}

TEST_F(LabelAliasTest, ALiteralTextClearsTheAliasAndMeasuresFromTheFont) {
  auto label = MakeLabel();
  label->SetAlias("k");
  // The literal equals the translation already on show, so the alias must be cleared even though
  // the visible text does not change.
  label->SetText("Key A");
  EXPECT_EQ(label->get_Alias(), "");
  EXPECT_EQ(label->GetText(), "Key A");
  // A language change no longer touches a literal text.
  Localization::ChangeLanguage(Localization::FindLanguage("b"), true);
  EXPECT_EQ(label->GetText(), "Key A");
  // At this size the five characters add up to 7 + 6 + 6 + 3 + 7 = 29.
  label->set_fontSize(10);
  // Stand-in font at size 10: 'K' 7, 'e' 6, 'y' 6, ' ' 3, 'A' 7.
  EXPECT_EQ(label->MeasureWidth(), 29);
  label->SetText("");
  EXPECT_EQ(label->MeasureWidth(), 0);
}

}  // namespace
}  // namespace riposte

namespace riposte {
namespace {

// Derives from the label fixture only to reuse its localization setup.
class LabelAliasLETest : public LabelAliasTest {};

TEST_F(LabelAliasLETest, TheLayoutElementTakesTheMeasuredWidth) {
  auto go = engine::GameObject::CreateWith<engine::RectTransform>("Label");
  auto element = go->AddComponent<engine::LayoutElement>();
  auto label = go->AddComponent<LabelAliasLE>();
  // The size is set before the text, so the width handed to the layout element is measured at size
  // 10.
  label->set_fontSize(10);
  label->SetText("Key A");
  EXPECT_FLOAT_EQ(element->preferredWidth(), 29.0f);
  label->SetText("");
  EXPECT_FLOAT_EQ(element->preferredWidth(), 0.0f);
}

}  // namespace
}  // namespace riposte
