/*
 * Runs a row of fading effect icons held in groups. Adding an icon instantiates it and puts it
 * both in a group and in the row's own list; removing one only turns its fade around. Each tick
 * steps the groups, which step their icons and destroy the faded ones, and then the row prunes its
 * list and sets the groups' next targets. The removed flags tell both lists what to drop.
 */
#include "fight_view/effect_icon_row.h"

#include <algorithm>

#include "fight_view/internal/hud_text.h"
#include "foundation/log.h"
#include "generic/object_util.h"
#include "platform/engine/object.h"
#include "platform/ui/rect_transform.h"

namespace riposte {
namespace {

// One value shared by all rows; a row takes it over only when ApplySpacing copies it.
engine::Vector2& IconSpacing() {
  static engine::Vector2 spacing{10.0f, 0.0f};
  return spacing;
}

}  // namespace

// --- EffectIcon ---

void EffectIcon::Bind(const void* effectKey, const std::string& iconPath) {
  effect = effectKey;
  shown = true;
  animating = true;
  removed = false;
  alpha_ = 0.0f;
  if (image) {
    image->SetPath(iconPath);
    image->SetAlpha(0.0f);
  }
}

void EffectIcon::AddCount() {
  ++count;
  if (countLabel) countLabel->SetText(hud_text::Digits(count));
}

void EffectIcon::Step() {
  // A fully shown icon rests here, so whoever clears shown must also set animating again or the
  // fade-out never runs.
  if (!animating || removed) return;
  // A turned fade goes on from the current alpha: an icon removed at 0.4 is gone after about four
  // steps.
  alpha_ = std::clamp(alpha_ + (shown ? kFadeStep : -kFadeStep), 0.0f, 1.0f);
  if (image) image->SetAlpha(alpha_);
  if (shown && alpha_ >= 1.0f) animating = false;
  if (!shown && alpha_ <= 0.0f) {
    animating = false;
    removed = true;
  }
}

// --- EffectIconGroup ---

void EffectIconGroup::Add(const engine::Ref<EffectIcon>& icon) {
  if (!icon) return;
  icon->transform()->SetParent(transform(), false);
  icons.push_back(icon);
}

void EffectIconGroup::Step() {
  for (auto& icon : icons) {
    if (icon) icon->Step();
  }
  // Icons that finished fading in this step take no slot, so with three icons at 0, 40 and 80 the
  // loss of the middle one puts the last at 40. The final x is also the group's width.
  float x = 0.0f;
  for (auto& icon : icons) {
    if (!icon || icon->removed) continue;
    icon->transform()->set_localPosition({x, 0.0f, 0.0f});
    x += kIconWidth;
  }
  for (auto& icon : icons) {
    if (icon && icon->removed) ObjectUtil::DestroyAndDeactivate(icon->gameObject());
  }
  icons.erase(std::remove_if(icons.begin(), icons.end(),
                             [](const engine::Ref<EffectIcon>& i) { return !i || i->removed; }),
              icons.end());
  if (auto* rect = dynamic_cast<engine::RectTransform*>(transform().get())) rect->set_sizeDelta({x, kIconWidth});
  const engine::Vector3 at = transform()->localPosition();
  const float d = xPosition - at.x;
  // Moves at most one step and then lands exactly on the target: from 0 to 25 it passes 10 and 20
  // and stops at 25, without swinging around it.
  const float nx = std::abs(d) <= kMoveStep ? xPosition : at.x + (d > 0.0f ? kMoveStep : -kMoveStep);
  if (nx != at.x) transform()->set_localPosition({nx, at.y, at.z});
  if (icons.empty()) groupRemoved = true;
}

// --- EffectIconRow ---

void EffectIconRow::SetIconSpacing(engine::Vector2 spacing) { IconSpacing() = spacing; }
engine::Vector2 EffectIconRow::GetIconSpacing() { return IconSpacing(); }

void EffectIconRow::AddIcon(const void* effect, const std::string& iconPath, const std::string& groupKey) {
  if (effect == nullptr) return;
  if (!iconTemplate) {
    Log::Error("EffectIconRow: no icon template");
    return;
  }
  auto iconObject = engine::Object::Instantiate(iconTemplate);
  auto icon = iconObject ? iconObject->GetComponent<EffectIcon>() : nullptr;
  if (!icon) {
    Log::Error("EffectIconRow: the icon template has no icon");
    ObjectUtil::DestroyAndDeactivate(iconObject);
    return;
  }
  icon->Bind(effect, iconPath);
  engine::Ref<EffectIconGroup> group;
  // A group whose icons are all fading still matches, and the new icon then keeps it alive.
  if (!groupKey.empty()) {
    for (auto& g : groups_) {
      if (g && g->groupKey == groupKey) {
        group = g;
        break;
      }
    }
  }
  if (!group) {
    auto groupObject = groupTemplate ? engine::Object::Instantiate(groupTemplate) : nullptr;
    group = groupObject ? groupObject->GetComponent<EffectIconGroup>() : nullptr;
    if (!group) {
      Log::Error("EffectIconRow: no group template");
      ObjectUtil::DestroyAndDeactivate(groupObject);
      // The icon was already instantiated and belongs to no list yet, so it has to go too.
      ObjectUtil::DestroyAndDeactivate(iconObject);
      return;
    }
    if (layoutMode == 1) group->transform()->set_localRotation(groupRotation);
    group->transform()->SetParent(transform(), false);
    group->xPosition = 0.0f;
    group->groupRemoved = false;
    group->groupKey = groupKey;
    groups_.push_back(group);
  }
  group->Add(icon);
  icons_.push_back(icon);
}

void EffectIconRow::RemoveIcon(const void* effect) {
  // The icon stays in both lists until a later Tick has brought its alpha to 0.
  for (auto& icon : icons_) {
    if (icon && icon->effect == effect) {
      icon->shown = false;
      icon->animating = true;
      return;
    }
  }
}

void EffectIconRow::OnEffectTriggered(const void* effect, int32_t triggerKind) {
  if (triggerKind != 1) return;
  for (auto& icon : icons_) {
    if (icon && icon->effect == effect) icon->AddCount();
  }
}

void EffectIconRow::FadeOutAll() {
  for (auto& icon : icons_) {
    if (!icon) continue;
    icon->shown = false;
    icon->animating = true;
  }
}

void EffectIconRow::ClearAll() {
  for (auto& icon : icons_) {
    if (!icon) continue;
    icon->removed = true;
    icon->animating = false;
    ObjectUtil::DestroyAndDeactivate(icon->gameObject());
  }
  icons_.clear();
  for (auto& group : groups_) {
    if (!group) continue;
    group->groupRemoved = true;
    ObjectUtil::DestroyAndDeactivate(group->gameObject());
  }
  groups_.clear();
}

void EffectIconRow::Tick() {
  // The index stays put after an erase, because the next group slides into the freed place.
  for (size_t i = 0; i < groups_.size();) {
    auto& group = groups_[i];
    if (group) group->Step();
    if (!group || group->groupRemoved) {
      if (group) ObjectUtil::DestroyAndDeactivate(group->gameObject());
      groups_.erase(groups_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    ++i;
  }
  // Must follow the group steps, which are what mark icons as removed.
  icons_.erase(std::remove_if(icons_.begin(), icons_.end(),
                              [](const engine::Ref<EffectIcon>& i) { return !i || i->removed; }),
               icons_.end());
  // No null group is left after the loop above. Each group advances x by the spacing plus half its
  // scaled width: with spacing 10 and a first group 80 wide at scale 1, the second one's target is
  // 50. Groups start moving there on the next tick.
  float x = 0.0f;
  for (auto& group : groups_) {
    group->xPosition = x;
    x += spacing.x;
    if (auto* rect = dynamic_cast<engine::RectTransform*>(group->transform().get())) {
      x += rect->rect().width * group->transform()->localScale().x * 0.5f;
    }
  }
}

}  // namespace riposte
