/*
 * Runs a screen of four tabs that share an info panel, an item grid and a move preview. SelectTab
 * swaps the visible list and clears the selection, and SelectCell then passes a chosen cell to the
 * active list and the info panel. Collecting a reward is a coroutine that waits for scrolling,
 * with collecting_ refusing a second one meanwhile, while claiming an achievement finishes within
 * one call. A move preview is a chain of steps linked by fades and the preview's finish event.
 * CloseScreen undoes what Open registered and cuts short a collect, replay or preview still under
 * way.
 */
#include "screens/collection/collection_screen.h"

#include <algorithm>
#include <map>

#include "core/input/handler_registry.h"
#include "core/sound/sound_cues.h"
#include "foundation/job_runner.h"
#include "foundation/log.h"
#include "platform/engine/number_format.h"
#include "platform/engine/screen.h"
#include "platform/tween/shortcuts.h"
#include "profile/game_data.h"
#include "profile/game_services.h"
#include "profile/player_profile.h"
#include "content/items/definition_slot.h"
#include "profile/profile_definition_list.h"
#include "rules/game_rules.h"
#include "core/features/platform_identity.h"
#include "screens/hub/hub_screen.h"
#include "core/screens/screen_manager.h"
#include "content/items/shop_catalog.h"
#include "generic/name_code_table.h"
#include "platform/tween/ui/ui_shortcuts.h"
#include "services/shop.h"
#include "ui/collection_ui_settings.h"
#include "ui/text/localization.h"
#include "ui/ui_manager.h"
#include "ui/windows/window_helpers.h"

namespace riposte {
namespace {

// The hub may be absent, in which case nothing is refreshed.
void Refresh(const engine::Ref<HubScreen>& hub) {
  if (hub) hub->RefreshAll();
}

}  // namespace

// ---- opening and tabs

void CollectionScreen::Open(const std::any& args) {
  SimpleScreen::Open(args);
  // CloseScreen leaves this flag set, and while it is set commands are ignored and a collect stops
  // early, so opening has to clear it.
  closing_ = false;
  // Open runs while the screen is being activated, where the hierarchy refuses a badge moving
  // its number onto the badge it shows: the tab bar counts its badges itself when it starts.
  opening_ = true;
  // The flag keeps a second Open, with no CloseScreen in between, from adding the handlers twice.
  if (!input_registered_) {
    auto registry = HandlerRegistry::Instance();
    registry->GetTable1().Add(HandlerRegistry::CommandHandler::Of(this, &CollectionScreen::OnCommandPressed),
                              InputPriority::kNormal);
    registry->GetTable2().Add(HandlerRegistry::CommandHandler::Of(this, &CollectionScreen::OnCommandReleased),
                              InputPriority::kNormal);
    input_registered_ = true;
  }
  // The track's states follow the profile as it is now.
  LevelChoiceTrack::Instance().Rebuild();
  if (preview) {
    preview->SetWidth(static_cast<float>(engine::Screen::width()));
    preview->ShowPlayer(GameRules::GetPlayerLoadout(), kPreviewPose, kPreviewAnimation);
    // Dropping this screen's earlier subscription first leaves exactly one, so a finished move is
    // reported once even after several openings.
    preview->MoveFinished().RemoveAll(this);
    preview->MoveFinished().Add(this, &CollectionScreen::OnPreviewMoveFinished);
  }
  SetMarkers(false);
  if (grid) {
    grid->Setup();
    // The grid's position at this moment is taken as its shown place, and the hidden place is
    // measured from it.
    grid_shown_x_ = grid->transform()->localPosition().x;
    grid_hidden_x_ = grid_shown_x_;
    if (auto rect = engine::RefCast<engine::RectTransform>(grid->transform())) {
      grid_hidden_x_ += rect->rect().width;
      // Slid out past its parent's right edge: a panel kept short of the edge leaves a strip showing.
      if (auto parent = engine::RefCast<engine::RectTransform>(rect->parent())) {
        // The grid's left edge lies at its x plus its own xMin, so parent xMax minus xMin puts
        // that edge on the parent's right edge. With x 300, width 200, xMin -100 and parent xMax
        // 450, the width alone gives 500, but the edge needs 550, so 550 is used.
        grid_hidden_x_ = std::max(grid_hidden_x_, parent->rect().xMax() - rect->rect().xMin());
      }
    }
  }
  if (rewardTrack) {
    rewardTrack->Init();
    rewardTrack->PositionOnPlayerLevel(0.0f);
  }
  if (moves) moves->Init();
  if (achievementList) achievementList->Init();
  if (ownedItems) {
    ownedItems->Init();
    const engine::Ref<CollectionScreen> self(this);
    // Owned items reach the info panel through this subscription, because SelectCell has no branch
    // for their tab. The callback holds a reference to the screen and tests it before touching the
    // panel.
    ownedItems->CellFocused().Add(this, [self](engine::Ref<OwnedItemCell> cell) {
      if (self && self->infoPanel && cell) self->infoPanel->ShowOwnedItem(cell->Item());
    });
    ownedItems->JumpToLast(0.0f);
  }
  if (tabBar) {
    if (auto button = tabBar->FindButton(CollectionTab::kOwnedItems)) {
      // A missing list counts as an empty one, so the button is closed in both cases.
      const bool any = ownedItems && !ownedItems->Records().empty();
      button->set_interactable(any);
      // Half see-through while closed; the button keeps its own colour.
      if (auto graphic = button->targetGraphic()) {
        engine::Color colour = graphic->color();
        colour.a = any ? 1.0f : 0.5f;
        graphic->set_color(colour);
      }
    }
  }
  SelectTab(CollectionTab::kRewardTrack);
  // Cleared only after SelectTab, which itself calls RefreshTabBadges and must still find the flag
  // set.
  opening_ = false;
}

void CollectionScreen::SelectTabFromBar(int tab) {
  // The sound plays before the switch is tried, so it is heard even when SelectTab turns the
  // request down.
  SoundCues::Play2(1.0f);
  if (auto screen = Instance()) screen->SelectTab(tab);
}

void CollectionScreen::ShowList(const engine::Ref<CollectionTabList>& list) {
  // Stored even when null, so later steps that test shown_ skip a tab whose list is not there.
  shown_ = list;
  if (!list) return;
  list->gameObject()->SetActive(true);
  if (activeListHolder) activeListHolder->SetActiveList(list);
}

void CollectionScreen::SelectTab(int tab) {
  // Choosing the current tab again does nothing: its list keeps its place and its selection.
  if (tab == CollectionTab::kNone || tab == current_tab_) return;
  // A script may take the switch over; the tab then stays.
  if (GameRules::FireScreenChangeTrigger(CollectionTab::SectionCode(current_tab_), CollectionTab::SectionCode(tab))) {
    return;
  }
  // From here on the switch goes ahead. The trigger above is asked first, so a refusal leaves the
  // tab, the list and the selection untouched.
  current_tab_ = tab;
  section_ = NameCodeTable::GetName(CollectionTab::SectionCode(tab));
  UiManager::Instance().ReportUiEvent(kTabEvent, section_);
  if (shown_) shown_->gameObject()->SetActive(false);
  shown_ = nullptr;
  // The old tab's cell is deselected while no list is shown. Passing null returns before the info
  // panel is filled.
  SelectCell(nullptr);
  // Done before the switch below, since the reward track's case writes its hint text into this
  // same panel.
  if (infoPanel) infoPanel->Reset();
  switch (tab) {
    case CollectionTab::kRewardTrack:
      SlideGrid(true);
      ShowList(rewardTrack);
      if (rewardTrack) {
        if (auto item = rewardTrack->CurrentItem()) item->Activate();
      }
      if (infoPanel && infoPanel->HintLabel()) {
        // The hint depends on whether the track holds anything to collect at the moment the tab
        // opens. It is not chosen again here until the next tab change.
        infoPanel->HintLabel()->SetAlias(RewardTrackList::HasCollectible() ? kCollectHintAlias : kWaitHintAlias);
      }
      break;
    case CollectionTab::kAchievements:
      SlideGrid(false);
      ShowList(achievementList);
      if (achievementList) {
        // The jump reports whether it found a claimable stage. If there is none, the list starts
        // at its first row.
        if (!achievementList->JumpToFirstClaimable(0.0f)) achievementList->JumpToFirst(0.0f);
        achievementList->OnScrollerFocus();
      }
      break;
    case CollectionTab::kOwnedItems:
      SlideGrid(false);
      ShowList(ownedItems);
      if (ownedItems) {
        ownedItems->JumpToFirst(0.0f);
        ownedItems->OnScrollerFocus();
      }
      break;
    case CollectionTab::kMoves:
      SlideGrid(false);
      ShowList(moves);
      if (moves) {
        moves->JumpToFirst(0.0f);
        moves->OnScrollerFocus();
        moves->RefreshVisibleCells();
        moves->FocusFirstUnlocked(0.0f);
      }
      break;
    default:
      break;
  }
  // Called after the jumps and focus above, so the list is told it is shown once it already stands
  // at its starting row.
  if (shown_) shown_->OnTabShown();
  RefreshTabBadges();
  if (tabBar) {
    tabBar->MarkShown(tab);
    // An empty owned-items tab stays closed.
    if (!ownedItems || ownedItems->Records().empty()) tabBar->Disable(CollectionTab::kOwnedItems);
  }
  if (platformButton) {
    platformButton->SetActive(PlatformIdentity::IsSignedIn() && tab == CollectionTab::kAchievements);
  }
  if (resetButton) resetButton->SetActive(tab == CollectionTab::kRewardTrack);
}

void CollectionScreen::SelectTabAndFocus(int tab, const std::string& id) {
  // If the tab is already open, this changes nothing and the call just moves the focus within the
  // shown list.
  SelectTab(tab);
  if (!id.empty() && shown_) shown_->FocusById(id, 0.0f);
}

void CollectionScreen::SlideGrid(bool shown) {
  if (!grid) return;
  // Both ends were measured in Open, so the slide goes to a fixed place and does not drift when
  // tabs are changed quickly.
  const float target = shown ? grid_shown_x_ : grid_hidden_x_;
  engine::tween::DOLocalMoveX(grid->transform(), target, kSlideSeconds);
}

void CollectionScreen::ShowPlatformView() {
  PlatformIdentity::ShowPlatformUi();
}

void CollectionScreen::RefreshTabBadges() {
  if (tabBar && !opening_) tabBar->RefreshBadges();
}

// ---- cells

void CollectionScreen::SelectCell(const engine::Ref<PulseCell>& cell) {
  // Selecting the same cell again returns here, so the info panel is not filled a second time.
  if (cell.get() == selected_.get()) return;
  if (selected_) selected_->SetSelected(false);
  selected_ = cell;
  if (!cell) return;
  cell->SetSelected(true);
  if (activeListHolder) {
    // The cell's own list is made active before Select, so that the holder works on the list the
    // cell belongs to.
    if (auto row = engine::RefCast<CollectionRowCell>(cell->Owner())) activeListHolder->SetActiveList(row->List());
    activeListHolder->Select(cell);
  }
  if (!infoPanel) return;
  // The current tab decides which cell type is expected. A cell of another type is logged and
  // leaves the panel as it is.
  if (current_tab_ == CollectionTab::kRewardTrack) {
    if (auto view = engine::RefCast<RewardTrackView>(cell)) {
      infoPanel->ShowRewardEntry(view);
    } else {
      Log::Error("Collection: the reward track's cell is no track entry view");
    }
  } else if (current_tab_ == CollectionTab::kMoves) {
    if (auto view = engine::RefCast<MoveCell>(cell)) {
      infoPanel->ShowMove(view);
    } else {
      Log::Error("Collection: the moves list's cell is no move cell");
    }
  } else if (current_tab_ == CollectionTab::kAchievements) {
    if (auto view = engine::RefCast<AchievementView>(cell)) {
      infoPanel->ShowAchievement(view);
    } else {
      Log::Error("Collection: the achievement list's cell is no achievement view");
    }
  }
}

// ---- collecting

bool CollectionScreen::StartCollect(const ChoiceSlotPtr& entry) {
  // One collect runs at a time: while collecting_ is set, a further request gets false and changes
  // nothing.
  if (!entry || collecting_) return false;
  collecting_ = entry;
  if (auto runner = JobRunner::Instance()) collect_routine_ = runner->Add(Collect(entry));
  return true;
}

void CollectionScreen::EndCollect() {
  // Remembers whether a collect was under way, so calling this with none running raises no event.
  // The fields are cleared before ActionDone, which lets a listener start the next collect
  // straight away.
  const bool running = collecting_ != nullptr;
  collecting_ = nullptr;
  collect_routine_ = engine::Routine();
  if (running) ActionDone.Invoke();
}

engine::Routine CollectionScreen::Collect(ChoiceSlotPtr entry) {
  // The screen can go away while the coroutine is suspended, so this reference is tested after
  // each wait before a member is read. The entry is taken by value, which keeps it alive in the
  // coroutine's frame for the same reason.
  const engine::Ref<CollectionScreen> self(this);
  if (!self) co_return;
  if (!rewardTrack || !rewardTrack->FocusEntry(entry, kFocusSeconds)) {
    Log::Error("Collection: the reward track does not list " + entry->GetItemId());
    EndCollect();
    co_return;
  }
  while (self && rewardTrack && rewardTrack->scroller && rewardTrack->scroller->IsMoving()) co_yield nullptr;
  if (!self) co_return;
  if (closing_ || !rewardTrack) {
    EndCollect();
    co_return;
  }
  // Looked up after the track has stopped moving, because the focus jump above is what brings the
  // entry's row into place.
  const engine::Ref<PairRowView> row = rewardTrack->CellForEntry(entry.get());
  if (!row) {
    Log::Error("Collection: no row shows " + entry->GetItemId());
    EndCollect();
    co_return;
  }
  const auto& profile = GameData::Profile();
  const std::string id = entry->GetItemId();
  const int level = entry->GetLevel();
  // The record of the collect is checked first: an entry recorded before, or without an item,
  // grants nothing.
  if (!profile || id.empty() || profile->GetDefinitionList().GetNotes().Contains(level)) {
    Log::Error("Collection: " + (id.empty() ? std::string("an entry without an item") : id) +
               " was collected at level " + engine::FormatInt(level) + " before");
    EndCollect();
    co_return;
  }
  ProfileDefinitionList& collection = profile->GetDefinitionList();
  // An owned entry of the same item takes a stackable one into its stack.
  const ProfileDefinitionEntryPtr owned =
      collection.ApplySlot(DefinitionSlot(entry->GetDefinition(), 0, entry->GetState(), entry->GetKind()));
  if (!owned || !collection.FindById(id)) {
    Log::Error("Collection: " + id + " is no definition the collection can hold");
    EndCollect();
    co_return;
  }
  // Written once the item is confirmed in the collection. A failure above therefore leaves the
  // level without a note, and it can still be collected.
  collection.GetNotes().Add(id, level);
  LevelChoiceTrack::Instance().OnChoiceTaken({id, level});
  if (grid && owned) grid->AddItem(owned, true);
  row->ClickEntryById(id);
  const engine::Ref<ScrollerCell> next = rewardTrack->NextCell(row);
  // Taking a choice can change the state of the group after it, so the next row is redrawn. When
  // the track has no later group there is nothing to update.
  if (next && LevelChoiceTrack::Instance().FindGroupAfter(level)) rewardTrack->RefreshCell(next->Index());
  if (moves) moves->Rebuild();
  // An entry naming an unlockable move makes it the player's, new until the moves tab is seen.
  if (MoveList::Instance().InList(MoveList::kUnlockKind, id)) profile->AddSeenName(id, true);
  Refresh(HubScreen::Instance());
  RefreshTabBadges();
  // The taken item comes first, then the first other item of that level. Taking B from A and B
  // records B, A; a level with a single choice records one value.
  std::vector<std::string> values = {id};
  for (const ChoiceSlotPtr& other : LevelChoiceTrack::Instance().GetSlotsOfLevel(level)) {
    if (other && other->GetItemId() != id) {
      values.push_back(other->GetItemId());
      break;
    }
  }
  GameServices::Current().AddJournalEvent(kCollectJournalKind, values);
  // Requested after the collection, the notes and the new move are in the profile, so one save
  // covers them together.
  profile->RequestSave(false);
  // The track moves on to the next row just when its first view has an entry that is neither
  // blocked nor hidden. Otherwise it stays on the collected row.
  if (auto nextRow = engine::RefCast<PairRowView>(next); nextRow && nextRow->firstView && nextRow->firstView->Entry() &&
                                                         !nextRow->firstView->IsBlocked() &&
                                                         nextRow->firstView->Entry()->GetState() != ChoiceSlot::kHidden) {
    rewardTrack->FocusEntry(nextRow->firstView->Entry(), kFocusSeconds);
  }
  while (self && rewardTrack && rewardTrack->scroller && rewardTrack->scroller->IsMoving()) co_yield nullptr;
  // Ending after the scroll keeps collecting_ set until the track rests, so no new collect can
  // start during the movement.
  if (self) EndCollect();
}

// ---- claims

bool CollectionScreen::ClaimAchievement(const AchievementStagePtr& record) {
  // The result says whether this call paid. False covers a missing record, a missing profile and a
  // stage that was already claimed.
  if (!record) return false;
  bool paid = false;
  const auto& profile = GameData::Profile();
  if (!record->claimed && profile) {
    record->claimed = true;
    record->claimable = false;
    // The profile's claim record is made first: a stage it already holds pays nothing again.
    if (profile->GetRecordLists().AddId(record->id)) {
      GameServices::Current().AddJournalEvent(kClaimJournalKind, {record->id});
      // A reward of zero or less is skipped. With 250 coins and a first reward of 100 the balance
      // becomes 350, and a second reward of 0 leaves the gems alone.
      if (record->firstReward > 0) profile->SetCoins(profile->GetCoins() + record->firstReward);
      if (record->secondReward > 0) {
        profile->SetGems(profile->GetGems() + record->secondReward, kClaimGemsReason);
      }
      profile->RequestSave(false);
      paid = true;
      Refresh(HubScreen::Instance());
      SoundCues::PlayPurchase();
    }
  }
  // This part also runs when nothing was paid, so a row showing an outdated state is brought up to
  // date.
  if (achievementList) {
    if (auto row = achievementList->CellForRecord(record.get()); row && row->view) {
      row->view->RestoreImageAlpha();
      row->view->Activate();
    }
    RefreshTabBadges();
    achievementList->JumpToFirstClaimable(CollectionUiSettings::JumpDuration());
  }
  return paid;
}

// ---- input

void CollectionScreen::OnCommandPressed(int, int, int command) {
  // Commands can still arrive while the screen is closing, and they must not move a list that is
  // being shut down.
  if (!activeListHolder || closing_) return;
  switch (command) {
    // Four command codes map to the holder's directions 0 to 3. The order is not numeric, so the
    // pairs have to be kept as they are.
    case 6:
      activeListHolder->MoveInDirection(0);
      break;
    case 7:
      activeListHolder->MoveInDirection(1);
      break;
    case 5:
      activeListHolder->MoveInDirection(2);
      break;
    case 4:
      activeListHolder->MoveInDirection(3);
      break;
    case 18:
      // Steps one tab back, from 2 to 1 for example, and stops at 0. The upper bound keeps a
      // screen with no tab chosen yet from stepping.
      if (current_tab_ > 0 && current_tab_ < CollectionTab::kNone) SelectTabFromBar(current_tab_ - 1);
      break;
    case 20:
      // The owned-items tab is the last one reached by stepping forward; there is no wrap back to
      // the first.
      if (current_tab_ < CollectionTab::kOwnedItems) SelectTabFromBar(current_tab_ + 1);
      break;
    default:
      break;
  }
}

void CollectionScreen::OnCommandReleased(int, int, int command) {
  // Movement acts on press but activation waits for release, so holding the button does not
  // activate a cell repeatedly.
  if (command == 0 && activeListHolder && activeListHolder->ActiveList() && !closing_) {
    activeListHolder->ActivateCurrent(true);
  }
}

// ---- closing

void CollectionScreen::CloseScreen() {
  // Set before anything is taken down, so handlers called along the way already see the screen as
  // closing.
  closing_ = true;
  if (input_registered_) {
    if (auto registry = HandlerRegistry::Existing()) {
      // A handler is found again by its object and method, so this pair must match the one added
      // in Open.
      registry->GetTable1().Remove(HandlerRegistry::CommandHandler::Of(this, &CollectionScreen::OnCommandPressed));
      registry->GetTable2().Remove(HandlerRegistry::CommandHandler::Of(this, &CollectionScreen::OnCommandReleased));
    }
    input_registered_ = false;
  }
  // The job is removed before EndCollect, so the coroutine cannot resume on a closing screen.
  // EndCollect then raises ActionDone if a collect was cut short.
  if (auto runner = JobRunner::Instance()) runner->Remove(collect_routine_);
  EndCollect();
  if (auto runner = JobRunner::Instance()) runner->Remove(replay_routine_);
  replay_routine_ = engine::Routine();
  EndPreview();
  // The switch belongs to the cell class, not to this screen. Left off by an interrupted preview,
  // it would stay off after the screen is gone.
  PulseCell::SetCellAnimationsEnabled(true);
  if (rewardTrack) rewardTrack->CellFocused().RemoveAll(this);
  if (moves) moves->CellFocused().RemoveAll(this);
  if (achievementList) achievementList->CellFocused().RemoveAll(this);
  if (ownedItems) ownedItems->CellFocused().RemoveAll(this);
  // The lists have different types, so they are cast to their shared base to go through one loop.
  for (CollectionTabList* list : {static_cast<CollectionTabList*>(rewardTrack.get()), static_cast<CollectionTabList*>(moves.get()),
                                  static_cast<CollectionTabList*>(achievementList.get()),
                                  static_cast<CollectionTabList*>(ownedItems.get())}) {
    if (list) list->Shutdown();
  }
  if (preview) preview->MoveFinished().RemoveAll(this);
  Close();
}

void CollectionScreen::OnDestroy() {
  // A screen that was closed before comes through CloseScreen again here. The input flag and the
  // empty collecting_ make those steps do nothing the second time.
  CloseScreen();
  SimpleScreen::OnDestroy();
}

std::string CollectionScreen::DumpState() const {
  return "tab=" + engine::FormatInt(current_tab_) + (collecting_ ? " collecting" : "") +
         (IsPreviewBusy() ? " preview" : "");
}

// ---- move preview

void CollectionScreen::SetMarkers(bool active) {
  const engine::Color colour = active ? CollectionUiLook::ActiveMarkerColour() : CollectionUiLook::IdleMarkerColour();
  for (const auto& marker : {idleMarker, activeMarker}) {
    if (marker) marker->set_color(colour);
  }
}

void CollectionScreen::SetPanelsInteractable(bool on) {
  if (mainPanel) mainPanel->set_interactable(on);
  if (tabBar) {
    for (const auto& button : tabBar->buttons) {
      // This can close a button but not open one: after a call with false, a call with true still
      // finds it closed. The tab bar therefore sets its marks again below, with the empty
      // owned-items tab closed last.
      if (button) button->set_interactable(on && button->interactable());
    }
    if (on) {
      tabBar->MarkShown(current_tab_);
      if (!ownedItems || ownedItems->Records().empty()) tabBar->Disable(CollectionTab::kOwnedItems);
    }
  }
}

void CollectionScreen::FadeMainPanel(float alpha, std::function<void()> done) {
  if (fade_) {
    // A fade still running is brought to its end with its callbacks, so the step waiting on it is
    // not lost when a new fade replaces it.
    fade_->Complete(true);
    fade_ = nullptr;
  }
  if (!mainPanel) {
    // Without a panel there is nothing to wait for, and the follow-up step runs at once so the
    // preview does not stall.
    if (done) done();
    return;
  }
  fade_ = engine::tween::DOFade(mainPanel, alpha, kFadeSeconds);
  const engine::Ref<CollectionScreen> self(this);
  fade_->OnComplete([self, done] {
    if (!self) return;
    // Cleared before done runs, because done may start another fade. When a move cannot be played,
    // OnPreviewFaded leads straight to the fade back in, and clearing afterwards would lose that
    // new fade.
    self->fade_ = nullptr;
    if (done) done();
  });
}

bool CollectionScreen::ShowMovePreview(const LoadoutMove& entry) {
  if (IsPreviewBusy() || !entry.definition) return false;
  // The move waits here until the panel has faded out. OnPreviewFaded takes it up and clears it.
  pending_move_ = entry.definition;
  SetMarkers(true);
  if (grid) grid->gameObject()->SetActive(false);
  SetPanelsInteractable(false);
  PulseCell::SetCellAnimationsEnabled(false);
  ScreenManager::Instance().SetRulesLock(true, false);
  // Records that this screen holds the lock, so OnPreviewShown and EndPreview release it once and
  // just when it was taken.
  blocker_shown_ = true;
  FadeMainPanel(0.0f, [this] { OnPreviewFaded(); });
  return true;
}

void CollectionScreen::OnPreviewFaded() {
  // With no move waiting, the preview was ended in the meantime and there is nothing to play.
  if (!pending_move_) return;
  if (preview) preview->PlayMove(pending_move_->moveName);
  // Set after PlayMove, so a finish event raised inside that call is ignored and the check below
  // ends the preview instead. It must be set before that check, or OnPreviewMoveFinished would
  // return at once.
  preview_running_ = true;
  pending_move_ = nullptr;
  // A move the preview could not play ends at once.
  if (!preview || !preview->IsPlaying()) OnPreviewMoveFinished();
}

void CollectionScreen::OnPreviewMoveFinished() {
  // The finish can come from the preview's event or from OnPreviewFaded, and the flag lets one of
  // them through.
  if (!preview_running_) return;
  if (preview) preview->ResetFighter();
  preview_running_ = false;
  SetMarkers(false);
  SetPanelsInteractable(true);
  // The grid, the cell animations and the lock come back when this fade has ended, in
  // OnPreviewShown.
  FadeMainPanel(1.0f, [this] { OnPreviewShown(); });
}

void CollectionScreen::OnPreviewShown() {
  if (grid) grid->gameObject()->SetActive(true);
  PulseCell::SetCellAnimationsEnabled(true);
  if (blocker_shown_) {
    ScreenManager::Instance().SetRulesLock(false, false);
    blocker_shown_ = false;
  }
}

// Closing in the middle of a preview gives back what it took: the blocker, the animations, the
// panel's alpha.
void CollectionScreen::EndPreview() {
  if (fade_) {
    // Stopped without completing, unlike in FadeMainPanel: running the follow-up step here would
    // carry on the preview that is being ended.
    fade_->Kill(false);
    fade_ = nullptr;
  }
  pending_move_ = nullptr;
  preview_running_ = false;
  if (preview) preview->ResetFighter();
  if (mainPanel) {
    mainPanel->set_alpha(1.0f);
    mainPanel->set_interactable(true);
  }
  if (blocker_shown_) {
    // Asks for an existing manager, which may be gone by the time the screen is destroyed. The
    // flag is cleared either way.
    if (auto manager = ScreenManager::Existing()) manager->SetRulesLock(false, false);
    blocker_shown_ = false;
  }
}

// ---- paid reset

void CollectionScreen::OfferTrackReset() {
  SoundCues::PlayButton(1.0f);
  const ShopItemPtr product = ShopCatalog::Instance().FindById(kResetProduct);
  // A product that is not in the catalog shows a price of 0, and ConfirmTrackReset then refuses
  // the reset.
  const std::string price = product ? engine::FormatInt(Shop::PriceInGems(*product)) : std::string("0");
  const std::string body = Localization::Get(kResetBodyAlias) + kResetSeparator +
                           Localization::Get(std::string(kResetPricePrefix) + price + kResetPriceSuffix);
  const engine::Ref<CollectionScreen> self(this);
  WindowHelpers::ShowMessageBox(kResetTitleAlias, body, std::string(kResetYesAlias), std::string(kResetNoAlias),
                                [self](const WindowResult& result) {
                                  // A window closed without a result counts as 0, so nothing but
                                  // an explicit 1 leads to the reset. The screen may have closed
                                  // while the window was open, hence the test of self.
                                  if (self && result.value_or(0) == 1) self->ConfirmTrackReset();
                                },
                                1, 0, false, false, {}, kResetAliasFlags);
}

bool CollectionScreen::ConfirmTrackReset() {
  const ShopItemPtr product = ShopCatalog::Instance().FindById(kResetProduct);
  const auto& profile = GameData::Profile();
  if (!product || !profile) {
    Log::Error(std::string("Collection: no reset product ") + kResetProduct);
    return false;
  }
  // Stops before anything is reset, so a player who cannot pay keeps the collection and the track
  // as they were.
  if (!Shop::CheckPrice2(product)) return false;
  // The charge and the reset go out in one save.
  profile->GetDefinitionList().Reset();
  // The order matters: the track's states are worked out from the emptied collection, and the list
  // below is then built from those states.
  LevelChoiceTrack::Instance().Rebuild();
  profile->RequestSave(false);
  if (rewardTrack) rewardTrack->Rebuild();
  if (grid) grid->Clear();
  if (infoPanel) infoPanel->Reset();
  RefreshTabBadges();
  if (auto runner = JobRunner::Instance()) {
    // A second reset drops a replay still running from the first, so two of them do not scroll the
    // track at once.
    runner->Remove(replay_routine_);
    replay_routine_ = runner->Add(Replay());
  }
  if (auto hub = HubScreen::Instance()) hub->RefreshCurrencies();
  return true;
}

engine::Routine CollectionScreen::Replay() {
  const engine::Ref<CollectionScreen> self(this);
  if (!self || !rewardTrack) co_return;
  rewardTrack->JumpTo(0, kFocusSeconds);
  // Waits out the scroll's planned time first, then the loop below covers a scroller that is still
  // moving after it.
  co_yield engine::WaitForSeconds{kFocusSeconds};
  while (self && rewardTrack && rewardTrack->scroller && rewardTrack->scroller->IsMoving()) co_yield nullptr;
  if (!self || !rewardTrack || !rewardTrack->scroller) co_return;
  // After the scroll the first row should be visible; if there is none, or it is of another type,
  // nothing is activated.
  if (auto row = engine::RefCast<PairRowView>(rewardTrack->scroller->GetVisibleCell(0))) {
    if (auto item = rewardTrack->ItemOf(row)) item->Activate();
  }
}

}  // namespace riposte
