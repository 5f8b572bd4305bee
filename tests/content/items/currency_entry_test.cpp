// The configuration's online currencies: definitions in document order with the offline
// sample amounts, a nameless or repeated currency skipped, the count bounded, and the shipped
// section's seven currencies.
#include "content/items/currency_entry.h"

#include <gtest/gtest.h>

#include <string>

#include <pugixml.hpp>

#include "data/config_names.h"
#include "tests/support/source_files.h"

namespace riposte {
namespace {

namespace sn = ::riposte::names::master::sections;

// Builds currency sections in memory, loads them through the static reader and checks the two
// static containers it fills, then does the same with the shipped master document. Because those
// containers are shared by the whole process, the fixture empties both after each test. The helper
// writes elements under the names the reader looks up.
class CurrencyDefinitionTest : public ::testing::Test {
 protected:
  void TearDown() override {
    CurrencyDefinition::Table().clear();
    CurrencyDefinition::SampleAmounts().clear();
  }
  // Sprite and alias are derived from the name: medals gives ui/currencies/medals and
  // currency_medals. A sample of 0 leaves the amount attribute out altogether, which is how a
  // currency without a sample is written.
  static void Add(pugi::xml_node section, const char* name, long long sample) {
    auto c = section.append_child(sn::OnlineCurrencyElement);
    c.append_attribute(sn::OnlineCurrencyNameAttribute) = name;
    c.append_attribute(sn::OnlineCurrencySpriteAttribute) = (std::string("ui/currencies/") + name).c_str();
    c.append_attribute(sn::OnlineCurrencyAliasAttribute) = (std::string("currency_") + name).c_str();
    if (sample != 0) c.append_attribute(sn::OnlineCurrencyAmountAttribute) = sample;
  }
};

TEST_F(CurrencyDefinitionTest, ReadsDefinitionsAndSamplesSkippingNamelessAndRepeated) {
  pugi::xml_document doc;
  auto section = doc.append_child(sn::OnlineCurrenciesElement);
  Add(section, "crystals", 340);
  Add(section, "", 5);
  Add(section, "medals", 0);         // defined, no sample
  Add(section, "crystals", 9);       // the second of a name
  Add(section, "stars", 5000000000);  // capped to the 32-bit amount
  // A stale entry is planted first, so the failed lookup of old below proves that loading replaces
  // the table instead of adding to it.
  CurrencyDefinition::Table() = {{"old", "x", "y"}};
  CurrencyDefinition::LoadSection(section);
  // Five elements leave three definitions: crystals, medals and stars. The first crystals wins, so
  // its sample stays 340 and not 9.
  ASSERT_EQ(CurrencyDefinition::Table().size(), 3u);
  EXPECT_EQ(CurrencyDefinition::Find("old"), nullptr);  // the section replaces the table
  EXPECT_EQ(CurrencyDefinition::Find("medals")->sprite, "ui/currencies/medals");
  EXPECT_EQ(CurrencyDefinition::SampleAmounts(),
            (CurrencyDefinition::Amounts{{"crystals", 340}, {"stars", 2147483647}}));

  // These names come on top of the three distinct ones already in the section, so it holds eight
  // more usable currencies than the limit.
  for (std::size_t i = 0; i < CurrencyDefinition::kMaxCurrencies + 5; ++i) {
    Add(section, ("c" + std::to_string(i)).c_str(), 1);
  }
  CurrencyDefinition::LoadSection(section);
  EXPECT_EQ(CurrencyDefinition::Table().size(), CurrencyDefinition::kMaxCurrencies);
}

TEST_F(CurrencyDefinitionTest, TheShippedSectionHoldsSevenSampledCurrenciesAndTwoTrackedOnes) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(testing::ReadSourceFile("assets/data/master.xml").c_str()));
  CurrencyDefinition::LoadSection(doc.document_element().child(sn::OnlineCurrenciesElement));
  // A currency without a sample amount still gets a definition, hence two more definitions than
  // samples.
  EXPECT_EQ(CurrencyDefinition::Table().size(), 9u);
  EXPECT_EQ(CurrencyDefinition::SampleAmounts().size(), 7u);
}

}  // namespace
}  // namespace riposte
