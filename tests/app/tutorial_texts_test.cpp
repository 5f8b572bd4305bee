// The tutorial's words agree with the data they speak of: the pre-fight text of every shipped
// language names the opponent the tutorial's fight sets (its display name in the definitions)
// and its rounds and their time as the set-up gives them, and the reward's text names the coins
// its collect pays.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include <pugixml.hpp>

#include "tests/support/source_files.h"

namespace riposte {
namespace {

pugi::xml_document Load(const char* path) {
  pugi::xml_document doc;
  const auto full = (riposte::testing::SourceRoot() / path).string();
  EXPECT_TRUE(doc.load_file(full.c_str())) << full;
  return doc;
}

std::string Text(const pugi::xml_document& language, const char* key) {
  return language.select_node((std::string("//text[@key='") + key + "']").c_str()).node().text().as_string();
}

TEST(TutorialTextsTest, TheWordsNameTheFightsOpponentRoundsTimeAndTheGift) {
  const auto stages = Load("assets/data/stages_tutorial.xml");
  const auto definitions = Load("assets/data/definitions_a.xml");
  // group|entry|setup of the fight the tutorial starts.
  const std::string id = stages.select_node("//startFight").node().attribute("id").as_string();
  const auto bar1 = id.find('|');
  const auto bar2 = id.find('|', bar1 + 1);
  ASSERT_NE(bar2, std::string::npos) << id;
  const std::string query = "//records/group[@name='" + id.substr(0, bar1) + "']/entry[@name='" +
                            id.substr(bar1 + 1, bar2 - bar1 - 1) + "']/setup[@id='" + id.substr(bar2 + 1) + "']";
  const pugi::xml_node setup = definitions.select_node(query.c_str()).node();
  ASSERT_TRUE(setup) << query;
  // Absent, the set-up's defaults: two rounds to win, sixty seconds each.
  const int rounds = setup.attribute("rounds").as_int(2);
  const int seconds = setup.attribute("roundTime").as_int(60);
  const std::string base = setup.child("opponents").child("opponent").attribute("base").as_string();
  const std::string name =
      definitions.select_node(("//definitions/fighter[@name='" + base + "']").c_str()).node().attribute("display").as_string();
  ASSERT_FALSE(name.empty()) << base;
  const std::string gift =
      stages.select_node("//stage[@name='tutorial_reward']//button/addCurrency[@type='currency']").node().attribute("value").as_string();
  ASSERT_FALSE(gift.empty()) << "the reward's collect pays coins";

  const std::map<int, const char*> english = {{1, "one"}, {2, "two"}, {3, "three"}, {30, "thirty"}, {45, "forty-five"},
                                              {60, "sixty"}, {90, "ninety"}};
  const std::map<int, const char*> german = {{1, "eine"}, {2, "zwei"}, {3, "drei"}, {30, "dreißig"},
                                             {45, "fünfundvierzig"}, {60, "sechzig"}, {90, "neunzig"}};
  struct Language {
    const char* file;
    const std::map<int, const char*>* words;
  } languages[] = {{"assets/data/languages/en.xml", &english}, {"assets/data/languages/de.xml", &german}};
  for (const Language& language : languages) {
    SCOPED_TRACE(language.file);
    ASSERT_TRUE(language.words->count(rounds) && language.words->count(seconds));
    const auto texts = Load(language.file);
    const std::string prefight = Text(texts, "tutorial_prefight_text");
    EXPECT_NE(prefight.find(name), std::string::npos) << prefight;
    EXPECT_NE(prefight.find(language.words->at(rounds)), std::string::npos) << prefight;
    EXPECT_NE(prefight.find(language.words->at(seconds)), std::string::npos) << prefight;
    const std::string reward = Text(texts, "tutorial_reward_gift");
    EXPECT_NE(reward.find(gift), std::string::npos) << reward;
    EXPECT_FALSE(Text(texts, "tutorial_press_fight").empty()) << "the pointer's words";
  }
}

}  // namespace
}  // namespace riposte
