/*
 * Checks the text that a locale label writes into the text component beside it. Each test changes
 * the process-wide locale settings, adds the label and runs a frame, because the label reads the
 * settings when it starts and not when it is added.
 */
#include "ui/internal/locale_info_label.h"

#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/native/locale.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/engine_fixture.h"

namespace riposte {
namespace {

class LocaleInfoLabelTest : public engine::testing::EngineTest {
 protected:
  void TearDown() override {
    // The settings are shared by the whole process; without this the next test would begin with
    // the locale set here.
    native::LocaleSettings::ResetToDefaults();
    EngineTest::TearDown();
  }
};

TEST_F(LocaleInfoLabelTest, StartWritesTheLocaleInOrderAndLeavesMissingValuesEmpty) {
  struct Case {
    const char* locale;
    std::vector<std::string> preferred;
    const char* expected;
  };
  // Only the first preferred language is written, with its hyphens turned into underscores. With
  // no currency both separating spaces remain, so the last line ends in two blanks.
  const Case cases[] = {
      {"pt_BR", {"zh-Hans-CN", "en"}, "Preferred: zh_Hans_CN\nLanguage: pt\nCountry: BR\nCurrency: BRL R$"},
      // No currency and no preferred language: the slots stay empty, the rest is written.
      {"fr", {}, "Preferred: \nLanguage: fr\nCountry: \nCurrency:  "},
  };
  for (const Case& c : cases) {
    auto& settings = native::LocaleSettings::Current();
    settings = native::LocaleSettings::FromLocaleName(c.locale);
    settings.preferred_languages = c.preferred;
    // Clears whatever currency came with the locale name, so each case shows only what is set
    // below.
    settings.currency_code.reset();
    settings.currency_symbol.reset();
    // Compared as a string, since comparing two char pointers would compare addresses.
    if (std::string(c.locale) == "pt_BR") {
      settings.currency_code = "BRL";
      settings.currency_symbol = "R$";
    }
    auto object = engine::GameObject::CreateWith<engine::RectTransform>("label");
    auto text = object->AddComponent<engine::Text>();
    object->AddComponent<LocaleInfoLabel>();
    Frame();
    EXPECT_EQ(text->text(), c.expected) << c.locale;
  }
}

TEST_F(LocaleInfoLabelTest, ReadsTheLocaleWhenItStartsAndNeedsNoText) {
  auto& settings = native::LocaleSettings::Current();
  settings = native::LocaleSettings::FromLocaleName("de_DE");
  auto object = engine::GameObject::CreateWith<engine::RectTransform>("label");
  auto text = object->AddComponent<engine::Text>();
  object->AddComponent<LocaleInfoLabel>();
  // Changed after the component was added but before the frame that starts it, so "nl" must
  // replace the "de" of de_DE.
  settings.language_code = "nl";  // a device change before the start is seen
  Frame();
  EXPECT_NE(text->text().find("Language: nl\n"), std::string::npos) << text->text();

  auto bare = engine::GameObject::Create("bare");
  bare->AddComponent<LocaleInfoLabel>();
  Frame();  // no text component: nothing to write, nothing fails
  EXPECT_FALSE(bare->GetComponent<engine::Text>());
}

}  // namespace
}  // namespace riposte
