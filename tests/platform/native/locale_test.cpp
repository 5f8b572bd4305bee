/*
 * Checks how system locale names are split into language, country, currency and preferred
 * languages, and how the entry functions hand these out as strings. The parsing tests work on
 * returned values, while the last test changes the shared current settings in place. Those are put
 * back after each test.
 */
#include "platform/native/locale.h"

#include <gtest/gtest.h>

#include <tuple>

#include "platform/native/native_string.h"

namespace native {
namespace {

class LocaleTest : public ::testing::Test {
 protected:
  void TearDown() override { LocaleSettings::ResetToDefaults(); }
};

TEST_F(LocaleTest, FromLocaleNames) {
  // The encoding after the dot is dropped, and the preferred language joins its parts with a dash
  // in place of the underscore.
  auto br = LocaleSettings::FromLocaleName("pt_BR.UTF-8");
  EXPECT_EQ(br.language_code, "pt");
  EXPECT_EQ(br.country_code, "BR");
  EXPECT_EQ(br.currency_code, "BRL");
  EXPECT_EQ(br.currency_symbol, "R$");
  EXPECT_EQ(br.preferred_languages, std::vector<std::string>{"pt-BR"});

  auto fr = LocaleSettings::FromLocaleName("fr");
  EXPECT_EQ(fr.language_code, "fr");
  // Without a region there is no country, and so no currency can be derived.
  EXPECT_FALSE(fr.country_code.has_value());
  EXPECT_FALSE(fr.currency_code.has_value());

  EXPECT_EQ(LocaleSettings::FromLocaleName("C").language_code, "en");
  // Without a language of two or three letters a name is the C locale, also with a region.
  for (const char* name : {"", "POSIX", "POSnP", "_DE", "-", "../x_DE", "e_DE", "\xC3\xA9s_ES"}) {
    const auto s = LocaleSettings::FromLocaleName(name);
    EXPECT_EQ(s.language_code, "en") << name;
    EXPECT_FALSE(s.country_code.has_value()) << name;
    EXPECT_EQ(s.preferred_languages, std::vector<std::string>{"en"}) << name;
  }

  // A script between language and region is no country.
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"zh_Hans_CN", "CN", "zh-Hans-CN"},
      {"sr-Latn", "", "sr-Latn"},
      {"es_419.UTF-8", "419", "es-419"},
      {"ca_ES_valencia", "ES", "ca-ES-valencia"},
  };
  for (const auto& [name, country, preferred] : cases) {
    const auto s = LocaleSettings::FromLocaleName(name);
    EXPECT_EQ(s.country_code.value_or(""), country) << name;
    EXPECT_EQ(s.preferred_languages, std::vector<std::string>{preferred}) << name;
  }
}

TEST_F(LocaleTest, EntriesAnswerTheSettings) {
  auto& s = LocaleSettings::Current();
  s = LocaleSettings::FromLocaleName("de_DE");
  // The list now disagrees with the language code, so the checks show that each entry reads its
  // own field.
  s.preferred_languages = {"zh-Hans-CN", "de-DE"};
  EXPECT_EQ(TakeString(LocaleLanguageCode()), "de");
  EXPECT_EQ(TakeString(LocaleCountryCode()), "DE");
  EXPECT_EQ(TakeString(LocaleCurrencyCode()), "EUR");
  EXPECT_EQ(TakeString(LocaleCurrencySymbol()), "\xE2\x82\xAC");
  // Only the first of the list is returned, with its dashes turned into underscores.
  EXPECT_EQ(TakeString(LocalePreferredLanguage()), "zh_Hans_CN");

  s.currency_code.reset();
  s.currency_symbol.reset();
  s.preferred_languages.clear();
  // An absent value is a null pointer, not an empty string, so callers must test for it.
  EXPECT_EQ(LocaleCurrencyCode(), nullptr);
  EXPECT_EQ(LocaleCurrencySymbol(), nullptr);
  EXPECT_EQ(LocalePreferredLanguage(), nullptr);
}

}  // namespace
}  // namespace native
