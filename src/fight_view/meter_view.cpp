/*
 * Draws the win pips and runs the level meter of a side panel. A hit goes through AddForMove,
 * which works out a gain, adds the fill of the current level's bar and lets SetProgress turn the
 * sum into a level and a remaining fill. Decay drains that same bar. The bars match the levels by
 * index, so Setup has to run after the shared settings are filled and again when their levels
 * change.
 */
#include "fight_view/meter_view.h"

#include <algorithm>
#include <cmath>

#include "fight/controller/fight_hosts.h"
#include "generic/object_util.h"
#include "platform/engine/game_object.h"
#include "platform/ui/rect_transform.h"

namespace riposte {
namespace {

// Null for a level outside the settings, which callers treat as no name, no icon and a gain factor
// of 0. The pointer refers into the settings' list, so use it at once and don't store it.
const MeterLevelEntry* LevelEntry(int32_t level) {
  const auto& levels = MeterSettings::Current().levels;
  if (level < 0 || level >= static_cast<int32_t>(levels.size())) return nullptr;
  return &levels[static_cast<size_t>(level)];
}

}  // namespace

// One object shared by every meter, created on first use; a change through the reference affects
// all of them.
MeterSettings& MeterSettings::Current() {
  static MeterSettings settings;
  return settings;
}

// Calling an empty std::function throws, hence the test before the call.
float MeterSettings::MoveValueOf(const MoveData& move) {
  const MoveValue& value = Current().moveValue;
  return value ? value(move) : 1.0f;
}

// --- WinPips ---

void WinPips::Build(int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    auto go = engine::GameObject::CreateWith<engine::RectTransform>(kPipObject, transform());
    auto image = go->AddComponent<ResolutionImage>();
    image->SetPath(pipSprite);
    image->Reload();
    // Each new pip goes in front of the earlier ones.
    go->transform()->SetAsFirstSibling();
    pips_.push_back(image);
  }
  float width = 0.0f;
  float height = 0.0f;
  // The sum covers all pips held, including those of earlier Build calls, so a second call widens
  // the row instead of replacing it.
  for (const auto& pip : pips_) {
    auto* r = pip ? dynamic_cast<engine::RectTransform*>(pip->transform().get()) : nullptr;
    if (r == nullptr) continue;
    width += r->rect().width;
    height = std::max(height, r->rect().height);
  }
  if (auto* own = dynamic_cast<engine::RectTransform*>(transform().get())) own->set_sizeDelta({width, height});
}

void WinPips::MarkWon(int32_t wins) {
  // More wins than pips mark just the pips there are, and a negative count marks none.
  const int32_t n = std::min(wins, static_cast<int32_t>(pips_.size()));
  for (int32_t i = 0; i < n; ++i) {
    if (pips_[static_cast<size_t>(i)]) pips_[static_cast<size_t>(i)]->SetPath(WonSprite());
  }
}

// --- FillImage and BarStack ---

void FillImage::InitFill() {
  set_type(Type::Filled);
  set_fillMethod(FillMethod::Horizontal);
  shownFill_ = targetFill_ = 1.0f;
  fillSteps_ = 0;
  Apply();
}

// The clamp applies to the drawn amount alone; GetShownFill still returns the value as it was set.
void FillImage::Apply() { set_fillAmount(std::clamp(shownFill_, 0.0f, 1.0f)); }

void FillImage::SetTarget(int32_t steps, float fill) {
  targetFill_ = fill;
  fillSteps_ = steps;
  if (steps <= 0) {
    shownFill_ = fill;
    Apply();
  }
}

// Dividing the remaining distance by the remaining steps gives equal moves: from 0 to 1 in 4 steps
// adds 1/4, then 0.75/3, 0.5/2 and 0.25/1. If rounding leaves a small rest, the next call finds no
// steps left and jumps to the target.
void FillImage::Step() {
  if (shownFill_ == targetFill_) return;
  shownFill_ = fillSteps_ <= 0 ? targetFill_
                               : shownFill_ + (targetFill_ - shownFill_) / static_cast<float>(fillSteps_);
  --fillSteps_;
  Apply();
}

void BarStack::ResetBars() {
  for (auto& bar : stackBars_) {
    if (bar) ObjectUtil::DestroyAndDeactivate(bar->gameObject());
  }
  stackBars_.clear();
}

void BarStack::AddBarFor(const MeterLevelEntry& entry) {
  auto go = engine::GameObject::CreateWith<engine::RectTransform>(entry.name.empty() ? "Bar" : entry.name,
                                                                  transform());
  auto bar = go->AddComponent<FillImage>();
  bar->SetPath(entry.icon);
  bar->InitFill();
  if (auto* r = dynamic_cast<engine::RectTransform*>(go->transform().get())) r->set_sizeDelta({kBarSize, kBarSize});
  stackBars_.push_back(bar);
}

void BarStack::SetOne(int32_t steps, int32_t index, float fill) {
  if (index < 0 || index >= static_cast<int32_t>(stackBars_.size())) return;
  if (auto& bar = stackBars_[static_cast<size_t>(index)]) bar->SetTarget(steps, fill);
}

void BarStack::SetAll(int32_t steps, float fill) {
  for (auto& bar : stackBars_) {
    if (bar) bar->SetTarget(steps, fill);
  }
}

float BarStack::GetFill(int32_t index) const {
  if (index < 0 || index >= static_cast<int32_t>(stackBars_.size())) return 0.0f;
  const auto& bar = stackBars_[static_cast<size_t>(index)];
  return bar ? bar->GetShownFill() : 0.0f;
}

void BarStack::StepBars() {
  for (auto& bar : stackBars_) {
    if (bar) bar->Step();
  }
}

// --- MeterView ---

void MeterView::Setup(engine::Ref<ResolutionImage> levelIcon) {
  levelIcon_ = std::move(levelIcon);
  if (!barStack) return;
  barStack->ResetBars();
  for (const auto& entry : MeterSettings::Current().levels) barStack->AddBarFor(entry);
  // InitFill leaves each new bar full, so the meter has to be emptied here.
  barStack->SetAll(0, 0.0f);
}

void MeterView::SetLevel(int32_t level) {
  // A meter without levels stays at level 0.
  if (level < 0) return;
  level_ = level;
  // The highest level reached only grows; Reset goes through here with 0 and so keeps it.
  maxLevel_ = std::max(maxLevel_, level);
  RefreshLevelIcon();
}

void MeterView::RefreshLevelIcon() {
  if (!levelIcon_) return;
  const MeterLevelEntry* entry = LevelEntry(level_);
  if (entry == nullptr || entry->icon.empty()) return;
  levelIcon_->gameObject()->SetActive(true);
  levelIcon_->SetPath(entry->icon);
  levelIcon_->Reload();
}

// Each call counts as a use of the move, so call it once per hit. With decayBase 2 the first use
// gives the full gain, the second 1/2 and the third 1/4, until ResetRepeats. Moves are told apart
// by address, and null gives 0 without being counted.
float MeterView::GainFor(const MoveData* move) {
  if (move == nullptr) return 0.0f;
  int32_t r = 0;
  auto it = repeats_.find(move);
  if (it != repeats_.end()) {
    r = it->second + 1;
    it->second = r;
  } else {
    repeats_.emplace(move, 0);
  }
  const MeterSettings& s = MeterSettings::Current();
  const MeterLevelEntry* entry = LevelEntry(level_);
  const float factor = entry ? entry->factor : 0.0f;
  return s.baseGain * factor * std::pow(s.decayBase, static_cast<float>(-r)) * MeterSettings::MoveValueOf(*move);
}

void MeterView::SetFill(float fill) {
  if (barStack) barStack->SetOne(0, level_, fill);
}

void MeterView::SetAllFills(float fill) {
  if (barStack) barStack->SetAll(0, fill);
}

float MeterView::GetFill(int32_t index) const { return barStack ? barStack->GetFill(index) : 0.0f; }

std::string MeterView::GetLevelName() const {
  const MeterLevelEntry* entry = LevelEntry(level_);
  return entry ? entry->name : std::string();
}

float MeterView::GetLevelFill() const { return GetFill(level_); }

void MeterView::AddForMove(const MoveData* move) {
  // The gain is taken at the current level before the fill is read.
  const float gain = GainFor(move);
  SetProgress(gain + GetLevelFill());
}

// The whole part of x raises the level and the rest becomes the new bar's fill. With 3 levels,
// level 0 and x = 1.25 give level 1 at 0.25, with bar 0 set full. Past the top, level 2 and x =
// 1.25 stay at level 2 with a full bar.
void MeterView::SetProgress(float x) {
  const int32_t count = static_cast<int32_t>(MeterSettings::Current().levels.size());
  // Without levels there is nothing to fill.
  if (count == 0) return;
  int32_t n = level_ + static_cast<int32_t>(std::trunc(x));
  float f = std::fmod(x, 1.0f);
  if (n >= count) {
    n = count - 1;
    f = 1.0f;
  }
  if (n < 0) n = 0;
  if (n != level_) {
    for (int32_t i = n - 1; i >= 0; --i) {
      if (barStack) barStack->SetOne(0, i, 1.0f);
    }
    // The level has to change before SetFill, which writes to the bar of the current level.
    SetLevel(n);
  }
  SetFill(f);
}

// One call takes 1/60 of the per-second decay, divided again by the rules' time divisor: 0.6 per
// second is 0.01 a call at divisor 1 and 0.005 at 2. The fill stops at 0 and the level never
// drops.
void MeterView::Decay() {
  const float decay = MeterSettings::Current().decayPerSecond;
  const int32_t divisor = std::max(1, FightHosts::Rules().GetTimeDivisor());
  const float f = std::max(0.0f, GetLevelFill() - decay / 60.0f / static_cast<float>(divisor));
  SetFill(f);
}

void MeterView::Reset() {
  SetLevel(0);
  SetAllFills(0.0f);
  ResetRepeats();
  // Hidden last, because SetLevel above can switch the icon on again.
  if (levelIcon_) levelIcon_->gameObject()->SetActive(false);
}

}  // namespace riposte
