// The server's daily quests come from the served content's table: a new player's list carries the
// goals and rewards the shipped table gives, and a table the server cannot play is refused whole,
// naming the quest and the value.
#include <gtest/gtest.h>

#include <string>

#include "protocol/command_table.h"
#include "protocol/messages.h"
#include "tests/server/raw_game_client.h"
#include "server/game_server.h"
#include "server/quest_model.h"

namespace riposte::game_server {
namespace {

namespace p = protocol;

TEST(ContentQuestsTest, ANewPlayersQuestsAreTheShippedTablesGoalsAndRewards) {
  ServerOptions options;
  options.seed = 5;
  GameServer server(options);
  server.Start({0, -1});
  server.RunThread();
  // The call returns an error when there is one, so a false value means the table was accepted. It
  // comes before the player is created, because the quests are expected in a new player's list.
  ASSERT_FALSE(server.AddContentQuests(RIPOSTE_TEST_ASSETS "/data/content"));
  ASSERT_FALSE(server.Execute("player quest-u Quester"));
  testing::RawGameClient client(server.port());
  ASSERT_TRUE(client.Join("quest-u"));
  const std::int32_t id = client.Request(p::Command::GetDailyQuests, p::NullDTO());
  const auto answer = client.NextMessage();
  // The answer must carry the id of the request, which rules out reading some other message as the
  // quest list.
  ASSERT_EQ(answer.id, id);
  const auto quests = answer.Body<p::DailyQuests>();
  ASSERT_TRUE(quests);
  // A null item means the quest gives no consumable, and its count is then not compared. Quest 23
  // is the reverse of the others: no coins or gems, but two potions.
  struct Expected {
    std::int32_t id, max, coins, gems;
    const char* item;
    std::int32_t count;
  } const expected[] = {{21, 5, 150, 0, nullptr, 0}, {22, 2000, 200, 10, nullptr, 0}, {23, 3, 0, 0, "potion", 2}};
  ASSERT_EQ(quests->get_quests().size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const auto& quest = quests->get_quests()[i];
    const Expected& e = expected[i];
    SCOPED_TRACE(e.id);
    EXPECT_EQ(quest->get_id(), e.id);
    EXPECT_EQ(quest->get_max_progress(), e.max);
    const auto& loot = quest->get_loot();
    ASSERT_TRUE(loot);
    EXPECT_EQ(loot->get_gems(), e.gems);
    std::int32_t coins = 0;
    // Coins arrive as a named currency among others, so the entries with that name are summed. A
    // quest without coins gives 0 and needs no special case.
    for (const auto& currency : loot->get_currencies()) coins += currency->get_name() == std::optional<std::string>("coins") ? currency->get_value() : 0;
    EXPECT_EQ(coins, e.coins);
    // The size is asserted because the first element is read next; it also catches a consumable on
    // a quest that should have none.
    ASSERT_EQ(loot->get_consumables().size(), e.item ? 1u : 0u);
    if (e.item) {
      EXPECT_EQ(loot->get_consumables()[0]->get_name(), std::optional<std::string>(e.item));
      EXPECT_EQ(loot->get_consumables()[0]->get_value(), e.count);
    }
  }
  server.Stop();
}

TEST(ContentQuestsTest, ATableTheServerCannotPlayIsRefusedNamingTheQuestAndTheValue) {
  // Number 21 and the goal of 5 are fixed here, so the cases built with it differ in their reward
  // alone.
  const auto quest = [](const std::string& body) {
    return "<dailyQuests><quest number=\"21\"><goal count=\"5\"/><rewards>" + body + "</rewards></quest></dailyQuests>";
  };
  // A null error marks the one table that must be accepted; the others give the complete message.
  // Note the two lower bounds: a goal or a quest number starts at 1, while a reward may be 0.
  struct Case {
    std::string text;
    const char* error;
  } const cases[] = {
      {quest("<r id=\"coins\" value=\"150\" kind=\"coins\"/>"), nullptr},
      {"<dailyQuests><quest number=\"21\"><goal count=\"0\"/></quest></dailyQuests>",
       "daily_quests.xml: the quest '21''s goal has count '0', which is not a number in [1, 2147483647]"},
      {"<dailyQuests><quest number=\"x\"><goal count=\"1\"/></quest></dailyQuests>",
       "daily_quests.xml: a quest has number 'x', which is not a number in [1, 2147483647]"},
      {quest("<r id=\"coins\" value=\"-1\" kind=\"coins\"/>"),
       "daily_quests.xml: the quest '21''s reward has value '-1', which is not a number in [0, 1000000000]"},
      {quest("<r id=\"x\" value=\"1\" kind=\"badge\"/>"), "daily_quests.xml: the quest '21' has a reward of kind 'badge'"},
      {"<dailyQuests><quest number=\"21\"><goal count=\"1\"/></quest><quest number=\"21\"><goal count=\"2\"/></quest></dailyQuests>",
       "daily_quests.xml: the quest '21' is given twice"},
      {"<dailyQuests><quest", "daily_quests.xml is not well-formed XML at byte 18: Error parsing start element tag"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const ContentQuests read = ContentQuestReader::Read(c.text);
    // The accepted table is checked for its values too, so a reader that refuses nothing and reads
    // nothing would still fail.
    if (!c.error) {
      ASSERT_FALSE(read.error) << *read.error;
      ASSERT_EQ(read.quests.size(), 1u);
      EXPECT_EQ(read.quests[0].count, 5);
      EXPECT_EQ(read.quests[0].coins, 150);
      continue;
    }
    ASSERT_TRUE(read.error);
    // The message is compared whole, including the byte offset of the XML error: the broken text
    // is 19 characters long, and 18 is the offset of its last one.
    EXPECT_EQ(*read.error, c.error);
    // A refusal has to leave the list empty. In the duplicate case the first quest 21 is valid on
    // its own and must still not be kept.
    EXPECT_TRUE(read.quests.empty());
  }
}

}  // namespace
}  // namespace riposte::game_server
