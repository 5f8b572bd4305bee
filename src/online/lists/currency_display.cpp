/*
 * Gathers the player's balances, picks the bar or the dropdown for them and hands the entries to
 * that panel. CurrencyDisplay refreshes on two signals: the PlayerState event for server
 * currencies and a comparison in Update for the profile's gems and coins. Refresh switches the
 * active panel first and then calls SetItems, because both panels finish their layout in a
 * coroutine that is started only on an active object. New cards stay almost transparent until that
 * coroutine has let them settle.
 */
#include "online/lists/currency_display.h"

#include <algorithm>
#include <climits>

#include "core/sound/sound_cues.h"
#include "ui/ui_utils.h"
#include "online/online_session.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/screen.h"

namespace riposte {

namespace {

constexpr float kStepWait = 0.01f;
constexpr float kLaidOutAlpha = 0.001f;

void SetAlpha(const engine::Ref<engine::CanvasGroup>& group, float alpha) {
  if (group) group->set_alpha(alpha);
}

}  // namespace

// --- bar ---

void CurrencyBar::Init() {
  CurrencyPanelBase::Init();
  layout_ = GetComponent<engine::HorizontalLayoutGroup>();
  SetAlpha(canvasGroup, 0.0f);
}

void CurrencyBar::Deinit() {
  if (reveal_) StopCoroutine(reveal_);
  reveal_ = {};
}

void CurrencyBar::Build() {
  SetAlpha(canvasGroup, kLaidOutAlpha);
  for (const auto& entry : items_) {
    if (entry.amount <= 0) continue;
    if (auto card = CreateCard(*this, entry, row)) card->EnableClick();
  }
  UiUtils::RebuildLayout(row);
  if (reveal_) StopCoroutine(reveal_);
  reveal_ = gameObject()->activeInHierarchy() ? StartCoroutine(Reveal()) : engine::Coroutine();
}

// Shows the bar after two waits, which leaves the new cards time to correct their size in their
// own Update.
engine::Routine CurrencyBar::Reveal() {
  SetAlpha(canvasGroup, kLaidOutAlpha);
  int counter = 0;
  co_yield engine::WaitForSeconds{kStepWait};
  while (true) {
    ++counter;
    if (counter > 1) {
      SetAlpha(canvasGroup, 1.0f);
      co_return;
    }
    co_yield engine::WaitForSeconds{kStepWait};
  }
}

void CurrencyBar::ClearCards() {
  UiUtils::ClearChildren(row);
  SetAlpha(canvasGroup, 0.0f);
}

// Each gap counts, even beside an entry estimated at 0. With a spacing of 10, amounts of 1250 and
// 30 need 300 + 200 + 10 = 510. The early return keeps size() - 1 from wrapping round on an empty
// list.
float CurrencyBar::RequiredWidth(const std::vector<CurrencyEntry>& entries) const {
  if (entries.empty()) return 0.0f;
  const float spacing = layout_ ? layout_->spacing() : 0.0f;
  float width = spacing * static_cast<float>(entries.size() - 1);
  for (const auto& entry : entries) width += CurrencyCard::EstimateWidth(entry);
  return width;
}

float CurrencyBar::AvailableWidth() const {
  const float aspect = static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
  if (aspectHigh == aspectLow) return (widthAtLow + widthAtHigh) / 2.0f;
  float t = (aspect - aspectLow) / (aspectHigh - aspectLow);
  // Screens outside the range get the width of the nearer end. With the default fields an aspect
  // of 1.4 gives t = 0.5 and a width of 825, and anything above 1.5 gives 900.
  t = std::clamp(t, 0.0f, 1.0f);
  return widthAtLow + (widthAtHigh - widthAtLow) * t;
}

void CurrencyBar::Update() {
  // The flag stays set while the row is hidden, so the rebuild happens once it shows again.
  if (layout_dirty_ && row && row->activeInHierarchy()) {
    layout_dirty_ = false;
    UiUtils::RebuildLayout(row);
  }
}

// --- dropdown ---

void CurrencyDropdown::SetButtonState(int state) {
  if (marker) marker->SetActive(state != 0);
}

void CurrencyDropdown::Init() {
  if (button) {
    button->onClick().RemoveAllListeners();
    button->onClick().AddListener(this, &CurrencyDropdown::Open);
  }
  SetButtonState(0);
  if (panel) panel->gameObject()->SetActive(false);
  if (title) title->SetAlias(kTitleAlias);
  StartFit();
  row1_layout_ = row1 ? row1->GetComponent<engine::HorizontalLayoutGroup>() : engine::Ref<engine::HorizontalLayoutGroup>();
  row2_layout_ = row2 ? row2->GetComponent<engine::HorizontalLayoutGroup>() : engine::Ref<engine::HorizontalLayoutGroup>();
  SetAlpha(canvasGroup, 0.0f);
}

void CurrencyDropdown::Deinit() { StopFit(); }

void CurrencyDropdown::StartFit() {
  StopFit();
  if (gameObject()->activeInHierarchy()) fit_ = StartCoroutine(Fit());
}

void CurrencyDropdown::StopFit() {
  if (fit_) StopCoroutine(fit_);
  fit_ = {};
}

engine::Routine CurrencyDropdown::Fit() {
  SetAlpha(canvasGroup, kLaidOutAlpha);
  while (true) {
    // Sampled before the wait, so that at least one wait lies between the opening of the panel and
    // the measuring, and the cards can settle.
    const bool active = panel && panel->gameObject()->activeInHierarchy();
    co_yield engine::WaitForSeconds{kStepWait};
    if (active) break;
  }
  SetAlpha(canvasGroup, 1.0f);
  float width = std::max(RowWidth(row1_cards_, row1_layout_ ? row1_layout_->spacing() : 0.0f),
                         RowWidth(row2_cards_, row2_layout_ ? row2_layout_->spacing() : 0.0f)) +
                static_cast<float>(extraWidth);
  // Five cards of 116 with gaps of 10 make 620; the extra 50 gives 670, which is raised to the
  // default minimum of 800.
  if (width < static_cast<float>(minimumWidth)) width = static_cast<float>(minimumWidth);
  if (panel) panel->set_sizeDelta({width, panel->sizeDelta().y});
  if (background) {
    // The size is set in the background's own scale: at 0.5 a width of 800 needs 1600. A zero
    // scale would divide by zero, so the plain width is used.
    const float scale = background->localScale().x;
    background->set_sizeDelta({scale != 0.0f ? width / scale : width, background->sizeDelta().y});
  }
  if (panel) UiUtils::RebuildLayout(panel->gameObject());
  fit_ = {};
}

void CurrencyDropdown::Build() {
  ClearCards();
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const auto& entry = items_[i];
    if (entry.amount <= 0) continue;
    // The row goes by the place in items_, not by the cards made, so a skipped entry still uses up
    // one of the five places.
    const bool first = i < static_cast<std::size_t>(kFirstRowCount);
    auto card = CreateCard(*this, entry, first ? row1 : row2);
    if (!card) continue;
    (first ? row1_cards_ : row2_cards_).push_back(card);
  }
  StartFit();
}

void CurrencyDropdown::ShowAttention() { SetButtonState(1); }

void CurrencyDropdown::ClearCards() {
  // Stopped first, or a waiting Fit could turn an emptied panel visible.
  StopFit();
  SetAlpha(canvasGroup, 0.0f);
  row1_cards_.clear();
  row2_cards_.clear();
  UiUtils::ClearChildren(row1);
  UiUtils::ClearChildren(row2);
}

void CurrencyDropdown::Open() {
  SetButtonState(0);
  PlayerState::SetNewCurrencyFlag(false);
  if (panel) panel->gameObject()->SetActive(true);
  layout_dirty_ = true;
  // Keeps the tap that opened the panel from closing it: two updates count 2 down to 0, and the
  // third is the first that may close.
  close_guard_ = 2;
  SoundCues::PlayButton(1.0f);
}

float CurrencyDropdown::RowWidth(const std::vector<engine::Ref<CurrencyCard>>& cards, float spacing) {
  if (cards.empty()) return 0.0f;
  float width = spacing * static_cast<float>(cards.size() - 1);
  for (const auto& card : cards) {
    if (card) width += card->PreferredSize().x;
  }
  return width;
}

void CurrencyDropdown::Update() {
  // A click of the mouse counts as a touch: on a desktop it is the player's only way out.
  bool touchBegan = engine::Input::GetMouseButtonDown(0);
  for (int i = 0; i < engine::Input::touchCount(); ++i) {
    if (engine::Input::GetTouch(i).phase() == engine::TouchPhase::Began) touchBegan = true;
  }
  if (close_guard_ <= 0 && panel && panel->gameObject()->activeSelf() && touchBegan) {
    panel->gameObject()->SetActive(false);
    close_guard_ = 0;
  }
  --close_guard_;
  if (layout_dirty_ && panel && panel->gameObject()->activeInHierarchy()) {
    layout_dirty_ = false;
    UiUtils::RebuildLayout(panel->gameObject());
  }
}

// --- display ---

std::vector<CurrencyEntry> CurrencyDisplay::CollectEntries() {
  std::vector<CurrencyEntry> entries;
  for (const auto& [name, amount] : PlayerState::GetCurrencyTable()) {
    const auto* definition = CurrencyDefinition::Find(name);
    if (amount < 1 || !definition || name.empty()) continue;
    entries.emplace_back(name, amount, definition);
  }
  std::stable_sort(entries.begin(), entries.end(),
                   [](const CurrencyEntry& a, const CurrencyEntry& b) { return a.name < b.name; });
  return entries;
}

// The two profile names are answered first, so they need no definition; an empty alias counts as
// none.
std::optional<std::string> CurrencyDisplay::TextAlias(std::string_view currency) {
  if (currency == kGemsName) return std::string(kGemsAlias);
  if (currency == kCoinsName) return std::string(kCoinsAlias);
  const auto* definition = CurrencyDefinition::Find(currency);
  if (!definition || definition->alias.empty()) return std::nullopt;
  return definition->alias;
}

// A profile balance of 0 gives no card even if the server lists that currency; without a profile
// the server's entry is shown.
std::vector<CurrencyEntry> CurrencyDisplay::ShownEntries() {
  std::vector<CurrencyEntry> entries;
  const auto& profile = GameData::Profile();
  if (profile) {
    const auto add = [&entries](const char* name, std::int64_t amount, const char* icon, const char* alias) {
      if (amount < 1) return;
      CurrencyEntry entry;
      entry.name = name;
      entry.icon = icon;
      entry.alias = alias;
      // Capped, since the entry takes 32 bits: 3000000000 becomes 2147483647 instead of wrapping.
      entry.amount = static_cast<std::int32_t>(std::min<std::int64_t>(amount, INT32_MAX));
      entries.push_back(std::move(entry));
    };
    add(kGemsName, profile->GetGems(), "ui/hub/gems_icon", kGemsAlias);
    add(kCoinsName, profile->GetCoins(), "ui/hub/coins_icon", kCoinsAlias);
  }
  for (CurrencyEntry& entry : CollectEntries()) {
    // The profile holds these itself; the server's copy of them is stale.
    if (profile && (entry.name == kGemsName || entry.name == kCoinsName)) continue;
    entries.push_back(std::move(entry));
  }
  return entries;
}

void CurrencyDisplay::Update() {
  const auto& profile = GameData::Profile();
  // -1 stands for no profile, so a profile that arrives with balances of 0 still counts as a
  // change.
  const std::int64_t gems = profile ? profile->GetGems() : -1;
  const std::int64_t coins = profile ? profile->GetCoins() : -1;
  if (gems != shown_gems_ || coins != shown_coins_) Refresh();
}

void CurrencyDisplay::Refresh() {
  const auto& profile = GameData::Profile();
  // Stored here so that Update finds no difference in the next frame and refreshes only when a
  // balance moves.
  shown_gems_ = profile ? profile->GetGems() : -1;
  shown_coins_ = profile ? profile->GetCoins() : -1;
  auto entries = ShownEntries();
  int mode = kDropdown;
  // With a bar present, an empty list needs no width and goes there. At the default 900 of a wide
  // screen, three four-digit amounts need 900 plus two gaps, so with a spacing above 0 they go to
  // the dropdown.
  if (entries.size() <= static_cast<std::size_t>(kMaxBarCards)) mode = bar && bar->Fits(entries) ? kBar : kDropdown;
  if (mode != mode_) {
    mode_ = mode;
    current_ = SetMode(mode);
  }
  if (current_) current_->SetItems(std::move(entries));
}

engine::Ref<CurrencyPanelBase> CurrencyDisplay::SetMode(int mode) {
  if (mode == kDropdown) {
    if (bar) bar->gameObject()->SetActive(false);
    if (dropdown) dropdown->gameObject()->SetActive(true);
    return dropdown;
  }
  if (mode == kBar) {
    if (bar) bar->gameObject()->SetActive(true);
    if (dropdown) dropdown->gameObject()->SetActive(false);
    return bar;
  }
  return {};
}

void CurrencyDisplay::OnEnable() {
  // Forgetting the mode forces Refresh through SetMode. Init comes before Refresh, as it hides the
  // panels and finds the spacing that Fits uses.
  mode_ = kNone;
  current_ = {};
  if (dropdown) dropdown->Init();
  if (bar) bar->Init();
  PlayerState::CurrenciesChanged().Add(this, &CurrencyDisplay::Refresh);
  Refresh();
}

void CurrencyDisplay::OnDisable() {
  // Unsubscribed first, so no Refresh from the event can start a coroutine after Deinit has
  // stopped it.
  PlayerState::CurrenciesChanged().Remove(this, &CurrencyDisplay::Refresh);
  if (bar) bar->Deinit();
  if (dropdown) dropdown->Deinit();
}

}  // namespace riposte
