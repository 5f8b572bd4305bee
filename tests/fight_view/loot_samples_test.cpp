// The sample loot document: the data set's own holds a loot of every part kind; documents over a
// bound or with a malformed loot are refused whole with their reason; mutated documents never
// crash the reader.
#include "fight_view/loot_samples.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "protocol/player_messages.h"
#include "tests/support/source_files.h"

namespace riposte {

namespace testing {
// The declaration is written out here and not included, so its parameter types must match the
// definition, or the test no longer links.
int FuzzLootSamples(const std::uint8_t* data, std::size_t size);
}

namespace {

// Zero times gives an empty string. The bound cases pass their limit plus one, the smallest count
// that has to be refused.
std::string Repeat(const std::string& text, std::size_t times) {
  std::string out;
  for (std::size_t i = 0; i < times; ++i) out += text;
  return out;
}

// The expected first consumable, tokens with value 5, comes from the asset file itself, so
// reordering or editing that loot's consumables breaks this test although the reader still works.
TEST(LootSamplesTest, TheDataSetsSampleHoldsEveryPartKind) {
  std::string error;
  const auto samples = LootSamples::ParseText(testing::ReadSourceFile("assets/data/loot_samples.xml"), &error);
  ASSERT_TRUE(samples) << error;
  const LootSample* every = samples->Find("every");
  ASSERT_NE(every, nullptr);
  const protocol::Loot& loot = *every->loot;
  EXPECT_TRUE(loot.HasRating());
  EXPECT_TRUE(loot.HasGems());
  EXPECT_GE(loot.get_currencies().size(), 2u);
  ASSERT_GE(loot.get_consumables().size(), 2u);
  EXPECT_EQ(loot.get_consumables()[0]->get_name().value_or(""), "tokens");
  EXPECT_EQ(loot.get_consumables()[0]->get_value(), 5);
  EXPECT_EQ(samples->Find("nothing"), nullptr);
}

// The first document is the one that is read; each later one breaks a single rule. The rating
// 99999999999 is all digits but lies above 2147483647, the largest signed 32-bit number, and is
// refused with the same wording as a negative count. The reasons spell out 32, so changing
// kMaxLoots or kMaxParts means changing these texts too.
TEST(LootSamplesTest, DocumentsOverABoundOrMalformedAreRefusedWithTheirReason) {
  const std::string part = R"(<currency name="crystals" value="1"/>)";
  struct Case {
    std::string document;
    const char* reason;  // empty: read
  } cases[] = {
      {R"(<lootSamples><loot name="a" rating="3" gems="0"/></lootSamples>)", ""},
      {"<lootSamples>" + Repeat(R"(<loot name="a"/>)", LootSamples::kMaxLoots + 1) + "</lootSamples>", "more than 32 loots"},
      {R"(<lootSamples><loot name="a">)" + Repeat(part, LootSamples::kMaxParts + 1) + "</loot></lootSamples>", "more than 32 parts"},
      {R"(<lootSamples><loot name="a" gems="-4"/></lootSamples>)", "'gems' is not a whole number"},
      {R"(<lootSamples><loot name="a" rating="99999999999"/></lootSamples>)", "'rating' is not a whole number"},
      {R"(<lootSamples><loot name="a"><consumable name="x" value="two"/></loot></lootSamples>)", "'value' is not"},
      {R"(<lootSamples><loot name="a"><currency value="2"/></loot></lootSamples>)", "a currency without a name"},
      {R"(<lootSamples><loot title="t"/></lootSamples>)", "a loot without a name"},
      {R"(<lootSamples><loot name=")" + std::string(LootSamples::kMaxTextBytes + 1, 'n') + R"("/></lootSamples>)", "longer than"},
      {"<other/>", "no lootSamples element"},
      {"<lootSamples>", "does not parse"},
      {std::string(LootSamples::kMaxDocumentBytes + 1, ' '), "larger than"},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto samples = LootSamples::ParseText(c.document, &error);
    // The trace is cut to 80 characters because the repeated and oversized documents would flood
    // the log.
    SCOPED_TRACE(c.document.substr(0, 80));
    if (*c.reason == '\0') {
      ASSERT_TRUE(samples) << error;
      ASSERT_EQ(samples->All().size(), 1u);
      EXPECT_EQ(samples->All()[0].loot->get_rating(), 3);
    } else {
      EXPECT_FALSE(samples);
      // The reason is matched as a part of the message, so the wording around it may change
      // freely.
      EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
  }
}

TEST(LootSamplesTest, MutatedDocumentsNeverCrashTheReader) {
  std::vector<std::string> seeds;
  for (const char* name : {"every.xml", "bounds.xml"}) {
    seeds.push_back(testing::ReadSourceFile(std::string("fuzz/corpus/loot_samples/") + name));
    // A seed file that is missing or empty must fail here by name; otherwise the replay below
    // would mutate nothing and still pass.
    ASSERT_FALSE(seeds.back().empty()) << name;
  }
  testing::ReplaySeedMutations(testing::FuzzLootSamples, seeds, 300, 67122);
}

}  // namespace
}  // namespace riposte
