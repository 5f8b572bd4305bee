/*
 * Shows one bobbing marker over a chosen interface element and keeps the links by which named
 * elements are found. The overlay is made on first request, kept across scene loads, and lends its
 * marker to the target's canvas until Detach takes it back. Named elements join their nearest
 * named ancestor on waking, or the top-level list when they have none, and leave it again on
 * destruction.
 */
#include "ui/widgets/pointer_overlay.h"

#include <algorithm>

#include "platform/engine/debug.h"
#include "platform/engine/quaternion.h"
#include "platform/engine/resources.h"
#include "platform/ui/canvas.h"
#include "ui/text/label_alias.h"

namespace riposte {
namespace {

engine::Ref<PointerOverlay>& PointerOverlaySlot() {
  static engine::Ref<PointerOverlay> instance;
  return instance;
}

std::vector<engine::Ref<engine::MonoBehaviour>>& TopLevelList() {
  static std::vector<engine::Ref<engine::MonoBehaviour>> list;
  return list;
}

}  // namespace

void PointerBob::Setup(float amplitude) {
  amplitude_ = amplitude;
  step_ = kStep;
  // The cast drops any fraction. The overlay's amplitude of 24 with a step of 0.8 gives 30 steps.
  steps_ = static_cast<int32_t>(amplitude / step_);
}

void PointerBob::Update() {
  if (!target_) return;
  engine::Vector3 p = target_->localPosition();
  p.y += downwards_ ? -step_ : step_;
  target_->set_localPosition(p);
  if (downwards_) {
    if (counter_ >= steps_) {
      downwards_ = false;
    } else {
      ++counter_;
    }
  } else {
    if (counter_ - 1 < 0) {
      downwards_ = true;
    } else {
      --counter_;
    }
  }
}

engine::Ref<PointerOverlay> PointerOverlay::Existing() {
  return PointerOverlaySlot();
}

engine::Ref<PointerOverlay> PointerOverlay::Instance() {
  if (PointerOverlaySlot()) return PointerOverlaySlot();
  engine::Ref<engine::GameObject> object;
  if (auto prefab = engine::Resources::Load<engine::GameObject>(kPrefabPath)) object = engine::Object::Instantiate(prefab);
  if (!object) {
    // A plain overlay: the marker is one child that bobs itself.
    object = engine::GameObject::CreateWith<engine::RectTransform>(kObjectName);
    // The object stays inactive while it is put together, so Awake runs only at SetActive(true),
    // when the marker it sets up and hides is already known.
    object->SetActive(false);
    auto markerObject = engine::GameObject::CreateWith<engine::RectTransform>("Marker", object->transform());
    auto overlay = object->AddComponent<PointerOverlay>();
    auto bob = markerObject->AddComponent<PointerBob>();
    bob->SetTarget(markerObject->transform());
    overlay->SetMarker(bob);
    object->SetActive(true);
  }
  object->set_name(kObjectName);
  engine::Object::DontDestroyOnLoad(object);
  auto overlay = object->GetComponent<PointerOverlay>();
  if (!overlay) overlay = object->AddComponent<PointerOverlay>();
  PointerOverlaySlot() = overlay;
  return overlay;
}

void PointerOverlay::Awake() {
  // Also covers an overlay that was not made through Instance; one already in the slot is kept.
  if (!PointerOverlaySlot()) PointerOverlaySlot() = engine::Ref<PointerOverlay>(this);
  if (marker_) marker_->Setup(kAmplitude);
  Detach();
}

void PointerOverlay::OnDestroy() {
  if (PointerOverlaySlot().get() == this) PointerOverlaySlot() = nullptr;
}

void PointerOverlay::AttachTo(engine::Transform* target, const engine::Vector2& offset, float angle) {
  if (!marker_ || !target) return;
  engine::Ref<engine::Transform> canvas;
  // The search starts at the target itself and stops at the nearest canvas. With none found the
  // marker keeps its present parent.
  for (engine::Ref<engine::Transform> t(target); t; t = t->parent()) {
    if (t->gameObject()->GetComponent<engine::Canvas>()) {
      canvas = t;
      break;
    }
  }
  auto m = marker_->transform();
  if (canvas) m->SetParent(canvas, false);
  // The order matters: the marker takes the target's world position after it is reparented, so the
  // offset is then added in the new parent's local units.
  m->set_position(target->position());
  engine::Vector3 p = m->localPosition();
  m->set_localPosition(engine::Vector3(p.x + offset.x, p.y + offset.y, p.z));
  m->set_localRotation(engine::Quaternion::Euler(0.0f, 0.0f, angle));
  m->set_localScale(engine::Vector3::one());
  m->gameObject()->SetActive(true);
}

void PointerOverlay::Detach() {
  if (!marker_) return;
  SetCaption(std::string());
  marker_->gameObject()->SetActive(false);
  marker_->transform()->SetParent(transform(), false);
}

void PointerOverlay::SetCaption(const std::string& alias) {
  if (!marker_) return;
  engine::Ref<engine::Transform> caption = marker_->transform()->Find(kCaptionName);
  if (!caption) return;
  if (alias.empty()) {
    caption->gameObject()->SetActive(false);
    return;
  }
  caption->gameObject()->SetActive(true);
  // The argument true includes inactive children in the search.
  if (auto label = caption->gameObject()->GetComponentInChildren<LabelAlias>(true)) label->SetAlias(alias);
}

void UiTargetRegistry::Register(engine::MonoBehaviour* element) {
  if (element) TopLevelList().emplace_back(element);
}

void UiTargetRegistry::Unregister(const engine::MonoBehaviour* element) {
  // Dead references are swept out along with the element.
  std::erase_if(TopLevelList(), [element](const auto& e) { return !e || e.get() == element; });
}

const std::vector<engine::Ref<engine::MonoBehaviour>>& UiTargetRegistry::TopLevel() {
  std::erase_if(TopLevelList(), [](const auto& e) { return !e; });
  return TopLevelList();
}

void UiTargetRegistry::ResetForTests() { TopLevelList().clear(); }

engine::Ref<NamedElement> NamedElement::FindChild(const std::string& name) const {
  // Looks at direct children only; an inactive child is passed over even when its name matches.
  for (const auto& child : children_) {
    if (child && child->gameObject()->activeInHierarchy() && child->name_ == name) return child;
  }
  return nullptr;
}

void NamedElement::Awake() {
  // Starts at the parent, since this object would otherwise find its own component.
  for (auto t = transform()->parent(); t; t = t->parent()) {
    if (auto found = t->gameObject()->GetComponent<NamedElement>()) {
      parent_ = found;
      break;
    }
  }
  if (parent_) {
    parent_->children_.emplace_back(this);
  } else {
    UiTargetRegistry::Register(this);
  }
  // This only logs: the element has already been registered above and stays so.
  if (name_.empty() || name_.find('.') != std::string::npos) {
    engine::Debug::LogError("NamedElement: the name \"" + name_ + "\" cannot be a path part", gameObject().get());
  }
}

void NamedElement::OnDestroy() {
  if (parent_) {
    std::erase_if(parent_->children_, [this](const auto& c) { return !c || c.get() == this; });
  } else {
    UiTargetRegistry::Unregister(this);
  }
}

}  // namespace riposte
