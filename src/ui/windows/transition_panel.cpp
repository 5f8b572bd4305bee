/*
 * Shows a row of icons for a series of entries, slides the row until the current one is centred,
 * then enlarges it while the others fade. The templates are built in code, and the panel works
 * with its items through the icon interface, so another icon component can replace the strip icon.
 * Play lays the row out first, because the slide's target is measured from the finished layout,
 * and then queues everything as one tween sequence that lives until the panel is destroyed.
 */
#include "ui/windows/transition_panel.h"

#include "foundation/log.h"
#include "platform/engine/prefabs.h"
#include "platform/engine/resources.h"
#include "platform/tween/dotween.h"
#include "platform/tween/shortcuts.h"
#include "platform/tween/ui/ui_shortcuts.h"
#include "platform/ui/image.h"
#include "ui/prefab_kit.h"
#include "ui/images/resolution_image.h"

namespace riposte {
namespace {

engine::RectTransform* TransitionPanelRectOf(const engine::Ref<engine::Transform>& t) {
  return dynamic_cast<engine::RectTransform*>(t.get());
}

TransitionIcon* IconOf(const engine::Ref<engine::GameObject>& object) {
  if (!object) return nullptr;
  // Searches by interface, not by concrete class; the first component that implements it wins.
  for (engine::Component* component : object->components()) {
    if (auto* icon = dynamic_cast<TransitionIcon*>(component)) return icon;
  }
  return nullptr;
}

void SetSize(const engine::Ref<engine::Transform>& t, float width, float height) {
  if (auto* rect = TransitionPanelRectOf(t)) rect->set_sizeDelta(engine::Vector2(width, height));
}

}  // namespace

void StripIcon::SetIconSprite(const std::string& name) {
  // Any other kind of image keeps the sprite it has.
  if (auto* resolution = dynamic_cast<ResolutionImage*>(image.get())) {
    resolution->SetPrefix(kSpriteFolder);
    resolution->SetPath(name);
  }
}

void StripIcon::MarkDone() {
  if (doneMark) doneMark->SetActive(true);
}

void StripIcon::FitTo(float width, float height) {
  // The root is resized along with the image because the panel measures the root's rect for the
  // row width. The frame has its own call, as it may be larger.
  SetSize(transform(), width, height);
  if (image) SetSize(image->transform(), width, height);
}

void StripIcon::FitFrameTo(float width, float height) {
  if (frame) SetSize(frame->transform(), width, height);
}

void StripIcon::RegisterPrefab() {
  if (engine::Prefabs::IsRegistered(kPrefabPath)) return;
  engine::Prefabs::Register(kPrefabPath, "TransitionIcon", [](engine::GameObject& root) {
    root.AddComponent<engine::RectTransform>()->set_sizeDelta(engine::Vector2(120.0f, 120.0f));
    auto icon = root.AddComponent<StripIcon>();
    // Created before the image and so drawn behind it; at 136 against 120 it shows as a border of
    // 8 on each side.
    auto frameObject = prefab_kit::Child(root.transform(), "Frame", {136.0f, 136.0f}, {0.0f, 0.0f});
    icon->frame = prefab_kit::Plain(frameObject, engine::Color(0.95f, 0.8f, 0.3f, 1.0f));
    auto imageObject = prefab_kit::Child(root.transform(), "Image", {120.0f, 120.0f}, {0.0f, 0.0f});
    icon->image = imageObject->AddComponent<ResolutionImage>();
    icon->image->set_color(engine::Color(1, 1, 1, 1));
    auto done = prefab_kit::Child(root.transform(), "Done", {44.0f, 44.0f}, {40.0f, -40.0f});
    prefab_kit::Plain(done, engine::Color(0.3f, 0.85f, 0.35f, 1.0f));
    // Hidden until MarkDone, which Play calls for the entries before the current one.
    done->SetActive(false);
    icon->doneMark = done;
  });
}

void TransitionPanel::RegisterPrefab() {
  // Comes before the early return and before the panel's builder, which loads the icon template.
  StripIcon::RegisterPrefab();
  if (engine::Prefabs::IsRegistered(kPrefabPath)) return;
  engine::Prefabs::Register(kPrefabPath, "TransitionPanel", [](engine::GameObject& root) {
    auto rect = root.AddComponent<engine::RectTransform>();
    rect->set_anchorMin({0.0f, 0.0f});
    rect->set_anchorMax({1.0f, 1.0f});
    rect->set_sizeDelta({0.0f, 0.0f});
    prefab_kit::Plain(engine::Ref<engine::GameObject>(&root), engine::Color(0.08f, 0.09f, 0.14f, 0.92f));
    auto panel = root.AddComponent<TransitionPanel>();
    auto row = prefab_kit::Child(root.transform(), "Row", {0.0f, 0.0f}, {0.0f, 0.0f});
    panel->container = engine::Ref<engine::RectTransform>(TransitionPanelRectOf(row->transform()));
    panel->layout = prefab_kit::Row(*row, 40.0f);
    panel->itemPrefab = engine::Resources::Load<engine::GameObject>(StripIcon::kPrefabPath);
  });
}

void TransitionPanel::Play(const std::vector<TransitionEntry>& entries, int current, bool fit) {
  if (!itemPrefab) {
    Log::Error("Transition panel: no icon prefab");
    return;
  }
  if (!container) {
    Log::Error("Transition panel: no icon row");
    return;
  }
  if (!layout) {
    Log::Error("Transition panel: no row layout");
    return;
  }
  // This also refuses an empty list, for which no index is valid.
  if (current < 0 || static_cast<std::size_t>(current) >= entries.size()) {
    Log::Error("Transition panel: entry " + std::to_string(current) + " of " +
               std::to_string(entries.size()) + " cannot be the current one");
    return;
  }
  float width = 0.0f;
  float height = 0.0f;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    engine::Ref<engine::GameObject> object = engine::Object::Instantiate(itemPrefab, container, false);
    if (!object) continue;
    object->SetActive(true);
    if (TransitionIcon* icon = IconOf(object)) {
      icon->SetIconSprite(entries[i].sprite);
      if (static_cast<int>(i) < current) icon->MarkDone();
      // Only the last entry gets the special size, and before the measuring below, so the row
      // width includes it.
      if (fit && i + 1 == entries.size()) {
        icon->FitTo(lastItemSize.x, lastItemSize.y);
        icon->FitFrameTo(lastFrameSize.x, lastFrameSize.y);
      }
    }
    items_.push_back(object);
    if (auto* rect = TransitionPanelRectOf(object->transform())) {
      width += rect->rect().width;
      if (rect->rect().height > height) height = rect->rect().height;
    }
  }
  // Gaps lie only between items: three icons 120 wide with a spacing of 40 give 360 + 80 = 440.
  if (items_.size() > 1) width += layout->spacing() * static_cast<float>(items_.size() - 1);
  container->set_sizeDelta(engine::Vector2(width, height));
  // Forced now because the icon positions are read just below; a layout left for later would give
  // a wrong slide target.
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(container);

  const engine::Ref<engine::GameObject>& centre = items_[static_cast<std::size_t>(current)];
  // Moves the row by the distance from the icon to the panel's centre: with row and panel at x 0
  // and the icon at 160, the row goes to -160.
  const engine::Vector3 target =
      container->position() + (transform()->position() - centre->transform()->position());
  sequence_ = engine::tween::DOTween::Sequence();
  sequence_->AppendInterval(startDelay);
  sequence_->Append(engine::tween::DOMove(engine::Ref<engine::Transform>(container.get()), target, moveDuration));
  sequence_->AppendInterval(pauseDelay);
  sequence_->Append(engine::tween::DOScale(centre->transform(),
                                           engine::Vector3(currentScale.x, currentScale.y, 1.0f),
                                           growDuration));
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (static_cast<int>(i) == current) continue;
    if (TransitionIcon* icon = IconOf(items_[i])) {
      // Joined tweens start together with the last appended one, the growth, so the fades must be
      // added before the closing interval.
      if (auto image = icon->FadingImage()) sequence_->Join(engine::tween::DOFade(image, fadeAlpha, growDuration));
      if (auto frame = icon->FadingFrame()) sequence_->Join(engine::tween::DOFade(frame, fadeAlpha, growDuration));
    }
  }
  sequence_->AppendInterval(endDelay);
  sequence_->SetTarget(engine::Ref<engine::Transform>(transform()));
  // The fades run alongside the growth for the same time and add nothing to the sum.
  totalDuration_ = startDelay + moveDuration + pauseDelay + growDuration + endDelay;
}

void TransitionPanel::OnDestroy() {
  // A sequence still running would go on moving transforms that are being destroyed.
  if (sequence_) sequence_->Kill();
  sequence_ = nullptr;
}

}  // namespace riposte
