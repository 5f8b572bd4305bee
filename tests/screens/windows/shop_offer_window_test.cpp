// Window 18 through its opener: what the set-up costs in tokens against what the player owns
// decides the use button; the picture text's name and mirror; its own buttons close it, scripts
// cannot close it and the flag keeps the back key off; the shop offer step runs on it, buying a
// token through the confirmation and counting it; and the window as a player sees it.
#include "screens/windows/shop_offer_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <pugixml.hpp>

#include "content/config/cost_modifiers.h"
#include "content/items/shop_catalog.h"
#include "content/items/shop_item.h"
#include "content/rules/text_key.h"
#include "core/screens/screen_manager.h"
#include "fight/setup/fight_setup.h"
#include "platform/engine/application.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "quests/quest_hosts.h"
#include "quests/quest_services.h"
#include "quests/scripted_step.h"
#include "quests/steps/guide_steps.h"
#include "screens/windows/message_windows.h"
#include "tests/support/golden_picture.h"
#include "tests/support/step_hooks_fake.h"
#include "tests/support/window_host_fixture.h"
#include "ui/windows/ui_root.h"
#include "ui/windows/window_manager.h"
#include "tests/support/quest_services_install.h"

namespace riposte {
namespace {

// One key ties three things together: the set-up registered in AddSetup, the window's itemKey and
// the step's itemKeyA. They have to agree for the window to find what the set-up costs.
constexpr const char* kSetupKey = "arena|tokens|bout";

class ShopOfferWindowTest : public testing::WindowHostTest {
 protected:
  // The message windows are registered as well, because buying a token opens a confirmation on top
  // of the offer.
  void SetUp() override {
    WindowHostTest::SetUp();
    ShopOfferWindow::RegisterPrefab();
    RegisterMessageWindows();
    // The profile is built on a node of this document. The document is a member of the fixture, so
    // the node stays valid for the whole test.
    ASSERT_TRUE(profileDoc.load_string("<User/>"));
    GameData::SetProfile(std::make_shared<PlayerProfile>(profileDoc.first_child()));
    auto product = std::make_shared<ShopItem>();
    product->Id = ShopOfferControls::kOfferProduct;
    // The token is a product of the counter kind, matching how Own and the purchase test read and
    // write it as a named counter. Its price and ExtraAmount make the caption "Buy 1 for 5 gems".
    product->Category = GameData::kCounterKind;
    product->GemPrice = 5;
    product->ExtraAmount = 1;
    ShopCatalog::Instance().Add(product);
  }
  // The hooks are withdrawn and the step is destroyed while the window host still exists; the base
  // tear-down comes last.
  void TearDown() override {
    QuestHosts::Modify([&](QuestHosts& hosts) { hosts.steps = nullptr; });
    step.reset();
    WindowHostTest::TearDown();
  }
  // A set-up of the key costing these amounts of the named currencies.
  void AddSetup(std::initializer_list<std::pair<const char*, int>> costs) {
    auto setup = std::make_shared<FightSetup>();
    setup->key = std::make_shared<TextKey>(kSetupKey);
    setup->id = "bout";
    setup->title = "tour_offer_fight";
    // Costs are added one by one without merging, so a currency may be listed twice and it is up
    // to the window to sum the amounts.
    for (const auto& [currency, amount] : costs) {
      pugi::xml_document doc;
      auto e = doc.append_child(cost_names::kCurrencyCostElement);
      e.append_attribute(cost_names::kCurrency) = currency;
      e.append_attribute(cost_names::kAmount) = amount;
      setup->AddCost(std::make_shared<CurrencyCostModifier>(e));
    }
    GameData::Instance().RegisterSetup(setup);
  }
  // This adds to the counter and does not set it, so calling it twice on one profile accumulates.
  // The table test therefore starts every case with a fresh profile.
  void Own(int tokens) { GameData::Profile()->AddCounterByName(ShopOfferControls::kOfferProduct, tokens); }
  // The defaults describe an unmirrored offer that the back key may close. Two frames run before
  // the window is handed back, so its labels and buttons can be read straight away.
  engine::Ref<ShopOfferWindow> Open(const std::string& picture = "offers/offer_tokens.png", bool flag = false) {
    ShopOfferArgs args;
    args.itemKey = kSetupKey;
    args.text = "tour_offer";
    args.details = picture;
    args.flag = flag;
    auto window = engine::RefCast<ShopOfferWindow>(WindowHelpers::ShowWindow18(args));
    Frames(2);
    return window;
  }
  pugi::xml_document profileDoc;
  // The step is a member so that it outlives the lambda that creates it; the raw ShopOfferStep
  // pointer and the window callbacks in the test depend on it.
  std::unique_ptr<ScriptedStep> step;
};

// In the first case the tokens are listed as 2 and 1, so 3 are required, the 4 tickets are left
// out of the sum, and owning exactly 3 is enough. With 2 owned against 3 the button is off.
TEST_F(ShopOfferWindowTest, TheUseButtonWorksExactlyWhenThePlayerOwnsWhatTheSetUpCosts) {
  const struct {
    std::initializer_list<std::pair<const char*, int>> costs;
    int owned;
    int required;
    bool use;
  } cases[] = {
      {{{"offer_tokens", 2}, {"tickets", 4}, {"offer_tokens", 1}}, 3, 3, true},  // equal: on
      {{{"offer_tokens", 3}}, 2, 3, false},
      {{{"tickets", 4}}, 0, 0, true},  // nothing of the tokens: always on
      {{}, 0, 0, true},
  };
  for (const auto& c : cases) {
    // The trace number packs both values: 32 means 3 required and 2 owned.
    SCOPED_TRACE(c.required * 10 + c.owned);
    // Every case registers a set-up under the same key, so the game data is emptied first. That
    // drops the profile too, which is why a new one is loaded before Own writes to it.
    GameData::Reset();
    ASSERT_TRUE(profileDoc.load_string("<User/>"));
    GameData::SetProfile(std::make_shared<PlayerProfile>(profileDoc.first_child()));
    AddSetup(c.costs);
    Own(c.owned);
    auto window = Open();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->required, c.required);
    EXPECT_EQ(window->owned, c.owned);
    EXPECT_EQ(window->useButton->interactable(), c.use);
    EXPECT_EQ(window->ownedLabel->text(), std::to_string(c.owned));
    EXPECT_EQ(window->useCaption->text(), "Use " + std::to_string(c.required));
    EXPECT_EQ(window->buyCaption->text(), "Buy 1 for 5 gems");
    EXPECT_EQ(window->nameLabel->text(), "For The token bout");
    // The window is closed before the next case opens its own, so windows do not pile up across
    // the loop.
    window->RequestClose(0);
  }
}

TEST_F(ShopOfferWindowTest, ThePictureNameGivesTheFileNameAndABarMirrorsIt) {
  // The name is what lies between the last slash and the first dot after it, so
  // "a/offer_tokens.old.png" gives "offer_tokens". A bar mirrors the picture even when nothing
  // follows it.
  const struct {
    const char* text;
    const char* name;
    bool mirrored;
  } cases[] = {
      {"offers/big/offer_tokens.png|left", "offer_tokens", true},
      {"offer_tokens", "offer_tokens", false},
      {"a/offer_tokens.old.png", "offer_tokens", false},
      {"offer_tokens|", "offer_tokens", true},
      {"", "", false},
  };
  // A set-up without costs is enough here: the window needs one behind the key, but the picture
  // does not depend on the price.
  AddSetup({});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto shown = ShopOfferWindow::ParsePicture(c.text);
    EXPECT_EQ(shown.name, c.name);
    EXPECT_EQ(shown.mirrored, c.mirrored);
    auto window = Open(c.text);
    ASSERT_TRUE(window);
    // An empty name hides the picture object. The scale is still checked in that case, and
    // mirroring is done by a negative x scale of the same size.
    EXPECT_EQ(window->picture->gameObject()->activeSelf(), *c.name != '\0');
    EXPECT_FLOAT_EQ(window->picture->transform()->localScale().x, c.mirrored ? -1.8f : 1.8f);
    window->RequestClose(0);
  }
}

TEST_F(ShopOfferWindowTest, ItsOwnButtonsCloseItWhileScriptsAndTheFlaggedBackKeyCannot) {
  AddSetup({{"offer_tokens", 1}});
  Own(1);
  // One round presses close and the other use. The single token owned covers the cost, so use is
  // enabled in its round.
  for (bool useIt : {false, true}) {
    SCOPED_TRACE(useIt);
    int results = 0;
    WindowResult last;
    auto window = Open("offer_tokens", true);
    ASSERT_TRUE(window);
    // The handler counts results and keeps the last one, so a button that closed the window twice
    // would show up as a count of 2.
    window->AddHandler(WindowBase::kResultEvent, EventMap<WindowResult>::Callback(window.get(), [&](WindowResult r) {
                         ++results;
                         last = r;
                       }));
    // Both attempts come before the button press: a scripted close of the open windows and the
    // back key, which the flag set in Open turns off. The window has to survive the two.
    WindowManager::Instance().CloseUntilPinned();
    window->OnBack(0);
    EXPECT_FALSE(window->get_IsClosed());
    (useIt ? window->useButton : window->closeButton)->onClick().Invoke();
    EXPECT_TRUE(window->get_IsClosed());
    EXPECT_EQ(results, 1);
    // Use and close both give the result 0, so the result alone does not tell a caller which
    // button was pressed.
    EXPECT_EQ(last, WindowResult(0));
    // Closing has to detach the button listeners, so a late click on a closed window reaches
    // nothing.
    EXPECT_EQ(window->closeButton->onClick().runtimeListenerCount(), 0);
    EXPECT_EQ(window->buyButton->onClick().runtimeListenerCount(), 0);
    Frames(1);
  }
  // The same back key closes the window when the flag is off, which shows that the flag is what
  // held it open above.
  auto window = Open("offer_tokens", false);
  window->OnBack(0);
  EXPECT_TRUE(window->get_IsClosed());
}

// The shop offer step on the real window: a token bought through the confirmation counts up, the
// window shows it again and the offer closes; use then runs the step's second chain.
TEST_F(ShopOfferWindowTest, TheShopOfferStepBuysATokenOnItAndUsesIt) {
  InstallTestQuestServices();
  auto hooks = std::make_shared<testing::RecordingStepHooks>();
  QuestHosts::Modify([&](QuestHosts& hosts) { hosts.steps = hooks; });
  AddSetup({{"offer_tokens", 1}});
  // Starting at 12 gems makes the purchase visible: one token for 5 leaves 7.
  GameData::Profile()->SetGems(12, 0);
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string("<shopOffer text='tour_offer' text2='/offer_tokens.png'>"
                              "<onFirst><empty/></onFirst><onSecond><empty/></onSecond></shopOffer>"));
  int finished = 0;
  // This is run twice. The step is created from the element's name and replaces the one before it,
  // while finished lives outside the lambda and keeps counting, hence 1 after the first run and 2
  // after the second.
  auto run = [&] {
    step = ScriptedStep::Create(doc.first_child().name());
    ASSERT_TRUE(step);
    step->Load(doc.first_child());
    // The handler is attached before Start, so a step that completes early is still counted.
    step->AddHandler(ScriptedStep::kCompleted, StepChain::Callback(step.get(), [&](StepData) { ++finished; }));
    auto data = std::make_shared<StageVariables>();
    data->itemKeyA = kSetupKey;
    step->Start(data);
    Frames(2);
  };
  run();
  auto* offer = dynamic_cast<ShopOfferStep*>(step.get());
  ASSERT_NE(offer, nullptr);
  auto window = engine::RefCast<ShopOfferWindow>(offer->Window());
  ASSERT_TRUE(window);
  EXPECT_EQ(window->picture->gameObject()->activeSelf(), true);
  EXPECT_FALSE(window->useButton->interactable());
  window->buyButton->onClick().Invoke();
  Frames(1);
  auto confirm = engine::RefCast<WindowBase>(WindowManager::Instance().OpenWindows().back());
  ASSERT_TRUE(confirm);
  // The last open window is taken as the confirmation. Had none opened, that would be the offer
  // itself, and the click below would press the wrong button.
  ASSERT_NE(confirm.get(), static_cast<WindowBase*>(window.get()));
  confirm->firstButton->Click();
  // No frame runs between the click and these checks: the token, the gems, the window's own count
  // and the close must all be done within the click.
  EXPECT_EQ(GameData::Profile()->GetStoredCount(ShopOfferControls::kOfferProduct), 1);
  EXPECT_EQ(GameData::Profile()->GetGems(), 7);
  EXPECT_EQ(window->owned, 1);
  EXPECT_TRUE(window->get_IsClosed());
  EXPECT_EQ(finished, 1);
  Frames(1);
  // With the token, use is on and runs the second chain.
  run();
  offer = dynamic_cast<ShopOfferStep*>(step.get());
  ASSERT_NE(offer, nullptr);
  window = engine::RefCast<ShopOfferWindow>(offer->Window());
  ASSERT_TRUE(window);
  ASSERT_TRUE(window->useButton->interactable());
  window->useButton->onClick().Invoke();
  EXPECT_TRUE(window->get_IsClosed());
  EXPECT_EQ(finished, 2);
  // An index of 1 shows that the second chain moved past its one empty step, so use ran that chain
  // and did more than close the window.
  EXPECT_EQ(offer->ChainB.Index, 1);
}

TEST_F(ShopOfferWindowTest, LooksAsItsGoldenAndItsTextsAreLegible) {
  engine::Application::set_isPlaying(true);
  // One token owned against three required draws the use button in its disabled state, with an
  // owned count that differs from the cost.
  AddSetup({{"offer_tokens", 3}});
  Own(1);
  auto window = Open("offers/offer_tokens.png");
  ASSERT_TRUE(window);
  Frames(3);
  testing::ExpectFrameLooksLikeGolden("tests/screens/golden/window_18.png");
}

}  // namespace
}  // namespace riposte
