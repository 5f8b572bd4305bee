#include "screens/prize_roll_window.h"

#include <algorithm>

#include "content/items/shop_catalog.h"
#include "core/screens/screen_ids.h"
#include "core/screens/screen_manager.h"
#include "core/sound/sound_facade.h"
#include "foundation/event_hub.h"
#include "foundation/log.h"
#include "platform/engine/number_format.h"
#include "platform/engine/prefabs.h"
#include "platform/engine/random.h"
#include "platform/ui/rect_transform.h"
#include "profile/game_data.h"
#include "profile/game_services.h"
#include "profile/inventory.h"
#include "profile/player_profile.h"
#include "profile/prize_draw.h"
#include "rules/game_rules.h"
#include "screens/hub/hub_screen.h"
#include "ui/text/localization.h"
#include "ui/windows/ui_root.h"

namespace riposte {
namespace {

engine::Ref<engine::GameObject> MakeRect(const char* name, engine::GameObject& parent, float w, float h, float y) {
  auto go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent.transform());
  auto rect = go->GetComponent<engine::RectTransform>();
  rect->set_sizeDelta(engine::Vector2(w, h));
  rect->set_anchoredPosition(engine::Vector2(0.0f, y));
  return go;
}

engine::Ref<WindowButton> MakeButton(const char* name, engine::GameObject& parent, float y) {
  auto go = MakeRect(name, parent, 360.0f, 120.0f, y);
  auto button = go->AddComponent<WindowButton>();
  button->caption = MakeRect("Caption", *go, 360.0f, 120.0f, 0.0f)->AddComponent<LabelAlias>();
  return button;
}

void BuildWindow(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->set_sizeDelta(engine::Vector2(1200.0f, 1400.0f));
  auto window = root.AddComponent<PrizeRollWindow>();
  window->titleLabel = MakeRect("Title", root, 1200.0f, 160.0f, 620.0f)->AddComponent<LabelAlias>();
  auto list = MakeRect("PrizeList", root, 1000.0f, 1000.0f, 60.0f);
  window->scroller = list->AddComponent<engine::ListScroller>();
  window->scroller->snapping = true;
  window->scroller->loop = true;
  // The cell template stays inactive under the list; the scroller copies it.
  auto cell = MakeRect("PrizeCell", *list, 1000.0f, PrizeRollWindow::kCellSize, 0.0f);
  window->cellPrefab = cell->AddComponent<PrizeCellView>();
  window->cellPrefab->cellIdentifier = "prize";
  window->cellPrefab->label = MakeRect("Label", *cell, 900.0f, 120.0f, 0.0f)->AddComponent<LabelAlias>();
  cell->SetActive(false);
  window->reveal = MakeRect("Reveal", root, 1000.0f, 200.0f, 0.0f);
  window->reveal->SetActive(false);
  window->rollButton = MakeButton("RollButton", root, -560.0f);
  window->leaveButton = MakeButton("LeaveButton", root, -560.0f);
}

}  // namespace

void PrizeCellView::RefreshCellView() {
  if (label) label->SetText(entryId);
}

void PrizeRollWindow::RegisterPrefab() {
  if (!engine::Prefabs::IsRegistered(kPrefabPath)) {
    engine::Prefabs::Register(kPrefabPath, kTypeName, [](engine::GameObject& root) { BuildWindow(root); });
  }
  if (UiRoot::TypeNameOf(typeid(PrizeRollWindow)).empty()) {
    UiRoot::RegisterWindowPrefab<PrizeRollWindow>(kTypeName, kPrefabPath);
  }
}

void PrizeRollWindow::OpenFromArgs(const std::any& args) {
  if (const auto* record = std::any_cast<PrizeRollArgs>(&args)) {
    args_ = *record;
    if (const auto* table = std::any_cast<PrizeTablePtr>(&args_.prizeTable)) table_ = *table;
  }
  if (!table_) Log::Error("PrizeRollWindow: opened without a prize table");
  state_ = kOpen;
  busy_ = false;
  price_ = 0;
  entries_.clear();
  Open("", kConfirmCaption, kCancelCaption, 0);
}

void PrizeRollWindow::RefreshContent() {
  if (!wired_) {
    wired_ = true;
    if (scroller) {
      scroller->set_dataSource(this);
      scroller->scrollerSnapped = [this](engine::ListScroller&, int cellIndex, int dataIndex,
                                         const engine::Ref<engine::ListScrollerCell>& cell) {
        OnSnapped(cellIndex, dataIndex, cell);
      };
    }
    const auto roll = EventMap<int>::Callback::Of(this, &PrizeRollWindow::OnRollClicked);
    const auto leave = EventMap<int>::Callback::Of(this, &PrizeRollWindow::OnLeaveClicked);
    if (rollButton) rollButton->handlers().AddHandler(WindowButton::kClicked, roll);
    if (leaveButton) {
      leaveButton->SetCaption(kLeaveCaption, true);
      leaveButton->handlers().AddHandler(WindowButton::kClicked, leave);
    }
    FillList();
  }
  UpdatePrice();
  UpdateButtons();
}

int64_t PrizeRollWindow::RollPrice(int rollCount) {
  const std::vector<int32_t>& prices = GameRules::RollPrices();
  if (rollCount <= 0 || prices.empty()) return 0;
  const std::size_t at = std::min(static_cast<std::size_t>(rollCount), prices.size()) - 1;
  return prices[at];
}

void PrizeRollWindow::UpdatePrice() {
  price_ = RollPrice(args_.rollCount);
  GameServices::Current().SetScriptSlot(kRollCountSlot, engine::FormatInt(args_.rollCount));
  if (!rollButton) return;
  if (args_.rollCount <= 0) {
    rollButton->SetCaption(kFreeRollCaption, true);
  } else {
    rollButton->SetCaption(Localization::Get(kPriceCaption, {kCurrencyIcon, engine::FormatInt(price_)}), false);
  }
}

void PrizeRollWindow::TearDown() {
  if (rollButton) rollButton->handlers().RemoveKey(WindowButton::kClicked);
  if (leaveButton) leaveButton->handlers().RemoveKey(WindowButton::kClicked);
  if (scroller) {
    scroller->scrollerSnapped = nullptr;
    scroller->set_dataSource(nullptr);
  }
  Finished.Clear();
  WindowBase::TearDown();
}

void PrizeRollWindow::FillList() {
  entries_.clear();
  const auto& profile = GameData::Profile();
  if (table_ && profile) {
    const int level = profile->GetLevel();
    const Inventory& inventory = profile->GetInventory();
    for (const PrizeEntry& entry : table_->entries) {
      if (entry.IsAvailableAt(level) && !inventory.FindItem(entry.id)) entries_.push_back(entry);
    }
  }
  if (scroller) scroller->ReloadData();
}

void PrizeRollWindow::ClearSelection() {
  if (!selected_ && selected_id_.empty()) return;
  if (selected_) selected_->transform()->set_localScale(engine::Vector3(1.0f, 1.0f, 1.0f));
  // A won prize leaves the list once the next roll starts.
  std::erase_if(entries_, [&](const PrizeEntry& entry) { return entry.id == selected_id_; });
  if (scroller) scroller->ReloadData();
  selected_ = nullptr;
  selected_id_.clear();
}

void PrizeRollWindow::UpdateButtons() {
  if (leaveButton) {
    leaveButton->gameObject()->SetActive(args_.rollCount > 0);
    leaveButton->set_interactable(!busy_);
  }
  if (rollButton) {
    // A roll needs the hub: its currency panel shows what the roll costs.
    rollButton->gameObject()->SetActive(HubScreen::Instance() && !entries_.empty());
    rollButton->set_interactable(!busy_);
  }
}

void PrizeRollWindow::OnRollClicked(int) { Roll(); }
void PrizeRollWindow::OnLeaveClicked(int) { Leave(); }

void PrizeRollWindow::Roll() {
  if (busy_ || closing_ || entries_.empty()) return;
  const auto& profile = GameData::Profile();
  if (!profile) {
    Log::Error("PrizeRollWindow: no profile to roll for");
    return;
  }
  UpdatePrice();
  if (profile->GetGems() < price_) {
    WindowRef self(this);
    WindowHelpers::ShowPresetDialog(kShopOfferPage, [self](const WindowResult& result) {
      if (auto* window = dynamic_cast<PrizeRollWindow*>(self.get())) window->OnShopAnswer(result);
    }, 0);
    return;
  }
  ClearSelection();
  if (entries_.empty()) {
    UpdateButtons();
    return;
  }
  if (price_ > 0) {
    profile->SetSpentCounter(profile->GetSpentCounter() + price_);
    profile->SetGems(profile->GetGems() - price_, kSpendReason);
    // The ticket product carries what the last roll cost.
    if (const ShopItemPtr ticket = ShopCatalog::Instance().FindById(prize_draw_names::kTicketItem)) {
      ticket->GemPrice = price_;
    }
    Log::Info("prize roll " + engine::FormatInt(args_.rollCount + 1) + " bought for " + engine::FormatInt(price_) +
              " gems");
  }
  saved_volume_ = SoundFacade::GetMusicVolume();
  SoundFacade::SetMusicVolume(saved_volume_ / 3.0f);
  if (reveal) reveal->SetActive(false);
  busy_ = true;
  state_ = kOpen;
  StartCoroutine(SpinRoutine());
  UpdateButtons();
}

engine::Routine PrizeRollWindow::SpinRoutine() {
  top_speed_ = static_cast<float>(engine::Random::Range(kTopSpeedLow, kTopSpeedHigh));
  float speed = kStartSpeed;
  while (speed < top_speed_) {
    if (scroller) scroller->SetLinearVelocity(speed * 1.0f);
    co_yield nullptr;
    const auto hub = EventHub::Instance();
    speed += kSpeedGrowth * (hub ? hub->DeltaTime() : 0.0f);
  }
  if (scroller) {
    scroller->SetLinearVelocity(top_speed_);
    scroller->snapTweenTime = kSnapTweenTime;
  }
  state_ = kRolled;
}

void PrizeRollWindow::OnSnapped(int, int dataIndex, const engine::Ref<engine::ListScrollerCell>& cell) {
  if (state_ != kRolled) return;
  ++args_.rollCount;
  selected_ = cell;
  if (saved_volume_ != 0.0f) SoundFacade::SetMusicVolume(saved_volume_);
  if (dataIndex < 0 || dataIndex >= static_cast<int>(entries_.size()) || !entries_[dataIndex].reward) {
    Log::Error("PrizeRollWindow: the list stopped on no prize");
    return;
  }
  const PrizeEntry& entry = entries_[dataIndex];
  selected_id_ = entry.id;
  RewardSummary summary = PrizeDrawSteps::BuildReward(*entry.reward);
  const std::string product = PrizeDrawSteps::ClaimPrize(summary, args_.text);
  if (!product.empty()) claimed_ = product;
  if (reveal) reveal->SetActive(true);
  state_ = kGranted;
  busy_ = false;
  UpdatePrice();
  UpdateButtons();
}

void PrizeRollWindow::OnShopAnswer(const WindowResult& result) {
  if (!result || *result <= 0 || closing_ || get_IsClosed()) return;
  Finish(true, true);
  ListScreenArgs shop;
  shop.kind = kShopSection;
  ScreenManager::Instance().Show(kShopScreen, shop);
}

void PrizeRollWindow::OnBack(int) {
  if (busy_ || closing_) return;
  if (!claimed_.empty()) {
    Finish(false);
    return;
  }
  std::vector<DisplayItem> items;
  items.emplace_back(kLeaveText, "");
  WindowRef self(this);
  WindowHelpers::ShowPagedDialog("", kLeaveTitle, std::move(items),
                                 [self](const WindowResult& result) {
                                   if (auto* window = dynamic_cast<PrizeRollWindow*>(self.get())) {
                                     window->OnLeaveAnswer(result);
                                   }
                                 },
                                 kCancelCaption, true, kConfirmCaption, 1, 0, false, false);
}

void PrizeRollWindow::Leave() {
  if (busy_ || closing_) return;
  const auto& profile = GameData::Profile();
  if (profile && profile->IsSpendScreenSwitch()) {
    Finish(false);
    return;
  }
  OnBack(0);
}

void PrizeRollWindow::OnLeaveAnswer(const WindowResult& result) {
  if (!result || *result != 0 || closing_ || get_IsClosed()) return;
  if (const auto& profile = GameData::Profile()) profile->SetSpendScreenSwitch(true);
  Finish(false);
}

void PrizeRollWindow::Finish(bool keep, bool fireKept) {
  if (closing_ || get_IsClosed()) return;
  closing_ = true;
  StopAllCoroutines();
  if (saved_volume_ != 0.0f) SoundFacade::SetMusicVolume(saved_volume_);
  if (keep) {
    Finished.Invoke();
    if (fireKept && GameData::FireTrigger(kTriggerKept)) GameData::RunPendingScripts();
  } else if (GameData::FireTrigger(kTriggerLeft)) {
    GameData::RunPendingScripts();
  }
  CloseWithResult(0);
}

int PrizeRollWindow::GetNumberOfCells(engine::ListScroller&) { return static_cast<int>(entries_.size()); }

float PrizeRollWindow::GetCellViewSize(engine::ListScroller&, int) { return kCellSize; }

engine::Ref<engine::ListScrollerCell> PrizeRollWindow::GetCellView(engine::ListScroller& list, int dataIndex, int) {
  auto cell = engine::RefCast<PrizeCellView>(list.GetCellView(cellPrefab));
  if (!cell) return nullptr;
  cell->entryId = dataIndex >= 0 && dataIndex < static_cast<int>(entries_.size()) ? entries_[dataIndex].id : "";
  cell->RefreshCellView();
  return cell;
}

std::string PrizeRollWindow::DumpState() const {
  std::string out = WindowBase::DumpState();
  out += " state=" + engine::FormatInt(state_) + " prizes=" + engine::FormatInt(static_cast<int64_t>(entries_.size())) +
         " rolls=" + engine::FormatInt(args_.rollCount) + " price=" + engine::FormatInt(price_);
  if (!claimed_.empty()) out += " claimed=" + claimed_;
  return out;
}

}  // namespace riposte
