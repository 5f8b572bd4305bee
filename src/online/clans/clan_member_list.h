#pragma once
// The members of one clan, ordered as the clan rating counts positions, numbered and grouped
// under the position tiers of the clan settings, with each member's dan, status, season badge,
// role and rating and the buttons the viewer may use on that member. Dans and statuses come from
// the player cache and its pushes and are refreshed on the rows in place. Rows are pooled and
// made by a job; a rebuild keeps the scroll position, and one asked while the list was hidden
// runs when it shows again. The owner hears the rows' requests through
// four events. Member names are the server's text, shown as it stands. Main thread.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "online/lists/online_rows.h"
#include "online/session/request_result.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/event.h"
#include "platform/engine/routine.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "protocol/clan_messages.h"
#include "protocol/player_messages.h"
#include "ui/images/resolution_image.h"
#include "ui/lists/layout_container.h"
#include "ui/lists/panel_base.h"
#include "ui/text/label_alias.h"

namespace riposte {

class ClanMemberListPanel;

// A position tier: the places up to its bound that earlier tiers did not cover, and its weight.
class RatingTierEntry : public ClanListEntry {
 public:
  static constexpr std::int32_t kKind = 1;
  RatingTierEntry() : ClanListEntry(kKind) {}
  std::int32_t index = 0;
  std::int32_t bound = 0;
  float weight = 0.0f;
};

// The common base of the member list's rows.
class ClanMemberListRow : public PanelBase {
 public:
  engine::Ref<ClanMemberListPanel> owner;
  void Setup(const std::shared_ptr<ClanListEntry>& entry, const engine::Ref<ClanMemberListPanel>& listOwner) {
    owner = listOwner;
    SetData(entry);
  }
  virtual void SetData(const std::shared_ptr<ClanListEntry>& entry) = 0;
};

class ClanMemberRowView : public ClanMemberListRow {
 public:
  static constexpr float kWidth = 760.0f;
  static constexpr float kHeight = 58.0f;
  static constexpr const char* kWrongEntry = "Clan member row: the entry is not a member";
  static constexpr const char* kPrefabPath = "UI/Clans/ClanMemberRow";
  static constexpr const char* kCrownSprite = "ui/clans/crown";
  static constexpr const char* kStatusSprites[3] = {"ui/hub/toggle_off", "ui/hub/toggle_on", "ui/clans/in_raid"};
  static constexpr const char* kRoleInfoAliases[4] = {"clan.role_info.leader", "clan.role_info.officer",
                                                      "clan.role_info.adept", "clan.role_info.novice"};
  static constexpr const char* kPressedPrefix = "ui/clans/";
  static constexpr const char* kDemotePressed = "demote_pressed";
  static constexpr const char* kPromotePressed = "promote_pressed";
  static constexpr const char* kKickPressed = "kick_pressed";
  // Both dark enough that the row's white text keeps its contrast.
  static engine::Color HighlightColour() { return engine::Color(136.0f / 255.0f, 104.0f / 255.0f, 62.0f / 255.0f, 180.0f / 255.0f); }
  static engine::Color PlainColour() { return engine::Color(110.0f / 255.0f, 80.0f / 255.0f, 44.0f / 255.0f, 180.0f / 255.0f); }

  engine::Event<std::shared_ptr<ClanMemberEntry>> KickRequested;
  engine::Event<std::shared_ptr<ClanMemberEntry>> PromoteRequested;
  engine::Event<std::shared_ptr<ClanMemberEntry>> DemoteRequested;
  engine::Event<engine::Ref<engine::Transform>, std::string> RoleInfoRequested;

  engine::Ref<engine::GameObject> ownMarker;
  engine::Ref<LabelAlias> placeLabel;
  engine::Ref<engine::GameObject> leaderCrown;
  engine::Ref<ResolutionImage> statusImage;
  engine::Ref<ResolutionImage> badgeImage;
  engine::Ref<LabelAlias> danLabel;
  engine::Ref<engine::Button> profileButton;
  engine::Ref<LabelAlias> nameLabel;
  engine::Ref<engine::Button> roleInfoButton;
  engine::Ref<LabelAlias> roleLabel;
  engine::Ref<LabelAlias> ratingLabel;
  engine::Ref<engine::Button> demoteButton;
  engine::Ref<engine::Button> promoteButton;
  engine::Ref<engine::Button> kickButton;
  engine::Ref<engine::Transform> roleInfoAnchor;
  engine::Ref<engine::Graphic> background;

  // The row template built by code (registered once).
  static engine::Ref<ClanMemberRowView> Prefab();
  // Builds the row's parts where it has none.
  void EnsureParts();
  void SetData(const std::shared_ptr<ClanListEntry>& entry) override;
  void Refresh();
  void RefreshPlayerInfo();
  void SetHighlighted(bool highlighted);
  bool IsHighlighted() const { return highlighted_; }
  const std::shared_ptr<ClanMemberEntry>& Entry() const { return entry_; }

  void OnProfileClicked();
  void OnRoleInfoClicked();
  void OnKickClicked();
  void OnPromoteClicked();
  void OnDemoteClicked();

  std::string DumpState() const override;

 private:
  std::shared_ptr<ClanMemberEntry> entry_;
  bool highlighted_ = false;
};

class RatingTierRowView : public ClanMemberListRow {
 public:
  static constexpr float kWidth = 760.0f;
  static constexpr float kHeight = 44.0f;
  static constexpr const char* kWrongEntry = "Clan tier row: the entry is not a tier";
  static constexpr const char* kPrefabPath = "UI/Clans/RatingTierRow";
  // "{0}" is the tier's weight in hundredths.
  static constexpr const char* kTierText = "clan.members.tier";
  static constexpr const char* kTierSprites[4] = {"ui/clans/tier_0", "ui/clans/tier_1", "ui/clans/tier_2",
                                                  "ui/clans/tier_3"};

  engine::Ref<LabelAlias> label;
  engine::Ref<ResolutionImage> image;

  static engine::Ref<RatingTierRowView> Prefab();
  void EnsureParts();
  void SetData(const std::shared_ptr<ClanListEntry>& entry) override;
  const std::shared_ptr<RatingTierEntry>& Entry() const { return entry_; }
  std::string DumpState() const override;

 private:
  std::shared_ptr<RatingTierEntry> entry_;
};

class ClanMemberListPanel : public engine::MonoBehaviour {
 public:
  static constexpr const char* kMemberKey = "clan_member_row";
  static constexpr const char* kTierKey = "clan_tier_row";
  // A build makes UiTuning::RowsPerFrame rows a step, then waits a sixtieth of a second.
  static constexpr float kStepWait = 0.016666668f;

  engine::Event<std::shared_ptr<ClanMemberEntry>> KickRequested;
  engine::Event<std::shared_ptr<ClanMemberEntry>> PromoteRequested;
  engine::Event<std::shared_ptr<ClanMemberEntry>> DemoteRequested;
  engine::Event<engine::Ref<engine::Transform>, std::string> RoleInfoRequested;

  // Where the short player records come from: the player cache unless set (tests).
  struct Sources {
    std::function<void(const protocol::PlayerIds& ids, std::function<void()> done)> players;
    std::function<std::shared_ptr<const protocol::ShortPlayer>(std::int64_t playerId)> find;
    // The position weight table (bound, weight); the clan settings' unless set.
    std::function<std::vector<std::pair<std::int32_t, float>>()> tiers;
  };
  Sources sources;

  // The one order of the members: the clan rating counts positions in it too.
  static bool MemberBefore(const ClanMemberEntry& a, const ClanMemberEntry& b);

  void Init(const engine::Ref<LayoutContainer>& container, const engine::Ref<ClanMemberRowView>& memberPrefab,
            const engine::Ref<RatingTierRowView>& tierPrefab);
  void SetClan(std::shared_ptr<const protocol::Clan> clan);
  void SetKickFlags(bool allowed, int ownRole);
  void SetRoleFlags(bool allowed, int ownRole);
  void Rebuild();
  void StopBuild();

  void OnPlayersLoaded();
  void OnShortPlayer(const RequestResult& result);

  bool IsDestroyed() const { return !layout_; }
  bool IsBuilding() const { return static_cast<bool>(build_); }
  const std::vector<std::shared_ptr<ClanListEntry>>& DisplayEntries() const { return display_; }
  const std::vector<std::shared_ptr<ClanMemberEntry>>& Members() const { return members_; }
  const std::vector<std::shared_ptr<RatingTierEntry>>& Tiers() const { return tiers_; }
  const engine::Ref<LayoutContainer>& Layout() const { return layout_; }
  // The member rows on show.
  std::vector<engine::Ref<ClanMemberRowView>> MemberRows() const;

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  class Build;
  void StartBuild();
  void RefreshShownRows();
  void Relay(ClanMemberRowView& row);

  engine::Ref<LayoutContainer> layout_;
  engine::Ref<ClanMemberRowView> memberPrefab_;
  engine::Ref<RatingTierRowView> tierPrefab_;
  std::vector<std::shared_ptr<ClanListEntry>> display_;
  std::vector<std::shared_ptr<ClanMemberEntry>> members_;
  std::vector<std::shared_ptr<RatingTierEntry>> tiers_;
  // The generation of the request the player cache still owes, -1 when none.
  int registration_ = -1;
  bool pushHooked_ = false;
  engine::Routine build_;
  // The rows on show are not those of the entries: a rebuild came while the list was hidden.
  bool stale_ = false;
  std::optional<float> savedScroll_;
  // Answers of an earlier clan's request are dropped.
  int generation_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace riposte
