/*
 * Runs the end of a fight as a chain of panels. A result panel's Show stores the summary, notes
 * which steps are pending and opens a sub-panel; the sub-panel's events lead back to Next, which
 * drops it and opens the following step, until none is left and the fight screen is left. The
 * statistics panels first show a won item if there is one, then build rows that play in turn and
 * count together. Hosts add their handlers to a sub-panel before starting it, and take them off
 * before dropping it, because each step is driven by those events.
 */
#include "fight_view/result_panels.h"

#include <algorithm>
#include <cctype>

#include "fight/fighter/controller_assignments.h"
#include "fight/setup/fight_setup.h"
#include "fight_view/fight_end_host.h"
#include "fight_view/hud_names.h"
#include "generic/object_util.h"
#include "platform/engine/ascii.h"
#include "platform/engine/number_format.h"
#include "protocol/player_messages.h"
#include "platform/ui/rect_transform.h"
#include "ui/text/localization.h"
#include "ui/windows/ui_root.h"

namespace riposte {
namespace {

namespace hn = hud_names;
using engine::Delegate;
using engine::Ref;

// A missing object is skipped, so callers can pass optional prefab parts without testing them
// first.
void SetActive(const Ref<engine::GameObject>& go, bool active) {
  if (go) go->SetActive(active);
}

template <class C>
void SetActive(const Ref<C>& c, bool active) {
  if (c) c->gameObject()->SetActive(active);
}

// ASCII only: identifiers are plain names, and the fold must not depend on a locale.
bool StartsWithIgnoringCase(const std::string& text, const std::string& prefix) {
  // The length test comes first: a text shorter than the prefix is rejected before the two are
  // compared.
  return text.size() >= prefix.size() &&
         engine::EqualsIgnoreCaseAscii(std::string_view(text).substr(0, prefix.size()), prefix);
}

// The won items the player did not have before the fight (or all of them), as definitions.
std::vector<ShopItemPtr> ItemsOf(const FightRewardSummary& summary, bool newOnly) {
  // Entries keep their order, so the front item is the first that qualifies. An id the host can't
  // resolve is dropped, which means the result can be empty even when the summary lists items.
  std::vector<ShopItemPtr> items;
  for (const RewardItemEntry& entry : summary.totals.items) {
    if (newOnly && !entry.flag) continue;
    if (ShopItemPtr item = FightEndHost::Current().FindItem(entry.itemId)) items.push_back(std::move(item));
  }
  return items;
}

// For "a|b" this gives "a". Without a bar, find returns npos and the whole key comes back.
std::string FirstKeyPart(const std::string& key) { return key.substr(0, key.find('|')); }

template <class Panel>
Ref<Panel> Clone(const Ref<engine::GameObject>& source, const Ref<engine::Transform>& parent) {
  // Null means no panel, whether the template is missing or the copy lacks the component. Callers
  // treat both alike and go on to their next step.
  if (!source) return nullptr;
  auto go = engine::Object::Instantiate(source, parent, false);
  if (!go) return nullptr;
  go->SetActive(true);
  auto panel = go->GetComponent<Panel>();
  // Without its component the copy is of no use to the caller and nobody would hold a reference to
  // it, so it is destroyed here instead of staying under the parent.
  if (!panel) ObjectUtil::DestroyAndDeactivate(go);
  return panel;
}

// Takes the reference itself so that the caller's member is null afterwards. Calling it for a
// panel that was never opened does nothing.
template <class Panel>
void Drop(Ref<Panel>& panel, const void* owner) {
  (void)owner;
  if (panel) ObjectUtil::DestroyAndDeactivate(panel->gameObject());
  panel = nullptr;
}

}  // namespace

// --- the row sequence ---

template <class Row>
Ref<Row> RowSequencePanel::MakeRow(const Ref<engine::GameObject>& prefab) {
  // The row joins the sequence in the order of creation, and that is the order of play. A failed
  // copy is not added. The template is defined in this source file, so its uses must be here as
  // well.
  auto row = Clone<Row>(prefab, transform());
  if (row) AddRow(row);
  return row;
}

// Takes the panel's handlers off the rows, so that a row finishing later no longer calls into it.
void RowSequencePanel::OnDestroy() { ClearRows(); }

// Detaches from the old rows before forgetting them, and resets the state for a new sequence. The
// row objects themselves are not destroyed.
void RowSequencePanel::ClearRows() {
  for (const auto& row : rows_) {
    if (row) row->Finished.RemoveAll(this);
  }
  rows_.clear();
  rowIndex_ = 0;
  done_ = false;
}

// Expects the rows to be added already. It resets the index and the done flag, so a sequence can
// start even after an earlier one was finished.
void RowSequencePanel::StartRows() {
  rowIndex_ = 0;
  done_ = false;
  PlayNextRow();
}

// Works in two phases. While rowIndex_ is below the count, it plays one row and waits for its
// Finished event. Past the end, it plays all rows again together for the count. With three rows,
// indices 0, 1 and 2 play singly, and the call with index 3 starts the joint phase.
void RowSequencePanel::PlayNextRow() {
  if (done_) return;
  const int count = static_cast<int>(rows_.size());
  if (rowIndex_ < count) {
    const Ref<ResultRow> row = rows_[static_cast<std::size_t>(rowIndex_)];
    // A null row has no event to wait for, so the sequence steps over it at once.
    if (!row) {
      ++rowIndex_;
      PlayNextRow();
      return;
    }
    row->AddFinishedListener(Delegate<void()>::Of(this, &RowSequencePanel::OnRowFinished));
    row->Play();
    return;
  }
  // No rows: nothing comes until the rows are finished by hand.
  if (rows_.empty()) return;
  // The last row's end stands for the end of the joint count; the other rows are not waited for.
  if (rows_.back()) rows_.back()->AddFinishedListener(Delegate<void()>::Of(this, &RowSequencePanel::OnAllCounted));
  // A row may finish inside Play, which runs OnAllCounted and then the subclass and its listeners.
  // Walking a copy keeps the loop valid if they change rows_.
  const auto rows = rows_;
  for (const auto& row : rows) {
    if (!row) continue;
    // The second Play ends with the same event as the first, so the handler of the single phase
    // must be off or it would try to advance the index again.
    row->RemoveFinishedListener(Delegate<void()>::Of(this, &RowSequencePanel::OnRowFinished));
    if (done_) break;
    row->Play();
  }
}

// rowIndex_ still names the row that just finished; it moves on in NextAfterFrame. The handler is
// removed here so that one row advances the sequence once.
void RowSequencePanel::OnRowFinished() {
  if (done_ || rowIndex_ >= static_cast<int>(rows_.size())) return;
  if (const auto& row = rows_[static_cast<std::size_t>(rowIndex_)]) {
    row->RemoveFinishedListener(Delegate<void()>::Of(this, &RowSequencePanel::OnRowFinished));
  }
  StartCoroutine(NextAfterFrame());
}

// Waiting for the end of the frame also breaks the call chain: the next row isn't started from
// inside the previous row's event.
engine::Routine RowSequencePanel::NextAfterFrame() {
  co_yield engine::WaitForEndOfFrame{};
  ++rowIndex_;
  PlayNextRow();
}

// The natural end of the sequence. done_ is set before OnRowsDone, so a FinishRows called from
// there returns at once and the end is reported a single time.
void RowSequencePanel::OnAllCounted() {
  if (done_) return;
  done_ = true;
  for (const auto& row : rows_) {
    if (row) row->Finished.RemoveAll(this);
  }
  OnRowsDone();
}

// The early end, possible in either phase. Stopping the coroutines cancels a pending step to the
// next row, and each row loses this panel's handlers before Complete, so its Finished event can't
// restart the sequence or report the end twice.
void RowSequencePanel::FinishRows() {
  if (done_) return;
  done_ = true;
  StopAllCoroutines();
  for (const auto& row : rows_) {
    if (!row) continue;
    row->Finished.RemoveAll(this);
    row->Complete();
  }
  OnRowsDone();
}

// --- FightStatsPanel ---

FightStatsPanel::FightStatsPanel() {
  for (std::size_t i = 0; i < rowAliases.size(); ++i) rowAliases[i] = hn::kSummaryRowAliases[i];
}

// Starts with the item step if the fight brought a new item, otherwise with the rows. The second
// and third buttons are bound here once because their meaning is the same in both steps; the
// continue button changes its meaning and is bound by each step.
void FightStatsPanel::Setup(const FightEndRecord& record, Ref<engine::HorizontalOrVerticalLayoutGroup> hostGroup,
                            Ref<engine::GameObject> extraObject, bool showSecond, bool showThird) {
  showSecond_ = showSecond;
  showThird_ = showThird;
  extraObject_ = std::move(extraObject);
  record_ = record;
  ClearRows();
  unlocked_ = ItemsOf(record_.summary, true);
  hostGroup_ = std::move(hostGroup);
  ownGroup_ = gameObject()->GetComponent<engine::HorizontalOrVerticalLayoutGroup>();
  if (unlocked_.empty()) {
    ShowRows();
  } else {
    ShowUnlockedItem();
  }
  if (secondButton) secondButton->onClick().AddListener([this]() { SecondPressed.Invoke(); });
  if (thirdButton) thirdButton->onClick().AddListener([this]() { ThirdPressed.Invoke(); });
}

void FightStatsPanel::ShowUnlockedItem() {
  // The result panel passes its skip button here. It stays hidden during the item step because no
  // rows exist yet, and finishing an empty sequence would already raise RowsDone.
  SetActive(extraObject_, false);
  if (hostGroup_) {
    // The old spacing is kept before it is overwritten, for ContinueAfterItem to put back.
    savedHostSpacing_ = hostGroup_->spacing();
    hostGroup_->set_spacing(kItemSpacing);
  }
  if (ownGroup_) {
    savedOwnSpacing_ = ownGroup_->spacing();
    ownGroup_->set_spacing(kItemSpacing);
  }
  itemIcon_ = Clone<ItemIconView>(itemIconTemplate, transform());
  if (itemIcon_ && !unlocked_.empty()) itemIcon_->SetItem(*unlocked_.front());
  if (continueButton) {
    // The listener's id is kept so that this one handler can be removed later without touching
    // others on the button.
    continueId_ = continueButton->onClick().AddListener([this]() { ContinueAfterItem(); });
    continueBound_ = true;
  }
  ShowButtons();
  // New copies are added under this transform, so the bar is moved behind them to stay last in the
  // layout.
  if (buttonBar) buttonBar->SetAsLastSibling();
}

// Undoes the item step before building the rows. The item handler has to go first: ShowRows binds
// the same button to ContinuePressed, and with both bound a later press would build the rows a
// second time.
void FightStatsPanel::ContinueAfterItem() {
  if (continueButton && continueBound_) continueButton->onClick().RemoveListener(continueId_);
  continueBound_ = false;
  if (hostGroup_) hostGroup_->set_spacing(savedHostSpacing_);
  if (ownGroup_) ownGroup_->set_spacing(savedOwnSpacing_);
  if (itemIcon_) ObjectUtil::DestroyAndDeactivate(itemIcon_->gameObject());
  itemIcon_ = nullptr;
  ShowRows();
}

void FightStatsPanel::ShowRows() {
  SetActive(extraObject_, true);
  // The player's side: its counters from the fight screen, its amounts from the rules' record.
  const SideStatistics none;
  // A fight without recorded player counters shows default values instead of failing.
  const SideStatistics& s = record_.player ? *record_.player : none;
  const FightSideTotals totals = record_.summary.firstSide ? record_.summary.firstSide->Totals : FightSideTotals{};
  const std::string sideTitle = record_.summary.firstSide ? record_.summary.firstSide->GetName() : std::string();
  if (bonusRowTemplate) {
    struct Line {
      std::string title;
      int64_t amount;
      int64_t bonus;
      std::string suffix;
    };
    // Each row shows the coins the rules credited for it, so the rows add up to the total: the
    // reward's row takes the reward table's coins (its money pieces and its first amount), the
    // part of the credited money the side's components leave, and the experience.
    const int64_t components = totals.Component1 + totals.Component2 + totals.Component3 + totals.Component4 +
                               totals.Component5;
    // The reward row takes what is left. With 500 credited and components of 50, 0, 30, 0 and 20,
    // it shows 400, and 400 + 50 + 30 + 20 gives 500 again.
    const int64_t rewardCoins = record_.summary.GetMoney() - components;
    const int64_t experience = static_cast<int64_t>(record_.summary.intTotal);
    const Line lines[6] = {
        {rowAliases[0], rewardCoins, experience, ""},
        {rowAliases[1], totals.Component1, 0, engine::FormatInt(s.headHits)},
        {rowAliases[2], totals.Component2, 0, engine::FormatInt(s.firstHits)},
        {rowAliases[3], totals.Component3, 0, engine::FormatInt(s.longestCombo)},
        {rowAliases[4], totals.Component4, 0, engine::FormatInt(s.knockdowns)},
        {sideTitle, totals.Component5, 0, ""},
    };
    // A bonus that paid nothing (its count earned no coins in this fight's table) has no row: a
    // count beside 0 coins reads as a fault. The reward's row always shows.
    bool first = true;
    for (const Line& line : lines) {
      // The amounts decide, not the count in the suffix: three first hits that paid 0 coins get no
      // row.
      const bool shown = first || line.amount > 0 || line.bonus > 0;
      first = false;
      if (!shown) continue;
      if (auto row = MakeRow<BonusRow>(bonusRowTemplate)) row->Setup(line.title, line.amount, line.bonus, line.suffix);
    }
  }
  if (counterRowTemplate) {
    if (auto row = MakeRow<CounterRow>(counterRowTemplate)) {
      // The coins the rules credited: the side's sum and the reward's money pieces together.
      row->Setup(static_cast<int64_t>(record_.summary.intTotal), record_.summary.GetMoney());
    }
  }
  if (continueButton) continueButton->onClick().AddListener([this]() { ContinuePressed.Invoke(); });
  // Hidden until the rows are done; Continue shows them again.
  SetActive(continueButton, false);
  SetActive(secondButton, false);
  SetActive(thirdButton, false);
  if (buttonBar) buttonBar->SetAsLastSibling();
  // Comes last because rows may finish at once, and the end of the sequence shows the buttons that
  // were hidden just above.
  StartRows();
}

void FightStatsPanel::ShowButtons() {
  SetActive(continueButton, true);
  SetActive(secondButton, showSecond_);
  SetActive(thirdButton, showThird_);
}

void FightStatsPanel::Skip() {
  if (IsDone()) return;
  FinishRows();
}

// Reached through OnRowsDone after a natural end or a skip. RowsDone goes out first, letting the
// host hide its skip button before the others appear.
void FightStatsPanel::Continue() {
  RowsDone.Invoke();
  ShowButtons();
}

// The handlers hold a bare pointer to this panel, so they must be gone before it is.
void FightStatsPanel::ClearButtons() {
  for (const auto& button : {continueButton, secondButton, thirdButton}) {
    if (button) button->onClick().RemoveAllListeners();
  }
}

void FightStatsPanel::OnDestroy() {
  // The override replaces the base version, so the base must be called here for the rows to be
  // detached too.
  ClearButtons();
  RowSequencePanel::OnDestroy();
}

// --- ResultStatsPanel ---

engine::Color ResultStatsPanel::RowColor(int side) {
  // Side 0 gets the blue; any other number gets the orange.
  return side == 0 ? engine::Color(35.0f / 255.0f, 150.0f / 255.0f, 227.0f / 255.0f, 1.0f)
                   : engine::Color(1.0f, 108.0f / 255.0f, 63.0f / 255.0f, 1.0f);
}

ResultStatsPanel::ResultStatsPanel() {
  for (std::size_t i = 0; i < rowTitles.size(); ++i) rowTitles[i] = hn::kVersusRowAliases[i];
}

// Fractions are cut off, and zero or negative input counts as 0. For 125.9 seconds, whole is 125,
// giving 2 minutes and "05". Minutes don't roll over into hours: 3725 seconds give 62 and "05".
// The format must contain both {0} and {1}, because replace throws when find returns npos.
std::string ResultStatsPanel::FormatDuration(float seconds) {
  const int64_t whole = seconds > 0.0f ? static_cast<int64_t>(seconds) : 0;
  const int64_t s = whole % 60;
  std::string text = hn::kDurationFormat;
  const std::string secondsText = (s < 10 ? "0" : "") + engine::FormatInt(s);
  text.replace(text.find("{1}"), 3, secondsText);
  text.replace(text.find("{0}"), 3, engine::FormatInt(whole / 60));
  return text;
}

void ResultStatsPanel::SetButtonsShown(bool shown) {
  SetActive(nextButton, shown);
  SetActive(secondButton, shown);
}

// Unlike the other statistics panel, this takes all won items, not just new ones. With none it
// goes straight to the rows; otherwise either button ends the item step.
void ResultStatsPanel::Setup(const FightEndRecord& record, Ref<engine::LayoutElement> parentLayout,
                             Ref<engine::GameObject> skipButton) {
  record_ = record;
  parentLayout_ = std::move(parentLayout);
  skipButton_ = std::move(skipButton);
  ClearRows();
  items_ = ItemsOf(record_.summary, false);
  if (items_.empty()) {
    BuildRows();
    return;
  }
  itemStep_ = true;
  SetActive(skipButton_, false);
  if (layoutElement) {
    // Both heights are saved before being overridden, and EndItemStep restores them.
    savedHeight_ = layoutElement->preferredHeight();
    layoutElement->set_preferredHeight(kItemHeight);
  }
  if (parentLayout_) {
    savedParentHeight_ = parentLayout_->preferredHeight();
    parentLayout_->set_preferredHeight(kItemHeight);
  }
  itemPanel_ = Clone<ItemIconView>(itemPanelTemplate, transform());
  if (itemPanel_) itemPanel_->SetItem(*items_.front());
  SetButtonsShown(true);
  for (const auto& button : {nextButton, secondButton}) {
    if (button) button->onClick().AddListener([this]() { EndItemStep(); });
  }
  if (buttonsBar) buttonsBar->SetAsLastSibling();
}

void ResultStatsPanel::EndItemStep() {
  // Lets the step end once, so the rows can't be built twice by a repeated call.
  if (!itemStep_) return;
  itemStep_ = false;
  // Must happen before BuildRows, which binds the same buttons to their final events; clearing
  // afterwards would leave them dead.
  for (const auto& button : {nextButton, secondButton}) {
    if (button) button->onClick().RemoveAllListeners();
  }
  if (layoutElement) layoutElement->set_preferredHeight(savedHeight_);
  if (parentLayout_) parentLayout_->set_preferredHeight(savedParentHeight_);
  if (itemPanel_) ObjectUtil::DestroyAndDeactivate(itemPanel_->gameObject());
  itemPanel_ = nullptr;
  BuildRows();
}

// Outcome 1 selects the player's counters and colour; any other outcome selects the opponent's.
void ResultStatsPanel::BuildRows() {
  SetActive(skipButton_, true);
  // Both templates are needed for any rows. Without them the sequence is empty, and it takes
  // FinishRows to reach the buttons.
  if (durationRowTemplate && countRowTemplate) {
    const bool won = record_.summary.outcomeCode == 1;
    const engine::Color color = RowColor(won ? 0 : 1);
    const SideStatistics none;
    const SideStatisticsPtr& side = won ? record_.player : record_.opponent;
    const SideStatistics& s = side ? *side : none;
    if (auto row = MakeRow<TitleTextRow>(durationRowTemplate)) {
      row->Setup(rowTitles[0], FormatDuration(record_.durationSeconds), std::nullopt, color);
    }
    const int64_t counts[3] = {s.headHits, s.firstHits, s.longestCombo};
    for (int i = 0; i < 3; ++i) {
      // Title 0 is the duration and title 4 the level, so the three counts use titles 1 to 3.
      if (auto row = MakeRow<ValueRow>(countRowTemplate)) row->Setup(rowTitles[static_cast<std::size_t>(i + 1)], counts[i], color);
    }
    if (auto row = MakeRow<TitleTextRow>(durationRowTemplate)) {
      // An empty name stays an empty text and isn't looked up as a localization key.
      const std::string level = s.highestLevelName.empty() ? std::string() : Localization::Get(s.highestLevelName);
      row->Setup(rowTitles[4], level, std::nullopt, color);
    }
  }
  if (nextButton) nextButton->onClick().AddListener([this]() { NextClicked.Invoke(); });
  if (secondButton) secondButton->onClick().AddListener([this]() { SecondClicked.Invoke(); });
  SetButtonsShown(false);
  if (buttonsBar) buttonsBar->SetAsLastSibling();
  StartRows();
}

// Finished goes out before the buttons appear, so the host's skip button is hidden first.
void ResultStatsPanel::Complete() {
  Finished.Invoke();
  SetButtonsShown(true);
}

void ResultStatsPanel::ClickBoth() {
  if (nextButton) nextButton->onClick().Invoke();
  if (secondButton) secondButton->onClick().Invoke();
}

// Looks at side 0. With no assignment, or a device of another kind, the earlier number stays,
// which is 0 at the start.
void ResultStatsPanel::AssignPlayerDevice() {
  const ControllerAssignment* entry = ControllerAssignments::FindBySide(0);
  if (!entry || entry->deviceKind != ControllerAssignments::kGameControllerKind) return;
  assignedDevice_ = entry->deviceNumber;
}

// --- the result panels ---

void ResultPanelBase::SetSides(SideStatisticsPtr player, SideStatisticsPtr opponent, float durationSeconds) {
  record_.player = std::move(player);
  record_.opponent = std::move(opponent);
  record_.durationSeconds = durationSeconds;
}

// Replaces only the summary, so the counters and the time from SetSides survive.
void ResultPanelBase::Show(const FightRewardSummary& summary) {
  record_.summary = summary;
  shownOutcome_ = summary.outcomeCode;
  shownKind_ = summary.fightKind;
  if (outcomeLabel) {
    outcomeLabel->SetAlias(summary.IsOutcome1()   ? hn::kOutcomeWonAlias
                           : summary.IsOutcome3() ? hn::kOutcomeDrawAlias
                                                  : hn::kOutcomeLostAlias);
  }
}

void ResultPanelBase::Close() { ObjectUtil::DestroyAndDeactivate(gameObject()); }

// Ignores the call, so the panel stays open when the window stack invokes it.
void ResultPanelBase::OnBack(int code) { (void)code; }

// Only a stack that exists takes the panel: a fight screen without the interface root has none.
void ResultPanelBase::OnEnable() {
  if (WindowStack* stack = WindowStack::Existing()) stack->Push(Delegate<void(int)>::Of(this, &ResultPanelBase::OnBack));
}

void ResultPanelBase::OnDisable() {
  // Builds the same object and method pair as OnEnable, which is how the stack's entry is
  // identified.
  if (WindowStack* stack = WindowStack::Existing()) stack->Remove(Delegate<void(int)>::Of(this, &ResultPanelBase::OnBack));
}

// Kind 9 never offers a retry and kind 5 does even after outcome 1. For the others the outcome
// decides: (2, 1) gives false, (2, 3) gives true.
bool FightResultPanel::RetryFlag(int fightKind, int outcome) {
  if (fightKind == 9) return false;
  return outcome != 1 || fightKind == 5;
}

Ref<engine::Transform> SteppedResultPanel::SubParent() { return subPanelParent ? subPanelParent : transform(); }

// The button starts hidden and the statistics panel shows it once rows exist. Old listeners are
// cleared first so that a second Show doesn't stack handlers.
void SteppedResultPanel::BindSkipButton() {
  SetActive(skipButton, false);
  if (!skipButton) return;
  if (auto button = skipButton->GetComponent<engine::Button>()) {
    button->onClick().RemoveAllListeners();
    button->onClick().AddListener([this]() { FinishRows(); });
  }
}

// Fetches the window argument while the fight is still at hand and keeps it for
// LeaveAndOpenWindow. The step is pending only if the totals hold something to reveal.
void SteppedResultPanel::TakeRewards(const FightRewardSummary& summary) {
  windowArgument_ = FightEndHost::Current().AfterFightWindowArgument(summary.fight);
  rewards_ = summary.totals;
  rewardsPending_ = HasLootParts(rewards_);
}

// The flag is cleared before the panel opens, so the Next that follows its ContinueEvent moves on
// instead of opening it again. A panel that can't be created returns false, and the caller leaves
// the fight.
bool SteppedResultPanel::ShowRewardsStep() {
  if (!rewardsPending_) return false;
  rewardsPending_ = false;
  rewardsPanel_ = Clone<LootRevealPanel>(rewardsPanelTemplate, SubParent());
  if (!rewardsPanel_) return false;
  rewardsPanel_->ContinueEvent.Add(Delegate<void()>::Of(this, &SteppedResultPanel::Next));
  rewardsPanel_->ShowLoot(RewardLoot(rewards_), LootLookups::ForFightRewards());
  return true;
}

void SteppedResultPanel::DropRewardsPanel() {
  if (rewardsPanel_) rewardsPanel_->ContinueEvent.RemoveAll(this);
  Drop(rewardsPanel_, this);
}

// The window opens after the fight screen is left, and not at all when the argument is null.
// Members are read after LeaveFight, so the panel must outlive that call.
void SteppedResultPanel::LeaveAndOpenWindow() {
  LeaveFight();
  if (windowArgument_) FightEndHost::Current().OpenAfterFightWindow(windowArgument_, FirstKeyPart(record_.summary.key));
}

// The skip button's press lands here. The button is hidden even when no statistics panel exists to
// report its end.
void SteppedResultPanel::FinishRows() {
  FinishStatsRows();
  HideSkip();
}

void SteppedResultPanel::HideSkip() { SetActive(skipButton, false); }

void SteppedResultPanel::LeaveFight() {
  // Set before the host is called, so code running inside that call already sees HasLeft as true.
  left_ = true;
  FightEndHost::Current().LeaveFightScreen(record_.summary);
}

// The base Show has to run before Next, because the statistics panel is set up from record_. The
// pending flags must be set by then too, since Next reads them to choose the first step.
void FightResultPanel::Show(const FightRewardSummary& summary) {
  BindSkipButton();
  ResultPanelBase::Show(summary);
  if (outcomeImage) {
    outcomeImage->SetPath(summary.IsOutcome1()   ? hn::kOutcomeWonSprite
                          : summary.IsOutcome3() ? hn::kOutcomeDrawSprite
                                                 : hn::kOutcomeLostSprite);
  }
  TakeRewards(summary);
  offerItems_ = summary.list;
  // Needs both the host's switch and at least one id with the offer prefix; otherwise the step is
  // left out.
  offerPending_ = FightEndHost::Current().IsOfferSwitchOn() &&
                  std::any_of(offerItems_.begin(), offerItems_.end(),
                              [](const std::string& id) { return StartsWithIgnoringCase(id, hn::kOfferItemPrefix); });
  statsPending_ = true;
  Next();
}

// Handlers come off before the panels are dropped, so a panel on its way out can't call Next or
// Retry again.
void FightResultPanel::CloseSubPanel() {
  if (statsPanel_) {
    statsPanel_->RowsDone.RemoveAll(this);
    statsPanel_->ContinuePressed.RemoveAll(this);
    statsPanel_->SecondPressed.RemoveAll(this);
  }
  if (offerPanel_) offerPanel_->Closed.RemoveAll(this);
  DropRewardsPanel();
  Drop(statsPanel_, this);
  Drop(offerPanel_, this);
}

// Opens one step per call, in the order offers, statistics, rewards, leaving. Each flag is cleared
// before its panel is created, so a missing template falls through to the following step in the
// same call instead of stopping the chain.
void FightResultPanel::Next() {
  CloseSubPanel();
  if (offerPending_) {
    offerPending_ = false;
    offerPanel_ = Clone<ResultOfferPanel>(offerPanelTemplate, SubParent());
    if (offerPanel_) {
      std::vector<std::string> offered;
      for (const std::string& id : offerItems_) {
        if (StartsWithIgnoringCase(id, hn::kOfferItemPrefix)) offered.push_back(id);
      }
      offerPanel_->Closed.Add(Delegate<void()>::Of(this, &FightResultPanel::Next));
      offerPanel_->Show(offered);
      return;
    }
  }
  if (statsPending_) {
    statsPending_ = false;
    statsPanel_ = Clone<FightStatsPanel>(statsPanelTemplate, SubParent());
    if (statsPanel_) {
      // Added before Setup, which starts the rows and could already reach RowsDone.
      statsPanel_->RowsDone.Add(Delegate<void()>::Of(this, &FightResultPanel::HideSkip));
      statsPanel_->ContinuePressed.Add(Delegate<void()>::Of(this, &FightResultPanel::Next));
      statsPanel_->SecondPressed.Add(Delegate<void()>::Of(this, &FightResultPanel::Retry));
      Ref<engine::HorizontalOrVerticalLayoutGroup> host =
          layoutSource ? layoutSource->GetComponent<engine::HorizontalOrVerticalLayoutGroup>() : nullptr;
      statsPanel_->Setup(record_, host, skipButton, RetryFlag(record_.summary.fightKind, record_.summary.outcomeCode),
                         false);
      return;
    }
  }
  if (ShowRewardsStep()) return;
  LeaveAndOpenWindow();
}

void FightResultPanel::FinishStatsRows() {
  if (statsPanel_) statsPanel_->FinishAll();
}

// Scripts get the first say: if the trigger is taken, they run and the panel stays open. Otherwise
// the panel closes itself and the host restarts the fight. The host reference is taken at the top,
// so nothing is read from the panel after Close.
void FightResultPanel::Retry() {
  FightEndHost& host = FightEndHost::Current();
  host.CancelScriptStages();
  if (host.FireTrigger(FightEndHost::kRetryTrigger)) {
    host.RunPendingScripts();
    return;
  }
  CloseSubPanel();
  Close();
  host.RestartFight();
}

void FightResultPanel::OnLeaveTrigger() {
  FightEndHost& host = FightEndHost::Current();
  if (host.FireTrigger(FightEndHost::kLeaveTrigger)) host.RunPendingScripts();
}

// --- VersusResultPanel ---

void VersusResultPanel::Show(const FightRewardSummary& summary) {
  BindSkipButton();
  ResultPanelBase::Show(summary);
  if (titleLabel) {
    const bool won = summary.outcomeCode == 1;
    playerSideWon_ = won;
    titleLabel->SetAlias(won ? hn::kVersusTitleAliasPlayer : hn::kVersusTitleAliasOpponent);
    const FightSetup* setup = summary.fight;
    // Picks the winner's list. A missing setup or an empty list leaves portrait and pivot as they
    // are.
    const std::vector<LoadoutPtr>* side = setup ? (won ? &setup->playerList : &setup->opponents) : nullptr;
    const LoadoutPtr first = side && !side->empty() ? side->front() : nullptr;
    if (first) {
      if (portraitIcon) portraitIcon->SetSprite(first->portraitText);
      if (auto* rect = dynamic_cast<engine::RectTransform*>(transform().get())) {
        // Only the vertical pivot follows the fighter; the horizontal one is kept.
        rect->set_pivot({rect->pivot().x, first->verticalPivot});
      }
    }
  }
  if (statsPanelTemplate) {
    statsPanel_ = Clone<ResultStatsPanel>(statsPanelTemplate, SubParent());
    if (statsPanel_) {
      statsPanel_->Finished.Add(Delegate<void()>::Of(this, &VersusResultPanel::HideSkip));
      statsPanel_->NextClicked.Add(Delegate<void()>::Of(this, &VersusResultPanel::Next));
      // The second button leaves at once, passing over the rewards step and the window that Next
      // would lead to.
      statsPanel_->SecondClicked.Add(Delegate<void()>::Of(this, &VersusResultPanel::LeaveFight));
      Ref<engine::LayoutElement> layout = layoutSource ? layoutSource->GetComponent<engine::LayoutElement>() : nullptr;
      statsPanel_->Setup(record_, layout, skipButton);
    }
  }
  TakeRewards(summary);
  // With the host's hit log on, the statistics are dropped immediately and the panel goes on to
  // the rewards or leaves. TakeRewards must come first, since Next depends on its pending flag.
  if (FightEndHost::Current().IsHitLogEnabled()) Next();
}

void VersusResultPanel::CloseSubPanels() {
  if (statsPanel_) {
    statsPanel_->Finished.RemoveAll(this);
    statsPanel_->NextClicked.RemoveAll(this);
    statsPanel_->SecondClicked.RemoveAll(this);
  }
  DropRewardsPanel();
  Drop(statsPanel_, this);
}

// The statistics were opened by Show, so just the rewards step and leaving remain. The rewards
// panel continues here as well, and its second pass finds nothing pending and leaves.
void VersusResultPanel::Next() {
  CloseSubPanels();
  if (ShowRewardsStep()) return;
  LeaveAndOpenWindow();
}

void VersusResultPanel::FinishStatsRows() {
  if (statsPanel_) statsPanel_->FinishAll();
}

Ref<engine::Transform> VersusResultPanel::GetTitleTransform() const {
  return titleLabel ? titleLabel->transform() : nullptr;
}

}  // namespace riposte
