// Records of the data files: milestone tracks, level variants, indexed float entries, the
// all-of condition list and the named version list.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/content_hosts.h"
#include "content/rules/achievements.h"
#include "content/internal/rules/all_conditions.h"
#include "content/internal/rules/indexed_float_entry.h"
#include "content/internal/rules/level_variant.h"
#include "content/rules/named_version_list.h"

namespace riposte {
namespace {

pugi::xml_node DataRecordsParse(pugi::xml_document& doc, const char* text) {
  // pugixml drops comments by default; keeping them here makes the loaders prove that they skip
  // comment nodes. The returned node is valid only while doc lives.
  EXPECT_TRUE(doc.load_string(text, pugi::parse_default | pugi::parse_comments)) << text;
  return doc.document_element();
}

TEST(MilestoneTrackTest, ReadsEveryValueAndSortsByThreshold) {
  pugi::xml_document doc;
  MilestoneTrack track;
  // The thresholds come as 50, 10, 30 and must end up as a, b, c.
  track.Load(DataRecordsParse(
      doc,
      "<track name='wins'>"
      "<stage id='c' count='50'/><!-- later --><stage id='a' count='10' value='3' text='Ten'"
      " number3='4' number4='5' flag='true' platformId='ach.ten'/>"
      "<stage id='b' count='30'/></track>"));
  EXPECT_EQ(track.name, "wins");
  ASSERT_EQ(track.stages.size(), 3u);
  EXPECT_EQ(track.stages[0]->id, "a");
  EXPECT_EQ(track.stages[1]->id, "b");
  EXPECT_EQ(track.stages[2]->id, "c");
  const Milestone& ten = *track.stages[0];
  EXPECT_EQ(ten.value, 3);
  EXPECT_EQ(ten.text, "Ten");
  EXPECT_EQ(ten.number3, 4);
  EXPECT_EQ(ten.number4, 5);
  EXPECT_TRUE(ten.flag);
  EXPECT_EQ(ten.platformId, "ach.ten");
  // Reached is progress, not data, so a freshly loaded stage starts without it.
  EXPECT_FALSE(ten.reached);
  EXPECT_FALSE(track.stages[1]->flag);
}

TEST(LevelVariantTest, LevelsSkipWhatIsNotANumberAndEmptyListsAreTheDefault) {
  struct Case {
    const char* element;
    std::vector<int32_t> levels;
  };
  // Pieces that are not numbers, and the empty piece after a trailing '|', are dropped without
  // failing the list. Negative levels are kept. An empty list means the variant applies to every
  // level.
  const Case cases[] = {
      {"<v levels='3|x|5|'/>", {3, 5}},
      {"<v levels=''/>", {}},
      {"<v/>", {}},
      {"<v levels='-2|7'/>", {-2, 7}},
  };
  for (const Case& c : cases) {
    pugi::xml_document doc;
    LevelVariant variant;
    variant.Load(DataRecordsParse(doc, c.element));
    EXPECT_EQ(variant.Levels, c.levels) << c.element;
    EXPECT_EQ(variant.AppliesToAll(), c.levels.empty()) << c.element;
  }
  pugi::xml_document doc;
  LevelVariant defaults;
  defaults.Load(DataRecordsParse(doc, "<v/>"));
  // Absent values read as -1, which keeps them apart from a given 0.
  EXPECT_EQ(defaults.ValueA, -1);
  EXPECT_EQ(defaults.ValueB, -1);
  EXPECT_EQ(defaults.ValueC, -1);
  EXPECT_EQ(defaults.Factor, -1.0f);
}

TEST(LevelVariantTest, ALevelsVariantWinsOverTheDefaultWhereverItStands) {
  pugi::xml_document doc;
  std::vector<LevelVariant> variants;
  LevelVariantList::Load(
      DataRecordsParse(doc, "<list><v a='1'/><!-- c --><v a='2' levels='4|5'/></list>"), variants);
  ASSERT_EQ(variants.size(), 2u);
  // Level 5 is in the second variant's list, so that one wins although the default stands first.
  // Level 6 is in no list and gets the default.
  EXPECT_EQ(LevelVariantList::Select(variants, 5)->ValueA, 2);
  EXPECT_EQ(LevelVariantList::Select(variants, 6)->ValueA, 1);
  // With the default left out, a level nobody lists has no variant, so callers of Select must
  // expect null.
  std::vector<LevelVariant> onlyListed(variants.begin() + 1, variants.end());
  EXPECT_EQ(LevelVariantList::Select(onlyListed, 6), nullptr);
}

TEST(IndexedFloatEntryTest, ALaterEntryOfAnIndexReplacesTheEarlier) {
  pugi::xml_document doc;
  pugi::xml_node list = DataRecordsParse(
      doc, "<l><e index='2' value='1.5' text='first'/><e index='2' value='3'/><e/></l>");
  std::map<int32_t, IndexedFloatEntry> entries;
  for (pugi::xml_node e : list.children()) IndexedFloatEntry::AddTo(entries, e);
  // The size is checked before the look-ups below, because operator[] on a map would itself add a
  // missing index.
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[2].Value, 3.0f);
  // The later entry replaces the whole record: the text "first" is gone, not merged. The bare
  // element is stored under index 0.
  EXPECT_EQ(entries[2].Text, "");
  EXPECT_EQ(entries[0].Value, 0.0f);
}

TEST(AllConditionsTest, HoldsWhenEveryConditionDoesAndStopsAtTheFirstFalse) {
  AllConditions<int> all;
  EXPECT_TRUE(all.Holds(0)) << "an empty list holds";
  // Counts the calls, so the test sees which conditions ran as well as the result. For 9 all three
  // are asked; for -1 the first fails and the others are not called.
  int asked = 0;
  all.Add([&](const int& v) { ++asked; return v > 0; });
  all.Add([&](const int& v) { ++asked; return v > 5; });
  all.Add([&](const int&) { ++asked; return true; });
  EXPECT_TRUE(all.Holds(9));
  EXPECT_EQ(asked, 3);
  asked = 0;
  EXPECT_FALSE(all.Holds(-1));
  EXPECT_EQ(asked, 1);
}

TEST(NamedVersionListTest, AMatchNeedsTheEntryAndAnAgreeingOrAbsentDefinition) {
  NamedVersionList list;
  list.Add("rules", "v2");
  list.Add("moves", "v1");
  std::map<std::string, std::string> catalogue = {{"rules", "v2"}, {"moves", "v3"}};
  // The callback holds the local map by reference. That lets the erase below take effect at once,
  // and it means the callback must be removed before this test returns.
  ContentHosts::Modify([&](ContentHosts& hosts) { hosts.catalogue = [&](const std::string& name) -> std::optional<std::string> {
    auto it = catalogue.find(name);
    if (it == catalogue.end()) return std::nullopt;
    return it->second;
  }; });
  EXPECT_TRUE(list.Matches("rules"));
  EXPECT_FALSE(list.Matches("moves")) << "the stored text differs";
  EXPECT_FALSE(list.Matches("maps")) << "no entry of the name";
  catalogue.erase("moves");
  // "moves" was refused while the catalogue said v3 against the listed v1. With no definition to
  // disagree, the entry alone is enough.
  EXPECT_TRUE(list.Matches("moves")) << "the catalogue has no such definition";
  ContentHosts::Modify([&](ContentHosts& hosts) { hosts.catalogue = nullptr; });
  // The same holds when no catalogue is set at all.
  EXPECT_TRUE(list.Matches("rules"));
}

}  // namespace
}  // namespace riposte
