#include "fight_view/internal/fight_setup_panel.h"

#include "fight/setup/fight_setup.h"
#include "fight_view/fight_end_host.h"
#include "fight_view/pre_fight_prefabs.h"
#include "platform/engine/prefabs.h"
#include "platform/ui/rect_transform.h"
#include "ui/prefab_kit.h"
#include "ui/text/label_alias.h"

namespace riposte {
namespace {

using prefab_kit::Child;

using engine::GameObject;
using engine::Ref;
using engine::RectTransform;

// Laid out, as the windows are, for a screen about two and a half times the headless one.
constexpr float kLayoutScale = 0.4f;
constexpr float kPanelWidth = 1900.0f;
constexpr float kPanelHeight = 1000.0f;
constexpr float kLineHeight = 160.0f;
// The grid's cells are 96 wide at most: twice that reads at the layout's scale.
constexpr float kGridScale = 2.0f;
constexpr int kCaptionSize = 90;
constexpr const char* kPlateSprite = "ui/prefight/panel";

void BuildCell(GameObject& root) {
  if (!root.GetComponent<RectTransform>()) root.AddComponent<RectTransform>();
  root.GetComponent<RectTransform>()->set_sizeDelta({StepProgressGrid::kCellSize, StepProgressGrid::kCellSize});
  auto cell = root.AddComponent<StepCell>();
  cell->image = root.AddComponent<ResolutionImage>();
  cell->SetState(1);
}

// A plate with the reward line across its top and the step grid under it, its caption below.
void BuildPanel(GameObject& root) {
  auto rect = root.GetComponent<RectTransform>();
  if (!rect) rect = root.AddComponent<RectTransform>();
  rect->set_sizeDelta({kPanelWidth, kPanelHeight});
  rect->set_localScale({kLayoutScale, kLayoutScale, 1.0f});
  auto plate = root.AddComponent<ResolutionImage>();
  plate->SetPath(kPlateSprite);
  plate->set_type(engine::Image::Type::Sliced);
  auto panel = root.AddComponent<FightSetupPanel>();
  auto line = engine::Object::Instantiate(engine::Prefabs::Template(PreFightPrefabs::kRewardStripPrefab),
                                          root.transform(), false);
  line->set_name("RewardLine");
  line->GetComponent<RectTransform>()->set_anchoredPosition({0.0f, 300.0f});
  line->GetComponent<RectTransform>()->set_sizeDelta({kPanelWidth - 100.0f, kLineHeight});
  panel->rewardLine = line->GetComponent<RewardStrip>();
  auto grid = Child(root, "Steps", {(kPanelWidth - 100.0f) / kGridScale, StepProgressGrid::kCellSize}, {0.0f, -20.0f});
  grid->transform()->set_localScale({kGridScale, kGridScale, 1.0f});
  panel->steps = grid->AddComponent<StepProgressGrid>();
  panel->steps->cellPrefab = engine::Prefabs::Template(FightSetupPanel::kStepCellPrefab);
  auto caption = Child(root, "Caption", {kPanelWidth - 100.0f, 130.0f}, {0.0f, -330.0f});
  panel->steps->caption = caption->AddComponent<LabelAlias>();
  panel->steps->caption->SetBaseFontSize(kCaptionSize);
  panel->steps->caption->set_alignment(engine::TextAnchor::MiddleCenter);
  panel->steps->caption->set_color(engine::Color(47.0f / 255.0f, 37.0f / 255.0f, 27.0f / 255.0f, 1.0f));
}

}  // namespace

void FightSetupPanel::Fill(int32_t multiplier, bool showAmounts, const FightSetup* setup) {
  if (!setup) return;
  const FightEndHost& host = FightEndHost::Current();
  int64_t first = 0;
  int64_t second = 0;
  if (showAmounts) {
    first = setup->levelValueA;
    second = setup->levelValueB;
  }
  const RewardBundle rewards = host.OpponentRewards(*setup, host.PlayerLevel());
  // Without a level amount the coins are the won stage's fixed money pieces; a piece whose
  // amount waits for the fight's level is not guessed here.
  if (showAmounts && first <= 0) {
    for (const auto& piece : rewards.moneyPieces) {
      if (piece && !piece->amountPending && !piece->GetHidden()) first += MoneyRewardPiece::NiceRound(piece->amount);
    }
  }
  first = host.RoundRewardAmount(first);
  if (multiplier > 0) {
    first *= multiplier;
    second *= multiplier;
  }
  if (rewardLine) rewardLine->Fill(first, second, rewards, kTextSize, LineWidthFor(setup->GetKind()));
}

void FightSetupPanel::RegisterPrefabs() {
  PreFightPrefabs::Register();
  engine::Prefabs::Register(kStepCellPrefab, "StepCell", BuildCell);
  engine::Prefabs::Register(kPrefab, "FightSetupPanel", BuildPanel);
}

}  // namespace riposte
