/*
 * Renders single template calls such as ?owned[sword].type against a fake game source and compares
 * the text they leave behind. The fixture installs the fake in UiHosts as templateGame before a
 * test and takes it out afterwards. Tests write items, fights, timers and a clock straight into
 * the fake's members, and Render wraps the call in two marker words and returns what lies between
 * them. Where a test also checks for reports or for silence, it asks the log capture that lives as
 * long as the fixture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/debug.h"
#include "support/template_source_fake.h"
#include "ui/templates/template_context.h"
#include "ui/ui_hosts.h"

namespace riposte {
namespace {

class TemplateFunctionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The cache belongs to TextTemplate and not to the fixture, so it would outlive a test. It is
    // cleared here and again in TearDown.
    TextTemplate::ClearCache();
    source_ = std::make_shared<testing::FakeTemplateSource>();
    UiHosts::Modify([&](UiHosts& hosts) { hosts.templateGame = source_; });
  }
  void TearDown() override {
    // UiHosts outlives the fixture, so the host goes back to null instead of keeping this test's
    // fake for the next one.
    UiHosts::Modify([&](UiHosts& hosts) { hosts.templateGame = nullptr; });
    TextTemplate::ClearCache();
  }
  // The rendered text of the template between two words, so that an empty answer stays
  // apart from the number 0. A call that writes nothing shows its argument text.
  std::string Render(const std::string& source) {
    TemplateContext context;
    context.SetData(&vars_);
    TextBuilder builder;
    TextTemplate::Format(context, "v " + source + " w", builder);
    const std::string& t = builder.text;
    // An empty answer gives "v  w", exactly 4 characters, and so an empty string. The length test
    // also keeps the two words from sharing one space: "v w" would pass both comparisons. Anything
    // else is returned whole with a mark in front, so that the failed expectation shows it.
    if (t.size() < 4 || t.compare(0, 2, "v ") != 0 || t.compare(t.size() - 2, 2, " w") != 0) {
      return "(unwrapped) " + builder.ToString();
    }
    return t.substr(2, t.size() - 4);
  }

  std::shared_ptr<testing::FakeTemplateSource> source_;
  // Contexts get its address. No test fills it, so answers come from the fake source or from the
  // call itself.
  StageVariables vars_;
  engine::LogCapture log_;
};

TEST_F(TemplateFunctionsTest, OwnedItemSplitsItsArgument) {
  TemplateItemDef sword;
  // Texts are read by position: type gives the third, blade, and text7 gives the seventh.
  sword.texts = {"sword", "Sword", "blade", "", "", "", "seventh"};
  source_->catalogue["sword"] = sword;
  // The shield is only among the owned items and carries its definition with it, while the sword
  // is only in the catalogue, so both ways to find an item are used. Its seconds are its time less
  // the clock: 1100 - 1000 = 100.
  TemplateOwnedItem shield;
  shield.definition.texts = {"shield", "Shield", "guard", "", "", "", ""};
  shield.level = 4;
  shield.time = 1100;
  source_->owned["shield"] = shield;
  source_->clock = 1000;
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"?owned[sword].extra", ""},
      {"?owned[sword|gold].extra", "gold"},
      {"?owned[nothing|gold].extra", "gold"},  // the extra text without any item
      {"?owned[nothing].type", ""},
      {"?owned[sword].type", "blade"},
      {"?item[sword].text7", "seventh"},
      {"?owned[sword].ownedLevel", "0"},  // not owned
      {"?owned[shield].ownedLevel", "4"},
      {"?owned[shield].seconds", "100"},
  };
  for (const auto& c : cases) EXPECT_EQ(Render(c.text), c.expected) << c.text;
}

TEST_F(TemplateFunctionsTest, RegistryRendersItsParts) {
  // The record is found by the first two parts of the argument. Its amount is larger than a 32-bit
  // integer can hold, so a narrower type on the way to the text would change it.
  source_->registry[{"a", "b"}] = {9, 123456789012};
  // The property c takes the third part and drops its fraction, so 7.9 gives 7. An unknown pair
  // such as x|b still answers 0.
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"?registry[a|b|7.9].c", "7"},
      {"?registry[a|b|1|2].c", "0"},  // four parts: no number
      {"?registry[a|b].seconds", "9"},
      {"?registry[a|b].amount", "123456789012"},
      {"?registry[x|b].seconds", "0"},
      {"?registry[a|b].a", "a"},
      {"?registry[a].a", "a"},  // one part: nothing written
  };
  for (const auto& c : cases) EXPECT_EQ(Render(c.text), c.expected) << c.text;
}

TEST_F(TemplateFunctionsTest, ProductsWithoutANextLevelGiveTheLargestInt) {
  TemplateItemDef axe;
  axe.texts = {"axe", "Axe", "blade", "t4", "", "3 strikes", ""};
  axe.priceA = 50;
  source_->catalogue["axe"] = axe;
  // The axe is in the catalogue but has no entry in nextLevels, so both next values are the
  // largest 32-bit integer.
  EXPECT_EQ(Render("?product[axe].nextPriceGems"), "2147483647");
  EXPECT_EQ(Render("?product[axe].nextLevel"), "2147483647");
  EXPECT_EQ(Render("?product[axe].priceGems"), "50");
  EXPECT_EQ(Render("?product[axe].count"), "0");
  EXPECT_EQ(Render("?product[axe].flag"), "axe");  // not owned: nothing written
  EXPECT_EQ(Render("?product[axe].description"), "#3 strikes");

  TemplateOwnedItem owned;
  owned.definition = axe;
  owned.time = 10;
  owned.secondInt = 1;
  source_->owned["axe"] = owned;
  // The copy keeps the axe's unset B price, which is why nextPriceCoins stays at the largest
  // integer while nextPriceGems becomes 80.
  TemplateItemDef next = axe;
  next.priceA = 80;
  next.level = 2;
  source_->nextLevels["axe"] = next;
  EXPECT_EQ(Render("?product[axe].nextPriceGems"), "80");
  EXPECT_EQ(Render("?product[axe].nextPriceCoins"), "2147483647");  // no B price
  EXPECT_EQ(Render("?product[axe].nextLevel"), "2");
}

TEST_F(TemplateFunctionsTest, AppSizeInKilobytesTruncatesTowardZero) {
  TemplateBuildRecord build;
  // 1536 / 1024 is 1.5 and gives 1. For -1536 rounding down would give -2, so the -1 shows that
  // the fraction is cut off.
  for (const auto& [size, expected] : {std::pair{1536, "1"}, {-1536, "-1"}, {2048, "2"}}) {
    build.buildSize = size;
    source_->build = build;
    EXPECT_EQ(Render("?app[].sizeK"), expected) << size;
  }
  build.buildModeA = -1;
  build.buildModeB = 7;
  source_->build = build;
  EXPECT_EQ(Render("?app[].modeA"), "on");
  EXPECT_EQ(Render("?app[].modeB"), "other");
}

TEST_F(TemplateFunctionsTest, MissingEntryStillAnswersWithDefaults) {
  // No entry called gone exists, so type falls back to the name of kind 14.
  source_->kindNames[14] = "misc";
  EXPECT_EQ(Render("?entry[gone].type"), "misc");
  EXPECT_TRUE(log_.Contains(engine::LogType::Error, "gone"));
  EXPECT_EQ(Render("?entry[gone].open"), "1");
  EXPECT_EQ(Render("?entry[gone].has"), "0");
  EXPECT_EQ(Render("?entry[gone].id"), "");
  // The count says so in words, and a missing entry is its ordinary answer, not an error.
  log_.Clear();
  EXPECT_EQ(Render("?entry[gone].count"), "none");
  EXPECT_FALSE(log_.Contains(engine::LogType::Error, "gone"));
}

TEST_F(TemplateFunctionsTest, TimersAnswerOnlyTheValueWord) {
  // Timers hold the clock time at which they end: 800 - 500 leaves 300. The past one would give
  // 100 - 500 = -400 and is held at 0.
  source_->clock = 500;
  source_->timersLeft["chest"] = 800;
  source_->timersLeft["past"] = 100;
  EXPECT_EQ(Render("?timer[chest].value"), "300");
  EXPECT_EQ(Render("?timer[past].value"), "0");
  EXPECT_EQ(Render("?timer[unknown].value"), "unknown");  // nothing written
  // The check below counts all captured entries, so those of earlier calls must go first.
  log_.Clear();
  EXPECT_EQ(Render("?timer[chest].other"), "chest");
  EXPECT_EQ(log_.size(), 0u);  // silent
}

TEST_F(TemplateFunctionsTest, UnknownPropertiesAreReportedAndWriteNothing) {
  EXPECT_EQ(Render("?const[x].nope"), "x");
  EXPECT_TRUE(log_.Contains(engine::LogType::Error, "nope"));
  EXPECT_EQ(Render("?const[x|y].subject"), "x");
  EXPECT_EQ(Render("?const[].true"), "1");
  EXPECT_EQ(Render("?stub[].anything"), "0");
}

TEST_F(TemplateFunctionsTest, WithoutAGameSourceFunctionsWriteNothing) {
  // Only the host's pointer is cleared. The add call still gives 2 because it works on its own
  // arguments.
  UiHosts::Modify([&](UiHosts& hosts) { hosts.templateGame = nullptr; });
  EXPECT_EQ(Render("?fight[a].id"), "a");
  EXPECT_EQ(Render("?timer[a].value"), "a");
  EXPECT_EQ(Render("?add[1,1]"), "2");
}

TEST_F(TemplateFunctionsTest, FightValuesReadTheFightRecord) {
  TemplateFightRecord fight;
  fight.keyText = "map.3";
  fight.keyParts = {"map", "3", ""};
  fight.amountA = 5000000000;
  // Slot 1 is the one that armour and armourLevel read.
  fight.slotItemIds[1] = "plate";
  fight.slotItemLevels[1] = 3;
  source_->fights["map.3"] = fight;
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"?fight[map.3].id", "map.3"},
      {"?fight[map.3].part2", "3"},
      {"?fight[map.3].gems", "5000000000"},
      {"?fight[map.3].armour", "plate"},
      {"?fight[map.3].armourLevel", "3"},
      {"?fight[map.3].progress", "0"},
      {"?fight[none].id", "none"},  // no fight: nothing written
  };
  for (const auto& c : cases) EXPECT_EQ(Render(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace riposte
