/*
 * Builds the marker prefab in code and drives a marker's look from its node and a few flags. The
 * picture follows the alternate and selected flags, while visibility follows the node's unlocked
 * state and the hidden flag, so a caller that changes the node must ask for a refresh. Fades and
 * bumps run as tweens that the marker keeps, so that a new one can replace the old and destruction
 * can stop both.
 */
#include "online/lists/map_marker.h"

#include "core/sound/sound_cues.h"
#include "device/resources.h"
#include "platform/engine/prefabs.h"
#include "platform/ui/rect_transform.h"
#include "platform/engine/game_object.h"
#include "platform/engine/text_format.h"
#include "platform/tween/shortcuts.h"
#include "platform/tween/ui/ui_shortcuts.h"
#include "ui/prefab_kit.h"

namespace riposte {

// The layer must carry its name before GetMask looks it up by that name, so the naming comes
// first.
int MapMarker::LayerMask() {
  if (engine::LayerMask::LayerToName(kLayer) != kLayerName) engine::LayerMask::SetLayerName(kLayer, kLayerName);
  return engine::LayerMask::GetMask({kLayerName});
}

namespace {

void BuildMarker(engine::GameObject& root) {
  auto rect = root.AddComponent<engine::RectTransform>();
  rect->set_sizeDelta({MapMarker::kSize, MapMarker::kSize});
  root.set_layer(MapMarker::kLayer);
  auto marker = root.AddComponent<MapMarker>();
  marker->image = root.AddComponent<ResolutionImage>();
  marker->image->SetPrefix("ui/");
  marker->button = root.AddComponent<engine::Button>();
  marker->button->set_targetGraphic(marker->image);
  // The selected marker takes no taps but keeps its full colour: its look is its own picture.
  auto colours = marker->button->colors();
  // White leaves the picture untinted while the button is not interactable.
  colours.disabledColor = engine::Color::white();
  marker->button->set_colors(colours);
  marker->canvasGroup = root.AddComponent<engine::CanvasGroup>();
  marker->collider = root.AddComponent<engine::CircleCollider2D>();
  marker->collider->set_radius(MapMarker::kSize / 2.0f);
  auto titleObject = engine::GameObject::CreateWith<engine::RectTransform>("Title", root.transform());
  auto titleRect = titleObject->GetComponent<engine::RectTransform>();
  titleRect->set_sizeDelta({160.0f, 28.0f});
  // With a size of 64 this is -32 - 16 = -48, which puts the title under the picture.
  titleRect->set_anchoredPosition({0.0f, -MapMarker::kSize / 2.0f - 16.0f});
  marker->title = titleObject->AddComponent<LabelAlias>();
  marker->title->set_font(device::Resources::Load<engine::Font>(prefab_kit::kFontPath));
  marker->title->set_fontSize(18);
  marker->title->set_color(engine::Color::white());
  marker->title->set_alignment(engine::TextAnchor::MiddleCenter);
  marker->title->set_raycastTarget(false);
}

}  // namespace

engine::Ref<engine::GameObject> MapMarker::Prefab() {
  LayerMask();
  if (!engine::Prefabs::IsRegistered(kPrefabPath)) engine::Prefabs::Register(kPrefabPath, "MapMarker", BuildMarker);
  return engine::Prefabs::Template(kPrefabPath);
}

void MapMarker::SetNode(const MapNodePtr& node) {
  node_ = node;
  key_ = node ? node->GetKey() : std::string();
  if (node) gameObject()->set_name(node->GetId());
}

void MapMarker::SetImages(const std::array<std::string, 6>& names, bool alternate) {
  images_ = names;
  alternate_ = alternate;
  ApplyImage();
}

void MapMarker::ApplyImage() {
  // The plain set starts at 0 and the alternate set at 3, so an alternate, selected marker shows
  // name 3 + 1 = 4.
  const std::size_t base = alternate_ ? 3 : 0;
  current_image_ = images_[base + (selected_ ? 1 : 0)];
  if (image) image->SetPath(current_image_);
}

void MapMarker::SetTitleAlias(const std::string& alias) {
  title_alias_ = alias;
  if (title) title->SetAlias(alias);
}

void MapMarker::SetHidden(bool hidden) {
  hidden_ = hidden;
  RefreshShown();
}

void MapMarker::RefreshShown() {
  // A marker without a node counts as not shown.
  const bool shown = node_ && node_->IsUnlocked() && !hidden_;
  if (gameObject()->activeSelf() != shown) gameObject()->SetActive(shown);
}

void MapMarker::SetSelected(bool selected, bool tappable) {
  selected_ = selected;
  if (button) button->set_interactable(!selected || tappable);
  ApplyImage();
}

float MapMarker::Alpha() const { return canvasGroup ? canvasGroup->alpha() : 1.0f; }

void MapMarker::FadeTo(float alpha, float duration) {
  // The running fade is stopped where it is, so two fades never pull on the same alpha.
  if (fade_) fade_->Kill();
  fade_.reset();
  if (!canvasGroup) return;
  if (duration <= 0.0f || !gameObject()->activeInHierarchy()) {
    canvasGroup->set_alpha(alpha);
    return;
  }
  fade_ = engine::tween::DOFade(canvasGroup, alpha, duration);
}

void MapMarker::Bump(float x, float y) {
  // Killing with completion first brings the marker back to its resting place; a punch started
  // from a half-way position would leave it displaced.
  if (bump_) bump_->Kill(true);
  const float length = engine::Vector2(x, y).magnitude();
  SoundCues::Play2(1.0f);
  // A zero direction still plays the sound but stops here, before the division by the length.
  if (length <= 0.0f) return;
  // The push has the same length for any input: (3, 4) has length 5 and gives (7.2, 9.6), which is
  // 12 long.
  const engine::Vector3 punch(x / length * kBumpDistance, y / length * kBumpDistance, 0.0f);
  bump_ = engine::tween::DOPunchPosition(transform(), punch, kBumpDuration);
}

void MapMarker::OnDestroy() {
  if (fade_) fade_->Kill();
  if (bump_) bump_->Kill();
  fade_.reset();
  bump_.reset();
}

std::string MapMarker::DumpState() const {
  return engine::Format("marker key={0} image={1} hidden={2} alternate={3} selected={4}", key_,
                                    current_image_, hidden_ ? 1 : 0, alternate_ ? 1 : 0, selected_ ? 1 : 0);
}

}  // namespace riposte
