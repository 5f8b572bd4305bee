// Windows 36, 39 and 35 through the window registry: one search window however often it is
// opened, its create button's style and its recommended clans; the no-clan window's two ways on;
// the new clan raid window's boss choice, prices, dan lock and buy offer; and the goldens of 36
// with its list and of 35 on a boss it can start.
#include "screens/windows/clan_search_prefabs.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "content/config/cost_modifiers.h"
#include "fight/loadout/fighter_loadout.h"
#include "fight/setup/fight_setup.h"
#include "online/clans/clan_search_windows.h"
#include "online/clans/new_clan_raid_window.h"
#include "online/clans/paged_carousels.h"
#include "platform/engine/application.h"
#include "profile/profile_hosts.h"
#include "online/player_state.h"
#include "profile/raid_node.h"
#include "protocol/command_table.h"
#include "tests/support/clan_room_scene.h"
#include "tests/support/golden_picture.h"
#include "tests/support/window_host_fixture.h"
#include "tests/support/pack_shop_fake.h"
#include "ui/text/localization.h"
#include "ui/widgets/emblem_view.h"
#include "ui/windows/dialog_window.h"
#include "ui/windows/window_helpers.h"
#include "ui/windows/window_manager.h"

namespace riposte {
namespace {

// Runs the clan search, no-clan and new clan raid windows without a server: the fixture swaps the
// windows' static sources for lambdas that answer from its own members and record what was asked.
// Those lambdas read clans, bosses and held at the moment of the call, so a test fills them before
// it opens a window. Answers come inside the call itself, and the tests then compare finds,
// requested and bought. The sources, the pack host and the currency reader are shared by the whole
// program, so TearDown clears or restores them.
std::shared_ptr<protocol::ShortClan> Short(std::int64_t id, const char* name, int level, int members, int rating,
                                           const char* icon) {
  auto clan = std::make_shared<protocol::ShortClan>();
  clan->set_clan_id(id);
  clan->set_name(name);
  clan->set_icon(icon);
  clan->set_level(level);
  clan->set_member_count(members);
  clan->set_rating(rating);
  return clan;
}

// A boss with a raid fight whose prices are the (currency, amount, pack) given.
std::shared_ptr<RaidNode> Boss(int id, const char* name, int minDan, std::vector<std::tuple<const char*, int, const char*>> prices) {
  auto boss = std::make_shared<RaidNode>("gauntlet", name, "", "", "", 0, 0, 0.0f, 0.0f,
                                         std::string("raid_") + name + "_caption", "", "", "", "", "");
  // The tests find a boss by this number and expect the same number in the create request:
  // Boss(11, ...) is centred with 11 and lands in requested as 11.
  boss->GetSettings().raidId = id;
  boss->GetSettings().countValue = 4;
  boss->GetSettings().duration = 3600;
  // The lowest dan that may start the raid. With the player at dan 2, a boss of 1 is open and a
  // boss of 5 is locked.
  boss->GetSettings().minimumDan = minDan;
  auto setup = std::make_shared<FightSetup>();
  for (const auto& [currency, amount, pack] : prices) {
    // A pugixml node is only a handle into its document, and this document dies at the end of each
    // pass. The cost therefore has to take its values while it is constructed.
    pugi::xml_document doc;
    auto element = doc.append_child(cost_names::kPackCostElement);
    element.append_attribute(cost_names::kCurrency) = currency;
    element.append_attribute(cost_names::kAmount) = amount;
    element.append_attribute(cost_names::kPack) = pack;
    // Prices of the same currency are added one by one and not merged here, so {tickets 2, tickets
    // 2} makes two calls. The test of summed prices depends on that.
    setup->AddCost(std::make_shared<PackCostModifier>(element));
  }
  auto opponent = std::make_shared<FighterLoadout>();
  // Read back by the health label, which shows it without decimals as "HP: 6000".
  opponent->maxHealth = 6000.0f;
  setup->opponents.push_back(opponent);
  boss->AddFight(setup, 0);
  return boss;
}

// The local player of the scene (7, clan 3) at the dan.
void SetDan(int dan) {
  // The dan sits three levels deep: the short player goes into the public one, that into the
  // player, and only the whole player can be applied. The tests call this after SetUp and before
  // they open a window.
  auto shortPlayer = std::make_shared<protocol::ShortPlayer>();
  shortPlayer->set_player_id(testing::ClanRoomScene::kOwnId);
  shortPlayer->set_clan_id(3);
  shortPlayer->set_dan(dan);
  auto pub = std::make_shared<protocol::PublicPlayer>();
  pub->set_short_player(shortPlayer);
  auto player = std::make_shared<protocol::Player>();
  player->set_public_player(pub);
  PlayerState::Apply(player);
}

// Holds what the fakes answer from and what they record. The installed lambdas capture this
// object, so none of them may stay installed once the test ends.
class ClanSearchPrefabsTest : public testing::WindowHostTest {
 protected:
  void SetUp() override {
    WindowHostTest::SetUp();
    ClanSearchPrefabs::Register();
    // The buy offer is a message box over window 35, the pack it offers the shop's.
    DialogWindow::RegisterPrefab();
    // The pack's name must equal the one in the ogre's price, raid_tickets, for the offer to find
    // it; its gem price is the 30 in the caption of the offer's first button.
    packs_ = std::make_shared<testing::FakePackHost>();
    PackEntry tickets;
    tickets.name = "raid_tickets";
    tickets.gemPrice = 30;
    packs_->packs[tickets.name] = tickets;
    PackShop::Instance().SetHost(packs_);
    scene_.Install();
    // Set before any window opens, so that the panel's first search already goes to the fakes.
    ClanSearchWindow::prepare = [this](ClanSearchPanel& panel) {
      panel.sources.find = [this](const std::string& name, bool required, std::function<void(const RequestResult&)> answer) {
        // The flag is kept as a suffix: an opening search with an empty name and the flag set is
        // recorded as " required", with the leading space.
        finds.push_back(name + (required ? " required" : ""));
        auto ids = std::make_shared<protocol::ClanIdList>();
        for (const auto& clan : clans) ids->get_id().push_back(clan->get_clan_id());
        // The answer is delivered before the request's handle is returned, so the panel has to
        // cope with a result that comes earlier than the handle.
        answer(RequestResult(std::string(protocol::Command::FindClans), ids, 0, std::nullopt, 1, {}));
        return 1;
      };
      // The ids asked for are ignored and the whole of clans is returned, so a test controls the
      // list through that one member.
      panel.sources.shortClans = [this](const protocol::ClanIdList&,
                                        std::function<void(std::shared_ptr<const protocol::ShortClans>)> done) {
        auto message = std::make_shared<protocol::ShortClans>();
        message->get_values() = clans;
        done(message);
      };
    };
    // Must come before the Modify below. Taken afterwards, it would save the fake, and TearDown
    // would put back a lambda pointing at a destroyed fixture.
    savedCurrency_ = ProfileHosts::Current().raidCurrency;
    ProfileHosts::Modify([this](ProfileHosts& hosts) {
      // Indexing the map adds a missing currency with 0, so a test that sets nothing holds no
      // tickets. That is the 0 in the buy offer's text.
      hosts.raidCurrency = [this](const std::string& name) { return held[name]; };
    });
    // The copy is needed because a vector of pointers to RaidNode does not convert to one of
    // pointers to const RaidNode. An empty list is a valid answer and gives a window with no
    // selection.
    NewClanRaidWindow::sources.bosses = [this] {
      std::vector<std::shared_ptr<const RaidNode>> out(bosses.begin(), bosses.end());
      return out;
    };
    // The callback is left unused, so no raid ever comes back. The same window can therefore be
    // confirmed again later in a test.
    NewClanRaidWindow::sources.request = [this](std::int32_t bossId, std::function<void(std::shared_ptr<protocol::ClanRaid>)>) {
      requested.push_back(bossId);
      return 1;
    };
    // Reports success at once but leaves held unchanged. The request that follows a purchase thus
    // rests on the success flag, not on tickets that have arrived.
    NewClanRaidWindow::sources.buyFirstPricePack = [this](const FightSetup&, std::function<void(bool)> done) {
      ++bought;
      done(true);
    };
  }
  void TearDown() override {
    // The sources go first, then the windows close, and one more frame runs while the scene is
    // still installed. Uninstalling the scene earlier would let that frame run without it.
    ClanSearchWindow::prepare = nullptr;
    NewClanRaidWindow::sources = {};
    PackShop::Instance().SetHost(nullptr);
    ProfileHosts::Modify([this](ProfileHosts& hosts) { hosts.raidCurrency = savedCurrency_; });
    WindowManager::Instance().CloseAll();
    Frames(1);
    scene_.Uninstall();
    WindowHostTest::TearDown();
  }
  // Skips windows that are marked closed but still in the manager's list; counting them would make
  // a window look open in the moment after it closes.
  std::vector<WindowRef> OpenOf(const char* type) const {
    std::vector<WindowRef> out;
    for (const auto& window : WindowManager::Instance().OpenWindows()) {
      auto base = engine::RefCast<WindowBase>(window);
      if (base && base->TypeName() == std::string(type) && !base->get_IsClosed()) out.push_back(window);
    }
    return out;
  }
  // The carousel centring the boss's entry (false when it shows none).
  static bool Centre(NewClanRaidWindow& window, int bossId) {
    // Calls the handler directly instead of scrolling, so no frames are needed. Children that are
    // no boss entry, or have no definition, are passed over, and the result also tells whether the
    // window accepted the entry as its selection.
    for (const auto& child : window.carousel->container->Children()) {
      auto entry = engine::RefCast<BossEntry>(child);
      if (!entry || !entry->get_Definition() || entry->get_Definition()->GetBossId() != bossId) continue;
      window.OnBossCentred(entry);
      return window.Selection() == entry;
    }
    return false;
  }
  // Bosses, dan and held amounts must be set before this call. The three frames give the window
  // time to make its first selection, which the tests with bosses rely on.
  engine::Ref<NewClanRaidWindow> OpenRaid() {
    auto window = engine::RefCast<NewClanRaidWindow>(WindowHelpers::ShowClanWindow35());
    Frames(3);
    return window;
  }

  testing::ClanRoomScene scene_;
  std::vector<std::shared_ptr<protocol::ShortClan>> clans;
  std::vector<std::string> finds;
  std::vector<std::shared_ptr<RaidNode>> bosses;
  std::map<std::string, std::int64_t> held;
  std::vector<std::int32_t> requested;
  int bought = 0;
  std::function<std::int64_t(const std::string&)> savedCurrency_;
  std::shared_ptr<testing::FakePackHost> packs_;
};

TEST_F(ClanSearchPrefabsTest, OpeningTheSearchTwiceLeavesOneThatListsTheRecommendedClans) {
  clans = {Short(40, "WOLVES", 2, 12, 1800, "1,0,3")};
  WindowHelpers::ShowClanWindow36();
  Frames(1);
  auto window = engine::RefCast<ClanSearchWindow>(WindowHelpers::ShowClanWindow36());
  Frames(3);
  ASSERT_TRUE(window);
  EXPECT_EQ(OpenOf(ClanSearchWindow::kTypeName).size(), 1u);
  // One window is left, yet there are two searches: the second opening asks again and does not
  // reuse the first list.
  EXPECT_EQ(finds, (std::vector<std::string>{" required", " required"}));
  ASSERT_TRUE(window->searchPanel);
  EXPECT_EQ(window->searchPanel->list->clans->get_values().size(), 1u);
  // The base's kind leaves the create button's own style.
  window->SetupButton(window->createButton, 1);
  EXPECT_EQ(window->createButton->style, ClanSearchWindow::kCreateStyle);
  EXPECT_EQ(window->createButton->caption->get_Alias(), ClanSearchWindow::kCreateCaption);
}

TEST_F(ClanSearchPrefabsTest, TheNoClanWindowsChoicesOpenTheNextWindowThenCloseWithNoResult) {
  for (const bool find : {false, true}) {
    SCOPED_TRACE(find ? "find" : "found");
    auto window = engine::RefCast<NoClanWindow>(WindowHelpers::ShowWindow39());
    ASSERT_TRUE(window);
    std::vector<WindowResult> results;
    // Filled inside the result handler, because counting after the click could not tell whether
    // the search window opened before or after this one closed.
    std::size_t openAtClose = 0;
    window->AddHandler(WindowBase::kResultEvent, WindowBase::Callback([&](WindowResult r) {
      results.push_back(r);
      openAtClose = OpenOf(ClanSearchWindow::kTypeName).size();
    }));
    (find ? window->findButton : window->createButton)->onClick().Invoke();
    // Checked before any frame runs: the click itself must close the window, exactly once, and
    // with no value.
    EXPECT_EQ(results, std::vector<WindowResult>{std::nullopt});
    if (find) {
      EXPECT_EQ(openAtClose, 1u) << "the search window opens before the no-clan window closes";
    }
    Frames(1);
    EXPECT_TRUE(OpenOf(NoClanWindow::kTypeName).empty());
  }
}

TEST_F(ClanSearchPrefabsTest, TheCentredBossSetsPriceLockAndWhatConfirmDoes) {
  SetDan(2);
  bosses = {Boss(11, "ogre", 1, {{"tickets", 3, "raid_tickets"}}), Boss(12, "lich", 5, {{"keys", 2, ""}})};
  auto window = OpenRaid();
  ASSERT_TRUE(window && window->Selection());
  // Centred explicitly, since the test does not rely on which of the two bosses the window picks
  // at opening.
  ASSERT_TRUE(Centre(*window, 11));
  EXPECT_NE(window->createButton->caption->GetText().find("3"), std::string::npos);
  EXPECT_TRUE(window->createButton->interactable());
  EXPECT_TRUE(window->healthLabel->gameObject()->activeSelf());
  EXPECT_EQ(window->healthLabel->GetText(), "HP: 6000");
  // Short of tickets: the buy offer names what is needed and held, its first button the pack's
  // gem price (unaffordable here); its second button buys nothing, its first buys and creates.
  for (const bool buy : {false, true}) {
    SCOPED_TRACE(buy ? "buy" : "cancel");
    window->OnCreateClicked();
    // Holds in both passes only because cancel comes first. After the buying pass requested
    // contains 11, so the reverse order would fail here.
    EXPECT_EQ(requested.size(), 0u);
    // The box sets its texts and buttons up in its first frame.
    Frames(2);
    const auto dialogs = OpenOf(DialogWindow::kTypeName);
    ASSERT_EQ(dialogs.size(), 1u);
    auto box = engine::RefCast<DialogWindow>(dialogs[0]);
    ASSERT_TRUE(box && box->gameObject()->activeInHierarchy());
    EXPECT_EQ(box->titleLabel->GetText(), Localization::Get(NewClanRaidWindow::kBuyTitle));
    const std::string mark = std::string("<b>") + Localization::Get("currency_tickets") + "</b>";
    // The arguments are amount needed, currency, amount held, currency: 3 tickets asked, 0 held.
    EXPECT_EQ(box->bodyLabel->GetText(), Localization::Get(NewClanRaidWindow::kNeedAndHave, {"3", mark, "0", mark}));
    ASSERT_TRUE(box->firstButton->gameObject()->activeSelf() && box->secondButton->gameObject()->activeSelf());
    EXPECT_EQ(box->firstButton->caption->GetText(),
              Localization::Get(NewClanRaidWindow::kBuyCaption, {"30", NewClanRaidWindow::kBuySuffix}));
    // The colour warns about gems, not tickets, and does not block the button: the click below
    // still reaches the fake, which sells without looking at gems.
    EXPECT_EQ(box->firstButton->caption->color(), NewClanRaidWindow::UnaffordableColour());
    EXPECT_EQ(box->secondButton->caption->GetText(), Localization::Get(WindowBase::kCancelCaption));
    (buy ? box->firstButton : box->secondButton)->Click();
    Frames(2);
    EXPECT_TRUE(OpenOf(DialogWindow::kTypeName).empty());
    EXPECT_EQ(bought, buy ? 1 : 0);
  }
  EXPECT_EQ(requested, std::vector<std::int32_t>{11});
  // Exactly the price is enough: with 3 held of 3, confirm sends the request at once, with no
  // offer in between.
  held["tickets"] = 3;
  window->OnCreateClicked();
  EXPECT_EQ(requested, (std::vector<std::int32_t>{11, 11}));
  // The lich needs dan 5: locked, its lines hidden, confirm not pressable.
  ASSERT_TRUE(Centre(*window, 12));
  EXPECT_FALSE(window->createButton->interactable());
  EXPECT_TRUE(window->lockNoteLabel->gameObject()->activeSelf());
  EXPECT_FALSE(window->durationLabel->gameObject()->activeSelf());
  EXPECT_NE(window->statusLabel->GetText().find("5"), std::string::npos);
}

TEST_F(ClanSearchPrefabsTest, PricesOfOneCurrencyAddUpAndAZeroPriceShowsThePlainCaption) {
  struct Case {
    const char* name;
    std::vector<std::tuple<const char*, int, const char*>> prices;
    std::int64_t held;
    bool affordable;
  };
  // Checking each price alone would accept 3 tickets for 2 and 2, so the sum of 4 has to be
  // compared. In the last row the sum is 2 x 2147483647 = 4294967294, beyond a signed 32-bit
  // number and equal to the amount held.
  const Case cases[] = {
      {"no price", {}, 0, true},
      {"one currency twice, short of the sum", {{"tickets", 2, ""}, {"tickets", 2, ""}}, 3, false},
      {"one currency twice, the sum held", {{"tickets", 2, ""}, {"tickets", 2, ""}}, 4, true},
      {"amounts near the 32-bit end", {{"tickets", 2147483647, ""}, {"tickets", 2147483647, ""}}, 4294967294LL, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    held["tickets"] = c.held;
    const auto boss = Boss(11, "ogre", 1, c.prices);
    EXPECT_EQ(NewClanRaidWindow::CanAfford(*NewClanRaidWindow::RaidSetupOf(*boss)), c.affordable);
  }
  // A price that exists but amounts to 0 must look the same as no price at all.
  bosses = {Boss(11, "ogre", 1, {{"tickets", 0, ""}})};
  auto window = OpenRaid();
  ASSERT_TRUE(window);
  EXPECT_EQ(window->createButton->caption->GetText(), Localization::Get(NewClanRaidWindow::kCreateCaption));
}

TEST_F(ClanSearchPrefabsTest, WithoutBossesNothingIsCentredAndConfirmKeepsItsCaption) {
  auto window = OpenRaid();
  ASSERT_TRUE(window);
  EXPECT_FALSE(window->Selection());
  EXPECT_EQ(window->createButton->caption->get_Alias(), NewClanRaidWindow::kCreateCaption);
  // With no selection there is no boss to read a price or an id from, so the click has to end
  // without a request.
  window->OnCreateClicked();
  EXPECT_TRUE(requested.empty());
}

TEST_F(ClanSearchPrefabsTest, TheSearchWindowLooksAsItsGoldenWithItsList) {
  engine::Application::set_isPlaying(true);
  clans = {Short(3, "RAVENS", 3, 12, 2450, "4,0,12"), Short(40, "WOLVES", 2, 18, 1800, "1,2,5"),
           Short(41, "IRON OWLS", 1, 7, 960, "7,3,20")};
  ASSERT_TRUE(WindowHelpers::ShowClanWindow36());
  Frames(4);
  testing::ExpectFrameLooksLikeGolden("tests/screens/golden/window_36.png");
}

TEST_F(ClanSearchPrefabsTest, TheNewClanRaidWindowLooksAsItsGolden) {
  engine::Application::set_isPlaying(true);
  // Dan and tickets are set before the opening so that the ogre is shown open (2 is at least 1)
  // and affordable (5 is at least 3), while the lich, at 5, is locked.
  SetDan(2);
  held["tickets"] = 5;
  bosses = {Boss(11, "ogre", 1, {{"tickets", 3, "raid_tickets"}}), Boss(12, "lich", 5, {{"keys", 2, ""}})};
  auto window = OpenRaid();
  ASSERT_TRUE(window && Centre(*window, 11));
  Frames(20);
  testing::ExpectFrameLooksLikeGolden("tests/screens/golden/window_35.png");
}

}  // namespace
}  // namespace riposte
