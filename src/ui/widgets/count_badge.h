#pragma once
// A number on a notification badge: nothing for zero or less, the small badge for one digit,
// the large one above. IntTripleComponent carries three integer settings other components read.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/engine/behaviour.h"
#include "platform/engine/component.h"
#include "platform/engine/vector3.h"
#include "platform/ui/text.h"

namespace riposte {

class CountBadge : public engine::MonoBehaviour {
 public:
  static constexpr int32_t kSmallMax = 9;

  // Set in the prefab; each may be absent.
  engine::Ref<engine::Component> smallBadge;
  engine::Ref<engine::Component> largeBadge;
  engine::Ref<engine::Text> text;
  // The caption beside the badge, when the prefab has one.
  engine::Ref<engine::Text> captionLabel;
  // A new count pops the shown badge: down to popScale / restScale of the scale it rests at,
  // then back, popDuration each. The badge rests at its own scale, so the pop leaves no trace.
  float popScale = 0.35f;
  float restScale = 0.7f;
  float popDuration = 0.1f;
  // Only an interactable badge answers a click, with the click sound.
  bool interactable = false;

  int32_t Count() const { return count_; }
  int32_t GetCount() const { return count_; }
  std::string GetCaption() const;
  // The caption label's alias (its text where no localisation hook is installed).
  void SetCaption(const std::string& alias);
  // Redraws only when the count changes.
  void SetCount(int32_t count);
  void Refresh();
  void Start() override { Refresh(); }
  // The badge's own click: the sound when interactable; false when it did nothing.
  bool Click();
  bool Popping() const;
  void OnDestroy() override;
  std::string DumpState() const override;

 private:
  void Pop(const engine::Ref<engine::Component>& shown);
  int32_t count_ = 0;
  // The scales the two badges rest at.
  std::optional<engine::Vector3> smallRest_;
  std::optional<engine::Vector3> largeRest_;
  engine::Ref<engine::Transform> popping_;
  engine::Vector3 poppingRest_{1.0f, 1.0f, 1.0f};
};

class IntTripleComponent : public engine::MonoBehaviour {
 public:
  int32_t First() const { return first_; }
  int32_t Second() const { return second_; }
  int32_t Third() const { return third_; }
  void SetFirst(int32_t v) { first_ = v; }
  void SetSecond(int32_t v) { second_ = v; }
  void SetThird(int32_t v) { third_ = v; }

 private:
  int32_t first_ = -1;
  int32_t second_ = 0;
  int32_t third_ = 0;
};

}  // namespace riposte
