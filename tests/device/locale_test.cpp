/*
 * Checks the locale values read from the native settings and the two-way table between language
 * numbers and codes. The settings are shared by the whole process, so a test edits them in place
 * and TearDown puts the defaults back.
 */
#include "device/locale.h"

#include <gtest/gtest.h>

#include "platform/native/locale.h"

namespace riposte {
namespace {

class LocaleTest : public ::testing::Test {
 protected:
  void TearDown() override { native::LocaleSettings::ResetToDefaults(); }
};

TEST_F(LocaleTest, ValuesComeFromThePlugIn) {
  auto& s = native::LocaleSettings::Current();
  s = native::LocaleSettings::FromLocaleName("pt_BR");
  // The preferred language comes from this list and not from the locale name, and its hyphens come
  // back as underscores.
  s.preferred_languages = {"zh-Hans-CN"};
  EXPECT_EQ(Locale::LanguageCode(), "pt");
  EXPECT_EQ(NativeLocale::GetCountryCode(), "BR");
  EXPECT_EQ(NativeLocale::GetCurrencyCode(), "BRL");
  EXPECT_EQ(NativeLocale::GetCurrencySymbol(), "R$");
  EXPECT_EQ(NativeLocale::GetPreferredLanguage(), "zh_Hans_CN");

  // An absent currency has to come back as no value, not as an empty text.
  s.currency_code.reset();
  s.currency_symbol.reset();
  EXPECT_FALSE(NativeLocale::GetCurrencyCode().has_value());
  EXPECT_FALSE(NativeLocale::GetCurrencySymbol().has_value());
}

TEST_F(LocaleTest, LanguageTable) {
  EXPECT_EQ(NativeLocale::LanguageText(10), "en");
  EXPECT_EQ(NativeLocale::LanguageText(0), "af");
  EXPECT_EQ(NativeLocale::LanguageText(39), "vi");
  // Numbers outside 0 to 39, negative ones included, share this one text, which must not map back
  // to a real language.
  const std::string& unknown = NativeLocale::LanguageText(NativeLocale::kUnknown);
  for (int n : {40, 41, 43, -1}) EXPECT_EQ(NativeLocale::LanguageText(n), unknown) << n;

  EXPECT_EQ(NativeLocale::LanguageId("ru"), 30);
  EXPECT_EQ(NativeLocale::LanguageId("RU"), NativeLocale::kUnknown);  // exact comparison
  EXPECT_EQ(NativeLocale::LanguageId("xx"), NativeLocale::kUnknown);
  EXPECT_EQ(NativeLocale::LanguageId(unknown), NativeLocale::kUnknown);
  for (int n = 0; n <= 39; ++n) {
    EXPECT_EQ(NativeLocale::LanguageId(NativeLocale::LanguageText(n)), n) << n;  // all distinct
  }
}

}  // namespace
}  // namespace riposte
