// The openers of the feature windows: records, closing older instances, news selection.
#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/recorded_window_host.h"
#include "ui/text/localization.h"
#include "ui/ui_hosts.h"
#include "ui/windows/window_helpers.h"

namespace riposte {
namespace {

using WindowOpenersFakeWindow = testing::RecordedWindow;
using WindowOpenersFakeHost = testing::RecordedWindowHost;

// Plays the game behind the helpers: fixed answers for the clock, the shop and the equipment, plus
// lists that record requests. The public fields are the test's controls, and changes to them take
// effect at the next helper call.
class FakeHooks : public WindowHelpers::Hooks {
 public:
  int CurrentScreen() override { return screen; }
  void RequestScreen(int s) override { requested.push_back(s); }
  void ShowFeatureHint(int bit) override { hints.push_back(bit); }
  bool NewsEnabled() override { return newsOn; }
  std::vector<NewsEntry> NewsEntries() override { return news; }
  // The fixed time that expiries are measured against: 1000 has already expired, 2000 is still
  // due, and -1 never expires.
  int64_t Clock() override { return 1000; }
  bool NewsConditionHolds(const std::string& c) override { return c != "no"; }
  void MarkNewsShown(const std::string& key) override {
    // Only ever sets the flag, and does so for each entry whose text1 equals the key. This is what
    // makes a second call for pending news find nothing.
    for (auto& e : news) e.shown = e.shown || e.text1 == key;
  }
  std::any FindShopDefinition(const std::string& name) override {
    // An empty value stands for an unknown name; the helper must then open no window.
    return name == "pack" ? std::any(std::string("pack definition")) : std::any();
  }
  std::any FindCatalogEntry(const std::any&) override { return std::string("entry"); }
  int64_t ChoosePrice(const std::any&, const std::any&) override { return 250; }
  std::any FirstOwnedInCategory(const std::any&, const std::string& category) override {
    if (category == "weapon") return std::string("sword");
    if (category == "ring") return std::string("band");
    // Categories other than these two give an empty value, which leaves their slot in the record
    // without an item.
    return {};
  }
  std::optional<float> CategoryFactor(const std::any&, const std::any& owned) override {
    if (std::any_cast<std::string>(owned) == "sword") return 1.5f;
    // No factor for anything but the sword, so the record has to fall back to its own default.
    return std::nullopt;
  }
  int screen = 2;
  bool newsOn = true;
  std::vector<NewsEntry> news;
  std::vector<int> requested;
  std::vector<int> hints;
};

class WindowOpenersTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    host = std::make_shared<WindowOpenersFakeHost>();
    UiHosts::Modify([&](UiHosts& hosts) { hosts.windows = host; });
    hooks = std::make_shared<FakeHooks>();
    UiHosts::Modify([&](UiHosts& hosts) { hosts.windowHelpers = hooks; });
  }
  void TearDown() override {
    // Hooks and host are both taken out of the shared hosts, so that no later test calls into the
    // ones made here.
    UiHosts::Modify([](UiHosts& hosts) { hosts.windowHelpers = nullptr; });
    UiHosts::Modify([&](UiHosts& hosts) { hosts.windows = nullptr; });
    EngineTest::TearDown();
  }
  // Returns a reference into the window itself, so it must not be used once that window is
  // destroyed. The cast works because the recording host creates this one window class.
  static const std::any& Args(const WindowRef& w) {
    return engine::RefCast<WindowOpenersFakeWindow>(w)->args;
  }
  std::shared_ptr<WindowOpenersFakeHost> host;
  std::shared_ptr<FakeHooks> hooks;
};

// A news entry by name, expiry, shown, ready (its file cached) and condition.
NewsEntry News(const std::string& name, int64_t expiry, bool shown, bool ready, const std::string& condition) {
  NewsEntry entry;
  entry.text1 = name;
  entry.text2 = "t";
  entry.text5 = "x";
  entry.expiry = expiry;
  entry.shown = shown;
  entry.enabled = ready;
  entry.condition = condition;
  return entry;
}

// Each entry but the first two fails one condition: expired at the clock's time, shown before,
// file not ready, or condition refused. The two that pass are shown in one window, in their
// original order.
TEST_F(WindowOpenersTest, PendingNewsTakesTheDueReadyEntriesOnce) {
  hooks->news = {
      News("due", -1, false, true, ""),   News("later", 2000, false, true, ""),
      News("expired", 1000, false, true, ""), News("seen", -1, true, true, ""),
      News("not_ready", -1, false, false, ""), News("refused", -1, false, true, "no"),
  };
  WindowRef window = WindowHelpers::ShowPendingNews();
  ASSERT_TRUE(window);
  const auto& args = std::any_cast<const NewsArgs&>(Args(window));
  ASSERT_EQ(args.entries.size(), 2u);
  EXPECT_EQ(args.entries[0].text1, "due");
  EXPECT_EQ(args.entries[1].text1, "later");
  EXPECT_TRUE(hooks->news[0].shown);
  // The first call marked its entries as shown through the hook, so the same list now yields
  // nothing and no window opens.
  EXPECT_FALSE(WindowHelpers::ShowPendingNews());  // nothing due any more
  hooks->newsOn = false;
  // A due entry is added while news is switched off, so the empty result comes from the switch and
  // not from a lack of entries.
  hooks->news.push_back(News("new", -1, false, true, ""));
  EXPECT_FALSE(WindowHelpers::ShowPendingNews());
  EXPECT_EQ(host->opened, (std::vector<std::string>{"NewsWindow"}));
}

// Follows the open variants step by step: [37], then [37, 38], then the old 37 is replaced, then
// the old 38. Each opener closes its own variant only, so two windows stay open while the closed
// count goes from 0 to 2.
TEST_F(WindowOpenersTest, ClanInfoVariantsReplaceEachOther) {
  WindowRef first = WindowHelpers::ShowClanWindow37(std::string("clan"), 3);
  ASSERT_TRUE(first);
  EXPECT_TRUE(std::any_cast<const ClanWindowArgs&>(Args(first)).ownClan);
  // The only open one is already the 37 variant: nothing happens.
  EXPECT_FALSE(WindowHelpers::ShowClanWindow37(std::string("other"), 4));
  EXPECT_TRUE(host->closed.empty());
  // 38 closes the other variant only (there is none): two open.
  WindowRef second = WindowHelpers::ShowClanWindow38(std::string("clan"), 5);
  EXPECT_FALSE(std::any_cast<const ClanWindowArgs&>(Args(second)).ownClan);
  EXPECT_EQ(WindowManager::Instance().OpenWindows().size(), 2u);
  // Two open: 37 closes the 37 variant and opens a new one.
  WindowRef third = WindowHelpers::ShowClanWindow37(std::string("clan"), 6);
  ASSERT_TRUE(third);
  EXPECT_EQ(host->closed.size(), 1u);
  EXPECT_EQ(WindowManager::Instance().OpenWindows().size(), 2u);
  // 38 again closes the 38 variant only.
  WindowHelpers::ShowClanWindow38(std::string("clan"), 7);
  EXPECT_EQ(host->closed.size(), 2u);
  // The last call must leave the other variant alone; the cast would give null if that window had
  // been destroyed.
  EXPECT_TRUE(engine::RefCast<WindowOpenersFakeWindow>(third));
}

TEST_F(WindowOpenersTest, OpenersCloseOlderInstancesAndPrepareTheirRecords) {
  WindowHelpers::ShowLeague();
  WindowHelpers::ShowLeague();
  WindowHelpers::ShowClanWindow35();
  WindowHelpers::ShowClanWindow35();
  // One close for each pair of calls: the second call closes the window left by the first, and the
  // two kinds don't close each other.
  EXPECT_EQ(host->closed, (std::vector<std::string>{"LeagueWindow", "NewClanRaidWindow"}));
  EXPECT_EQ(hooks->hints, (std::vector<int>{4, 4}));

  WindowHelpers::ShowClanWindow34(std::string("r"));
  // The hook reports screen 2, so the opener asks for screen 4. Once the hook itself reports 4,
  // the second call adds no request.
  EXPECT_EQ(hooks->requested, (std::vector<int>{4}));
  hooks->screen = 4;
  WindowHelpers::ShowClanWindow34(std::string("r"));
  EXPECT_EQ(hooks->requested.size(), 1u);

  WindowRef finish = WindowHelpers::ShowSeasonFinish(42);
  // The value is found in the window's own finish field and not in its opening arguments.
  EXPECT_EQ(std::any_cast<int>(engine::RefCast<WindowOpenersFakeWindow>(finish)->finish), 42);

  WindowRef info = WindowHelpers::ShowItemInfo(std::string("item"));
  const auto& record = std::any_cast<const ItemInfoArgs&>(Args(info));
  EXPECT_EQ(record.price, 250);
  // Slot 0 is the weapon, whose sword has the factor 1.5. Slot 1 has no owned item and stays
  // empty. Slot 3 holds the ring's band, for which the hook gives no factor, so the neutral 1.0
  // stands.
  EXPECT_EQ(std::any_cast<std::string>(record.slots[0].item), "sword");
  EXPECT_FLOAT_EQ(record.slots[0].factor, 1.5f);
  EXPECT_FALSE(record.slots[1].item.has_value());
  EXPECT_FLOAT_EQ(record.slots[3].factor, 1.0f);  // the ring: no factor given

  // With neither a definition nor a name there is nothing to show, and a name the hook doesn't
  // know ends the same way. Only a name that resolves opens the window, and the definition found
  // is put in its record.
  EXPECT_FALSE(WindowHelpers::ShowShopItem({}, nullptr));
  EXPECT_FALSE(WindowHelpers::ShowShopItem({}, nullptr, "unknown"));
  WindowRef shop = WindowHelpers::ShowShopItem({}, nullptr, "pack");
  ASSERT_TRUE(shop);
  EXPECT_EQ(std::any_cast<std::string>(std::any_cast<const ShopItemArgs&>(Args(shop)).definition),
            "pack definition");

  WindowRef nickname = WindowHelpers::ShowNickname();
  ASSERT_TRUE(nickname);
  EXPECT_EQ(std::any_cast<const NicknameArgs&>(Args(nickname)).caption, WindowHelpers::kNicknameCaption);
  EXPECT_TRUE(WindowHelpers::ShowSeasonWindow27());
}

struct HandlerOwner {
  int calls = 0;
  void Done() { ++calls; }
};

class HandlerBehaviour : public engine::MonoBehaviour {
 public:
  // Static, because the test destroys the object and must still be able to read the count
  // afterwards.
  static int calls;
  void Done() { ++calls; }
};
int HandlerBehaviour::calls = 0;

// The window gets a holder around the object's handler: it answers once however often the
// window runs it, and not at all when its object has gone.
TEST_F(WindowOpenersTest, AnOpenerWithAHandlerCallsItOnceAtMost) {
  auto owner = std::make_shared<HandlerOwner>();
  WindowRef window = WindowHelpers::OpenWithHandler(21, owner, &HandlerOwner::Done);
  ASSERT_TRUE(window);
  const auto* holder = std::any_cast<CallbackHolder>(&Args(window));
  ASSERT_NE(holder, nullptr);
  // Copies share the used state: after two runs of the original, a run of the copy still leaves
  // the count at 1. The window may therefore copy its arguments freely.
  const CallbackHolder copy = *holder;
  holder->Run();
  holder->Run();
  copy.Run();
  EXPECT_EQ(owner->calls, 1);

  auto gone = std::make_shared<HandlerOwner>();
  const CallbackHolder late = CallbackHolder::Bind(gone, &HandlerOwner::Done);
  gone.reset();
  // The owner is gone and nothing is left to count, so the run simply has to return without
  // reaching the handler.
  late.Run();

  HandlerBehaviour::calls = 0;
  auto behaviour = engine::GameObject::Create("Owner")->AddComponent<HandlerBehaviour>();
  WindowRef second = WindowHelpers::OpenWithHandler(39, behaviour, &HandlerBehaviour::Done);
  // A copy is taken while the behaviour still lives, so what the next lines test is the holder
  // noticing the destroy, not a holder bound to a dead object.
  const CallbackHolder held = std::any_cast<CallbackHolder>(Args(second));
  engine::Object::DestroyImmediate(behaviour->gameObject());
  held.Run();
  EXPECT_EQ(HandlerBehaviour::calls, 0);
  // The counterpart to the case above: the same kind of handler on a living object does run, and
  // two runs raise the count from 0 to 1 only.
  const CallbackHolder live = CallbackHolder::Bind(engine::GameObject::Create("Live")->AddComponent<HandlerBehaviour>(),
                                                   &HandlerBehaviour::Done);
  live.Run();
  live.Run();
  EXPECT_EQ(HandlerBehaviour::calls, 1);
  // Only ids 21 and 39 went through the opener; the holders made with Bind alone open no window.
  EXPECT_EQ(host->opened, (std::vector<std::string>{"OffersWindow", "NoClanWindow"}));
}

}  // namespace
}  // namespace riposte
