#pragma once
// The member rows of the clan raid room: one row per raid member the player cache knows, in the
// raid's order, then one empty row. The raid's leader sees a kick button on every row but the
// own; a kick asks first while the profile's kick confirmation is on. Names are the server's
// text, shown as it stands.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "online/session/request_result.h"
#include "platform/engine/behaviour.h"
#include "platform/ui/button.h"
#include "protocol/clan_messages.h"
#include "protocol/player_messages.h"
#include "ui/images/resolution_image.h"
#include "ui/lists/panel_base.h"
#include "ui/text/label_alias.h"
#include "ui/windows/window_base.h"
#include "ui/windows/window_button.h"

namespace riposte {

class RaidMemberRow : public PanelBase {
 public:
  static constexpr float kWidth = 760.0f;
  static constexpr float kHeight = 58.0f;
  static constexpr const char* kOnlineIcon = "ui/hub/toggle_on";
  static constexpr const char* kOfflineIcon = "ui/hub/toggle_off";
  static constexpr const char* kKickCaption = "clan.room.kick";
  // "{0}" is the member's name.
  static constexpr const char* kKickQuestion = "clan.room.kick_question";
  static constexpr const char* kCheckboxLabel = "clan.room.dont_show";
  static constexpr int kKickFirstStyle = 0;
  static constexpr int kKickSecondStyle = 5;

  engine::Ref<ResolutionImage> statusIcon;
  engine::Ref<ResolutionImage> badgeImage;
  engine::Ref<LabelAlias> danLabel;
  engine::Ref<engine::Button> rowButton;
  engine::Ref<LabelAlias> nameLabel;
  engine::Ref<WindowButton> kickButton;

  // Removes the member from the raid (the raid client's request); set by the list.
  std::function<void(std::int64_t playerId)> kick;

  // Builds the row's parts where it has none.
  void EnsureParts();
  // Null: the empty row, every part hidden.
  void SetData(std::shared_ptr<const protocol::ShortPlayer> player);
  void SetKickVisible(bool visible);
  bool IsEmpty() const { return player_ == nullptr; }
  const std::shared_ptr<const protocol::ShortPlayer>& Player() const { return player_; }

  void OnRowClicked();
  void OnKickClicked();
  void OnKickConfirm(const WindowResult& result);

  std::string DumpState() const override;

 private:
  std::shared_ptr<const protocol::ShortPlayer> player_;
};

class RaidMemberListPanel : public engine::MonoBehaviour {
 public:
  // The parent of the rows, laid out from its top.
  engine::Ref<engine::Transform> content;

  // Where the member records come from: the player cache unless set (tests).
  struct Sources {
    // Hands the records of the ids to the callback (none on a failure).
    std::function<void(const protocol::PlayerIds& ids,
                       std::function<void(std::shared_ptr<const protocol::ShortPlayers>)> done)>
        players;
    std::function<std::shared_ptr<const protocol::ShortPlayer>(std::int64_t playerId)> find;
  };
  Sources sources;

  // Stores the raid, who may kick (the leader), and listens to the short player pushes.
  void Init(std::shared_ptr<const protocol::ClanRaid> raid, bool canKick,
            std::function<void(std::int64_t)> kick);
  // Asks the cache for the raid's members; the rows follow its answer.
  void SetRaid(std::shared_ptr<const protocol::ClanRaid> raid);
  void OnPlayersLoaded(std::shared_ptr<const protocol::ShortPlayers> result);
  void Rebuild();
  void OnShortPlayerPush(const RequestResult& result);

  const std::vector<engine::Ref<RaidMemberRow>>& Rows() const { return rows_; }
  const std::vector<std::shared_ptr<const protocol::ShortPlayer>>& Entries() const { return entries_; }

 protected:
  void OnDestroy() override;

 private:
  std::shared_ptr<const protocol::ClanRaid> raid_;
  bool canKick_ = false;
  std::function<void(std::int64_t)> kick_;
  std::vector<std::shared_ptr<const protocol::ShortPlayer>> entries_;
  std::vector<engine::Ref<RaidMemberRow>> rows_;
  bool pushHooked_ = false;
  // Answers of an earlier raid's request are dropped.
  int generation_ = 0;
};

}  // namespace riposte
