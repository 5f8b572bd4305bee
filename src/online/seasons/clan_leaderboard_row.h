#pragma once
// The clans row of the season leaderboards: place (a medal for the first three), emblem, name,
// rating in compact form, members against the level's capacity, the own clan marked; a tap opens
// the clan's window. Rows sit in a layout's pool; the fill of the clan leaderboard list draws
// into them through LayoutClanRows. Main thread.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "online/lists/clan_leaderboard_list.h"
#include "platform/engine/game_object.h"
#include "platform/engine/vector2.h"
#include "ui/images/resolution_image.h"
#include "ui/lists/panel_base.h"

namespace riposte {

class EmblemView;
class LabelAlias;
class LayoutContainer;
class LeaderboardListView;

namespace protocol {
class ShortClan;
}

// The medal icon of a place: places 1 to 3, else none.
const char* LeaderboardMedalIcon(std::int32_t place);

class ClanLeaderboardRow : public PanelBase {
 public:
  static constexpr float kWidth = 860.0f;
  // Normal and expanded heights (the expanded view shows the badge tier's line).
  static constexpr float kHeight = 70.0f;
  static constexpr float kExpandedHeight = 100.0f;
  static constexpr const char* kPrefabPath = "UI/Seasons/ClanLeaderboardRow";

  engine::Ref<engine::Button> openButton;
  engine::Ref<LabelAlias> placeLabel;
  engine::Ref<ResolutionImage> medalImage;
  engine::Ref<engine::GameObject> emblemHolder;
  engine::Ref<LabelAlias> nameLabel;
  engine::Ref<LabelAlias> ratingLabel;
  engine::Ref<LabelAlias> membersLabel;
  engine::Ref<engine::GameObject> ownMarker;
  engine::Ref<engine::GameObject> expandedView;

  // An inactive copy of the row's prefab under the parent, for a layout's pool.
  static engine::Ref<ClanLeaderboardRow> MakeTemplate(engine::GameObject& parent);

  // No clan: the row stays empty (a spacer).
  void Fill(std::int32_t place, std::shared_ptr<const protocol::ShortClan> clan);
  void SetPlace(std::int32_t place);
  void SetVisible(bool visible) override;
  bool IsEmpty() const { return clan_ == nullptr; }
  void Expand();
  bool IsExpanded() const;
  void OpenClan();

  const std::shared_ptr<const protocol::ShortClan>& Clan() const { return clan_; }
  const engine::Ref<EmblemView>& Emblem() const { return emblem_; }
  // Times the emblem was created or changed (a same icon does neither).
  int EmblemUpdates() const { return emblemUpdates_; }
  std::int32_t Place() const { return place_; }

 private:
  void UpdateEmblem();

  std::shared_ptr<const protocol::ShortClan> clan_;
  engine::Ref<EmblemView> emblem_;
  std::int32_t place_ = 0;
  int emblemUpdates_ = 0;
};

// The clan leaderboard list's view over a layout: pooled ClanLeaderboardRow views under the
// row key, the owning list view's closing, the layout's scroll.
class LayoutClanRows : public ClanLeaderboardList::View {
 public:
  LayoutClanRows(engine::Ref<LeaderboardListView> owner, engine::Ref<LayoutContainer> layout,
                 engine::Ref<ClanLeaderboardRow> rowTemplate);

  // Rows made ready before the fill: a screenful.
  static constexpr std::int32_t kPreparedRows = 32;

  bool IsClosing() const override;
  void PrepareRows(std::int32_t count) override;
  void SpawnRow(std::int32_t index, const ClanLeaderboardList::Entry& entry) override;
  void ExpandRow(std::int32_t index) override;
  void RestoreScroll(float offset) override;
  void ClearRows() override;
  std::optional<float> ScrollOffset() const override;

 private:
  engine::Ref<LeaderboardListView> owner_;
  engine::Ref<LayoutContainer> layout_;
  engine::Ref<ClanLeaderboardRow> template_;
  engine::Ref<ClanLeaderboardRow> last_;
};

}  // namespace riposte
