#pragma once
// The panel in which the player composes a clan icon: one carousel per layer of the clan
// settings' emblem catalogue (the base with its second picture, the third picture, the colour
// pair), a preview, and an event that hands every new icon text ("4,0,12") to the form. Setting
// an icon never raises the event; only the player's moves (or the re-announce) do. Without a
// catalogue the editor shows the default icon and stays locked. Main thread.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "data/content_tables.h"
#include "online/clans/paged_carousels.h"
#include "platform/engine/behaviour.h"
#include "ui/text/label_alias.h"

namespace riposte {

class EmblemView;

class ClanIconEditor : public engine::MonoBehaviour {
 public:
  static constexpr const char* kTitleAlias = "clan.icon.title";
  static constexpr float kPreviewScale = 2.0f;
  static constexpr int kLayerCount = 3;
  struct LayerScales {
    float selected;
    float other;
  };
  static LayerScales ScalesOf(int layer);

  engine::Ref<LabelAlias> titleLabel;
  engine::Ref<engine::Transform> previewHolder;
  std::array<engine::Ref<IconLayerCarousel>, kLayerCount> layers;

  // The editor's parts on the root (the form's prefab builds it so).
  static engine::Ref<ClanIconEditor> BuildInto(engine::GameObject& root);
  // The catalogue the editor reads: the content service's, unless one is set here (tests).
  static void SetCatalogOverride(const EmblemCatalog* catalog);

  // The changed event becomes the handler alone.
  void Init(std::function<void(const std::string&)> handler);
  void SetIcon(const std::string& icon);
  std::string GetDefaultIcon() const;
  void SetEditable(bool editable);
  bool IsEditable() const;
  void ClearHandler() { changed_ = nullptr; }
  static void RequestReannounce();
  void OnLayerMoved(int32_t layer);
  // The icon text of the layers' current entries.
  std::string CurrentIcon() const;
  const engine::Ref<EmblemView>& Preview() const { return preview_; }
  bool HasCatalog() const { return hasCatalog_; }
  std::string DumpState() const override;

  // Layer sizes of a catalogue: the base pictures, the third pictures, the colour pairs.
  static std::array<int32_t, kLayerCount> CountsOf(const EmblemCatalog* catalog);

 private:
  static const EmblemCatalog* Catalog();
  void FillLayers(const EmblemCatalog* catalog);
  void ShowPreview(const std::string& icon);
  std::array<int32_t, kLayerCount> Counts() const;

  std::function<void(const std::string&)> changed_;
  std::map<int32_t, engine::Ref<IconLayerCarousel>> byLayer_;
  engine::Ref<EmblemView> preview_;
  bool hasCatalog_ = false;
  bool editable_ = true;
};

}  // namespace riposte
