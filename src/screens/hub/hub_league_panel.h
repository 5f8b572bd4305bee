#pragma once
// The hub's league panel, shown online in the header: the place in the current league with an
// arrow for the change since the day before (or the unranked marker), the dan, the names, the
// previous season's reward image; buttons to the season window (with its new-season badge), the
// league window, the own profile and the clan. A League push moves the place at once.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "protocol/clan_messages.h"
#include "protocol/player_messages.h"
#include "ui/images/resolution_image.h"
#include "ui/text/label_alias.h"
#include "ui/widgets/emblem_view.h"

namespace riposte {

class RequestResult;

class HubLeaguePanel : public engine::MonoBehaviour {
 public:
  static constexpr int kTrigger = 43;
  static constexpr float kBadgeScale = 1.3f;
  // The emblem (96 across) inside the 56 of the clan button.
  static constexpr float kClanIconScale = 0.55f;

  engine::Ref<engine::Button> seasonButton;
  engine::Ref<LabelAlias> nameLabel;
  engine::Ref<LabelAlias> nicknameLabel;
  engine::Ref<engine::Button> profileButton;
  engine::Ref<ResolutionImage> rewardImage;
  engine::Ref<LabelAlias> danLabel;
  engine::Ref<engine::GameObject> tutorialObject;
  engine::Ref<engine::Button> clanButton;
  engine::Ref<engine::Button> leagueButton;
  engine::Ref<engine::GameObject> upArrow;
  engine::Ref<engine::GameObject> downArrow;
  engine::Ref<engine::GameObject> sameMarker;
  engine::Ref<engine::GameObject> unrankedMarker;
  engine::Ref<LabelAlias> placeLabel;
  float plainX = 0.0f;
  float shiftedX = 24.0f;

  const char* TypeName() const override { return "HubLeaguePanel"; }

  void Initialise();
  void Refresh();
  void ShowPlace(const protocol::LeaguePlayer* entry);
  void ShowNewSeasonBadge(bool show);
  bool BadgeShown() const { return badgeShown_; }
  void SetInteractable(bool on);
  void SetSeasonButtonState(int state);
  void ShowRewardImage();
  void TearDown();

  void OnSeasonButton();
  void OnLeagueButton();
  void OnProfileButton();
  void OnClanButton();
  void OnLeaguePush(const RequestResult& result);
  // The clan's icon on the clan button, the empty one without a clan.
  void ShowClanIcon(const protocol::Clan* clan);

  int ShownPlace() const { return place_; }
  int ShownDan() const { return dan_; }
  std::int64_t ShownClanId() const { return clanId_; }
  const engine::Ref<EmblemView>& ClanIcon() const { return clanIcon_; }

 protected:
  void OnDestroy() override { TearDown(); }

 private:
  bool unrankedLogged_ = false;
  int dan_ = 0;
  int place_ = 0;
  int prevDayPlace_ = 0;
  bool hasPrevDayPlace_ = false;
  std::string displayName_;
  std::int64_t clanId_ = 0;
  engine::Ref<EmblemView> clanIcon_;
  engine::Ref<ResolutionImage> badge_;
  bool badgeShown_ = false;
  bool subscribed_ = false;
};

}  // namespace riposte
