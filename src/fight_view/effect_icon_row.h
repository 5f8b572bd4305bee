#pragma once
// The row of a side panel's effect icons: each lasting effect on the fighter shows as an icon,
// icons with one group key sit in one group, and the groups stand side by side. Icons fade in,
// count their effect's triggers and fade out; the row re-lays its groups every fight tick.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/quaternion.h"
#include "platform/engine/vector2.h"
#include "ui/images/resolution_image.h"
#include "ui/text/label_alias.h"

namespace riposte {

// One icon. Its fade runs per fight tick; a faded-out icon marks itself removed.
class EffectIcon : public engine::MonoBehaviour {
 public:
  static constexpr float kFadeStep = 0.1f;

  engine::Ref<ResolutionImage> image;
  engine::Ref<LabelAlias> countLabel;

  const void* effect = nullptr;
  bool removed = false;
  bool shown = false;
  bool animating = false;
  int32_t count = 0;

  void Bind(const void* effectKey, const std::string& iconPath);
  void AddCount();
  void Step();
  float GetAlpha() const { return alpha_; }

 private:
  float alpha_ = 0.0f;
};
using EffectStripIcon = EffectIcon;

// Icons of one group key. It moves toward its place in the row and is removed once its last
// icon is gone.
class EffectIconGroup : public engine::MonoBehaviour {
 public:
  static constexpr float kMoveStep = 10.0f;
  static constexpr float kIconWidth = 40.0f;

  std::string groupKey;
  float xPosition = 0.0f;
  bool groupRemoved = false;
  std::vector<engine::Ref<EffectIcon>> icons;

  void Add(const engine::Ref<EffectIcon>& icon);
  void Step();
};
using EffectStripGroup = EffectIconGroup;

class EffectIconRow : public engine::MonoBehaviour {
 public:
  int32_t layoutMode = 0;
  engine::Ref<engine::GameObject> iconTemplate;
  engine::Ref<engine::GameObject> groupTemplate;
  engine::Quaternion groupRotation = engine::Quaternion::identity();
  engine::Vector2 spacing{0.0f, 0.0f};

  // The icon spacing of the fight interface.
  static void SetIconSpacing(engine::Vector2 spacing);
  static engine::Vector2 GetIconSpacing();

  void ApplySpacing() { spacing = GetIconSpacing(); }
  // A null effect adds nothing; an empty group key makes a group of its own.
  void AddIcon(const void* effect, const std::string& iconPath, const std::string& groupKey);
  void RemoveIcon(const void* effect);
  // A trigger of kind 1 counts on every icon of the effect.
  void OnEffectTriggered(const void* effect, int32_t triggerKind);
  void FadeOutAll();
  void ClearAll();
  // Once per fight tick.
  void Tick();

  const std::vector<engine::Ref<EffectIcon>>& GetIcons() const { return icons_; }
  const std::vector<engine::Ref<EffectIconGroup>>& GetGroups() const { return groups_; }

 private:
  std::vector<engine::Ref<EffectIcon>> icons_;
  std::vector<engine::Ref<EffectIconGroup>> groups_;
};

}  // namespace riposte
