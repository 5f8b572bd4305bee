/*
 * Keeps the league panel in step with the online services by two routes: Refresh polls the current
 * values, and the handlers set up in Initialise react to league pushes, loaded season rows and
 * clan changes. Both routes end in the same Show methods. The dan, name and clan id last shown are
 * remembered, so Refresh touches those parts only when they change. Initialise may run again
 * without doubling handlers, and TearDown must run before the panel dies because the handlers hold
 * its address.
 */
#include "screens/hub/hub_league_panel.h"

#include "core/services/game_content.h"
#include "online/online_services.h"
#include "core/sound/sound_cues.h"
#include "core/util/transform_extensions.h"
#include "data/content_service.h"
#include "foundation/log.h"
#include "online/clans/clan_manager.h"
#include "online/clans/clan_utils.h"
#include "online/lists/online_rows.h"
#include "online/online_players.h"
#include "online/online_session.h"
#include "online/player_state.h"
#include "online/profile_sync.h"
#include "online/seasons/league_service.h"
#include "online/seasons/season_leaderboard_service.h"
#include "online/seasons/season_texts.h"
#include "platform/engine/number_format.h"
#include "platform/ui/rect_transform.h"
#include "profile/game_data.h"
#include "protocol/command_table.h"
#include "screens/internal/hub/hub_clan_button.h"
#include "ui/text/server_text.h"
#include "ui/widgets/emblem_view.h"
#include "ui/windows/window_helpers.h"
#include "ui/windows/window_manager.h"

namespace riposte {

namespace st = season_texts;

namespace {

void HubLeaguePanelSetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

void HubLeaguePanel::Initialise() {
  // Forgets what was shown, so the next Refresh compares against a blank panel and a missing
  // league entry is logged once more.
  unrankedLogged_ = false;
  dan_ = 0;
  place_ = 0;
  prevDayPlace_ = 0;
  hasPrevDayPlace_ = false;
  displayName_.clear();
  clanId_ = 0;
  const auto seasons = OnlineServices::Current().Seasons();
  if (seasonButton) {
    // Old listeners go first, here and for the other buttons; otherwise a second Initialise would
    // make one press act twice.
    seasonButton->onClick().RemoveAllListeners();
    seasonButton->onClick().AddListener(this, &HubLeaguePanel::OnSeasonButton);
  }
  if (seasons && seasons->NewSeasonFlag()) ShowNewSeasonBadge(true);
  if (leagueButton) {
    leagueButton->onClick().RemoveAllListeners();
    leagueButton->onClick().AddListener(this, &HubLeaguePanel::OnLeagueButton);
  }
  ShowRewardImage();
  HubLeaguePanelSetShown(tutorialObject, false);
  if (clanButton) {
    clanButton->onClick().RemoveAllListeners();
    clanButton->onClick().AddListener(this, &HubLeaguePanel::OnClanButton);
  }
  ShowClanIcon(nullptr);
  if (profileButton) {
    profileButton->onClick().RemoveAllListeners();
    profileButton->onClick().AddListener(this, &HubLeaguePanel::OnProfileButton);
  }
  // The guard keeps a repeated Initialise from adding the handlers twice; TearDown clears it so
  // they can be added again.
  if (!subscribed_) {
    if (const auto client = OnlineClient::Existing()) {
      client->PushHandlers().Add(protocol::Command::LeagueUpdated,
                                 ResultListener::Of(this, &HubLeaguePanel::OnLeaguePush));
    }
    if (seasons) seasons->PrevPlayersLoaded.Add(this, [this](SeasonLeaderboardService::Rows) { ShowRewardImage(); });
    if (const auto clans = OnlineServices::Current().Clans()) {
      clans->OwnClanChanged.Add(this, [this](std::shared_ptr<protocol::Clan> clan) {
        // The id is stored along with the icon, so the next Refresh finds no difference and does
        // not draw it again.
        clanId_ = clan ? clan->get_clan_id() : 0;
        ShowClanIcon(clan.get());
      });
    }
    subscribed_ = true;
  }
}

void HubLeaguePanel::TearDown() {
  // OnDestroy calls this too, so a second call after an explicit one has to do nothing.
  if (!subscribed_) return;
  subscribed_ = false;
  if (const auto client = OnlineClient::Existing()) client->PushHandlers().RemoveHandlersOf(this);
  if (const auto seasons = OnlineServices::Current().Seasons()) seasons->PrevPlayersLoaded.RemoveAll(this);
  if (const auto clans = OnlineServices::Current().Clans()) clans->OwnClanChanged.RemoveAll(this);
}

void HubLeaguePanel::Refresh() {
  const auto leagues = OnlineServices::Current().Leagues();
  const auto own = leagues ? leagues->GetOwnCurrentPlayer() : nullptr;
  ShowPlace(own.get());
  // The stored player state gives the dan unless the player cache holds a record of the own
  // player, which then wins.
  std::int32_t dan = PlayerState::GetDan();
  if (const auto cache = OnlinePlayers::Current()) {
    if (const auto record = cache->Find(PlayerState::GetPlayerId())) dan = record->get_dan();
  }
  // dan_ moves only together with the label, so it stays the number really on show.
  if (dan != dan_ && danLabel) {
    dan_ = dan;
    danLabel->SetText(engine::FormatInt(dan));
  }
  const std::string name = PlayerState::GetDisplayName();
  if (name != displayName_ && nameLabel) {
    displayName_ = name;
    ServerText::Show(*nameLabel, name);
  }
  if (nicknameLabel) nicknameLabel->SetText(std::string(st::kNicknamePrefix) + PlayerState::GetNickname());
  const auto clans = OnlineServices::Current().Clans();
  const auto clan = clans ? clans->OwnClan() : nullptr;
  // Here the icon is redrawn only when the clan id changes, with 0 standing for no clan. The
  // OwnClanChanged handler redraws it at each notice, even when the id is the same.
  if (clan && clan->get_clan_id() != clanId_) {
    clanId_ = clan->get_clan_id();
    ShowClanIcon(clan.get());
  } else if (!clan && clanId_ != 0) {
    clanId_ = 0;
    ShowClanIcon(nullptr);
  }
  HubLeaguePanelSetShown(tutorialObject, PlayerState::IsTutorialDone());
}

void HubLeaguePanel::ShowPlace(const protocol::LeaguePlayer* entry) {
  if (!entry) {
    // Only the first null entry since Initialise hides the markers and logs. Refresh can pass null
    // again and again, and this keeps the log from filling up.
    if (unrankedLogged_) return;
    unrankedLogged_ = true;
    for (const auto& marker : {upArrow, downArrow, sameMarker, unrankedMarker})
      HubLeaguePanelSetShown(marker, false);
    if (placeLabel) placeLabel->gameObject()->SetActive(false);
    Log::Error(st::kNoOwnEntry);
    return;
  }
  place_ = entry->get_place();
  prevDayPlace_ = entry->get_prev_day_place();
  // A previous place of 0 or less counts as none, and then no change marker is shown.
  hasPrevDayPlace_ = prevDayPlace_ > 0;
  bool unranked = false;
  if (const auto content = GameContent::Service()) {
    if (const auto& table = content->GetSeasonTable()) {
      // Unranked means a rating below the minimum of the player's dan: with a minimum of 1500, a
      // rating of 1499 is unranked and 1500 is ranked. If the content, the table or the league is
      // not found, the player counts as ranked.
      if (const LeagueDef* dan = table->FindLeague(PlayerState::GetDan())) unranked = entry->get_rating() < dan->MinRating();
    }
  }
  const bool ranked = !unranked && hasPrevDayPlace_;
  // A smaller place is better: going from 8 to 5 shows the up arrow, from 5 to 8 the down arrow.
  // The conditions exclude one another, so at most one of the four markers is on.
  HubLeaguePanelSetShown(upArrow, ranked && place_ < prevDayPlace_);
  HubLeaguePanelSetShown(downArrow, ranked && prevDayPlace_ < place_);
  HubLeaguePanelSetShown(sameMarker, ranked && place_ == prevDayPlace_);
  HubLeaguePanelSetShown(unrankedMarker, unranked);
  if (!placeLabel) return;
  placeLabel->gameObject()->SetActive(!unranked);
  placeLabel->SetText(engine::FormatInt(place_));
  if (!unranked) {
    const bool marked = ranked || unranked;
    auto rect = placeLabel->GetComponent<engine::RectTransform>();
    // With a change marker the number moves to shiftedX, 24 by default, and without one it returns
    // to plainX. The y is read back so the vertical position stays as laid out.
    rect->set_anchoredPosition({marked ? shiftedX : plainX, rect->anchoredPosition().y});
  }
}

void HubLeaguePanel::OnLeaguePush(const RequestResult& result) {
  const auto league = result.GetPayload<protocol::League>();
  if (!league) return;
  const std::int64_t own = PlayerState::GetPlayerId();
  // Only the own row matters; a push without it leaves the shown place as it was.
  for (const auto& player : league->get_players()) {
    if (player && player->get_player_id() == own) ShowPlace(player.get());
  }
}

void HubLeaguePanel::ShowRewardImage() {
  if (!rewardImage) return;
  const auto seasons = OnlineServices::Current().Seasons();
  rewardImage->gameObject()->SetActive(true);
  // Without the season service the static overload still supplies a path, so the image is never
  // left without one.
  rewardImage->SetPath(seasons ? seasons->GetRewardImage(PlayerState::GetPlayerId())
                               : SeasonLeaderboardService::GetRewardImage(nullptr));
}

void HubLeaguePanel::ShowNewSeasonBadge(bool show) {
  if (!seasonButton) return;
  // The badge is made the first time it has to be shown and is reused afterwards. Hiding it before
  // then only sets the flag.
  if (show && !badge_) {
    auto go = engine::GameObject::CreateWith<engine::RectTransform>(st::kBadgeName, seasonButton->transform()->parent());
    // The badge is a sibling of the button at the same position, and as first sibling it is drawn
    // behind it.
    go->transform()->SetAsFirstSibling();
    auto rect = go->GetComponent<engine::RectTransform>();
    const auto button = seasonButton->GetComponent<engine::RectTransform>();
    rect->set_anchoredPosition(button->anchoredPosition());
    rect->set_sizeDelta({40.0f, 40.0f});
    // The scale multiplies the size above: 40 times 1.3 makes 52 across.
    rect->set_localScale({kBadgeScale, kBadgeScale, kBadgeScale});
    badge_ = go->AddComponent<ResolutionImage>();
    badge_->SetPath(st::kBadgeImage);
  }
  badgeShown_ = show;
  if (badge_) badge_->gameObject()->SetActive(show);
}

void HubLeaguePanel::SetInteractable(bool on) {
  for (const auto& button : {seasonButton, profileButton, leagueButton, clanButton}) {
    if (button) button->set_interactable(on);
  }
}

void HubLeaguePanel::SetSeasonButtonState(int state) {
  // State 0 alone enables the button. SetInteractable writes the same setting, so whichever of the
  // two is called last decides.
  if (seasonButton) seasonButton->set_interactable(state == 0);
}

void HubLeaguePanel::OnSeasonButton() {
  if (badgeShown_) {
    ShowNewSeasonBadge(false);
    // The service's flag is cleared along with the badge; otherwise the next Initialise would show
    // it again.
    if (const auto seasons = OnlineServices::Current().Seasons()) seasons->SetNewSeasonFlag(false);
  }
  WindowHelpers::ShowSeasonWindow27();
  GameData::FireTrigger(kTrigger);
  SoundCues::PlayClick(1.0f);
}

void HubLeaguePanel::OnLeagueButton() { HubLeagueButton::OnClick(); }

void HubLeaguePanel::OnProfileButton() {
  WindowManager::Instance().CloseUntilPinned();
  if (const auto sync = OnlineServices::Current().Sync()) sync->LoadPublicPlayer(PlayerState::GetPlayerId());
  SoundCues::PlayClick(1.0f);
}

void HubLeaguePanel::ShowClanIcon(const protocol::Clan* clan) {
  if (!clanButton) return;
  // Without a clan the empty icon, at the same size.
  const auto& profile = clan ? clan->get_profile() : nullptr;
  // No clan, no profile and no icon in the profile all give the same value, so the icon code needs
  // no separate cases.
  const std::string icon = profile ? profile->get_icon().value_or(std::string()) : std::string();
  // Once the emblem exists it is only updated. Emptying the button again would destroy the emblem,
  // which is itself one of its children.
  if (clanIcon_) {
    ClanUtils::SetClanIcon(*clanIcon_, icon, 0, kClanIconScale);
    return;
  }
  // On the first call whatever the button already holds is removed, so the emblem does not lie
  // over it.
  TransformExtensions::DestroyChildren(*clanButton->transform());
  clanIcon_ = ClanUtils::CreateClanIcon(clanButton->transform(), icon, 0, kClanIconScale);
}

void HubLeaguePanel::OnClanButton() {
  if (!clanButton) return;
  // The click is handled by the button's own HubClanButton component; without one the press does
  // nothing.
  if (const auto clan = clanButton->GetComponent<HubClanButton>()) clan->OnClick();
}

}  // namespace riposte
