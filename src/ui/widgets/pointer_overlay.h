#pragma once
// The tutorial's bobbing pointer marker, attached to an element with an offset and an angle,
// and the named elements whose dotted name paths let the scripted steps find an element.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/vector3.h"

namespace riposte {

class PointerBob : public engine::MonoBehaviour {
 public:
  static constexpr float kStep = 0.8f;
  void Setup(float amplitude);
  void SetTarget(const engine::Ref<engine::Transform>& target) { target_ = target; }
  int32_t steps() const { return steps_; }
  int32_t counter() const { return counter_; }
  bool downwards() const { return downwards_; }
  void Update() override;

 private:
  engine::Ref<engine::Transform> target_;
  float amplitude_ = 0.0f;
  float step_ = kStep;
  int32_t steps_ = 0;
  int32_t counter_ = 0;
  bool downwards_ = false;
};

class PointerOverlay : public engine::MonoBehaviour {
 public:
  static constexpr const char* kPrefabPath = "ui/pointer";
  static constexpr const char* kObjectName = "PointerOverlay";
  static constexpr float kAmplitude = 24.0f;
  // The marker's child that holds the words said beside it, when the prefab has one.
  static constexpr const char* kCaptionName = "Caption";

  static engine::Ref<PointerOverlay> Instance();
  static engine::Ref<PointerOverlay> Existing();
  void AttachTo(engine::Transform* target, const engine::Vector2& offset, float angle);
  // Hides the marker and the words beside it.
  void Detach();
  // The words beside the marker, a language alias; empty hides them.
  void SetCaption(const std::string& alias);
  engine::Ref<PointerBob> marker() const { return marker_; }
  void SetMarker(const engine::Ref<PointerBob>& marker) { marker_ = marker; }

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Ref<PointerBob> marker_;
};

class NamedElement;

// The one registry of the interface targets the scripted steps point at: the top-level named
// elements (those under no other named element) in registration order; an element under
// another registers as that one's child. Names are non-empty and hold no '.', the path
// separator: a bad name is logged when it registers and cannot be reached by a path.
class UiTargetRegistry {
 public:
  static void Register(engine::MonoBehaviour* element);
  static void Unregister(const engine::MonoBehaviour* element);
  static const std::vector<engine::Ref<engine::MonoBehaviour>>& TopLevel();
  // The first root named as the path's first part, then for each further part the active child
  // of that name; none for an empty path, an empty part or a part that names nothing.
  static engine::Ref<NamedElement> FindByPath(std::string_view path);
  static void ResetForTests();
};
using TopLevelNamedElements = UiTargetRegistry;

class NamedElement : public engine::MonoBehaviour {
 public:
  const std::string& Name() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }
  engine::Ref<NamedElement> parentElement() const { return parent_; }
  const std::vector<engine::Ref<NamedElement>>& children() const { return children_; }
  // The first active child of that exact name.
  engine::Ref<NamedElement> FindChild(const std::string& name) const;

  void Awake() override;
  void OnDestroy() override;

 private:
  std::string name_;
  engine::Ref<NamedElement> parent_;
  std::vector<engine::Ref<NamedElement>> children_;
};

}  // namespace riposte
