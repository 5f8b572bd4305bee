// Window 29's consumable cards: a kind without variants, an owned and chosen variant, a
// replacement that asks first, the cheapest offer (the first among equals), the third kind
// without a button, and the shop's section of the card's kind.
#include "online/raids/raid_player_card.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "online/online_names.h"
#include "platform/engine/game_object.h"
#include "platform/ui/rect_transform.h"
#include "tests/platform/ui/ui_fixture.h"
#include "tests/support/golden_picture.h"
#include "ui/text/localization.h"

namespace riposte {
namespace {

const std::string kTonic(online_names::kRaidConsumables[0]);
const std::string kFury(online_names::kRaidConsumables[1]);
const std::string kWard(online_names::kRaidConsumables[2]);

class RaidPlayerCardTest : public engine::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The shipped languages: the cards' captions and titles in their font.
    Localization::Init();
  }
  engine::Ref<RaidPlayerCard> Card(const std::string& kind) {
    auto go = engine::GameObject::CreateWith<engine::RectTransform>("Card", canvas_go_->transform());
    go->GetComponent<engine::RectTransform>()->set_sizeDelta({230.0f, 230.0f});
    auto card = go->AddComponent<RaidPlayerCard>();
    card->EnsureParts();
    RaidPlayerCard::Sources& s = card->sources;
    s.variants = [this](const std::string& name) { return variants_[name]; };
    s.offers = [this] { return offers_; };
    s.owned = [this](const std::string& name) { return owned_[name]; };
    s.roundConsumable = [this] { return round_; };
    s.setRoundConsumable = [this](const std::string& name) { round_ = name; };
    s.askReplace = [this](std::function<void(int)> answer) {
      ++asked_;
      answer_ = std::move(answer);
    };
    s.buy = [this](const std::string& pack) { bought_.push_back(pack); };
    s.openShop = [this](int kind) { shops_.push_back(kind); };
    card->Fill(kind);
    return card;
  }

  std::map<std::string, std::vector<RaidCardVariant>> variants_{
      {kTonic,
       {{kTonic, "ui/items/raid_tonic", "Tonic", "heals"},
        {"raid_tonic_strong", "ui/items/raid_tonic_strong", "Strong tonic", "heals more"}}},
      {kFury,
       {{kFury, "ui/items/raid_fury", "Fury", ""}, {"raid_fury_blazing", "ui/items/raid_fury_blazing", "Blazing fury", ""}}},
      {kWard, {{kWard, "ui/items/raid_ward", "Ward", ""}}},
  };
  std::vector<RaidCardOffer> offers_{
      {"tonic_ten", kTonic, 10, 90, true},   {"tonic_three", kTonic, 3, 30, true}, {"tonic_three_b", kTonic, 3, 25, true},
      {"tonic_one_off", kTonic, 1, 5, false}, {"fury_two", kFury, 2, 20, true},     {"ward_one", kWard, 1, 10, true},
  };
  std::map<std::string, std::int64_t> owned_;
  std::string round_;
  int asked_ = 0;
  std::function<void(int)> answer_;
  std::vector<std::string> bought_;
  std::vector<int> shops_;
};

TEST_F(RaidPlayerCardTest, AKindWithoutVariantsShowsOnePlaceholderAndNoButtons) {
  variants_[kTonic].clear();
  const auto card = Card(kTonic);
  EXPECT_TRUE(card->IsEmpty());
  EXPECT_EQ(card->ItemCount(), 1);
  EXPECT_FALSE(card->previousButton->gameObject()->activeSelf());
  EXPECT_FALSE(card->nextButton->gameObject()->activeSelf());
  EXPECT_FALSE(card->ButtonShown());
  card->OnButton();
  EXPECT_TRUE(bought_.empty());
}

TEST_F(RaidPlayerCardTest, TheCheapestOfferBuysAndTheFirstOfEqualCountsWins) {
  const auto best = RaidPlayerCard::FindOffer(offers_, kTonic);
  ASSERT_TRUE(best);
  EXPECT_EQ(best->pack, "tonic_three") << "three pieces, first in content order; the one-piece offer is not on";
  EXPECT_FALSE(RaidPlayerCard::FindOffer(offers_, "raid_tonic_strong"));
  const auto card = Card(kTonic);
  ASSERT_TRUE(card->ButtonShown());
  card->button->onClick().Invoke();
  EXPECT_EQ(bought_, std::vector<std::string>{"tonic_three"});
  // The second variant has no offer: no button.
  card->Next(false);
  EXPECT_EQ(card->CurrentName(), "raid_tonic_strong");
  EXPECT_FALSE(card->ButtonShown());
}

TEST_F(RaidPlayerCardTest, AnOwnedChosenVariantShowsChosenAndAReplacementAsksFirst) {
  owned_[kFury] = 2;
  owned_["raid_fury_blazing"] = 1;
  round_ = kFury;
  auto card = Card(kFury);
  ASSERT_EQ(card->CurrentName(), kFury);
  ASSERT_TRUE(card->ButtonShown());
  EXPECT_EQ(card->button->caption->get_Alias(), RaidPlayerCard::kChosenAlias);
  EXPECT_FALSE(card->Pulsing());
  card->Next(false);
  EXPECT_EQ(card->button->caption->get_Alias(), RaidPlayerCard::kChooseAlias);
  EXPECT_TRUE(card->Pulsing());
  card->button->onClick().Invoke();
  EXPECT_EQ(asked_, 1) << "another consumable is chosen: the box asks";
  EXPECT_EQ(round_, kFury);
  answer_(0);
  EXPECT_EQ(round_, kFury) << "declined";
  card->button->onClick().Invoke();
  answer_(1);
  EXPECT_EQ(round_, "raid_fury_blazing");
  EXPECT_EQ(card->button->caption->get_Alias(), RaidPlayerCard::kChosenAlias);
  // With nothing chosen yet, no question.
  round_.clear();
  card->Previous(false);
  card->button->onClick().Invoke();
  EXPECT_EQ(asked_, 2) << "no box without an earlier choice";
  EXPECT_EQ(round_, kFury);
}

TEST_F(RaidPlayerCardTest, TheThirdKindNeverShowsAButtonAndTheShopOpensTheCardsSection) {
  owned_[kWard] = 3;
  const auto card = Card(kWard);
  EXPECT_EQ(card->Kind(), 2);
  EXPECT_FALSE(card->ButtonShown());
  card->shopButton->onClick().Invoke();
  EXPECT_EQ(shops_, std::vector<int>{2});
  // The centred variant is what the card shows next time.
  const auto tonic = Card(kTonic);
  tonic->Next(false);
  const auto again = Card(kTonic);
  EXPECT_EQ(again->CurrentName(), "raid_tonic_strong");
}

// The three cards side by side as window 29 shows them: a tonic to buy, the chosen fury, the ward.
TEST_F(RaidPlayerCardTest, TheThreeCardsLookAsTheWindowShowsThem) {
  owned_[kTonic] = 1;
  owned_[kFury] = 2;
  owned_[kWard] = 1;
  round_ = kFury;
  float x = -260.0f;
  for (const std::string& kind : {kTonic, kFury, kWard}) {
    const auto card = Card(kind);
    card->GetComponent<engine::RectTransform>()->set_anchoredPosition({x, 0.0f});
    x += 260.0f;
  }
  Frames(2);
  testing::ExpectFrameLooksLikeGolden("tests/online/raids/golden/raid_cards.png");
}

}  // namespace
}  // namespace riposte
