#pragma once
// One node's marker on a map view: a button with the node's picture and title, a circle
// collider on the markers' own layer (the map's stick navigation casts against it), and the
// flags that decide whether it shows: it is visible only while its node is open and the
// marker is not hidden.
#include <array>
#include <memory>
#include <string>

#include "platform/engine/behaviour.h"
#include "platform/physics2d/physics2d.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "profile/map_node.h"
#include "ui/images/resolution_image.h"
#include "ui/text/label_alias.h"

namespace riposte {

class MapMarker : public engine::MonoBehaviour {
 public:
  static constexpr const char* kLayerName = "MapMarkers";
  // The project layer the marker colliders live on.
  static constexpr int kLayer = 9;
  static constexpr float kBumpDistance = 12.0f;
  static constexpr float kBumpDuration = 0.25f;

  static constexpr const char* kPrefabPath = "lists/MapMarker";
  static constexpr float kSize = 64.0f;

  // The mask of the markers' layer (the layer is named on first use).
  static int LayerMask();
  // The marker template: picture, button, fade group, collider on the layer, title below.
  static engine::Ref<engine::GameObject> Prefab();

  engine::Ref<engine::Button> button;
  engine::Ref<ResolutionImage> image;
  engine::Ref<LabelAlias> title;
  engine::Ref<engine::CircleCollider2D> collider;
  engine::Ref<engine::CanvasGroup> canvasGroup;

  // Names the object after the node's id and keeps the node's key.
  void SetNode(const MapNodePtr& node);
  const MapNodePtr& Node() const { return node_; }
  const std::string& Key() const { return key_; }

  // Six picture names: normal, selected and closed looks of the plain set, then of the
  // alternate set; the alternate flag picks the set.
  void SetImages(const std::array<std::string, 6>& names, bool alternate);
  const std::string& CurrentImage() const { return current_image_; }
  // Called once the marker is placed; nothing of its own.
  virtual void OnCreated() {}
  void SetTitleAlias(const std::string& alias);
  const std::string& TitleAlias() const { return title_alias_; }

  bool AlternateLook() const { return alternate_; }
  void SetAlternateLook(bool on) { alternate_ = on; }
  bool Hidden() const { return hidden_; }
  // Shows or hides the marker by the node's open flag and this flag.
  void SetHidden(bool hidden);
  void RefreshShown();

  // Selected = not interactable, in its selected look; `tappable` keeps it interactable.
  void SetSelected(bool selected, bool tappable = false);
  bool Selected() const { return selected_; }

  // At once for a duration of 0 or an inactive marker.
  void FadeTo(float alpha, float duration);
  float Alpha() const;
  // A short push in the direction and back, with the refusal sound.
  void Bump(float x, float y);

  void OnDestroy() override;
  std::string DumpState() const override;

 private:
  void ApplyImage();

  MapNodePtr node_;
  std::string key_;
  std::array<std::string, 6> images_;
  std::string current_image_;
  std::string title_alias_;
  bool alternate_ = false;
  bool hidden_ = false;
  bool selected_ = false;
  std::shared_ptr<engine::tween::Tween> fade_;
  std::shared_ptr<engine::tween::Tween> bump_;
};

}  // namespace riposte
