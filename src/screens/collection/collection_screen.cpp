#include "screens/collection/collection_screen.h"

#include <map>

#include "core/input/handler_registry.h"
#include "core/sound/sound_cues.h"
#include "foundation/job_runner.h"
#include "foundation/log.h"
#include "platform/engine/number_format.h"
#include "platform/tween/shortcuts.h"
#include "profile/game_data.h"
#include "profile/game_services.h"
#include "profile/player_profile.h"
#include "content/items/definition_slot.h"
#include "profile/profile_definition_list.h"
#include "rules/game_rules.h"
#include "rules/platform_identity.h"
#include "screens/hub/hub_screen.h"
#include "ui/collection_ui_settings.h"

namespace riposte {
namespace {

void Refresh(const engine::Ref<HubScreen>& hub) {
  if (hub) hub->RefreshAll();
}

}  // namespace

// ---- opening and tabs

void CollectionScreen::Open(const std::any& args) {
  SimpleScreen::Open(args);
  closing_ = false;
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
  RefreshTabBadges();
  if (grid) {
    grid->Setup();
    grid_shown_x_ = grid->transform()->localPosition().x;
    float width = 0.0f;
    if (auto rect = engine::RefCast<engine::RectTransform>(grid->transform())) width = rect->rect().width;
    grid_hidden_x_ = grid_shown_x_ + width;
  }
  if (rewardTrack) {
    rewardTrack->Init();
    rewardTrack->PositionOnPlayerLevel(0.0f);
  }
  if (achievementList) achievementList->Init();
  if (ownedItems) {
    ownedItems->Init();
    const engine::Ref<CollectionScreen> self(this);
    ownedItems->CellFocused().Add(this, [self](engine::Ref<OwnedItemCell> cell) {
      if (self && self->infoPanel && cell) self->infoPanel->ShowOwnedItem(cell->Item());
    });
    ownedItems->JumpToLast(0.0f);
  }
  if (tabBar) {
    if (auto button = tabBar->FindButton(CollectionTab::kOwnedItems)) {
      const bool any = ownedItems && !ownedItems->Records().empty();
      button->set_interactable(any);
      if (auto graphic = button->targetGraphic()) graphic->set_color(engine::Color(1.0f, 1.0f, 1.0f, any ? 1.0f : 0.5f));
    }
  }
  SelectTab(CollectionTab::kRewardTrack);
}

void CollectionScreen::SelectTabFromBar(int tab) {
  SoundCues::Play2(1.0f);
  if (auto screen = Instance()) screen->SelectTab(tab);
}

void CollectionScreen::ShowList(const engine::Ref<CollectionTabList>& list) {
  shown_ = list;
  if (!list) return;
  list->gameObject()->SetActive(true);
  if (activeListHolder) activeListHolder->SetActiveList(list);
}

void CollectionScreen::SelectTab(int tab) {
  if (tab == CollectionTab::kNone || tab == current_tab_) return;
  // A script may take the switch over; the tab then stays.
  if (GameRules::FireScreenChangeTrigger(CollectionTab::SectionCode(current_tab_), CollectionTab::SectionCode(tab))) {
    return;
  }
  current_tab_ = tab;
  if (shown_) shown_->gameObject()->SetActive(false);
  shown_ = nullptr;
  SelectCell(nullptr);
  if (infoPanel) infoPanel->Reset();
  switch (tab) {
    case CollectionTab::kRewardTrack:
      SlideGrid(true);
      ShowList(rewardTrack);
      if (rewardTrack) {
        if (auto item = rewardTrack->CurrentItem()) item->Activate();
      }
      if (infoPanel && infoPanel->HintLabel()) {
        infoPanel->HintLabel()->SetAlias(RewardTrackList::HasCollectible() ? kCollectHintAlias : kWaitHintAlias);
      }
      break;
    case CollectionTab::kAchievements:
      SlideGrid(false);
      ShowList(achievementList);
      if (achievementList) {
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
    default:
      // The moves tab has no list on this screen.
      SlideGrid(false);
      break;
  }
  if (shown_) shown_->OnTabShown();
  RefreshTabBadges();
  if (tabBar) {
    tabBar->MarkShown(tab);
    // An empty owned-items tab stays closed.
    if (!ownedItems || ownedItems->Records().empty()) tabBar->Disable(CollectionTab::kOwnedItems);
  }
  if (platformButton) {
    platformButton->SetActive(PlatformIdentity::Current().IsSignedIn() && tab == CollectionTab::kAchievements);
  }
}

void CollectionScreen::SelectTabAndFocus(int tab, const std::string& id) {
  SelectTab(tab);
  if (!id.empty() && shown_) shown_->FocusById(id, 0.0f);
}

void CollectionScreen::SlideGrid(bool shown) {
  if (!grid) return;
  const float target = shown ? grid_shown_x_ : grid_hidden_x_;
  engine::tween::DOLocalMoveX(grid->transform(), target, kSlideSeconds);
}

void CollectionScreen::ShowPlatformView() {
  PlatformIdentity& identity = PlatformIdentity::Current();
  if (identity.IsSignedIn()) identity.ShowPlatformView();
}

void CollectionScreen::RefreshTabBadges() {
  if (tabBar) tabBar->RefreshBadges();
}

// ---- cells

void CollectionScreen::SelectCell(const engine::Ref<PulseCell>& cell) {
  if (cell.get() == selected_.get()) return;
  if (selected_) selected_->SetSelected(false);
  selected_ = cell;
  if (!cell) return;
  cell->SetSelected(true);
  if (activeListHolder) {
    if (auto row = engine::RefCast<CollectionRowCell>(cell->Owner())) activeListHolder->SetActiveList(row->List());
    activeListHolder->Select(cell);
  }
  if (!infoPanel) return;
  if (current_tab_ == CollectionTab::kRewardTrack) {
    if (auto view = engine::RefCast<RewardTrackView>(cell)) {
      infoPanel->ShowRewardEntry(view);
    } else {
      Log::Error("Collection: the reward track's cell is no track entry view");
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
  if (!entry || collecting_) return false;
  collecting_ = entry;
  if (auto runner = JobRunner::Instance()) collect_routine_ = runner->Add(Collect(entry));
  return true;
}

void CollectionScreen::EndCollect() {
  collecting_ = nullptr;
  collect_routine_ = engine::Routine();
}

engine::Routine CollectionScreen::Collect(ChoiceSlotPtr entry) {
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
  collection.GetNotes().Add(id, level);
  LevelChoiceTrack::Instance().OnChoiceTaken({id, level});
  if (grid && owned) grid->AddItem(owned, true);
  row->ClickEntryById(id);
  const engine::Ref<ScrollerCell> next = rewardTrack->NextCell(row);
  if (next && LevelChoiceTrack::Instance().FindGroupAfter(level)) rewardTrack->RefreshCell(next->Index());
  Refresh(HubScreen::Instance());
  RefreshTabBadges();
  std::vector<std::string> values = {id};
  for (const ChoiceSlotPtr& other : LevelChoiceTrack::Instance().GetSlotsOfLevel(level)) {
    if (other && other->GetItemId() != id) {
      values.push_back(other->GetItemId());
      break;
    }
  }
  GameServices::Current().AddJournalEvent(kCollectJournalKind, values);
  profile->RequestSave(false);
  if (auto nextRow = engine::RefCast<PairRowView>(next); nextRow && nextRow->firstView && nextRow->firstView->Entry() &&
                                                         !nextRow->firstView->IsBlocked() &&
                                                         nextRow->firstView->Entry()->GetState() != ChoiceSlot::kHidden) {
    rewardTrack->FocusEntry(nextRow->firstView->Entry(), kFocusSeconds);
  }
  while (self && rewardTrack && rewardTrack->scroller && rewardTrack->scroller->IsMoving()) co_yield nullptr;
  if (self) EndCollect();
}

// ---- claims

bool CollectionScreen::ClaimAchievement(const AchievementStagePtr& record) {
  if (!record) return false;
  bool paid = false;
  const auto& profile = GameData::Profile();
  if (!record->claimed && profile) {
    record->claimed = true;
    record->claimable = false;
    // The profile's claim record is made first: a stage it already holds pays nothing again.
    if (profile->GetRecordLists().AddId(record->id)) {
      GameServices::Current().AddJournalEvent(kClaimJournalKind, {record->id});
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
  if (!activeListHolder || closing_) return;
  switch (command) {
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
      if (current_tab_ > 0 && current_tab_ < CollectionTab::kNone) SelectTabFromBar(current_tab_ - 1);
      break;
    case 20:
      if (current_tab_ < CollectionTab::kOwnedItems) SelectTabFromBar(current_tab_ + 1);
      break;
    default:
      break;
  }
}

void CollectionScreen::OnCommandReleased(int, int, int command) {
  if (command == 0 && activeListHolder && activeListHolder->ActiveList() && !closing_) {
    activeListHolder->ActivateCurrent(true);
  }
}

// ---- closing

void CollectionScreen::CloseScreen() {
  closing_ = true;
  if (input_registered_) {
    if (auto registry = HandlerRegistry::Existing()) {
      registry->GetTable1().Remove(HandlerRegistry::CommandHandler::Of(this, &CollectionScreen::OnCommandPressed));
      registry->GetTable2().Remove(HandlerRegistry::CommandHandler::Of(this, &CollectionScreen::OnCommandReleased));
    }
    input_registered_ = false;
  }
  if (auto runner = JobRunner::Instance()) runner->Remove(collect_routine_);
  EndCollect();
  PulseCell::SetCellAnimationsEnabled(true);
  for (CollectionTabList* list : {static_cast<CollectionTabList*>(rewardTrack.get()),
                                  static_cast<CollectionTabList*>(achievementList.get()),
                                  static_cast<CollectionTabList*>(ownedItems.get())}) {
    if (list) list->Shutdown();
  }
  if (ownedItems) ownedItems->CellFocused().RemoveAll(this);
  Close();
}

void CollectionScreen::OnDestroy() {
  CloseScreen();
  SimpleScreen::OnDestroy();
}

std::string CollectionScreen::DumpState() const {
  return "tab=" + engine::FormatInt(current_tab_) + (collecting_ ? " collecting" : "");
}

}  // namespace riposte
