/*
 * Shows the daily quests in a window of up to three rows and keeps them current while it is open.
 * OpenFromArgs prepares the slots and the view template, subscribes to the quest service and
 * builds the views; the service's change event then leads to RefreshQuests, which refills views
 * before it makes new ones. Fill hands a view its quest and picks the active or the completed
 * part, and a tick from the event hub keeps the renewal button or the countdown up to date. The
 * button handlers pass renewals to the service and leave the row itself unchanged.
 */
#include "online/quests/daily_quest_window.h"

#include <algorithm>

#include "core/services/game_content.h"
#include "online/online_services.h"
#include "core/sound/sound_cues.h"
#include "data/content_service.h"
#include "data/content_tables.h"
#include "fight_view/reward_panels.h"
#include "foundation/log.h"
#include "online/online_session.h"
#include "online/quests/daily_quest_service.h"
#include "online/quests/quest_texts.h"
#include "platform/engine/number_format.h"
#include "platform/engine/prefabs.h"
#include "ui/prefab_kit.h"
#include "ui/text/localization.h"
#include "ui/windows/window_helpers.h"

namespace riposte {
namespace {

namespace bp = prefab_kit;

constexpr float kViewWidth = 820.0f;
constexpr float kViewHeight = 170.0f;
constexpr float kDailyQuestWindowBarWidth = 380.0f;
constexpr float kDailyQuestWindowBarHeight = 22.0f;
constexpr float kSlotStep = 180.0f;
// A size of 200 percent stands for two thirds of the icons' own height.
constexpr float kRewardIconDivisor = 300.0f;
constexpr int kTitleFontSize = 44;
const engine::Color kViewColour(0.16f, 0.20f, 0.32f, 1.0f);
const engine::Color kBarColour(0.08f, 0.09f, 0.14f, 1.0f);
const engine::Color kFillColour(0.20f, 0.62f, 0.30f, 1.0f);
const engine::Color kRenewColour(0.12f, 0.42f, 0.20f, 1.0f);
const engine::Color kForceColour(0.55f, 0.38f, 0.10f, 1.0f);
const engine::Color kGem(0.35f, 0.75f, 0.95f, 1.0f);
const engine::Color kDailyQuestWindowWhite(1.0f, 1.0f, 1.0f, 1.0f);
const engine::Color kGold(1.0f, 0.84f, 0.35f, 1.0f);

engine::Ref<WindowButton> DailyQuestWindowMakeButton(const engine::Ref<engine::Transform>& parent,
                                                     const char* name, engine::Vector2 at,
                                                     const engine::Color& colour) {
  auto go = bp::Child(parent, name, {220.0f, 64.0f}, at);
  auto image = bp::Plain(go, colour);
  auto button = go->AddComponent<WindowButton>();
  button->set_targetGraphic(image);
  button->caption = bp::Label(go->transform(), "Caption", {210.0f, 60.0f}, {0.0f, 0.0f}, 28,
                              kDailyQuestWindowWhite);
  return button;
}

// The view built by code: the active part over the completed part, one shown at a time.
void BuildView(engine::GameObject& root) {
  if (!root.GetComponent<engine::RectTransform>()) root.AddComponent<engine::RectTransform>();
  root.GetComponent<engine::RectTransform>()->set_sizeDelta({kViewWidth, kViewHeight});
  bp::Plain(engine::Ref<engine::GameObject>(&root), kViewColour);
  auto view = root.AddComponent<DailyQuestView>();
  const auto top = root.transform();
  view->activeRoot = bp::Child(top, "Active", {kViewWidth, kViewHeight}, {0.0f, 0.0f});
  const auto active = view->activeRoot->transform();
  view->titleLabel = bp::Label(active, "Title", {540.0f, 56.0f}, {-130.0f, 50.0f}, 30,
                               kDailyQuestWindowWhite, engine::TextAnchor::MiddleLeft);
  view->progressBar =
      bp::Child(active, "ProgressBar", {kDailyQuestWindowBarWidth, kDailyQuestWindowBarHeight},
                {-210.0f, 10.0f});
  bp::Plain(view->progressBar, kBarColour);
  auto fill = bp::Child(view->progressBar->transform(), "Fill", {0.0f, kDailyQuestWindowBarHeight},
                        {0.0f, 0.0f}, {0.0f, 0.5f});
  // With the pivot on the left edge a new width extends the fill to the right, so FillActive sets
  // the size and leaves the position alone.
  fill->GetComponent<engine::RectTransform>()->set_pivot({0.0f, 0.5f});
  bp::Plain(fill, kFillColour);
  view->progressFill = fill->GetComponent<engine::RectTransform>();
  view->progressMark = bp::Child(active, "ProgressMark", {28.0f, 28.0f}, {-385.0f, 10.0f});
  bp::Plain(view->progressMark, kFillColour);
  view->progressLabel =
      bp::Label(active, "Progress", {200.0f, 40.0f}, {70.0f, 10.0f}, 26, kDailyQuestWindowWhite);
  view->ratingLabel = bp::Label(active, "Rating", {140.0f, 40.0f}, {250.0f, 10.0f}, 26, kGold);
  // The icons come at 120 points: the holder scales them to the line's height.
  auto rewards = bp::Child(active, "Rewards", {560.0f, 48.0f}, {-120.0f, -45.0f});
  // The row is laid out larger than its place because UpdateRewards scales its holder down: 840 by
  // 120 becomes 560 by 80 at 200 percent (a scale of 2/3) and 448 by 64 at 160 percent.
  view->rewardIcons =
      ItemIconSpawner::MakeRow(*rewards, {560.0f * kRewardIconDivisor / 200.0f, 120.0f},
                               {0.0f, 0.0f}, kDailyQuestWindowWhite);
  view->renewButton =
      DailyQuestWindowMakeButton(active, "RenewButton", {280.0f, -45.0f}, kRenewColour);
  view->renewButton->caption->SetAlias(QuestTexts::kRenewButton);
  view->completedRoot = bp::Child(top, "Completed", {kViewWidth, kViewHeight}, {0.0f, 0.0f});
  const auto completed = view->completedRoot->transform();
  bp::Label(completed, "Done", {540.0f, 56.0f}, {-130.0f, 40.0f}, 32, kGold, engine::TextAnchor::MiddleLeft)
      ->SetAlias(QuestTexts::kDone);
  view->timerLabel = bp::Label(completed, "Timer", {300.0f, 48.0f}, {-250.0f, -30.0f}, 30,
                               kDailyQuestWindowWhite, engine::TextAnchor::MiddleLeft);
  view->forceRenewButton =
      DailyQuestWindowMakeButton(completed, "ForceRenewButton", {280.0f, -30.0f}, kForceColour);
  view->priceIcon = bp::Child(completed, "PriceIcon", {30.0f, 30.0f}, {150.0f, -30.0f});
  bp::Plain(view->priceIcon, kGem);
  view->completedRoot->SetActive(false);
}

void RegisterViewPrefab() {
  if (!engine::Prefabs::IsRegistered(QuestTexts::kViewPrefab)) {
    engine::Prefabs::Register(QuestTexts::kViewPrefab, "DailyQuestView", BuildView);
  }
}

std::string Int(std::int64_t value) { return engine::FormatInt(value); }

}  // namespace

// ---- the view ----

std::shared_ptr<DailyQuestService> DailyQuestView::Service() { return OnlineServices::Current().Quests(); }

// CreateView calls this before the view joins Views. The listeners are added behind wired_, so a
// second Init would refill the view without making one click count twice.
void DailyQuestView::Init(std::shared_ptr<const protocol::DailyQuest> quest) {
  quest_ = quest;
  progress_ = 0.0f;
  if (!wired_) {
    if (renewButton) renewButton->onClick().AddListener(this, &DailyQuestView::OnRenewClicked);
    if (forceRenewButton) forceRenewButton->onClick().AddListener(this, &DailyQuestView::OnForceRenewClicked);
    Localization::LanguageChanged().Add(this, &DailyQuestView::OnTextStyleChanged);
    wired_ = true;
  }
  Fill(std::move(quest));
}

// Takes a new quest as well as a changed one. quest_ is set first because IsActive, the definition
// lookup and the timer all read it. A null quest counts as not active and shows the completed part
// with an empty timer.
void DailyQuestView::Fill(std::shared_ptr<const protocol::DailyQuest> quest) {
  quest_ = std::move(quest);
  const auto content = GameContent::Service();
  definition_ = quest_ && content ? content->FindDailyQuest(quest_->get_id()) : nullptr;
  if (IsActive()) {
    FillActive();
  } else {
    FillCompleted();
  }
  StartTimer();
}

void DailyQuestView::FillActive() {
  if (activeRoot) activeRoot->SetActive(true);
  if (completedRoot) completedRoot->SetActive(false);
  UpdateTitle();
  const int kind = definition_ ? definition_->goal.kind : 0;
  // The range test comes before the shift, which would be undefined for a negative kind or one of
  // 32 and more. In 0x529a the bits 1, 3, 4, 7, 9, 12 and 14 are set, so kind 3 gets the mark,
  // while kind 2, or a kind above 14, gets the bar.
  const bool mark = kind >= 0 && kind <= 14 && ((kMarkKinds >> kind) & 1u) != 0;
  const std::int32_t max = quest_->get_max_progress();
  const std::int32_t cur = quest_->get_cur_progress();
  // A goal of a single step shows neither bar nor mark, just the text, such as 0/1.
  if (progressBar) progressBar->SetActive(!mark && max != 1);
  if (progressMark) progressMark->SetActive(mark && max != 1);
  // A goal of 0 or less gives an empty bar instead of a division by zero, and progress past the
  // goal stops at 1. With 3 of 10 the fraction is 0.3 and the fill 114 of 380 points wide; with 12
  // of 10 the bar is full, though the text still reads 12/10.
  progress_ = max > 0 ? std::clamp(static_cast<float>(cur) / static_cast<float>(max), 0.0f, 1.0f) : 0.0f;
  if (progressFill)
    progressFill->set_sizeDelta(
        {kDailyQuestWindowBarWidth * progress_, kDailyQuestWindowBarHeight});
  if (progressLabel) progressLabel->SetText(Int(cur) + QuestTexts::kProgressSeparator + Int(max));
  const auto& loot = quest_->get_loot();
  // Missing loot and a negative rating both read as 0, so a reused row does not keep the rating of
  // its former quest.
  const std::int32_t rating = loot && loot->get_rating() > 0 ? loot->get_rating() : 0;
  if (ratingLabel) ratingLabel->SetText(std::string(QuestTexts::kRatingPrefix) + Int(rating));
  const auto service = Service();
  SetRenewVisible(service && service->CanRenew(*quest_));
  UpdateRewards();
}

void DailyQuestView::FillCompleted() {
  if (activeRoot) activeRoot->SetActive(false);
  SetRenewVisible(false);
  if (completedRoot) completedRoot->SetActive(true);
}

// Also run when the language changes, since the description is set as finished text and not as an
// alias.
void DailyQuestView::UpdateTitle() {
  if (titleLabel) titleLabel->SetText(definition_ ? definition_->GetDescription() : std::string());
}

void DailyQuestView::UpdateRewards() {
  if (!quest_ || !quest_->get_loot()) return;
  const protocol::Loot& loot = *quest_->get_loot();
  const auto content = GameContent::Service();
  // The rating has its label: the row shows the currencies, the consumables and the gems.
  protocol::Loot shown;
  int entries = 0;
  for (const auto* list : {&loot.get_currencies(), &loot.get_consumables()}) {
    auto& into = list == &loot.get_currencies() ? shown.get_currencies() : shown.get_consumables();
    for (const auto& item : *list) {
      if (!item) continue;
      const std::string name = item->get_name().value_or("");
      // The row leaves out an item the content does not know, and says so.
      if (!content || !content->FindItemAny(name)) Log::Error("Daily quest reward: no content item " + name);
      into.push_back(item);
      ++entries;
    }
  }
  if (loot.get_gems() > 0) {
    shown.set_gems(loot.get_gems());
    ++entries;
  }
  // reward_size_ is the text that RewardSize and DumpState give out; the scale below makes the
  // same choice in numbers, so the two must change together. No entry at all is sized like a
  // single one.
  reward_size_ = entries < 2 ? QuestTexts::kSizeOne : QuestTexts::kSizeMany;
  if (!rewardIcons) return;
  rewardIcons->Clear();
  // The holder takes the size, so that a row too wide for its place still shrinks to fit it.
  const float size = static_cast<float>(entries < 2 ? 200 : 160) / kRewardIconDivisor;
  if (const auto holder = rewardIcons->transform()->parent()) holder->set_localScale({size, size, 1.0f});
  rewardIcons->ShowLoot(shown);
}

void DailyQuestView::SetRenewVisible(bool visible) {
  if (!renewButton) return;
  renewButton->gameObject()->SetActive(visible);
  renewButton->set_interactable(visible);
}

// StopTimer comes first so that a refilled view does not listen to the tick twice. An active quest
// listens as well, because OnTick then checks again whether the free renewal is allowed. A
// completed one also looks up its refresh time and runs a first tick at once, so the countdown
// does not wait for the hub.
void DailyQuestView::StartTimer() {
  StopTimer();
  hub_ = EventHub::Instance();
  if (hub_) hub_->AddListener(EventHub::kTickKey, EventBehaviour::Listener::Of(this, &DailyQuestView::OnHubTick));
  if (IsActive()) return;
  const auto service = Service();
  refresh_time_ = service && quest_ ? service->NextRefreshTime(*quest_) : 0;
  OnTick();
}

void DailyQuestView::StopTimer() {
  if (hub_) hub_->RemoveListener(EventHub::kTickKey, EventBehaviour::Listener::Of(this, &DailyQuestView::OnHubTick));
  hub_ = nullptr;
  refresh_time_ = 0;
  if (timerLabel) timerLabel->SetText(std::string());
}

// Whole seconds on the server's clock, the unit refresh_time_ is compared in; the division drops
// the rest, so 1999 ms count as 1.
std::int64_t DailyQuestView::NowSeconds() {
  const auto service = Service();
  return (service ? service->Host().ServerNowMs() : OnlineClient::ServerNowMs()) / 1000;
}

void DailyQuestView::OnTick() {
  if (!quest_) return;
  const auto service = Service();
  if (IsActive()) {
    SetRenewVisible(service && service->CanRenew(*quest_));
    return;
  }
  const std::int64_t remaining = refresh_time_ - NowSeconds();
  // Past the refresh time nothing more is written, and the last text stays until the row is filled
  // again. Without a service refresh_time_ is 0, which gives a negative rest too and leaves the
  // label empty.
  if (remaining < 0) return;
  UpdateTimer(remaining);
}

void DailyQuestView::UpdateTimer(std::int64_t remaining) {
  // Two of the format switches depend on the time left: one turns on from 3600 seconds, an hour,
  // the other from 86400, a day. At 3599 both are off, at 90000 both are on.
  if (timerLabel) {
    timerLabel->SetText(Localization::FormatDuration(remaining, true, true, remaining >= 3600, remaining > 86399,
                                                     QuestTexts::kTimeSeparator, true, true, true, false, "", "", "",
                                                     ""));
  }
  const auto service = Service();
  const DailyQuestTable* settings = nullptr;
  if (const auto content = GameContent::Service()) settings = content->GetDailyQuests().get();
  bool shown = false;
  if (service && settings && settings->ForceGemsPerStep != 0 && settings->ForceStepSeconds != 0) {
    const std::int32_t price = service->GetForceRenewPrice(*quest_);
    // A completed quest comes here on each tick, so the caption is rewritten just when the price
    // moves. last_price_ starts at -1, which makes a first price of 0 or more count as a change.
    if (price != last_price_) {
      last_price_ = price;
      if (price > 0 && forceRenewButton) {
        std::string caption = QuestTexts::kPriceFormat;
        caption.replace(caption.find("{0}"), 3, Int(price));
        forceRenewButton->SetCaption(caption, false);
      }
    }
    shown = price != 0;
  }
  if (forceRenewButton) forceRenewButton->gameObject()->SetActive(shown);
  if (priceIcon) priceIcon->SetActive(shown);
}

// The answer may come after the view is gone, so the callback holds a Ref and tests it before use.
// A box closed without a value counts as 0, which OnRenewConfirmed ignores.
void DailyQuestView::OnRenewClicked() {
  const engine::Ref<DailyQuestView> self(this);
  WindowHelpers::ShowMessageBox(QuestTexts::kRenewTitle, QuestTexts::kRenewBody, std::string(WindowBase::kConfirmCaption),
                                std::string(WindowBase::kCancelCaption), [self](const WindowResult& result) {
                                  if (self) self->OnRenewConfirmed(result.value_or(0));
                                });
  SoundCues::PlayClick(1.0f);
}

void DailyQuestView::OnRenewConfirmed(int result) {
  if (result != 1 || !quest_) return;
  if (const auto service = Service()) service->Renew(*quest_);
}

void DailyQuestView::OnForceRenewClicked() {
  if (!quest_) return;
  if (const auto service = Service()) service->ForceRenew(*quest_);
}

void DailyQuestView::OnDestroy() {
  if (wired_) Localization::LanguageChanged().Remove(this, &DailyQuestView::OnTextStyleChanged);
  StopTimer();
}

std::string DailyQuestView::DumpState() const {
  std::string text = "quest=" + Int(QuestId()) + (IsActive() ? " active" : " completed");
  if (IsActive()) {
    const bool bar = progressBar && progressBar->activeSelf();
    const bool mark = progressMark && progressMark->activeSelf();
    text += bar ? " bar" : mark ? " mark" : " texts";
    text += " rewards=" + reward_size_;
  } else {
    text += " price=" + Int(last_price_);
  }
  return text;
}

// ---- the window ----

void DailyQuestWindow::EnsureParts() {
  // Registration precedes the template lookup, which needs the path to be known. A ViewPrefab or
  // slots that are already set are kept, and slots are added just up to kMaxRows, so a second call
  // changes nothing.
  RegisterViewPrefab();
  if (!ViewPrefab) ViewPrefab = engine::Prefabs::Template(QuestTexts::kViewPrefab);
  while (Slots.size() < kMaxRows) {
    const float y = kSlotStep - kSlotStep * static_cast<float>(Slots.size()) - 20.0f;  // 160, -20, -200
    Slots.push_back(bp::Child(transform(), ("Slot" + Int(static_cast<std::int64_t>(Slots.size()))).c_str(),
                              {kViewWidth, kViewHeight}, {0.0f, y}));
  }
}

// The slots and service_ must be in place before BuildViews, which reads the quests from one and
// puts the views into the other. The count of new quests is reset last, once the rows have been
// built.
void DailyQuestWindow::OpenFromArgs(const std::any&) {
  EnsureParts();
  service_ = OnlineServices::Current().Quests();
  if (service_) service_->QuestsChanged().Add(this, &DailyQuestWindow::RefreshQuests);
  Open("", kConfirmCaption, kCancelCaption, 1);
  BuildViews();
  if (service_) service_->ResetNewQuestCount();
}

void DailyQuestWindow::SetTitle(const std::string&) {
  OnlineWindowBase::SetTitle(QuestTexts::kWindowTitle);
  if (titleLabel) titleLabel->SetBaseFontSize(kTitleFontSize);
}

void DailyQuestWindow::BuildViews() {
  const DailyQuestsPtr quests = service_ ? service_->Quests() : nullptr;
  if (!quests) {
    Log::Error("Daily quest window: no quests to show");
    return;
  }
  // Null entries take no slot, so they leave no gap between the rows.
  std::size_t slot = 0;
  for (const auto& quest : quests->get_quests()) {
    if (!quest) continue;
    if (slot >= kMaxRows) {
      Log::Error("Daily quest window: more quests than its " + Int(kMaxRows) + " slots; quest " +
                 Int(quest->get_id()) + " is not shown");
      continue;
    }
    CreateView(slot++, quest);
  }
}

engine::Ref<DailyQuestView> DailyQuestWindow::CreateView(std::size_t slot, std::shared_ptr<const protocol::DailyQuest> quest) {
  if (!ViewPrefab || slot >= Slots.size()) return nullptr;
  auto go = engine::Object::Instantiate(ViewPrefab, Slots[slot]->transform(), false);
  auto view = go ? go->GetComponent<DailyQuestView>() : nullptr;
  if (!view) return nullptr;
  view->Init(std::move(quest));
  Views.push_back(view);
  return view;
}

// Brings the rows in line with the service's list. Quests already on a row refill that row; the
// others then take over rows whose quest has gone, and get a new view if no such row is left. With
// rows 1, 2, 3 and a new list 1, 3, 4, the rows of 1 and 3 are refilled in place and the row of 2
// becomes 4.
void DailyQuestWindow::RefreshQuests() {
  if (get_IsClosed()) return;
  const DailyQuestsPtr quests = service_ ? service_->Quests() : nullptr;
  if (service_) service_->ResetNewQuestCount();
  if (!quests) {
    Log::Error("Daily quest window: the refreshed list is missing");
    return;
  }
  std::vector<engine::Ref<DailyQuestView>> unmatched = Views;
  std::vector<DailyQuestPtr> missing;
  for (const auto& quest : quests->get_quests()) {
    if (!quest) continue;
    const auto found = std::find_if(Views.begin(), Views.end(), [&](const engine::Ref<DailyQuestView>& view) {
      return view && view->QuestId() == quest->get_id();
    });
    if (found == Views.end()) {
      // New quests wait until the whole list has been matched; handing out a row at once could
      // take one that a later quest in the list still owns.
      missing.push_back(quest);
      continue;
    }
    (*found)->Fill(quest);
    unmatched.erase(std::remove(unmatched.begin(), unmatched.end(), *found), unmatched.end());
  }
  for (const auto& quest : missing) {
    if (!unmatched.empty()) {
      const engine::Ref<DailyQuestView> view = unmatched.back();
      unmatched.pop_back();
      view->Fill(quest);
    } else if (Views.size() < kMaxRows) {
      // The number of views serves as the next slot, which holds while views are added in slot
      // order and none is removed.
      CreateView(Views.size(), quest);
    } else {
      Log::Error("Daily quest window: no view left for quest " + Int(quest->get_id()) + "; the limit is " +
                 Int(kMaxRows));
    }
  }
}

// Both closing and teardown come here, so a window taken down without being closed is unsubscribed
// too. Dropping service_ makes the second call do nothing.
void DailyQuestWindow::Unsubscribe() {
  if (service_) service_->QuestsChanged().Remove(this, &DailyQuestWindow::RefreshQuests);
  service_.reset();
}

void DailyQuestWindow::CloseWithResult(const WindowResult& result) {
  OnlineWindowBase::CloseWithResult(result);
  Unsubscribe();
}

void DailyQuestWindow::TearDown() {
  Unsubscribe();
  OnlineWindowBase::TearDown();
}

std::string DailyQuestWindow::DumpState() const {
  std::string text = OnlineWindowBase::DumpState() + " views=" + Int(static_cast<std::int64_t>(Views.size()));
  return text;
}

}  // namespace riposte
