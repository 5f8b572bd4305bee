#pragma once
// A clan emblem drawn from its stored code: up to three comma-separated indices choose the base
// and second-layer pictures (part 0), the third-layer picture (part 1) and the colour pair that
// tints the two layers (part 2) from the emblem catalogue; a level of 1 or more shows a badge
// with the number. Repeated calls with what is shown do no work. Main thread.
#include <optional>
#include <string>
#include <vector>

#include "data/content_tables.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/color.h"
#include "platform/engine/transform.h"
#include "ui/images/resolution_image.h"
#include "ui/text/label_alias.h"

namespace riposte {

class EmblemView : public engine::MonoBehaviour {
 public:
  static constexpr const char* kPrefabPath = "UI/EmblemView";
  static constexpr const char* kPrefix = "ui/emblems/";
  static constexpr const char* kDefaultEmblem = "emblem_default";
  static constexpr const char* kBadgeSprite = "emblem_badge";
  static constexpr const char* kBadgeOverlaySprite = "emblem_badge_ring";

  engine::Ref<ResolutionImage> baseImage;
  engine::Ref<ResolutionImage> secondImage;
  engine::Ref<ResolutionImage> thirdImage;
  engine::Ref<ResolutionImage> badgeImage;
  engine::Ref<ResolutionImage> badgeOverlay;
  engine::Ref<LabelAlias> levelLabel;

  // Registers the built-in prefab when nothing has.
  static void EnsurePrefab();
  // The prefab's parts and the view on the object (prefab builders of other windows use it).
  static engine::Ref<EmblemView> BuildInto(engine::GameObject& root);
  // A new view from the prefab under the parent, scaled uniformly.
  static engine::Ref<EmblemView> Create(const engine::Ref<engine::Transform>& parent, float scale);

  // The catalogue the view reads: the content service's, unless one is set here (tests, tools).
  static void SetCatalogOverride(const EmblemCatalog* catalog);

  bool IsChanged(const std::string& code, int level) const;
  void Set(const std::string& code, int level);
  void SetCode(const std::string& code);
  void SetLevel(int level);

  int ShownLevel() const { return shownLevel_; }
  const std::optional<std::string>& ShownCode() const { return shownCode_; }
  std::string DumpState() const override;

 private:
  static const EmblemCatalog* Catalog();

  int shownLevel_ = -1;
  std::optional<std::string> shownCode_;
  std::optional<engine::Color> badgeColour_;
  std::optional<std::vector<std::string>> codeParts_;
};

}  // namespace riposte
