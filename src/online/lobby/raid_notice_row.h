#pragma once
// The clan chat's row of one open clan raid: who leads it (name, dan, badge, a button to the
// leader's profile), the notice text, the boss, how many members joined of how many it needs,
// the boss's minimum dan when the player is below it, and a join button with the entry price.
// Joining leaves any raid battle, then joins, or offers the pack that sells the missing currency
// and joins after a purchase. Names from the server are shown as they are, without markup.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/behaviour.h"
#include "platform/engine/color.h"
#include "platform/engine/game_object.h"
#include "platform/engine/vector3.h"
#include "platform/ui/button.h"
#include "online/lobby/lobby_parts.h"
#include "platform/ui/rect_transform.h"
#include "ui/images/resolution_image.h"
#include "ui/text/label_alias.h"
#include "ui/widgets/value_bar.h"

namespace riposte {

class FeedMessage;
class RaidNotice;

namespace protocol {
class ClanRaid;
}

class RaidNoticeRow : public engine::MonoBehaviour {
 public:
  static constexpr const char* kBossFolder = "fighters/";
  static constexpr const char* kJoinPiece1 = "^lobby.raid_join^ ";
  static constexpr const char* kJoinPiece2 = " ^";
  static constexpr const char* kJoinPiece3 = "^";
  static constexpr const char* kPieceMarker = "^";
  static constexpr const char* kFreeJoin = "lobby.raid_join_free";
  static constexpr const char* kMemberFormat = "{0}/{1}";
  static constexpr const char* kBuyTitle = "lobby.raid_buy_title";
  static constexpr const char* kShortageBody = "lobby.raid_shortage";
  static constexpr const char* kJoinAlias = "lobby.raid_join";
  static constexpr const char* kGemsAlias = "purchase_confirm_gems";
  static constexpr const char* kBuyCancel = "button_cancel";
  static constexpr const char* kInfoOk = "button_ok";
  static constexpr const char* kMissingBoss = "Raid notice row: no raid boss fight for boss ";

  using Price = RaidNoticeRowParts::Price;
  // Read from the online services' `noticeRowSources`; the game sets none (empty parts: the
  // game's own).
  using Sources = RaidNoticeRowParts;

  const char* TypeName() const override { return "RaidNoticeRow"; }

  engine::Ref<ResolutionImage> badgeImage;
  engine::Ref<LabelAlias> danLabel;
  engine::Ref<LabelAlias> leaderName;
  engine::Ref<engine::Button> leaderButton;
  engine::Ref<LabelAlias> textLabel;
  engine::Ref<ResolutionImage> bossImage;
  engine::Color lowDanTint{0.45f, 0.45f, 0.45f, 1.0f};
  engine::Ref<LabelAlias> bossTitle;
  engine::Ref<engine::RectTransform> details;
  engine::Ref<ValueBar> memberBar;
  engine::Ref<LabelAlias> memberCount;
  engine::Ref<engine::GameObject> lowDanMarker;
  engine::Ref<LabelAlias> minimumDanLabel;
  engine::Ref<engine::Button> joinButton;
  engine::Ref<LabelAlias> joinCaption;
  float joinAlpha = 1.0f;
  float lowDanJoinAlpha = 0.5f;
  static constexpr engine::Color kUnaffordable{155.0f / 255.0f, 28.0f / 255.0f, 7.0f / 255.0f, 1.0f};

  // Only a raid notice is shown; anything else leaves the row as it was.
  void Fill(const FeedMessage* message);
  void Join();
  void OnTextChanged();
  void OpenLeaderProfile();
  void OnJoined(const std::shared_ptr<protocol::ClanRaid>& raid);
  void OnBuyDialogResult(int result);
  void OnPackBought(bool ok);

  int64_t RaidId() const { return raidId_; }
  int32_t BossId() const { return bossId_; }
  bool JoinShown() const { return joinButton && joinButton->gameObject()->activeSelf(); }
  std::string DumpState() const override;

 private:
  void SetJoinAlpha(float alpha);
  int64_t raidId_ = 0;
  int32_t bossId_ = 0;
  int64_t leaderId_ = 0;
  engine::Vector3 detailsBase_;
  bool filled_ = false;
  std::string packName_;
};

}  // namespace riposte
