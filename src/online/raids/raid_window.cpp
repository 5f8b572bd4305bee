/*
 * Builds whatever buttons, slots and highlight the prefab lacks, subscribes to the once-per-second
 * hub tick, consumable changes and screen changes, and then repaints both buttons from the time
 * left. Each tick runs through UpdateTimers, which first settles the fight button and may close
 * the window there, then prices the second button. The round time is counted down locally, while
 * the cool-down is measured against the server clock, so the two never share a counter. Button
 * presses only raise a result under one key. Closing and tearing down both go through Unsubscribe,
 * which can be repeated without harm.
 */
#include "online/raids/raid_window.h"

#include <algorithm>

#include "core/screens/screen_ids.h"
#include "core/screens/screen_manager.h"
#include "fight/fighter/cheat_switches.h"
#include "foundation/event_hub.h"
#include "foundation/log.h"
#include "online/online_names.h"
#include "online/raids/raid_battle_info_util.h"
#include "online/raids/raid_client.h"
#include "platform/engine/number_format.h"
#include "platform/ui/rect_transform.h"
#include "rules/rules_hosts.h"
#include "ui/prefab_kit.h"
#include "ui/text/localization.h"

namespace riposte {
namespace {

// The fight fill is sized from these as well, so full progress covers the button exactly.
constexpr float kButtonWidth = 320.0f;
constexpr float kButtonHeight = 80.0f;

using prefab_kit::Child;

engine::Ref<WindowButton> RaidWindowMakeButton(const char* name, engine::GameObject& parent,
                                               engine::Vector2 at, const engine::Color& colour) {
  auto go = Child(parent, name, {kButtonWidth, kButtonHeight}, at);
  go->AddComponent<engine::Image>()->set_color(colour);
  auto button = go->AddComponent<WindowButton>();
  auto caption = Child(*go, "Caption", {310.0f, 76.0f}, {0.0f, 0.0f})->AddComponent<LabelAlias>();
  caption->SetBaseFontSize(30);
  caption->set_alignment(engine::TextAnchor::MiddleCenter);
  caption->set_color(engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
  // The caption stands over the fill.
  caption->transform()->SetAsLastSibling();
  button->caption = caption;
  return button;
}

}  // namespace

// Creates only what is still empty, so prefab parts are kept and a repeated call adds nothing. The
// three slots land at x = -260, 0 and 260.
void RaidWindow::EnsureParts() {
  engine::GameObject& parent = body ? *body : *gameObject();
  for (std::size_t i = 0; i < anchors.size(); ++i) {
    if (anchors[i]) continue;
    const std::string name = "Slot" + engine::FormatInt(static_cast<std::int64_t>(i) + 1);
    anchors[i] = Child(parent, name.c_str(), {240.0f, 240.0f}, {-260.0f + 260.0f * static_cast<float>(i), 40.0f})->transform();
  }
  if (!fightButton) {
    fightButton = RaidWindowMakeButton("FightButton", parent, {180.0f, -210.0f},
                                       engine::Color(0.30f, 0.30f, 0.34f, 1.0f));
    auto fill = Child(*fightButton->gameObject(), "Fill", {kButtonWidth, kButtonHeight}, {0.0f, 0.0f});
    // Put first among the siblings so that the caption is drawn over it.
    fill->transform()->SetAsFirstSibling();
    fightFill = fill->AddComponent<engine::Image>();
    fightFill->set_color(engine::Color(0.12f, 0.42f, 0.20f, 1.0f));
  }
  if (!skipButton)
    skipButton = RaidWindowMakeButton("SecondButton", parent, {-180.0f, -210.0f},
                                      engine::Color(0.45f, 0.22f, 0.24f, 1.0f));
  if (!highlight) {
    highlight = Child(parent, "Highlight", {260.0f, 260.0f}, {0.0f, 40.0f});
    // Drawn behind the slots and buttons, and hidden until something else activates it.
    highlight->transform()->SetAsFirstSibling();
    highlight->AddComponent<engine::Image>()->set_color(engine::Color(0.89f, 0.69f, 0.19f, 0.35f));
    highlight->SetActive(false);
  }
}

void RaidWindow::OpenFromArgs(const std::any& args) {
  OnlineWindowBase::Open(kTitleAlias, kFightAlias, "", 3);
  // The pointer form of any_cast gives null for a foreign type instead of throwing, so one test
  // covers a wrong record and an incomplete one.
  const auto* record = std::any_cast<RaidWindowArgs>(&args);
  if (!record || !record->battle || !record->boss) {
    Log::Error("Raid window: opened without a battle's record");
    CloseWithResult(std::nullopt);
    return;
  }
  EnsureParts();
  shownPrice_ = 0;
  roundTimeLeftMs_ = record->roundTimeLeftMs;
  battle_ = record->battle;
  boss_ = record->boss;
  PlayerState::SetRoundPotion("");
  // Drops the subscriptions of an earlier opening; without this a reopened window would be
  // registered twice and lose two seconds of round time per tick.
  Unsubscribe();
  if (auto hub = EventHub::Instance()) {
    hub_ = hub;
    hub->AddListener(EventHub::kTickKey, EventBehaviour::Listener::Of(this, &RaidWindow::OnHubTick));
  }
  fightButton->onClick().RemoveAllListeners();
  SetFightCaption(kFightAlias, true);
  SetProgressRange(0.0f, 1000.0f);
  fightButton->onClick().AddListener(this, &RaidWindow::OnFight);
  PlayerState::ConsumablesChanged().Add(this, &RaidWindow::OnConsumablesChanged);
  consumablesSubscribed_ = true;
  SetSecondButtonMode(kShopMode);
  // The cards of an earlier opening go with it.
  for (auto& [name, card] : cards_) {
    if (card) engine::Object::Destroy(card->gameObject());
  }
  cards_.clear();
  // Cards and slots are paired by index, so the list of consumables must not be longer than the
  // anchors array.
  for (std::size_t i = 0; i < online_names::kRaidConsumables.size(); ++i) {
    const std::string name(online_names::kRaidConsumables[i]);
    auto go = engine::GameObject::CreateWith<engine::RectTransform>("Card" + engine::FormatInt(static_cast<std::int64_t>(i) + 1));
    go->transform()->SetParent(anchors[i], false);
    go->GetComponent<engine::RectTransform>()->set_sizeDelta({230.0f, 230.0f});
    auto card = go->AddComponent<RaidPlayerCard>();
    card->EnsureParts();
    card->Fill(name);
    cards_[name] = card;
  }
  if (ScreenManager* screens = ScreenManager::Existing()) {
    screens->ScreenChanged.Add(this, &RaidWindow::OnScreenLeaving);
    screenSubscribed_ = true;
  }
  cardLayout_.Request();
  // A tenth of a millisecond truncates to 0 in whole milliseconds, so this paints the buttons
  // without using up round time. It stays last because it closes the window when no round time is
  // left, and that close has to find every subscription already recorded.
  UpdateTimers(0.0001f);
}

// The flags and the kept hub make this repeatable: each listener is removed once, and from the
// same hub it was added to.
void RaidWindow::Unsubscribe() {
  if (screenSubscribed_) {
    if (ScreenManager* screens = ScreenManager::Existing()) screens->ScreenChanged.Remove(this, &RaidWindow::OnScreenLeaving);
    screenSubscribed_ = false;
  }
  if (hub_) hub_->RemoveListener(EventHub::kTickKey, EventBehaviour::Listener::Of(this, &RaidWindow::OnHubTick));
  hub_ = nullptr;
  if (consumablesSubscribed_) {
    PlayerState::ConsumablesChanged().Remove(this, &RaidWindow::OnConsumablesChanged);
    consumablesSubscribed_ = false;
  }
}

// A second close is ignored, so the first result stands. Listeners go before the base closes, so
// no tick or screen change arrives at a closed window.
void RaidWindow::CloseWithResult(const WindowResult& result) {
  if (get_IsClosed()) return;
  Unsubscribe();
  OnlineWindowBase::CloseWithResult(result);
}

// Covers a window that is torn down without having been closed first.
void RaidWindow::TearDown() {
  Unsubscribe();
  OnlineWindowBase::TearDown();
}

void RaidWindow::SetTitle(const std::string& text) {
  WindowBase::SetTitle(text);
  // Set after the base call so that this size is the one that remains.
  if (titleLabel) titleLabel->SetBaseFontSize(kTitleFontSize);
}

std::string RaidWindow::DumpState() const {
  std::string out = WindowBase::DumpState();
  out += " roundLeft=" + engine::FormatInt(roundTimeLeftMs_) + " mode=" + engine::FormatInt(secondMode_) +
         " price=" + engine::FormatInt(shownPrice_);
  if (guided) out += " guided";
  return out;
}

// Needs min <= max, since std::clamp is undefined otherwise. The bar starts full. For the fill to
// follow a whole cool-down, the range has to be its length in milliseconds.
void RaidWindow::SetProgressRange(float min, float max) {
  progressMin_ = min;
  progressMax_ = max;
  ShowProgress(max);
}

// With a range of 0 to 60000 and a value of 45000 the share is 0.75: the fill is 240 wide and its
// centre moves to x = -40, which keeps its left edge at -160. An empty range counts as full.
void RaidWindow::ShowProgress(float value) {
  progress_ = std::clamp(value, progressMin_, progressMax_);
  const float span = progressMax_ - progressMin_;
  if (!fightFill) return;
  // The fill grows from the button's left edge.
  const float share = span > 0.0f ? (progress_ - progressMin_) / span : 1.0f;
  auto rect = fightFill->gameObject()->GetComponent<engine::RectTransform>();
  const float width = kButtonWidth * share;
  rect->set_sizeDelta({width, kButtonHeight});
  rect->set_anchoredPosition({(width - kButtonWidth) * 0.5f, 0.0f});
}

void RaidWindow::SetCoolDownEnd(std::int64_t endMs) {
  // Zero or a negative end leaves the earlier cool-down in place.
  if (endMs <= 0) return;
  coolDownEnd_ = endMs;
  UpdateTimers(0.0f);
}

std::int64_t RaidWindow::Now() const { return serverNow ? serverNow() : RaidBattleInfoUtil::ServerNowMs(); }

bool RaidWindow::BattleWon() const {
  // The client's battle is the newest word; before it holds one, the record's.
  const auto& held = RaidClient::Instance().Battle();
  return RaidBattleInfoUtil::HasWon(held ? held.get() : battle_.get());
}

void RaidWindow::UpdateTimers(float secondsElapsed) {
  if (get_IsClosed()) return;
  RefreshFightButton(secondsElapsed);
  // The refresh above closes the window when the round time runs out, so the state is read again
  // before pricing.
  if (get_IsClosed()) return;
  if (!BattleWon()) UpdateSkipPrice();
}

void RaidWindow::SetFightCaption(const std::string& text, bool isAlias) {
  if (fightButton) fightButton->SetCaption(text, isAlias);
}

// The cases are ranked: a won battle comes first and stops the round time from counting, then
// expired round time, then a running cool-down, then ready to fight.
void RaidWindow::RefreshFightButton(float secondsElapsed) {
  if (!fightButton) return;
  if (BattleWon()) {
    SetFightCaption(kWonAlias, true);
    fightButton->set_interactable(true);
    ShowProgress(progressMax_);
    return;
  }
  roundTimeLeftMs_ -= static_cast<std::int64_t>(secondsElapsed * 1000.0f);
  if (roundTimeLeftMs_ < 1) {
    SetFightCaption(kFightAlias, true);
    fightButton->set_interactable(false);
    ShowProgress(progressMax_);
    CloseWithResult(std::nullopt);
    return;
  }
  const std::int64_t remaining = coolDownEnd_ - Now();
  if (remaining > 0) {
    // The division drops the fraction, so 1500 ms counts as 1 second. The two comparisons turn
    // true from exactly one hour and one day.
    fightButton->set_interactable(false);
    SetFightCaption(Localization::FormatDuration(remaining / 1000, true, true, remaining > 3599999, remaining > 86399999, ":",
                                                 true, true, true, true, "", "", "", ""),
                    false);
    ShowProgress(progressMax_ - static_cast<float>(remaining));
    return;
  }
  fightButton->set_interactable(true);
  SetFightCaption(kFightAlias, true);
  ShowProgress(progressMax_);
}

void RaidWindow::UpdateSkipPrice() {
  if (!boss_) return;
  const auto gems = static_cast<std::int32_t>(boss_->GetSkipStepGems());
  const auto stepSeconds = static_cast<std::int32_t>(boss_->GetSkipStepSeconds());
  // Without a positive price and step there is nothing to charge by, so the second button keeps
  // its current mode.
  if (gems <= 0 || stepSeconds <= 0) return;
  const std::int64_t remaining = coolDownEnd_ - Now();
  if (remaining <= 0) {
    SetSecondButtonMode(kShopMode);
    // Forgetting the price makes the next cool-down write its caption again even at the same
    // price, because shop mode has replaced the text.
    shownPrice_ = 0;
    return;
  }
  SetSecondButtonMode(kSkipMode);
  const std::int64_t price = RaidBattleInfoUtil::SkipPrice(remaining, gems, stepSeconds);
  if (price == shownPrice_) return;
  if (skipButton) skipButton->SetCaption(Localization::Get(kSkipAlias, {engine::FormatInt(price)}), false);
  ++skipCaptionWrites_;
  shownPrice_ = price;
}

void RaidWindow::SetSecondButtonMode(int mode) {
  // Repeated ticks in one mode stop here and leave the listener alone. The mode starts at 0, which
  // is neither mode, so the first call always goes through.
  if (mode == secondMode_) return;
  secondMode_ = mode;
  if (!skipButton) return;
  skipButton->onClick().RemoveAllListeners();
  if (mode == kShopMode) {
    skipButton->SetCaption(kShopAlias, true);
    skipButton->SetStyle(1);
    skipButton->onClick().AddListener(this, &RaidWindow::OpenShop);
  } else if (mode == kSkipMode) {
    skipButton->SetStyle(4);
    skipButton->onClick().AddListener(this, &RaidWindow::OnSkip);
  }
}

void RaidWindow::OnFight() { Raise(kResultKey, std::nullopt); }

// Sends the price last written on the button, not one worked out anew at the moment of the press.
void RaidWindow::OnSkip() { Raise(kResultKey, static_cast<int>(shownPrice_)); }

void RaidWindow::OpenShop() {
  if (ScreenManager* screens = ScreenManager::Existing()) screens->Show(kShopScreen, ScreenArgs{kShopSection, {}, {}, {}});
}

void RaidWindow::RefreshCards() {
  for (auto& [name, card] : cards_) {
    if (card) card->Refresh();
  }
}

// The shared flag allows one press per tick, and only on a button a player could press too.
void RaidWindow::PressIfReady(const engine::Ref<WindowButton>& button, bool& pressed) {
  if (pressed || !button || !button->gameObject()->activeInHierarchy() || !button->enabled() || !button->interactable()) return;
  pressed = true;
  button->onClick().Invoke();
}

void RaidWindow::Tick() {
  // Takes a full second off the round time per call, so it must be called once per second.
  UpdateTimers(1.0f);
  if (get_IsClosed() || !CheatConsole::IsEnabled()) return;
  // The developer console plays rounds without a hand on the window.
  bool pressed = false;
  // The fight button has priority. During a cool-down it is not interactable, so the press falls
  // to the skip button.
  PressIfReady(fightButton, pressed);
  PressIfReady(skipButton, pressed);
}

void RaidWindow::OnScreenLeaving(int) { CloseWithResult(std::nullopt); }

// Map nodes that are not raid bosses fail the cast and are passed over; the first match wins.
std::shared_ptr<const RaidBossDef> RaidWindow::FindBossDef(std::int32_t bossId) {
  const auto& source = RulesHosts::Current().mapNodes;
  if (!source) return nullptr;
  for (const auto& node : source()) {
    auto raid = std::dynamic_pointer_cast<RaidBossDef>(node);
    if (raid && raid->GetBossId() == bossId) return raid;
  }
  return nullptr;
}

engine::Ref<RaidPlayerCard> RaidWindow::GetCard(const std::string& consumable) const {
  // find is used so that asking for an unknown name does not insert an empty card.
  const auto found = cards_.find(consumable);
  return found == cards_.end() ? nullptr : found->second;
}

engine::Ref<RaidPlayerCard> RaidWindow::GetCard1() const { return GetCard(std::string(online_names::kRaidConsumables[0])); }
engine::Ref<RaidPlayerCard> RaidWindow::GetCard2() const { return GetCard(std::string(online_names::kRaidConsumables[1])); }
engine::Ref<RaidPlayerCard> RaidWindow::GetCard3() const { return GetCard(std::string(online_names::kRaidConsumables[2])); }

namespace {
engine::Ref<engine::Button> ButtonOf(const engine::Ref<RaidPlayerCard>& card) {
  return card ? engine::Ref<engine::Button>(card->button) : nullptr;
}
}  // namespace

engine::Ref<engine::Button> RaidWindow::GetCardButton1() const { return ButtonOf(GetCard1()); }
engine::Ref<engine::Button> RaidWindow::GetCardButton2() const { return ButtonOf(GetCard2()); }
engine::Ref<engine::Button> RaidWindow::GetCardButton3() const { return ButtonOf(GetCard3()); }

int RaidWindow::AddCardReady(std::function<void()> handler) {
  // Reports whether the second card's button already exists at the moment of registering.
  return cardLayout_.Add(static_cast<bool>(GetCardButton2()), std::move(handler));
}

void RaidWindow::RemoveCardReady(int handle) { cardLayout_.Remove(handle); }

void RaidWindow::Update() { cardLayout_.Complete(highlight, guided); }

}  // namespace riposte
