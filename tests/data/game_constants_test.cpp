/*
 * Drives the static GameConstants tables from two sides: documents given as text or read from the
 * fixture's data set, and binary blocks handed in by a file store. The fixture installs the data
 * set and the paths, then a test loads or applies a document and reads the result back through the
 * static getters. Since those tables belong to no object, a test that forces a switch or plugs in
 * a store takes it back before it ends.
 */
#include "data/game_constants.h"

#include <gtest/gtest.h>

#include "binary_block_builder.h"
#include "config_fixture.h"
#include "data/config_error.h"
#include "data/config_names.h"
#include "data/master_settings.h"
#include "data/xml_utils.h"

namespace riposte {
namespace {

using engine::LogType;

class GameConstantsTest : public testing::ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    InstallDataSet(false);
    InitPaths();
  }
  // The file is written first and the built-in files forgotten after it, so that the next Load
  // reads the new text.
  void WriteAiConstants(const std::string& text) {
    WriteFile(resources() / "data" / names::constants::AiConstantsFileName, text);
    ForgetBuiltInFiles();
  }
};

TEST_F(GameConstantsTest, MemoryTestAdmitsByPlatformThresholdOrTheDefault) {
  auto& settings = engine::EngineSettings::Current();
  settings.platform = engine::RuntimePlatform::Android;
  // 2400 fails and 2500 passes on Android, so its threshold lies between them. The same 2500 is
  // too little for LinuxPlayer, which is measured against a higher one.
  settings.system_memory_size = 2400;
  EXPECT_FALSE(GameConstants::HasEnoughMemory());
  settings.system_memory_size = 2500;
  EXPECT_TRUE(GameConstants::HasEnoughMemory());
  settings.platform = engine::RuntimePlatform::LinuxPlayer;
  EXPECT_FALSE(GameConstants::HasEnoughMemory());
  // Forcing wins over the failed comparison. The flag is static and must be off again here, or the
  // threshold case below would pass without comparing anything.
  GameConstants::set_forceEnoughMemory(true);
  EXPECT_TRUE(GameConstants::HasEnoughMemory());
  GameConstants::set_forceEnoughMemory(false);

  // An element without attributes sets no minimum, so even a memory size of 1 is enough.
  auto zero = XmlUtils::LoadText("<memory/>", true, false);
  GameConstants::LoadMemoryThresholds(zero->document_element());
  settings.system_memory_size = 1;
  EXPECT_TRUE(GameConstants::HasEnoughMemory());
}

TEST_F(GameConstantsTest, TableTextsAndAliases) {
  // Known results run from -2 to 10 here; the neighbours on both sides, -3 and 11, fall back to
  // "unknown" and do not fail.
  EXPECT_EQ(GameConstants::GetTableText(-2), "lost by time");
  EXPECT_EQ(GameConstants::GetTableText(10), "legendary");
  EXPECT_EQ(GameConstants::GetTableText(11), "unknown");
  EXPECT_EQ(GameConstants::GetTableText(-3), "unknown");

  auto document = XmlUtils::LoadText(
      "<constants><flag on='1'/><aliases><group key='-' name='A'><alias key='-' name='x'/>"
      "<alias name='y'/></group><group name='B' key='odd'><alias name='z'/><wrong/></group>"
      "<stray/></aliases></constants>",
      true, false);
  GameConstants::ApplyConstantsDocument(*document);
  EXPECT_TRUE(GameConstants::GetBoolSetting());
  // Errors do not drop an entry: z has no key and sits in the group with the odd key, yet it
  // resolves to its group B. A name that is no alias, such as A or q, comes back unchanged.
  EXPECT_EQ(GameConstants::ResolveAlias("z"), "B");
  EXPECT_EQ(GameConstants::ResolveAlias("A"), "A");
  EXPECT_EQ(GameConstants::ResolveAlias("q"), "q");
  // The odd key, two aliases without a key, the wrong child and the stray group.
  EXPECT_EQ(log().Count(LogType::Error), 5u);
}

// Entries are counted before they are read, and a usual number of them is kept from the count:
// a longer list, comments and stray elements among the entries read in document order all the
// same, and the name lists keep the first id of each item.
TEST_F(GameConstantsTest, EntriesAndNameListsOfAnyLengthReadInOrder) {
  for (const int count : {3, 40}) {
    SCOPED_TRACE(count);
    std::string text = "<constants><flag on='0'/><entries>";
    for (int i = 0; i < count; ++i) {
      text += "<entry name='p" + std::to_string(i) + "' control='ai'/><!-- c --><stray/>";
    }
    text += "</entries><listD><move name='a' name='b'/><!-- c --><other name='x'/><move/>"
            "<move name='c'/></listD></constants>";
    auto document = XmlUtils::LoadText(text, true, false);
    // Cleared on each pass, so that the size check counts only the entries of this pass.
    GameConstants::ClearAll(false);
    GameConstants::ApplyConstantsDocument(*document);
    const auto& profiles = GameConstants::aiParameters();
    ASSERT_EQ(profiles.size(), static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) EXPECT_EQ(profiles[i].GetName(), "p" + std::to_string(i));
    // The move without a name keeps its place as an empty text, while the element of another name
    // leaves no gap: a, "", c.
    EXPECT_EQ(GameConstants::GetMoveNameList(10), (std::vector<std::string>{"a", "", "c"}));
  }
}

TEST_F(GameConstantsTest, AiConstantsIntListAndRequiredPaths) {
  GameConstants::Load();
  const std::string base = ReadFile(resources() / "data" / names::constants::AiConstantsFileName);
  std::string changed = base;
  // The shipped file must contain this text: if find gave npos, replace would throw out_of_range.
  // A part that is no number reads as 0 and keeps its position, so 3|x|5 gives 3, 0, 5.
  changed.replace(changed.find("3|5|8"), 5, "3|x|5");
  WriteAiConstants(changed);
  GameConstants::ClearAll(false);
  EXPECT_TRUE(GameConstants::intList().empty());
  EXPECT_TRUE(GameConstants::GetMoveNameList4().empty());
  GameConstants::Load();
  EXPECT_EQ(GameConstants::intList(), (std::vector<int>{3, 0, 5}));

  // Every element of the AI document's paths is required.
  changed.replace(changed.find("<fourth>"), 8, "<fifth>");
  // Both tags are renamed, so the document stays well-formed and the error comes from the absent
  // element, not from the parser.
  changed.replace(changed.find("</fourth>"), 9, "</fifth>");
  WriteAiConstants(changed);
  EXPECT_THROW(GameConstants::Load(), ConfigError);
}

TEST_F(GameConstantsTest, KindListsAndTheirEntries) {
  // Three lists mean the indexes 0 to 2. Index 3 throws, and the message names both the index and
  // the count.
  EXPECT_EQ(GameConstants::GetKindLists().size(), 3u);
  try {
    GameConstants::GetKindList(3);
    FAIL();
  } catch (const std::out_of_range& e) {
    EXPECT_NE(std::string(e.what()).find("3 is outside the 3"), std::string::npos);
  }
  // An entry is found by its names in order, so a/b does not answer for b/a. HasEntryWithin
  // ignores the order but needs both names in the given set, which is why "a" alone finds nothing.
  GameConstants::AddBinaryEntry(std::make_shared<BinaryDataReader>(), "a", "b", 1);
  EXPECT_TRUE(GameConstants::HasBinaryEntry("a", "b", 1));
  EXPECT_FALSE(GameConstants::HasBinaryEntry("b", "a", 1));
  EXPECT_FALSE(GameConstants::HasSelfEntry("a", 1));
  EXPECT_TRUE(GameConstants::HasEntryWithin({"b", "a"}, 1));
  EXPECT_FALSE(GameConstants::HasEntryWithin({"a"}, 1));
}

// A file store that records what it is asked to load and hands over one decoded block per
// file.
class RecordingStore : public FileStore {
 public:
  void LoadPairFile(const std::string& first, const std::string& second) override {
    loads.push_back(first + "/" + second);
    Add(first, second);
  }
  // A single file is registered as the pair of the name with itself, so it meets a later request
  // for that pair.
  void LoadSingleFile(const std::string& name) override {
    loads.push_back(name);
    Add(name, name);
  }
  std::vector<std::string> loads;

 private:
  void Add(const std::string& first, const std::string& second) {
    // The request is already recorded when this check runs, so loads shows repeated requests while
    // the kind list gets one block per pair.
    if (GameConstants::HasBinaryEntry(first, second, 0)) return;
    auto block = std::make_shared<BinaryDataReader>();
    block->Read(testing::SampleBlock(), 0, second);
    GameConstants::AddBinaryEntry(block, first, second, 0);
  }
};

TEST_F(GameConstantsTest, PreloadLoadsEveryOrderedPairAndDropsTheRest) {
  auto kick = std::make_shared<MoveAiTarget>("kick");
  MoveLookup::AddMove(kick);
  MoveLookup::AddMove(std::make_shared<MoveAiTarget>("jab"));
  auto store = std::make_shared<RecordingStore>();
  GameConstants::SetFileStore(store);
  // The collapse item's name is filtered out of the preload, as the lists below show.
  MasterSettings::Current().knockdownRules.collapseItemId = "knockdown";

  SwitchFlags::SetPreloadBinaryData(false);
  GameConstants::PreloadForFight({"A"}, {});
  EXPECT_TRUE(store->loads.empty());

  SwitchFlags::SetPreloadBinaryData(true);
  // The repeated A, the collapse item and the empty name fall away, leaving A and B. Each name
  // asks for its single file first, then for its pairs with every name: six requests, four
  // distinct pairs.
  GameConstants::PreloadForFight({"A", "B", "A", "knockdown", ""}, {});
  EXPECT_EQ(store->loads, (std::vector<std::string>{"A", "A/A", "A/B", "B", "B/A", "B/B"}));
  EXPECT_EQ(GameConstants::loadedNames(), (std::vector<std::string>{"A", "B"}));
  // Singles and pairs of the same names coincide: A/A and B/B once each.
  EXPECT_EQ(GameConstants::GetKindList(0).size(), 4u);
  EXPECT_EQ(kick->AiList(0).size(), 4u);

  store->loads.clear();
  // A name in the second list loses only the pair with itself: A/A goes, but the single A, A/B and
  // B/A stay. Names loaded before are requested again.
  GameConstants::PreloadForFight({"A", "B"}, {"A", "knockdown"});
  EXPECT_EQ(store->loads, (std::vector<std::string>{"A", "A/B", "B", "B/A", "B/B"}));
  EXPECT_TRUE(log().Contains(LogType::Log, "A / A excluded"));

  // An empty block survives every drop; the others go with their names.
  GameConstants::AddBinaryEntry(std::make_shared<BinaryDataReader>(), "X", "X", 0);
  GameConstants::DropBinaryData();
  ASSERT_EQ(GameConstants::GetKindList(0).size(), 1u);
  EXPECT_EQ(GameConstants::GetKindList(0)[0].names.first, "X");
  EXPECT_TRUE(kick->AiList(0).empty());
  EXPECT_TRUE(GameConstants::loadedNames().empty());
  // The store is static state and would otherwise stay plugged in for the tests that follow.
  GameConstants::SetFileStore(nullptr);
}

TEST(GameConstantsInstanceTest, StartsWithOneEmptyText) {
  // Both calls give the same object, so this holds only while no earlier test in the process has
  // changed its texts.
  EXPECT_EQ(GameConstants::Instance().GetTexts(), (std::vector<std::string>{""}));
  EXPECT_EQ(&GameConstants::Instance(), &GameConstants::Instance());
}

}  // namespace
}  // namespace riposte
