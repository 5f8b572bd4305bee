// The reward line before a fight: the set-up's two amounts (the first rounded, both multiplied
// when asked), the final opponent's rewards at the player's level, the line's width by the
// fight's kind; and the panel as a player sees it with its step grid.
#include "fight_view/internal/fight_setup_panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/rules/reward_names.h"
#include "fight/setup/fight_setup.h"
#include "hud_test_support.h"
#include "platform/engine/application.h"
#include "platform/engine/prefabs.h"
#include "platform/ui/canvas.h"
#include "tests/support/fight_end_host_fake.h"
#include "tests/support/golden_picture.h"
#include "ui/text/localization.h"

namespace riposte {
namespace {

using engine::Ref;

// The panel is built anew for a test from its registered prefab, under a canvas and beside a fake
// host. A test calls Fill with a multiplier, a flag and a set-up, then reads back the texts and
// the size of the reward line.
class FightSetupPanelTest : public testing::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    FightSetupPanel::RegisterPrefabs();
    // The strip's source is static and stays in place until TearDown resets it. Names come back as
    // their own icons, no product is found and nothing is owned, which keeps product data out of
    // the line.
    RewardStrip::Source source;
    source.primaryIcon = [] { return std::string("coins"); };
    source.itemIcon = [](const std::string& name) -> std::optional<std::string> { return name; };
    source.counterIcon = source.itemIcon;
    source.product = [](const std::string&) -> std::optional<RewardStrip::Product> { return std::nullopt; };
    source.owned = [](const std::string&) { return false; };
    RewardStrip::SetSource(source);
    canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto go = engine::Object::Instantiate(engine::Prefabs::Template(FightSetupPanel::kPrefab), canvas->transform(), false);
    panel = go->GetComponent<FightSetupPanel>();
    ASSERT_TRUE(panel && panel->rewardLine && panel->steps);
    // Rounding to 100 makes the first amount's rounding visible, and level 7 is found again in the
    // list of levels the host was asked for.
    host.host->roundTo = 100;
    host.host->level = 7;
    pugi::xml_document doc;
    // The document ends with SetUp while the token lives on in the host, so the name and amount
    // are set on the piece itself and not as attributes of its node.
    auto token = std::make_shared<NamedAmountPiece>(4, doc.append_child("piece"));
    token->name = "gems";
    token->amount = 3;
    host.host->opponentRewards.counterPieces = {token};
  }
  void TearDown() override {
    RewardStrip::ResetForTests();
    Localization::ResetForTests();
    HudTest::TearDown();
  }
  // Texts come in the order of the line's entries, so a comparison checks the formatted numbers
  // and their places together.
  std::vector<std::string> Amounts() const {
    std::vector<std::string> texts;
    for (const auto& entry : panel->rewardLine->GetEntries()) texts.push_back(entry->amountText->GetText());
    return texts;
  }
  // The value compared as the line's width is the y component of the product picture's size.
  float LineWidth() const {
    return panel->rewardLine->productPicture->GetComponent<engine::RectTransform>()->sizeDelta().y;
  }
  testing::ScopedFightEndHost host;
  Ref<engine::GameObject> canvas;
  Ref<FightSetupPanel> panel;
};

// The rows fill one and the same panel, so the last row also shows that the earlier entries are
// gone: three become one. The host is asked for the opponent's rewards even when the amounts are
// hidden, hence four rows and four requests.
TEST_F(FightSetupPanelTest, FillsTheLineFromTheSetUpsAmountsAndItsFinalOpponent) {
  const struct {
    int multiplier;
    bool showAmounts;
    int kind;
    std::vector<std::string> amounts;  // first, second, then the opponent's counter
    float width;
  } cases[] = {
      {-1, true, 2, {"1,300", "20", "3"}, 300.0f},  // the first rounded up, the second not
      {0, true, 22, {"1,300", "20", "3"}, 300.0f},
      {2, true, 5, {"2,600", "40", "3"}, 200.0f},  // both multiplied after the rounding
      {3, false, 1, {"3"}, 200.0f},               // no amounts: the opponent's rewards and the width stay
  };
  for (const auto& c : cases) {
    FightSetup setup;
    setup.SetKind(c.kind);
    // 1234 rounds up to 1300, and twice that is 2600; multiplying first would give 2468 and then
    // 2500, so the row with multiplier 2 fixes the order. Multipliers -1 and 0 leave both amounts
    // as they are.
    setup.levelValueA = 1234;
    setup.levelValueB = 20;
    panel->Fill(c.multiplier, c.showAmounts, &setup);
    EXPECT_EQ(Amounts(), c.amounts) << c.multiplier << " " << c.kind;
    EXPECT_EQ(LineWidth(), c.width) << c.kind;
  }
  // The opponent's rewards are those at the player's level.
  EXPECT_EQ(host.host->rewardLevels, (std::vector<int32_t>(4, 7)));
}

// 100 is already a multiple of the rounding step and stays. The second amount is not set and gets
// no entry, so the opponent's 3 follows directly. A null set-up must be turned away before the
// line is cleared, or these two texts would be lost.
TEST_F(FightSetupPanelTest, WithoutASetUpTheLineKeepsWhatItShowed) {
  FightSetup setup;
  setup.levelValueA = 100;
  panel->Fill(-1, true, &setup);
  panel->Fill(-1, true, nullptr);
  EXPECT_EQ(Amounts(), (std::vector<std::string>{"100", "3"}));
}

TEST_F(FightSetupPanelTest, TheDefaultHostReadsTheSetUpsLastRewardSet) {
  // Installing null takes the fake away, so Current answers with the default host from here on.
  FightEndHost::Install(nullptr);
  namespace rn = reward_names;
  // Declared before the set-up, the document outlives the reward sets built on its nodes.
  pugi::xml_document doc;
  // Both sets hold one counter of 5 and differ only in its id, so the name in the result tells
  // which set was read.
  for (const char* id : {"first", "final"}) {
    auto piece = doc.append_child("set").append_child(rn::CounterElement);
    piece.append_attribute(rn::IdAttribute) = id;
    piece.append_attribute(rn::PieceAmountAttribute) = 5;
  }
  FightSetup setup;
  EXPECT_TRUE(FightEndHost::Current().OpponentRewards(setup, 1).counterPieces.empty());  // no set: nothing
  for (auto node : doc.children("set")) setup.stageRewardSets.push_back(std::make_shared<RewardSet>(node, 0, 0));
  const RewardBundle rewards = FightEndHost::Current().OpponentRewards(setup, 1);
  ASSERT_EQ(rewards.counterPieces.size(), 1u);
  EXPECT_EQ(rewards.counterPieces[0]->name, "final");
}

TEST_F(FightSetupPanelTest, LooksAsItsGoldenWithItsSteps) {
  engine::Application::set_isPlaying(true);
  Localization::ResetForTests();
  Localization::Init();
  FightSetup setup;
  setup.SetKind(2);
  setup.levelValueA = 1234;
  setup.levelValueB = 20;
  panel->Fill(-1, true, &setup);
  std::vector<StepProgressGrid::Step> steps(4);
  steps[0].state = 1;
  steps[3].special = true;
  // The step index counts from zero: 1 is passed, and the caption says 2 of 4.
  panel->steps->Fill(1, steps, -1);
  Frames(3);
  EXPECT_EQ(panel->steps->CaptionArguments(), (std::vector<std::string>{"2", "4"}));
  testing::ExpectFrameLooksLikeGolden("tests/fight_view/golden/fight_setup_panel.png");
}

}  // namespace
}  // namespace riposte
