#pragma once
// One row of the league standings: place, name, rating, the own-row marker and the change of
// place since the day before; on the first row of a zone a taller header with the zone's
// background, icon and hint. A click opens the player's public profile. Built by code
// (Prefab); the season finish window's rows derive from it.
#include <cstdint>
#include <memory>
#include <string>

#include "data/content_tables.h"
#include "online/seasons/leaderboard_entry.h"
#include "platform/engine/game_object.h"
#include "platform/ui/image.h"
#include "ui/images/resolution_image.h"
#include "ui/lists/panel_base.h"
#include "ui/text/label_alias.h"

namespace riposte {

class LeagueStandingsList;

class LeagueRowView : public PanelBase {
 public:
  static constexpr const char* kPrefabPath = "UI/League/LeagueRow";
  static constexpr float kWidth = 860.0f;
  static constexpr float kExpandedHeight = 260.0f;
  static constexpr float kCollapsedHeight = 100.0f;
  // The row's line lies this far below the middle of its part, under the zone's band.
  static constexpr float kLineOffset = 80.0f;
  static const engine::Color DarkTextColour;

  enum PlaceChange { kNone = 0, kUp = 1, kDown = 2, kSame = 3 };

  // The registered template (registered on first use).
  static engine::Ref<LeagueRowView> Prefab();

  engine::Ref<ResolutionImage> placeChangeArrow;
  engine::Ref<engine::Button> placeChangeButton;
  engine::Ref<engine::Transform> placeChangeAnchor;
  engine::Ref<LabelAlias> ratingText;
  engine::Ref<engine::Graphic> ratingIcon;
  engine::Ref<engine::Button> rowButton;
  engine::Ref<LabelAlias> nameLabel;
  engine::Ref<LabelAlias> placeLabel;
  engine::Ref<engine::GameObject> ownMarker;
  engine::Ref<LabelAlias> placeChangeLabel;
  engine::Ref<ResolutionImage> rowBackground;
  engine::Ref<engine::Button> zoneButton;
  engine::Ref<engine::Transform> zoneAnchor;
  engine::Ref<ResolutionImage> zoneBackground;
  engine::Ref<LabelAlias> unrankedLabel;
  std::vector<engine::Ref<engine::Graphic>> recoloured;
  engine::Ref<engine::GameObject> zoneMarker;
  engine::Ref<ResolutionImage> zoneIcon;

  virtual void Setup();
  void SetList(LeagueStandingsList* list) { list_ = list; }
  void SetDanDefinition(const LeagueDef* dan) { dan_ = dan ? std::make_shared<LeagueDef>(*dan) : nullptr; }
  virtual void SetData(std::shared_ptr<const LeaderboardEntry> row);
  virtual void OnDataChanged() {}
  virtual void RefreshPlaceChange();
  virtual void Refresh();
  void SetZone(int zoneNumber);
  void Collapse();
  // The part (band and line) at that height in the row.
  void PlaceContent(float y);
  bool IsEmpty() const { return row_ == nullptr; }
  void SetVisible(bool visible) override { PanelBase::SetVisible(visible && row_ != nullptr); }

  void OnClick();
  void OnPlaceChangeClicked();
  void OnZoneClicked();
  void OnRatingTextChanged();

  const std::shared_ptr<const LeaderboardEntry>& Row() const { return row_; }
  const LeagueZone* Zone() const { return zone_ ? &*zone_ : nullptr; }
  int PlaceChangeState() const { return placeChangeState_; }
  int ZoneKind() const { return zoneKind_; }
  // Image names by the zone number: base + separator + 1..4, index 4 for 0, the base from 5.
  static std::string ZoneBackgroundFor(int zoneNumber);

 private:
  LeagueStandingsList* list_ = nullptr;
  std::shared_ptr<const LeaderboardEntry> row_;
  std::shared_ptr<const LeagueDef> dan_;
  std::optional<LeagueZone> zone_;
  int placeChangeState_ = kNone;
  int zoneKind_ = 0;
};

}  // namespace riposte
