// The server's reading of the served online groups table: the raid entries become its bosses and
// place tiers with the script's bounds, and a table it cannot play is refused whole, naming the
// entry and the value.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cstdlib>
#include <string>

#include "server/content_bosses.h"

namespace riposte::game_server {
namespace {

using W = RaidLine::What;

// One group with one raid entry; the parts a case changes are given whole.
std::string Table(const std::string& raid, const std::string& boss = R"(raidHealth="900")",
                  const std::string& prep = R"(<prep r1="0.2"><record id="loot" container="chest_a" /></prep>)") {
  // The first entry is a decoy: it carries a raid but has another type, so boss 99 must not appear
  // in the result. The opponent's maxHealth of 50 is the fallback health, and the boss text is
  // spliced into the same element as extra attributes.
  return R"(<Definitions><ItemGroup><records><group name="raids">
      <entry type="shop" name="plain"><raid raidId="99" count="1" duration="1" /></entry>
      <entry type="gauntlet" name="troll">)" +
         raid + R"(<setup id="boss"><opponents><opponent base="champion" maxHealth="50" )" + boss +
         R"( /></opponents>)" + prep + R"(</setup></entry></group></records></ItemGroup></Definitions>)";
}
// In an entry, a is the last place of the tier, b its rating and c its gems. The third one leaves
// b out and must read as rating 0.
const std::string kRaid = R"(<raid raidId="7" count="3" duration="600" timer="90" valueA="30" valueB="4">
    <entries><entry a="1" b="40" c="20" /><entry a="2" b="10" c="5" /><entry a="3" c="1" /></entries></raid>)";

TEST(ContentBossReaderTest, ARaidEntryBecomesItsBossAndPlaceTiersWithTheLootOnTheBetterTiers) {
  const ContentBosses read = ContentBossReader::Read(Table(kRaid));
  ASSERT_FALSE(read.error) << *read.error;
  // One boss and its three place tiers make four lines, with the boss first. The count is asserted
  // because the checks below index the lines directly.
  ASSERT_EQ(read.lines.size(), 4u) << "the entry of another type is no boss";
  const RaidLine& boss = read.lines[0];
  EXPECT_EQ(boss.what, W::Boss);
  EXPECT_EQ(boss.boss, 7);
  EXPECT_EQ(boss.hp, 900) << "the raid health, not the fighter's";
  EXPECT_EQ(boss.members, 3);
  // The table gives the duration in seconds and the line holds milliseconds: 600 becomes 600000.
  // The cooldown and the skip step stay in seconds.
  EXPECT_EQ(boss.time_ms, 600000);
  EXPECT_EQ(boss.cooldown_s, 90);
  EXPECT_EQ(boss.skip_step_s, 30);
  EXPECT_EQ(boss.skip_gems, 4);
  EXPECT_FLOAT_EQ(boss.factor, 0.2f);
  // The container named under prep is a single one for the whole raid. Of these three tiers the
  // first two carry it, and the last is expected to have an empty name.
  struct Tier {
    int last, rating, gems;
    const char* loot;
  } const tiers[] = {{1, 40, 20, "chest_a"}, {2, 10, 5, "chest_a"}, {3, 0, 1, ""}};
  for (int i = 0; i < 3; ++i) {
    // The offset of 1 steps over the boss line. Every tier repeats the boss id, which ties it to
    // its boss.
    const RaidLine& place = read.lines[1 + i];
    SCOPED_TRACE(i);
    EXPECT_EQ(place.what, W::Place);
    EXPECT_EQ(place.boss, 7);
    EXPECT_EQ(place.last_place, tiers[i].last);
    EXPECT_EQ(place.rating, tiers[i].rating);
    EXPECT_EQ(place.gems, tiers[i].gems);
    EXPECT_EQ(place.loot, tiers[i].loot);
  }
  // Without a raid health the fighter's health is the boss's; one tier gets the loot.
  const ContentBosses plain =
      ContentBossReader::Read(Table(R"(<raid raidId="8" count="2" duration="60"><entries><entry a="2" /></entries></raid>)", ""));
  ASSERT_FALSE(plain.error) << *plain.error;
  ASSERT_EQ(plain.lines.size(), 2u);
  // An empty boss text leaves raidHealth out, so the 50 of maxHealth is used. The raid also has no
  // timer, and that reads as a cooldown of 0, not as an error.
  EXPECT_EQ(plain.lines[0].hp, 50);
  EXPECT_EQ(plain.lines[0].cooldown_s, 0);
  EXPECT_EQ(plain.lines[1].loot, "chest_a");
}

TEST(ContentBossReaderTest, ATableItCannotPlayIsRefusedWholeNamingTheEntryAndTheValue) {
  // Several cases differ from a readable table in one value, so the message can be tied to it. "7
  // hp 5" starts with a number and must be refused all the same, not read as 7. The oversized
  // table is nothing but spaces, and the error names its size, not its XML.
  struct Case {
    std::string table;
    const char* error;
  } const cases[] = {
      {"<Definitions><ItemGroup>", "online_groups.xml is not well-formed XML"},
      {Table(R"(<raid count="3" duration="600" />)"), "online_groups.xml: the raid entry 'troll' has no raidId"},
      {Table(R"(<raid raidId="0" count="3" duration="600" />)"),
       "online_groups.xml: the raid entry 'troll': the boss id 0 is outside [1, 2147483647]"},
      {Table(R"(<raid raidId="7 hp 5" count="3" duration="600" />)"),
       "online_groups.xml: the raid entry 'troll' has raidId '7 hp 5', which is not one value"},
      {Table(R"(<raid raidId="7" count="500" duration="600" />)"),
       "online_groups.xml: the raid entry 'troll': the member count 500 is outside [1, 200]"},
      {Table(R"(<raid raidId="7" count="3" duration="-5" />)"),
       "online_groups.xml: the raid entry 'troll' has duration '-5', which is not a number of seconds"},
      {Table(R"(<raid raidId="7" count="3" duration="600" />)", R"(raidHealth="lots")"),
       "online_groups.xml: the raid entry 'troll': the health must be a number, not 'lots'"},
      {Table(R"(<raid raidId="7" count="3" duration="600" />)", "", "<prep r1=\"12\" />"),
       "online_groups.xml: the raid entry 'troll': the factor must be a number from 0 to 10, not '12'"},
      {Table(R"(<raid raidId="7" count="3" duration="600"><entries><entry b="1" /></entries></raid>)"),
       "online_groups.xml: the raid entry 'troll''s place reward 1 has no a"},
      {Table(R"(<raid raidId="7" count="3" duration="600"><entries><entry a="1" /></entries></raid>)", "",
             R"(<prep><record id="loot" container=")" + std::string(80, 'x') + R"(" /></prep>)"),
       "online_groups.xml: the raid entry 'troll''s place reward 1: a loot container name longer than 64 bytes"},
      {std::string(ContentBossReader::kMaxTableBytes + 1, ' '), "online_groups.xml is larger than 1048576 bytes"},
  };
  for (const Case& c : cases) {
    const ContentBosses read = ContentBossReader::Read(c.table);
    ASSERT_TRUE(read.error) << c.error;
    // The expected text is compared as a prefix, so a message may go on with further detail, such
    // as where the XML broke off.
    EXPECT_EQ(read.error->substr(0, std::string(c.error).size()), c.error);
    // A refused table leaves no lines, not even those of entries read before the bad one, so a
    // caller cannot pick up half a table.
    EXPECT_TRUE(read.lines.empty()) << c.error;
  }
}

// A fresh folder, removed at the end.
class ScratchFolder {
 public:
  // mkdtemp replaces the X characters in the buffer itself, so pattern holds the real folder name
  // afterwards. On failure the path stays empty, which the test asserts against before using it.
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "content_bosses_XXXXXX").string();
    path_ = mkdtemp(pattern.data()) ? pattern : std::string();
  }
  // The error_code overload keeps a failed removal from throwing out of the destructor. An empty
  // path means no folder was made, so nothing is removed.
  ~ScratchFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

TEST(ContentBossReaderTest, AFolderWithoutTheTableHasNoBossesAndALinkedTableIsRefused) {
  ScratchFolder dir;
  ASSERT_FALSE(dir.path().empty());
  // A folder without the table is a normal state: no error and no bosses, unlike a table that
  // exists but cannot be read.
  const ContentBosses none = ContentBossReader::ReadFolder(dir.path().string());
  EXPECT_FALSE(none.error);
  EXPECT_TRUE(none.lines.empty());

  const std::filesystem::path elsewhere = dir.path() / "elsewhere.xml";
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before anything reads it.
  std::ofstream(elsewhere) << Table(kRaid);
  std::filesystem::create_directory(dir.path() / "content");
  // The link points at a table that reads well further down, so the refusal can come from nothing
  // but the link itself.
  std::filesystem::create_symlink(elsewhere, dir.path() / "content" / ContentBossReader::kTableName);
  const ContentBosses linked = ContentBossReader::ReadFolder((dir.path() / "content").string());
  ASSERT_TRUE(linked.error);
  EXPECT_NE(linked.error->find("is not a regular file"), std::string::npos) << *linked.error;

  // Removing the link leaves its target in place. It has to go first, because copy_file fails by
  // default when the destination exists.
  std::filesystem::remove(dir.path() / "content" / ContentBossReader::kTableName);
  std::filesystem::copy_file(elsewhere, dir.path() / "content" / ContentBossReader::kTableName);
  const ContentBosses read = ContentBossReader::ReadFolder((dir.path() / "content").string());
  ASSERT_FALSE(read.error) << *read.error;
  // The same bytes as a regular file give the full four lines.
  EXPECT_EQ(read.lines.size(), 4u);
}

}  // namespace
}  // namespace riposte::game_server
