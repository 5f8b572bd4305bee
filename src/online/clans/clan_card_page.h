#pragma once
// The clan tab of the clan window: the clan's name and description (the server's text, shown as
// it stands), icon, rating, members over the level's capacity, the rating to join, the by-request
// marker and the table of clan levels with the clan's own marked. A member holding any profile
// right gets the profile button (window 33), a player without a clan the join button; after a
// join the own clan's window opens and the join hint shows until its box is ticked.
#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/game_object.h"
#include "protocol/clan_messages.h"
#include "ui/text/label_alias.h"
#include "ui/widgets/tab_group.h"
#include "ui/windows/window_base.h"
#include "ui/windows/window_button.h"

namespace riposte {

class ClanLevelTable;
class EmblemView;

class ClanCardPage : public TabPage {
 public:
  static constexpr const char* kRatingPrefix = "clan.card.rating_prefix";
  // The rating to join reads apart from the clan's own.
  static constexpr const char* kJoinRatingPrefix = "clan.card.join_rating_prefix";
  static constexpr const char* kCountPrefix = "clan.members.count_prefix";
  static constexpr const char* kCountSeparator = "clan.members.count_separator";
  static constexpr const char* kNoDescription = "clan.card.no_description";
  static constexpr const char* kByRequest = "clan.card.by_request";
  static constexpr const char* kProfileCaption = "clan.card.profile";
  static constexpr const char* kJoinCaption = "clan.card.join";
  static constexpr const char* kCloseCaption = "clan.page.close";
  static constexpr const char* kJoinHintTitle = "clan.card.join_hint_title";
  static constexpr const char* kJoinHint = "clan.card.join_hint";
  static constexpr const char* kCheckboxLabel = "clan.room.dont_show";
  static constexpr int kOwnClanTab = 1;
  static constexpr float kIconScale = 2.0f;

  engine::Ref<LabelAlias> nameLabel;
  engine::Ref<LabelAlias> descriptionLabel;
  engine::Ref<LabelAlias> ratingLabel;
  engine::Ref<LabelAlias> memberLabel;
  engine::Ref<LabelAlias> joinRatingLabel;
  engine::Ref<engine::Transform> iconHolder;
  engine::Ref<engine::GameObject> byRequestMarker;
  engine::Ref<ClanLevelTable> levelTable;
  engine::Ref<WindowButton> closeButton;
  engine::Ref<WindowButton> profileButton;
  engine::Ref<WindowButton> joinButton;

  void EnsureParts();
  void Init(std::int64_t viewerId);
  // A clan (by pointer) fills the page; anything else keeps what it shows and sets the buttons
  // from the clan held before.
  void SetClan(const std::any& clan);
  void SetData(const std::any& data) override { SetClan(data); }

  void OpenProfile();
  void Join();
  void ShowJoinHint();
  void OnJoinHintResult(const WindowResult& result);
  // Result 3 (the box ticked) stops the hint.
  static void JoinHintAnswer(const WindowResult& result);

  const std::shared_ptr<protocol::Clan>& Clan() const { return clan_; }
  const engine::Ref<engine::GameObject>& IconObject() const { return icon_; }
  std::string DumpState() const;
  void OnDestroy() override { *alive_ = false; }

 private:
  void OnJoined();
  void Fill(const std::shared_ptr<protocol::Clan>& clan);
  void SetButtons();

  std::shared_ptr<protocol::Clan> clan_;
  std::int64_t viewerId_ = 0;
  engine::Ref<engine::GameObject> icon_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace riposte
