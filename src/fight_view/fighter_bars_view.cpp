/*
 * Shows a fighter's health as stacked segments in two layers: a front that starts towards the new
 * health at once and a trail that follows a loss after a delay. Refresh rebuilds the bars from two
 * templates and fixes the health per segment, so it has to run before Step; Bind calls it for a
 * new loadout. Step reads the health, then eases both shown values towards their targets through
 * Draw, which turns a value into segments and a fill. bars_ holds a trail and front pair per
 * segment, the templates being the first.
 */
#include "fight_view/fighter_bars_view.h"

#include <algorithm>
#include <cmath>

#include "fight/controller/fight_hosts.h"
#include "fight_view/hud_names.h"
#include "generic/object_util.h"
#include "platform/engine/object.h"
#include "platform/ui/rect_transform.h"
#include "platform/tween/ui/ui_shortcuts.h"

namespace riposte {
namespace {

// One value shared by all the views, not one per fighter.
float& MinimumDisplayed() {
  static float value = 0.0f;
  return value;
}


}  // namespace

void FighterBarsView::SetMinimumDisplayedHealth(float value) { MinimumDisplayed() = value; }
float FighterBarsView::GetMinimumDisplayedHealth() { return MinimumDisplayed(); }

void FighterBarsView::Bind(FighterLoadout* loadout) {
  loadout_ = loadout;
  Refresh();
}

engine::Ref<ResolutionImage> FighterBarsView::BarAt(int32_t index) const {
  if (index < 0 || index >= static_cast<int32_t>(bars_.size())) return nullptr;
  return bars_[static_cast<size_t>(index)];
}

void FighterBarsView::Refresh() {
  hold_ = false;
  frontTarget_ = trailTarget_ = frontShown_ = trailShown_ = trailDelay_ = 0.0f;
  frontSteps_ = trailSteps_ = 0;
  if (loadout_) {
    segmentCount_ = loadout_->GetBarCount();
    segmentHealth_ = loadout_->GetBarHealth();
  }
  if (fightKind_ == 18) {
    if (frontTemplate) frontTemplate->SetPath(versusFrontSprite_);
    if (trailTemplate) trailTemplate->SetPath(versusTrailSprite_);
  } else if (frontTemplate) {
    frontTemplate->SetPath(segmentCount_ <= 0 ? singleBarSprite_ : segmentedBarSprite_);
  }
  if (frontTemplate) frontTemplate->gameObject()->SetActive(false);
  if (trailTemplate) trailTemplate->gameObject()->SetActive(false);
  // Clones of an earlier binding go first.
  for (size_t i = 2; i < bars_.size(); ++i) {
    if (bars_[i]) ObjectUtil::DestroyAndDeactivate(bars_[i]->gameObject());
  }
  bars_.clear();
  bars_.push_back(trailTemplate);
  bars_.push_back(frontTemplate);
  const float health = loadout_ ? loadout_->GetHealth() : 0.0f;
  // Without segments there is a single one, as long as the health at this moment and at least 1,
  // so divisions by perSegment_ hold. Otherwise 300 health in 3 segments gives 100 each.
  if (segmentCount_ <= 0 || segmentHealth_ <= 0) {
    perSegment_ = std::max(1.0f, health);
    segmentCount_ = segmentHealth_ = 1;
  } else {
    perSegment_ = static_cast<float>(segmentHealth_) / static_cast<float>(segmentCount_);
  }
  engine::Ref<engine::Transform> container = barContainer ? barContainer : transform();
  for (int32_t k = 2; k <= segmentCount_; ++k) {
    for (const auto& source : {trailTemplate, frontTemplate}) {
      if (!source) {
        // The empty entry keeps the pairs aligned, so later segments are still found at their
        // index.
        bars_.push_back(nullptr);
        continue;
      }
      auto go = engine::GameObject::CreateWith<engine::RectTransform>(source->gameObject()->name(), container);
      go->SetActive(false);
      auto image = go->AddComponent<ResolutionImage>();
      image->SetPath(source->GetPath());
      image->set_type(source->type());
      image->set_fillMethod(source->fillMethod());
      image->set_fillAmount(1.0f);
      go->transform()->set_localPosition(source->transform()->localPosition());
      if (auto* r = dynamic_cast<engine::RectTransform*>(go->transform().get())) {
        if (auto* sr = dynamic_cast<engine::RectTransform*>(source->transform().get())) {
          r->set_sizeDelta(sr->sizeDelta());
        }
      }
      go->transform()->SetAsLastSibling();
      bars_.push_back(image);
    }
  }
  for (auto bar : {TrailBar(1), FrontBar(1)}) {
    if (!bar) continue;
    bar->gameObject()->SetActive(true);
    bar->set_color(bar == FrontBar(1) ? frontColour : trailColour);
  }
  frontTarget_ = health;
  frontSteps_ = 0;
  SetFront(health);
  trailTarget_ = health;
  trailSteps_ = 0;
  SetTrail(health);
}

// Segments count from 1. At 100 per segment, 250 lies in segment 3; 200 first comes out as 3 and
// is corrected to 2; 0 stays in 1.
int32_t FighterBarsView::SegmentOf(float x) const {
  if (segmentCount_ <= 0 || segmentHealth_ <= 0) return 1;
  const float ratio = x / perSegment_;
  int32_t c = static_cast<int32_t>(std::floor(ratio + 1.0f));
  // A full segment belongs to itself, not to the next.
  if (x != 0.0f && std::fmod(x, perSegment_) == 0.0f) c -= 1;
  if (c > segmentCount_) c = segmentCount_;
  if (c <= 0) c = 1;
  return c;
}

float FighterBarsView::Clamped(float value) const {
  const int32_t barHealth = loadout_ ? loadout_->GetBarHealth() : 0;
  if (barHealth > 0 && value > static_cast<float>(barHealth)) return static_cast<float>(barHealth);
  return value < 0.0f ? 0.0f : value;
}

// Going from 250 to 180 at 100 per segment, b is 3 and c is 2: bar 3 goes off, bar 2 flashes and
// is filled to 0.8, and bar 1 shows beneath in lowerColour. The shown value is written last
// because b is taken from the old one.
void FighterBarsView::Draw(float x, bool front) {
  float& shown = front ? frontShown_ : trailShown_;
  auto barOf = [&](int32_t segment) { return front ? FrontBar(segment) : TrailBar(segment); };
  const float a = Clamped(x);
  const int32_t b = SegmentOf(shown);
  const int32_t c = SegmentOf(a);
  // Only the bars that stop showing are switched off: one switched off and on again every tick
  // would rebuild and reload its picture every tick.
  const auto shows = [&](int32_t segment) { return segment == c || (c > 1 && segment == c - 1); };
  if (!shows(b)) {
    if (auto bar = barOf(b)) bar->gameObject()->SetActive(false);
  }
  if (b > 1 && !shows(b - 1)) {
    if (auto bar = barOf(b - 1)) bar->gameObject()->SetActive(false);
  }
  auto current = barOf(c);
  if (c != b && current) {
    current->set_color(lowerColour);
    engine::tween::DOColor(engine::Ref<engine::Graphic>(current.get()), front ? frontColour : trailColour, kFlashSeconds);
  }
  if (current) current->gameObject()->SetActive(true);
  if (c > 1) {
    if (auto below = barOf(c - 1)) {
      below->set_color(lowerColour);
      below->gameObject()->SetActive(true);
    }
  }
  if (current) {
    const float fill = (a - perSegment_ * static_cast<float>(c - 1)) / perSegment_;
    current->set_fillAmount(std::clamp(fill, 0.0f, 1.0f));
  }
  shown = a;
}

void FighterBarsView::SetFront(float value) { Draw(value, true); }
void FighterBarsView::SetTrail(float value) { Draw(value, false); }

// Zero steps draws at once; otherwise Step eases there. Unless hold_ is set, the next ReadHealth
// replaces a target that differs from the health.
void FighterBarsView::SetFrontTarget(int32_t steps, float value) {
  frontTarget_ = value;
  frontSteps_ = steps;
  if (steps == 0) SetFront(value);
}

void FighterBarsView::SetTrailTarget(int32_t steps, float value) {
  trailTarget_ = value;
  trailSteps_ = steps;
  if (steps == 0) SetTrail(value);
}

void FighterBarsView::ReadHealth() {
  float h = loadout_ ? loadout_->GetHealth() : 0.0f;
  const float minimum = GetMinimumDisplayedHealth();
  // Only health above 0 is raised: with a minimum of 5, 2 shows as 5, but 0 stays 0.
  if (h > 0.0f && h < minimum) h = minimum;
  const float d = h - frontTarget_;
  if (d == 0.0f) return;
  if (d > 0.0f) {
    frontTarget_ = trailTarget_ = h;
    frontSteps_ = kFrontSteps;
    trailSteps_ = kTrailSteps;
    return;
  }
  // Each further loss restarts the delay, so the trail stays up through quick hits and then falls
  // once for their sum. A gain, handled above, moves both layers together.
  trailDelay_ = std::fabs(d) < 0.01f ? 1.0f : kTrailDelay;
  frontTarget_ = h;
  frontSteps_ = kFrontSteps;
}

void FighterBarsView::Step() {
  if (!hold_) ReadHealth();
  if (frontShown_ != frontTarget_) {
    // Dividing the rest by the steps left gives even moves: 100 to 70 in 3 steps goes 90, 80, 70.
    // With no steps left it lands exactly on the target.
    SetFront(frontSteps_ <= 0 ? frontTarget_
                              : frontShown_ - (frontShown_ - frontTarget_) / static_cast<float>(frontSteps_));
    --frontSteps_;
  }
  if (trailShown_ != trailTarget_) {
    SetTrail(trailSteps_ <= 0 ? trailTarget_
                              : trailShown_ + (trailTarget_ - trailShown_) / static_cast<float>(trailSteps_));
    --trailSteps_;
  }
  if (trailDelay_ > 0.0f) {
    // A divisor of 2 makes the delay last twice as many steps. As this follows the trail's own
    // move, the trail starts falling on the step after the delay ends.
    const int32_t divisor = std::max(1, FightHosts::Rules().GetTimeDivisor());
    trailDelay_ -= 1.0f / static_cast<float>(divisor);
    if (trailDelay_ <= 0.0f) {
      trailTarget_ = frontTarget_;
      trailSteps_ = kTrailSteps;
    }
  }
}

}  // namespace riposte
