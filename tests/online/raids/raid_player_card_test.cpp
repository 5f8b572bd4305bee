// Window 29's consumable cards: a kind without variants, an owned and chosen variant, a
// replacement that asks first, the cheapest offer (the first among equals), the third kind
// without a button, the shop's section of the card's kind, the carousel's animated move, its
// tips and the choose button's pulse.
#include "online/raids/raid_player_card.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "online/online_names.h"
#include "content/rules/settings_sections.h"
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

  // The carousel's move runs its 0.35 s and comes to rest.
  void Settle() { Frames(40); }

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
  ASSERT_EQ(card->Items().size(), 1u);
  EXPECT_EQ(card->Items()[0]->RecordName(), raid_card_names::kPlaceholderName);
  EXPECT_FALSE(card->Items()[0]->countGroup->activeSelf()) << "the placeholder counts nothing";
  // Its info button tells why, for the popup time.
  UiTimings::SetPopupSeconds(0.5f);
  card->infoButton->onClick().Invoke();
  EXPECT_TRUE(card->TooltipShown());
  EXPECT_FALSE(card->DescriptionShown());
  Frames(20);
  EXPECT_TRUE(card->TooltipShown());
  Frames(20);
  EXPECT_FALSE(card->TooltipShown()) << "hidden once the popup time is over";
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
  Settle();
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
  Settle();
  EXPECT_EQ(card->button->caption->get_Alias(), RaidPlayerCard::kChooseAlias);
  EXPECT_TRUE(card->Pulsing());
  // The pulse waits, then swells the button and brings it back, over and over.
  float largest = 0.0f;
  for (int i = 0; i < 60; ++i) {
    Frame();
    largest = std::max(largest, card->button->transform()->localScale().x);
  }
  EXPECT_GT(largest, 1.05f);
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
  Settle();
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
  Settle();
  const auto again = Card(kTonic);
  EXPECT_EQ(again->CurrentName(), "raid_tonic_strong");
}

// The arrows move the carousel one item over 0.35 s and hide while it moves; the new centre
// decides the count, the description and the button once the carousel stands. Its info button
// shows the centred variant's description; a locked card neither moves nor steps.
TEST_F(RaidPlayerCardTest, TheCarouselMovesAnimatedAndItsCentreDecides) {
  owned_[kTonic] = 4;
  owned_["raid_tonic_strong"] = 1;
  const auto card = Card(kTonic);
  ASSERT_EQ(card->Items().size(), 2u);
  EXPECT_EQ(card->Items()[0]->countLabel->GetText(), "x4");
  EXPECT_EQ(card->Items()[1]->countLabel->GetText(), "x1");
  ASSERT_EQ(card->CurrentName(), kTonic);
  EXPECT_TRUE(card->ArrowsShown());
  const float start = card->carousel->GetContentPositionX();
  card->Next(false);
  Frames(8);
  EXPECT_FALSE(card->ArrowsShown()) << "no arrows while it moves";
  const float mid = card->carousel->GetContentPositionX();
  EXPECT_NE(mid, start) << "on its way";
  EXPECT_EQ(card->CurrentName(), kTonic) << "the centre changes when the move ends";
  Frames(40);
  EXPECT_EQ(card->CurrentName(), "raid_tonic_strong");
  EXPECT_TRUE(card->ArrowsShown());
  EXPECT_FALSE(card->ButtonShown()) << "the strong tonic has no offer";
  // Its description, capitalised, for the popup time.
  UiTimings::SetPopupSeconds(0.5f);
  card->infoButton->onClick().Invoke();
  EXPECT_TRUE(card->DescriptionShown());
  EXPECT_EQ(card->descriptionTooltipLabel->GetText(), "heals more");
  Frames(40);
  EXPECT_FALSE(card->DescriptionShown());
  // Locked: the arrows do not react and a tapped item stays where it is.
  card->SetInteractable(false);
  EXPECT_FALSE(card->nextButton->interactable());
  card->Items()[0]->onClick().Invoke();
  Settle();
  EXPECT_EQ(card->CurrentName(), "raid_tonic_strong");
  card->SetInteractable(true);
  card->Items()[0]->onClick().Invoke();
  Settle();
  EXPECT_EQ(card->CurrentName(), kTonic) << "a tapped item comes to the middle";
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
