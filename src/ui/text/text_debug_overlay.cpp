/*
 * Draws outlines of text bounds over a label for debugging, governed by switches that all overlays
 * share. Entries are collected through AddEntry, Update marks the graphic for rebuilding, and
 * OnPopulateMesh draws them while the master switch is on. A switch change raises a shared event
 * on which each overlay drops its entries and has its owner lay out again.
 */
#include "ui/text/text_debug_overlay.h"

#include "core/util/transform_extensions.h"
#include "platform/engine/material.h"
#include "platform/ui/rect_transform.h"
#include "ui/text/anchor_layout.h"
#include "ui/text/localization.h"
#include "ui/text/text_ex_base.h"

namespace riposte {
namespace {

constexpr std::array<bool, 6> kDefaultSwitches = {false, true, true, true, true, true};

std::array<bool, 6>& Switches() {
  static std::array<bool, 6> switches = kDefaultSwitches;
  return switches;
}

engine::Event<>& TextDebugOverlayChangedEvent() {
  // Allocated once and never freed, so the event is still there for overlays destroyed late in the
  // process.
  static auto* event = [] {
    auto* e = new engine::Event<>();
    e->Add(engine::Delegate<void()>([] {}));
    return e;
  }();
  return *event;
}

}  // namespace

bool TextExDebugOverlay::GetSwitch(Switch which) { return Switches()[static_cast<std::size_t>(which)]; }

void TextExDebugOverlay::SetSwitch(Switch which, bool on) {
  bool& value = Switches()[static_cast<std::size_t>(which)];
  // Setting the value a switch already has raises no event and spares the refresh of every label.
  if (value == on) return;
  value = on;
  TextDebugOverlayChangedEvent().Invoke();
  Localization::RefreshLabels();
}

engine::Event<>& TextExDebugOverlay::SwitchChanged() {
  return TextDebugOverlayChangedEvent();
}

// Restores the switches silently: no event is raised, so existing overlays keep their entries.
void TextExDebugOverlay::ResetForTests() { Switches() = kDefaultSwitches; }

engine::Ref<TextExDebugOverlay> TextExDebugOverlay::Create(const engine::Ref<engine::GameObject>& parent,
                                                           const engine::Ref<TextExBase>& owner) {
  auto object = engine::GameObject::Create(kObjectName);
  if (parent) object->transform()->SetParent(parent->transform(), false);
  object->AddComponent<engine::RectTransform>();
  auto overlay = object->AddComponent<TextExDebugOverlay>();
  // Paired with the removal in OnDestroy, since the event outlives the overlay and would otherwise
  // keep a handler for a destroyed object.
  TextDebugOverlayChangedEvent().Add(overlay.get(), &TextExDebugOverlay::OnSwitchChanged);
  overlay->set_material(engine::Object::New<engine::Material>(engine::Shader::Find(kShaderName)));
  overlay->set_color(engine::Color::white());
  overlay->set_raycastTarget(false);
  overlay->owner_ = owner;
  return overlay;
}

void TextExDebugOverlay::OnSwitchChanged() {
  entries_.clear();
  if (owner_) {
    owner_->SetLayoutDirty();
    owner_->SetVerticesDirty();
  }
}

void TextExDebugOverlay::OnDestroy() {
  TextDebugOverlayChangedEvent().Remove(this, &TextExDebugOverlay::OnSwitchChanged);
  MaskableGraphic::OnDestroy();
}

void TextExDebugOverlay::AddEntry(const engine::Bounds& bounds, float thickness, const engine::Color& colour,
                                  float depth) {
  engine::Bounds moved = bounds;
  // Only the copy moves along z; the caller's bounds stay as they were.
  moved.center.z += depth;
  entries_.push_back({moved, thickness, colour});
  dirty_ = true;
}

void TextExDebugOverlay::AddQuadEntry(const VertexRecord* quad, float thickness, const engine::Color& colour,
                                      float depth) {
  // The box starts with no size at the first corner, so the origin is not drawn into it. The
  // pointer must lead to four consecutive records.
  engine::Bounds bounds(quad[0].position, engine::Vector3::zero());
  for (int i = 1; i < 4; ++i) bounds.Encapsulate(quad[i].position);
  AddEntry(bounds, thickness, colour, depth);
}

void TextExDebugOverlay::Update() {
  transform()->SetAsLastSibling();
  if (dirty_) {
    SetVerticesDirty();
    SetLayoutDirty();
    dirty_ = false;
  }
  auto parent = transform()->parent();
  auto self = engine::RefCast<engine::RectTransform>(transform());
  auto parentRect = parent ? engine::RefCast<engine::RectTransform>(parent) : engine::Ref<engine::RectTransform>();
  if (self && parentRect) TransformExtensions::MatchRect(*self, *parentRect);
}

void TextExDebugOverlay::OnPopulateMesh(engine::VertexHelper& vh) {
  // Clearing before the switch test leaves an empty mesh when the master switch is off, so old
  // outlines vanish.
  vh.Clear();
  if (!GetSwitch(kMaster)) return;
  for (const Entry& entry : entries_) {
    engine::Bounds bounds = entry.bounds;
    // The test below uses the squared diagonal in x and y: 0.3 by 0 gives 0.09 and becomes a 2 by
    // 2 box, while 0.4 by 0 gives 0.16 and keeps its size. The stored entry is not changed.
    const engine::Vector3 size = bounds.size();
    // A quad of no size is drawn as a small box around its centre.
    if (size.x * size.x + size.y * size.y <= 0.1f) bounds.set_size({2.0f, 2.0f, size.z});
    AnchorLayout::DrawBoundsOutline(bounds, vh, entry.colour.r, entry.colour.g, entry.colour.b, entry.colour.a,
                                    entry.thickness);
  }
}

}  // namespace riposte
