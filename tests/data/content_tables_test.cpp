// The content tables: colours, season tiers and leagues, clan settings and permissions, daily
// quests and their descriptions, loot containers, the item index, the value map, the name set
// and the raid section.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <pugixml.hpp>

#include "data/color_utils.h"
#include "data/content_tables.h"
#include "data/data_hosts.h"
#include "platform/engine/debug.h"
#include "platform/engine/device_clock.h"

namespace riposte {
namespace {

using P = ContentTableParsers;

// Feeds short XML texts to the ContentTableParsers functions and checks the records, lookups and
// refusals that come out. Doc parses a text and hands out the document node, beneath which most
// readers look for their own root element; the raid readers are given an element instead.
// MarkingHooks installs hooks in the shared DataHosts that leave a mark on the texts they map, so
// an expected value such as refs:d tells which hook it went through. LogCapture takes the log
// lines of documents that are refused or only partly understood. The last tests cover kept
// elements and the limits of WithinBounds.
struct Doc {
  explicit Doc(const char* xml) { EXPECT_TRUE(doc.load_string(xml)) << xml; }
  pugi::xml_node root() const { return doc; }
  pugi::xml_document doc;
};

// Hooks that mark what they mapped, so a test sees which texts went through which hook.
class MarkingHooks : public ::testing::Test {
 protected:
  void SetUp() override {
    ContentTableHooks hooks;
    // Maps a single text and returns others unchanged, as a name lookup does on a miss, so both
    // outcomes can be seen in one document.
    hooks.resolve = [](const std::string& t) { return t == "known" ? std::string("Mapped") : t; };
    hooks.resolveSecond = [](const std::string& t) { return "2:" + t; };
    hooks.iconPath = [](const std::string& t) { return "icons/" + t; };
    hooks.replaceNameRefs = [](const std::string& t) { return "refs:" + t; };
    hooks.capitalizeAfterMarker = [](const std::string& t) { return "cap:" + t; };
    // Ids are kept in call order with repeats, so a test can see that the hook ran once for each
    // counter element.
    hooks.upsertCounter = [this](pugi::xml_node e) { upserted.push_back(e.attribute("id").value()); };
    DataHosts::Modify([&hooks](DataHosts& hosts) { hosts.contentTables = hooks; });
  }
  void TearDown() override {
    // The counter hook holds a pointer to this fixture, so it must be gone from the shared hosts
    // before the fixture is.
    DataHosts::Modify([](DataHosts& hosts) { hosts.contentTables = {}; });
  }
  std::vector<std::string> upserted;
};

// Channels are on the 0 to 1 scale. The caller's label goes into the message because these lines
// are the same for every colour checked.
void ExpectColour(const engine::Color& c, float r, float g, float b, float a, const char* what) {
  EXPECT_FLOAT_EQ(c.r, r) << what;
  EXPECT_FLOAT_EQ(c.g, g) << what;
  EXPECT_FLOAT_EQ(c.b, b) << what;
  EXPECT_FLOAT_EQ(c.a, a) << what;
}

TEST(ColorUtilsTest, HexAndTripleTexts) {
  struct Case {
    const char* text;
    float alpha;
    float r, g, b, a;
  };
  for (const Case& c : {
           Case{"ff0000", 0.5f, 1, 0, 0, 127 / 255.0f},  // alpha truncated to a byte
           Case{"#00ff0080", 1, 0, 1, 0, 128 / 255.0f},  // the text's own alpha
           Case{"0x0000ff", 1, 0, 0, 1, 1},
           Case{"fff", 1, 0, 0, 0, 1},  // other lengths: opaque black
           Case{"", 0.2f, 0, 0, 0, 1},
           Case{"ff00000", 1, 0, 0, 0, 1},
       }) {
    // The alpha argument counts only for a text of six digits. Eight digits bring their own: 80 in
    // hex is 128, so the passed 1 is ignored. Any other length gives black with alpha 1, even when
    // 0.2 was passed.
    ExpectColour(ColorUtils::ParseHex(c.text, c.alpha), c.r, c.g, c.b, c.a, c.text);
  }
  ExpectColour(ColorUtils::ParseTriple("(255,300,0)"), 1, 1, 0, 1, "clamped");
  // 51 / 255 is 0.2 and 102 / 255 is 0.4. Parts are cut off at 255 above but not at 0 below, so -5
  // stays a negative channel.
  ExpectColour(ColorUtils::ParseTriple("51,102,-5"), 0.2f, 0.4f, -5 / 255.0f, 1, "bare, low end kept");
  ExpectColour(ColorUtils::ParseTriple("(255)"), 1, 0, 0, 1, "missing parts read 0");
  ExpectColour(ColorUtils::ParseTriple("("), 0, 0, 0, 1, "nothing inside");
  // FromBytes only divides by 255, so 510 becomes 2.
  ExpectColour(ColorUtils::FromBytes(510, 0, 255, 0), 2, 0, 1, 0, "not clamped");
}

TEST_F(MarkingHooks, SeasonTableTiersAndLeagues) {
  Doc d(R"(<leagues number="7" refresh="500">
      <title text="Spring"/>
      <tiers>
        <!-- top places -->
        <tier key="3" title="known" subtitle="s" description="d" icon="i" color="ff0000"/>
        <tier key="10" title="ten" color="00ff00"/>
        <tier key="3" title="again" color="0000ff"/>
      </tiers>
      <league dan="2" value="5" flag="yes" promotion="4">
        <rewards><reward key="1" text="a"/><!-- c --><reward key="1" text="b" flag="true"/></rewards>
        <bounds><low value="3"/></bounds>
        <extra flag="no" first="1" second="2"/>
      </league>
      <league dan="2" value="9"/>
    </leagues>)");
  auto table = P::ParseSeasonTable(d.root());
  ASSERT_TRUE(table);
  EXPECT_EQ(table->season, 7);
  EXPECT_EQ(table->seasonText, "Spring");
  EXPECT_EQ(table->refreshInterval, 500);
  // A later tier of the same key replaces the earlier in its place.
  ASSERT_EQ(table->tiers.size(), 2u);
  EXPECT_EQ(table->tiers[0].title, "again");
  EXPECT_EQ(table->FirstTierKey(), 3u);
  struct Case {
    int place;
    const char* title;  // null: no tier
  };
  // A tier's key is the last place it covers. Key 3 holds places 1 to 3 and key 10 holds 4 to 10;
  // place 11 is past the last tier, and 0 and -1 are no places at all.
  for (const Case& c : {Case{0, nullptr}, Case{-1, nullptr}, Case{1, "again"}, Case{3, "again"},
                        Case{4, "ten"}, Case{10, "ten"}, Case{11, nullptr}}) {
    const LeagueTier* tier = table->FindTier(c.place);
    if (!c.title) {
      EXPECT_EQ(tier, nullptr) << c.place;
    } else {
      ASSERT_NE(tier, nullptr) << c.place;
      EXPECT_EQ(tier->title, c.title) << c.place;
    }
  }
  // Unlike a tier, a second league with the same number is kept in the list, as leagues[1] below
  // shows, but FindLeague stops at the first.
  const LeagueDef* league = table->FindLeague(2);
  ASSERT_NE(league, nullptr);
  EXPECT_EQ(league->value, 5);  // the first of two with the same number
  EXPECT_TRUE(league->flag);
  EXPECT_TRUE(league->IsInPromotionZone(3));
  // The promotion bound is exclusive: with promotion 4, place 3 is inside and place 4 is not.
  EXPECT_FALSE(league->IsInPromotionZone(4));
  ASSERT_EQ(league->rewards.size(), 1u);
  // Rewards are keyed, so the second reward of key 1 replaces the first and one entry is left.
  EXPECT_EQ(league->rewards.at(1).text, "b");
  ASSERT_TRUE(league->bounds);
  EXPECT_EQ(league->bounds->first, 3);
  // The bounds have a low part but no high one, and the missing part reads 0.
  EXPECT_EQ(league->bounds->second, 0);
  ASSERT_TRUE(league->extra);
  EXPECT_FALSE(league->extra->flag);
  EXPECT_EQ(league->extra->second, 2);
  EXPECT_FALSE(table->leagues[1].bounds);
  // A league without a promotion attribute gets the bound 1.
  EXPECT_EQ(table->leagues[1].promotionBound, 1);
  EXPECT_EQ(table->FindLeague(3), nullptr);

  // Without the table, its text or its tiers there is no table.
  engine::LogCapture log;
  // In turn: another root element, a table without its title, and one without its tiers.
  for (const char* xml : {"<other/>", "<leagues><tiers/></leagues>", "<leagues><title/></leagues>"}) {
    Doc bad(xml);
    EXPECT_FALSE(P::ParseSeasonTable(bad.root())) << xml;
  }
}

// A clan document with every section present. Other tests cut it or swap entries by searching for
// their exact text, so keep the spelling of the coefficient and permission entries: if a search
// finds nothing, replace throws out_of_range.
constexpr char kClan[] = R"(<clan>
    <founding price="75"/><name limit="16"/><description/><invites value="3"/>
    <levels><level value="1" points="0" members="10"/><!-- c --><level value="2" points="50" members="15"/></levels>
    <coefficients><c key="1" value="0.75"/><c key="2" value="0.5"/></coefficients>
    <roles>
      <role id="leader" level="9"/><role id="officer" level="5"/><role id="adept" level="2"/>
      <role id="stranger" level="1"/><role id="novice" level="0"/>
    </roles>
    <permissions><p id="kick" level="5"/><p id="chat" level="0"/></permissions>
    <appearance>
      <emblems><e text="lion"/></emblems>
      <patterns><e text="stripe" second="dots"/></patterns>
      <colors><pair first="ff0000" second="0000ff"/><other first="00ff00"/></colors>
    </appearance>
  </clan>)";

TEST_F(MarkingHooks, ClanSettingsLimitsRolesAndPermissions) {
  engine::LogCapture log;
  Doc d(kClan);
  auto table = P::ParseClanTable(d.root());
  ASSERT_TRUE(table);
  EXPECT_EQ(table->foundingPrice, 75);
  EXPECT_EQ(table->shortTextLimit, 16);
  // The description element is there but sets no limit, so the default of 200 applies.
  EXPECT_EQ(table->longTextLimit, 200);
  EXPECT_EQ(table->fourthLimit, 3);
  EXPECT_EQ(ClanSettings::MemberLimit(table.get(), 2), 15u);
  // A level the table does not list gives the default of 20 members, as does having no table.
  EXPECT_EQ(ClanSettings::MemberLimit(table.get(), 3), 20u);
  EXPECT_EQ(ClanSettings::MemberLimit(nullptr, 1), 20u);
  // An unknown role text becomes a novice (logged) and the later novice replaces it.
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "stranger"));
  EXPECT_EQ(table->roles.at(ClanRole::Novice).text, "novice");
  struct Case {
    ClanRole role;
    const char* permission;
    bool allowed;
  };
  // A role may act when its level is at least the permission's. Kick needs 5: officer has 5 and
  // may, adept has 2 and may not. Chat needs 0, which novice just meets. Ban is not listed, and an
  // unlisted permission is refused even to the leader.
  for (const Case& c : {Case{ClanRole::Officer, "kick", true},  // level equal to the need
                        Case{ClanRole::Adept, "kick", false}, Case{ClanRole::Novice, "chat", true},
                        Case{ClanRole::Leader, "ban", false}}) {
    EXPECT_EQ(ClanSettings::HasPermission(table.get(), c.role, c.permission), c.allowed)
        << c.permission;
  }
  // Without a table nobody has a permission, not even one that needs level 0.
  EXPECT_FALSE(ClanSettings::HasPermission(nullptr, ClanRole::Leader, "chat"));
  // Coefficient keys count positions from 1: 3 * 0.75 is 2.25 and 5 * 0.5 is 2.5, which give 4
  // with the fractions dropped. The third number has no coefficient, so 100 adds nothing.
  EXPECT_EQ(ClanSettings::WeightedSum(table.get(), {3, 5, 100}), 2 + 2);
  EXPECT_EQ(ClanSettings::FoundingPrice(nullptr), 50);
  EXPECT_EQ(table->appearance.first, std::vector<std::string>{"2:lion"});
  EXPECT_EQ(table->appearance.third, std::vector<std::string>{"2:dots"});
  // Only the pair element gives an entry; its sibling named other is passed over.
  ASSERT_EQ(table->appearance.colours.size(), 1u);
  ExpectColour(table->appearance.colours[0].second, 0, 0, 1, 1, "pair");
}

TEST(ClanSettingsTest, DefaultsAndDocumentsThatGiveNoTable) {
  engine::LogCapture log;
  // Sections that are present but empty are accepted and give the defaults. Sections that are
  // missing refuse the table, as the loop below shows.
  Doc empty(R"(<clan><founding/><name/><description/><invites/><levels/><coefficients/><roles/>
      <permissions/><appearance><emblems/><patterns/><colors/></appearance></clan>)");
  auto table = P::ParseClanTable(empty.root());
  ASSERT_TRUE(table);
  EXPECT_EQ(table->foundingPrice, 50);
  EXPECT_EQ(table->shortTextLimit, 20);
  EXPECT_EQ(table->longTextLimit, 200);
  EXPECT_EQ(table->fourthLimit, 10);
  EXPECT_TRUE(table->levels.empty() && table->roles.empty() && table->permissions.empty());
  const std::string full = kClan;
  // Refused in turn: another root, a clan without sections, the document cut off before its
  // appearance, a coefficient key given twice and a permission id given twice. A repeated role, by
  // contrast, just replaces the earlier one.
  for (const std::string& xml :
       {std::string("<nothing/>"), std::string("<clan/>"),
        full.substr(0, full.find("<appearance>")) + "</clan>",
        std::string(full).replace(full.find(R"(<c key="2")"), 10, R"(<c key="1")"),
        std::string(full).replace(full.find(R"(<p id="chat")"), 12, R"(<p id="kick")")}) {
    Doc bad(xml.c_str());
    EXPECT_FALSE(P::ParseClanTable(bad.root())) << xml;
  }
}

TEST(ClanSettingsTest, ACoefficientOutOfRangeRefusesTheTableNamingFileAndValue) {
  const std::string full = kClan;
  const std::string first = R"(<c key="1" value="0.75"/>)";
  const struct {
    const char* entry;
    // The text the error line has to contain: the value as written in most rows, the key in the
    // last one. Values must lie from 0 to 1, which also shuts out nan and inf, and keys start at
    // 1.
    const char* named;
  } cases[] = {{R"(<c key="1" value="1.5"/>)", "1.5"},  {R"(<c key="1" value="-0.25"/>)", "-0.25"},
               {R"(<c key="1" value="nan"/>)", "nan"},  {R"(<c key="1" value="inf"/>)", "inf"},
               {R"(<c key="0" value="0.5"/>)", "0.5"},  {R"(<c key="-3" value="1"/>)", "-3"}};
  for (const auto& c : cases) {
    // A fresh capture in each round keeps an error line of the previous entry from satisfying this
    // one's checks.
    engine::LogCapture log;
    // The replacement is done on a temporary copy, so full stays whole for the next round. The
    // temporary lives until Doc is built, and load_string keeps a copy of the text.
    Doc bad(std::string(full).replace(full.find(first), first.size(), c.entry).c_str());
    EXPECT_FALSE(P::ParseClanTable(bad.root())) << c.entry;
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "clan.xml")) << c.entry;
    EXPECT_TRUE(log.Contains(engine::LogType::Error, c.named)) << c.entry;
  }
  // The ends of the range are weights.
  for (const char* entry : {R"(<c key="1" value="0"/>)", R"(<c key="1" value="1"/>)"}) {
    Doc good(std::string(full).replace(full.find(first), first.size(), entry).c_str());
    EXPECT_TRUE(P::ParseClanTable(good.root())) << entry;
  }
}

TEST_F(MarkingHooks, DailyQuestsTheirGoalsAndDescriptions) {
  Doc d(R"(<dailyQuests renew="60" lifetime="86400" stepPrice="5" step="3600">
      <quest number="4" id="wins" title="known" description="Win {0} of {1}">
        <goal kind="CATEGORY" count="2" category="1" target="first"/>
        <goal kind="win" count="3" target="last"/>
        <marker text="m"/>
        <rewards><r id="gold" value="10" kind="coins"/><r id="x" value="1" kind=""/><!-- c --></rewards>
      </quest>
      <quest number="5" title="plain" description="Plain {0}"><goal kind="nothing" count="1"/></quest>
      <quest number="6" description="Cat {0} {1}"><goal kind="category" count="2" category="6"/></quest>
      <quest number="7" description="Stage {0} {1}"><goal kind="stage" count="1" stage="dojo"/></quest>
    </dailyQuests>)");
  auto table = P::ParseDailyQuestTable(d.root());
  ASSERT_TRUE(table);
  EXPECT_EQ(table->RenewIntervalSeconds, 60u);
  EXPECT_EQ(table->RefreshDelaySeconds, 86400u);
  EXPECT_EQ(table->ForceGemsPerStep, 5);
  EXPECT_EQ(table->ForceStepSeconds, 3600u);
  const DailyQuestDef* quest = table->Find(4);
  ASSERT_NE(quest, nullptr);
  EXPECT_EQ(quest->name, "wins");
  EXPECT_EQ(quest->title, "Mapped");
  EXPECT_EQ(table->Find(5)->title, "plain");  // unknown to the name map: as it stands
  // Two goals: the last one's fields, the first one's element.
  EXPECT_EQ(quest->goal.kind, 1);
  EXPECT_EQ(quest->goal.count, 3);
  EXPECT_EQ(quest->goal.target, "last");
  EXPECT_STREQ(quest->goal.element.attribute("target").value(), "first");
  EXPECT_EQ(quest->marker, "m");
  ASSERT_EQ(quest->rewards.size(), 2u);
  EXPECT_EQ(quest->rewards[0].kind, 0);
  // An empty kind text reads as -1, apart from coins, which is 0.
  EXPECT_EQ(quest->rewards[1].kind, -1);
  EXPECT_EQ(table->Find(99), nullptr);

  struct Case {
    int id;
    const char* text;
  };
  // Arguments fill the placeholders from the left, and a placeholder without an argument stays in
  // the text. The first quest has count 3 from its last goal, so {0} becomes 3 and {1} remains;
  // the stage quest has two arguments, its count 1 and its stage dojo.
  for (const Case& c : {Case{4, "Win 3 of {1}"},  // kind 1: the count only
                        Case{5, "Plain {0}"},      // no kind: no arguments
                        Case{6, "Cat 2 "},         // category index 6: the empty text
                        Case{7, "Stage 1 dojo"}}) {
    EXPECT_EQ(table->Find(c.id)->GetDescription(), c.text) << c.id;
  }
}

TEST_F(MarkingHooks, LootContainersSingleItemAndGrouped) {
  Doc d(R"(<lootContainers>
      <box id="potion" image="p" icon="i"><item key="potion" value="2"/></box>
      <box id="two"><item key="a" value="1"/><note/></box>
      <box id="skips"><item key="" value="3"/><item key="b" value="0"/><reward key="c" value="4"/></box>
      <box id="grouped" grouped="true">
        <group weight="9">
          <group weight="2"><item key="x" value="1" weight="0.5"/><currency value="5"/></group>
          <set name="named" weight="3"><reward key="y" value="2"/></set>
        </group>
        <pool weight="4">
          <group weight="1"><item key="z" value="1"/></group>
          <item key="w" value="7"/>
        </pool>
      </box>
    </lootContainers>)");
  auto table = P::ParseLootContainerTable(d.root());
  ASSERT_TRUE(table);
  ASSERT_EQ(table->containers.size(), 4u);
  const LootContainerDef* single = table->FindByName("potion");
  ASSERT_NE(single, nullptr);
  // A container is a single item only when that item is its one child element; the next container
  // has a note beside its item and is not.
  EXPECT_TRUE(single->singleItem);
  EXPECT_EQ(single->GetImagePath(true), "loot/large/p");
  EXPECT_EQ(single->GetImagePath(false), "loot/small/p");
  EXPECT_EQ(single->iconPath, "icons/i");
  EXPECT_EQ(single->ToText(), "potion single=True");
  EXPECT_FALSE(table->FindByName("two")->singleItem);  // one item beside a skipped child
  const LootContainerDef* skips = table->FindByName("skips");
  // An item with an empty key and one with count 0 are dropped. A reward element is read as an
  // item too, so c is the one left.
  ASSERT_EQ(skips->items.size(), 1u);
  EXPECT_EQ(skips->items[0].First, "c");
  // Without an image the path is empty and not the bare folder.
  EXPECT_EQ(skips->GetImagePath(true), "");
  EXPECT_EQ(skips->GetImagePath(false), "");
  EXPECT_EQ(table->FindByName(""), nullptr);
  EXPECT_EQ(table->FindByName("none"), nullptr);

  // The all-group child gives its two groups; the pool gives its group read so far and then
  // itself as one more group.
  const LootContainerDef* grouped = table->FindByName("grouped");
  // Entry 0 is the group of weight 2, entry 1 the set of weight 3, entry 2 the pool's inner group
  // of weight 1 and entry 3 the pool itself with weight 4. The outer group of weight 9 is not
  // among them, and the pool's inner group shows up twice: as entry 2 and inside entry 3.
  ASSERT_EQ(grouped->groups.size(), 4u);
  EXPECT_FLOAT_EQ(grouped->groups[0].weight, 2);
  ASSERT_EQ(grouped->groups[0].items.size(), 2u);
  // A currency element has no key of its own, so its element name becomes the key and its value
  // the count.
  EXPECT_EQ(grouped->groups[0].items[1].key, "currency");
  EXPECT_EQ(grouped->groups[0].items[1].count, 5);
  EXPECT_EQ(grouped->groups[1].items[0].key, "y");
  EXPECT_FLOAT_EQ(grouped->groups[2].weight, 1);
  EXPECT_FLOAT_EQ(grouped->groups[3].weight, 4);
  ASSERT_EQ(grouped->groups[3].groups.size(), 1u);
  ASSERT_EQ(grouped->groups[3].items.size(), 1u);
  EXPECT_EQ(grouped->groups[3].items[0].key, "w");
  EXPECT_TRUE(grouped->items.empty());
}

TEST_F(MarkingHooks, ItemIndexEntriesCountersAndPacks) {
  // The clock and its offset are fixed because pack times are read as local time; with the
  // machine's own offset the start time below would vary.
  engine::DeviceClock::SetFixedUtcTicks(engine::DeviceClock::kUnixEpochTicks);
  engine::DeviceClock::SetFixedOffsetSeconds(3600);
  Doc d(R"(<itemIndex>
      <entries>
        <item id="potion" title="known" type="consumable" value="2.5" number="3" count="4" third="x">
          <payload heal="10"/></item>
        <!-- c -->
        <counter id="gems" title="g" kind="currency"/>
        <other id="ignored"/>
        <counter id="gems" title="again"/>
      </entries>
      <packs>
        <pack id="starter" title="known" description="d" start="2020-01-01 01:00:00" style="">
          <c id="potion" value="2"/><c id="gems"/>
        </pack>
        <pack id="full" title="t" subtitle="s" short="sh" limit="3" style="gold" last="true"/>
      </packs>
    </itemIndex>)");
  auto table = P::ParseItemIndex(d.root());
  // The system clock comes back right after the parse, before an ASSERT can leave the test and
  // keep the fixed time for others.
  engine::DeviceClock::UseSystem();
  ASSERT_TRUE(table);
  ASSERT_EQ(table->items.size(), 1u);
  const ItemIndexEntry* item = table->FindConsumable("potion");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->title, "Mapped");
  EXPECT_EQ(item->titleText, "known");
  EXPECT_FLOAT_EQ(item->value, 2.5f);
  EXPECT_EQ(item->third, "cap:x");
  EXPECT_STREQ(item->payloadRoot.attribute("heal").value(), "10");
  // Both gems counters are kept and both are passed to the hook, in document order. The element
  // named other is neither an item nor a counter and is skipped.
  EXPECT_EQ(table->counters.size(), 2u);
  EXPECT_EQ(upserted, (std::vector<std::string>{"gems", "gems"}));
  EXPECT_EQ(table->FindCurrency("gems")->title, "g");  // the first match
  EXPECT_TRUE(table->FindAny("potion").item);
  EXPECT_TRUE(table->FindAny("gems").counter);
  EXPECT_FALSE(table->FindAny("ignored"));

  const PackDef* starter = table->FindPack("starter");
  ASSERT_NE(starter, nullptr);
  EXPECT_EQ(starter->subtitle, "Mapped");       // empty subtitle: the title
  EXPECT_EQ(starter->description, "refs:d");
  EXPECT_EQ(starter->shortDescription, "refs:d");  // empty short text: the description
  EXPECT_EQ(starter->style, "default");
  EXPECT_EQ(starter->limit, INT_MAX);
  // The date-time is local: shifted by the device's current offset.
  EXPECT_EQ(starter->startTime, 1577840400 - 3600);
  EXPECT_EQ(starter->endTime, 0);
  ASSERT_EQ(starter->contents.size(), 2u);
  // A content entry without a value counts 0, not 1.
  EXPECT_EQ(starter->contents[1], (std::pair<std::string, int>{"gems", 0}));
  const PackDef* full = table->FindPack("full");
  EXPECT_EQ(full->subtitle, "s");
  EXPECT_EQ(full->shortDescription, "sh");
  EXPECT_EQ(full->limit, 3);
  EXPECT_TRUE(full->lastFlag);

  engine::LogCapture log;
  // The first text lacks the entries, the second the packs. The third has both, but its item has
  // no payload element, and that one item refuses the whole index.
  for (const char* xml : {"<itemIndex><packs/></itemIndex>", "<itemIndex><entries/></itemIndex>",
                          "<itemIndex><entries><item id='a'/></entries><packs/></itemIndex>"}) {
    Doc bad(xml);
    EXPECT_FALSE(P::ParseItemIndex(bad.root())) << xml;
  }
}

TEST(ContentTablesTest, ValueMapNameSetAndRaidSection) {
  Doc values(R"(<achievements><entry id="a" first="1"/><!-- c --><entry id="a" first="2" second="3"/>
      <entry id="b"/></achievements>)");
  auto map = P::ParseValueMap(values.root());
  ASSERT_TRUE(map);
  // The later entry of an id replaces the earlier one whole, so first is 2 and second is 3.
  EXPECT_EQ(map->Find("a")->first, 2);
  EXPECT_EQ(map->Find("a")->second, 3);
  EXPECT_EQ(map->Find("b")->first, 0);
  EXPECT_EQ(map->Find("c"), nullptr);

  Doc names(R"(<excluded><name id="old"/><name id="old"/><other id="x"/></excluded>)");
  auto set = P::ParseNameSet(names.root());
  ASSERT_TRUE(set);
  // The repeated name counts once, and the element named other is not read as a name.
  EXPECT_EQ(set->Size(), 1u);
  EXPECT_FALSE(set->IsMissing("old"));
  EXPECT_TRUE(set->IsMissing("x"));
  EXPECT_TRUE(set->IsMissing("never"));

  Doc raid(R"(<raid><loadout fighters="3" template="boss" kind="k" number="2"/><ratio factor="0.25" base="100"/></raid>)");
  std::string built_on;
  ContentTableHooks hooks;
  hooks.buildRaidLoadout = [&](pugi::xml_node element, const std::string& key) {
    // The hook gets the loadout element itself and the template text as its key, which gives
    // boss@loadout here.
    built_on = key + "@" + element.name();
    return std::make_shared<int>(1);
  };
  DataHosts::Modify([&hooks](DataHosts& hosts) { hosts.contentTables = hooks; });
  auto preset = P::ParseRaidPreset(raid.doc.child("raid").child("loadout"));
  // The hook refers to the local built_on, so it is taken out at once, before an ASSERT can end
  // the test and leave it dangling in the hosts.
  DataHosts::Modify([](DataHosts& hosts) { hosts.contentTables = {}; });
  ASSERT_TRUE(preset);
  EXPECT_EQ(preset->Value("fighters"), 3);
  EXPECT_FALSE(preset->values.contains("rounds"));  // only attributes that are there
  EXPECT_EQ(preset->kind, "k");
  EXPECT_EQ(preset->number, 2);
  EXPECT_EQ(built_on, "boss@loadout");
  EXPECT_TRUE(preset->loadout);
  EXPECT_FALSE(P::ParseRaidPreset(pugi::xml_node()));
  auto ratio = P::ParseRaidRatio(raid.doc.child("raid"));
  ASSERT_TRUE(ratio);
  EXPECT_FLOAT_EQ(ratio->factor, 0.25f);
  EXPECT_EQ(ratio->base, 100);
  engine::LogCapture log;
  Doc empty("<raid><ratio/></raid>");
  // A ratio element without attributes still gives a ratio, with base 0; a parent without a ratio
  // element gives none, as the next check shows.
  EXPECT_EQ(P::ParseRaidRatio(empty.doc.child("raid"))->base, 0);
  EXPECT_FALSE(P::ParseRaidRatio(raid.doc.child("raid").child("loadout")));
}

// The hurry table is taken whole or not at all: a bad one leaves the built-in turns in place.
TEST(ContentTablesTest, RaidHurryTables) {
  engine::LogCapture log;
  Doc good(R"(<raid><hurry step="0.1"><turn angle="3"/><turn angle="-3.5"/></hurry></raid>)");
  const auto hurry = P::ParseRaidHurry(good.doc.child("raid"));
  ASSERT_TRUE(hurry);
  EXPECT_FLOAT_EQ(hurry->step, 0.1f);
  EXPECT_EQ(hurry->angles, (std::vector<float>{3.0f, -3.5f}));
  std::string many = "<raid><hurry>";
  // The loop includes kMaxTurns, so it writes one turn more than is allowed.
  for (std::size_t i = 0; i <= RaidHurrySetting::kMaxTurns; ++i) many += "<turn angle=\"1\"/>";
  many += "</hurry></raid>";
  Doc tooMany(many.c_str());
  EXPECT_FALSE(P::ParseRaidHurry(tooMany.doc.child("raid")));
  // In turn: no hurry element, one without turns, and a step of zero or below, which is refused
  // although the turn is good.
  for (const char* text : {"<raid/>", "<raid><hurry/></raid>", R"(<raid><hurry step="0"><turn angle="1"/></hurry></raid>)",
                           R"(<raid><hurry step="-1"><turn angle="1"/></hurry></raid>)"}) {
    Doc refused(text);
    EXPECT_FALSE(P::ParseRaidHurry(refused.doc.child("raid"))) << text;
  }
}

TEST(ContentTablesTest, LanguageTablesAndBounds) {
  engine::LogCapture log;
  Doc text(R"(<texts><entries><e key="a">A</e><!-- c --><e key="b">B</e></entries></texts>)");
  EXPECT_EQ(P::ParseLanguageTable(text.root(), "t")->entries.size(), 2u);
  Doc bare("<texts/>");
  // A text table without its entry list is still a table, just an empty one, and the lack is
  // logged; the other readers give no table in such a case.
  EXPECT_TRUE(P::ParseLanguageTable(bare.root(), "t")->entries.empty());
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "no entry list"));

  std::string deep;
  for (int i = 0; i < P::kMaxDepth + 2; ++i) deep += "<a>";
  for (int i = 0; i < P::kMaxDepth + 2; ++i) deep += "</a>";
  Doc tooDeep(deep.c_str());
  EXPECT_FALSE(P::WithinBounds(tooDeep.root(), "deep"));
  EXPECT_TRUE(P::WithinBounds(text.root(), "text"));
}

// Goals and payloads stay readable, each the record's own, once the parsed document is gone.
TEST(ContentTablesTest, KeptElementsOutliveTheirDocument) {
  std::shared_ptr<DailyQuestTable> quests;
  std::shared_ptr<ItemIndexTable> items;
  {
    // Both documents are destroyed at the end of this block, so the checks after it read only what
    // the tables have kept for themselves.
    Doc q(R"(<dailyQuests><quest number="1"><goal target="a"/></quest>
        <quest number="2"><marker text="m"/><goal target="b"/></quest></dailyQuests>)");
    quests = P::ParseDailyQuestTable(q.root());
    Doc i(R"(<itemIndex><entries><item id="x"><payload v="1"/></item>
        <item id="y"><payload v="2"><deep/></payload></item></entries><packs/></itemIndex>)");
    items = P::ParseItemIndex(i.root());
  }
  ASSERT_TRUE(quests && items);
  const std::pair<int, const char*> goals[] = {{1, "a"}, {2, "b"}};
  for (const auto& [id, target] : goals) {
    EXPECT_STREQ(quests->Find(id)->goal.element.attribute("target").value(), target) << id;
  }
  const std::pair<const char*, const char*> payloads[] = {{"x", "1"}, {"y", "2"}};
  for (const auto& [id, value] : payloads) {
    EXPECT_STREQ(items->FindConsumable(id)->payloadRoot.attribute("v").value(), value) << id;
  }
  EXPECT_TRUE(items->FindConsumable("y")->payloadRoot.child("deep"));
  // The copy has to share or own the payload: the table it came from is released on the next line,
  // and a node handle alone would then point to freed memory.
  const ItemIndexEntry kept = *items->FindConsumable("x");
  items.reset();  // a record copied out keeps its payload
  EXPECT_STREQ(kept.payloadRoot.attribute("v").value(), "1");
}

// The bound walk counts every node under the start node, on its way back up from deep
// branches too, and never strays to the start node's siblings.
TEST(ContentTablesTest, BoundsAtTheirLimits) {
  engine::LogCapture log;
  // The depth counts the outer r as level 1: a depth of 3 writes r and two nested a elements. The
  // text in after goes inside r, behind the deep branch.
  auto nested = [](int depth, const std::string& after) {
    std::string xml = "<r>";
    for (int i = 1; i < depth; ++i) xml += "<a>";
    for (int i = 1; i < depth; ++i) xml += "</a>";
    return xml + after + "</r>";
  };
  auto flat = [](std::size_t nodes) {  // the document node, <r> and the rest as children
    std::string xml = "<r>";
    // Starts at 2 because the document node and r are already two of the nodes counted.
    for (std::size_t i = 2; i < nodes; ++i) xml += "<e/>";
    return xml + "</r>";
  };
  struct Case {
    std::string xml;
    bool within;
  };
  // Each limit is tested at its exact value and one past it. In the fourth row a branch of
  // kMaxDepth levels sits inside another r, so it reaches kMaxDepth + 1. The last row wraps a
  // document of kMaxNodes in one more r and adds an e, which goes two over.
  const std::vector<Case> cases = {
      {nested(P::kMaxDepth, ""), true},
      {nested(P::kMaxDepth + 1, ""), false},
      {nested(P::kMaxDepth, "<b><c/></b>"), true},
      {"<r><a><b/></a>" + nested(P::kMaxDepth, "") + "</r>", false},  // deep after a return
      {flat(P::kMaxNodes), true},
      {flat(P::kMaxNodes + 1), false},
      {"<r><e/>" + flat(P::kMaxNodes) + "</r>", false},
  };
  for (const Case& c : cases) {
    Doc doc(c.xml.c_str());
    EXPECT_EQ(P::WithinBounds(doc.root(), "t"), c.within) << c.xml.substr(0, 80);
  }
  // The node s is shallow and has a sibling that is too deep. Starting at s must pass, since the
  // walk ends where it began, and starting at the sibling must fail.
  Doc siblings(("<r><s/>" + nested(P::kMaxDepth + 4, "") + "</r>").c_str());
  pugi::xml_node first = siblings.doc.first_child().first_child();
  EXPECT_TRUE(P::WithinBounds(first, "t"));
  EXPECT_FALSE(P::WithinBounds(first.next_sibling(), "t"));
  // A null node has nothing beneath it and so is within bounds.
  EXPECT_TRUE(P::WithinBounds(pugi::xml_node(), "t"));
}

}  // namespace
}  // namespace riposte
