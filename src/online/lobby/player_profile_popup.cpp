/*
 * Shows one player's public profile over the whole screen and restores what it covered when it
 * closes. ShowPlayerProfile finds or builds the one popup, Show hides the scene, the HUD and the
 * lobby, and Fill hands the player to the card and to the tabs. Fill then raises PlayerShown, to
 * which the card subscribed in its Init, and that event starts the clan request. A change of the
 * own clan reads the player again and raises the same event. Show and Hide must stay paired, since
 * Hide takes back the subscriptions, the window stack entry and the hidden roots.
 */
#include "online/lobby/player_profile_popup.h"
#include "ui/text/server_text.h"

#include <algorithm>

#include "core/screens/screen_manager.h"
#include "online/online_services.h"
#include "core/sound/sound_cues.h"
#include "fight_view/fight_hud.h"
#include "foundation/log.h"
#include "online/clans/clan_manager.h"
#include "online/clans/clan_texts.h"
#include "online/clans/clan_utils.h"
#include "online/lobby/player_profile_view.h"
#include "online/lobby/raid_lobby.h"
#include "online/online_hosts.h"
#include "online/profile_sync.h"
#include "online/seasons/season_leaderboard_service.h"
#include "platform/engine/camera.h"
#include "platform/engine/number_format.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "protocol/clan_messages.h"
#include "protocol/player_messages.h"
#include "ui/images/resolution_button.h"
#include "ui/text/localization.h"
#include "ui/windows/ui_root.h"
#include "ui/windows/window_helpers.h"

namespace riposte {
namespace {

constexpr const char* kPopupLayerName = "PopupLayer";
// Above the popup's own canvas, whose order is -2, so a tip on this layer is drawn over the card.
constexpr int kPopupLayerSortingOrder = 50;

// Allocated once and never freed, so the reference stays usable during static destruction. It is
// empty until Instance builds the layer.
engine::Ref<engine::GameObject>& LayerObject() {
  static auto* layer = new engine::Ref<engine::GameObject>();
  return *layer;
}

engine::Ref<PopupSingleton>& PopupInstance() {
  static auto* popup = new engine::Ref<PopupSingleton>();
  return *popup;
}

// Roots that carry one of these stay active under the popup: input and the cameras.
bool StaysActive(engine::GameObject& root) {
  return root.GetComponent<engine::EventSystem>() || root.GetComponent<engine::Camera>();
}

// Null for no player as well as for a player without short data. The pointer lives only as long as
// the player's data.
const protocol::ShortPlayer* ShortOf(const std::shared_ptr<const protocol::PublicPlayer>& player) {
  return player ? player->get_short_player().get() : nullptr;
}

void Literal(const engine::Ref<LabelAlias>& label, const std::string& text) {
  if (label) ServerText::Show(*label, text);
}

}  // namespace

// ---- the panel ----

std::string PlayerProfilePanel::TagOf(const std::string& nickname) {
  // The first "#" counts: "Ann#1234" gives at = 3 and the tag "ID #1234", while "Ann" gives an
  // empty tag.
  const std::size_t at = nickname.find('#');
  if (at == std::string::npos) return {};
  return std::string(kTagPrefix) + nickname.substr(at);
}

// Runs on each Fill, so the clan button's listeners are cleared before one is added. Otherwise one
// tap would open the clan as often as profiles had been shown.
void PlayerProfilePanel::Init(std::shared_ptr<const protocol::PublicPlayer> player) {
  player_ = std::move(player);
  if (clanButton) {
    clanButton->onClick().RemoveAllListeners();
    clanButton->onClick().AddListener(this, &PlayerProfilePanel::OpenClan);
  }
  Refresh();
  const auto seasons = OnlineServices::Current().Seasons();
  // Decided here for the whole showing: a later OnPlayerShown refreshes the texts and the badge
  // image, but not whether the badge area is visible.
  const bool badge = player_ && seasons && seasons->HasPrevSeasonReward(*player_);
  if (badge) ShowMedal();
  if (badgeArea) badgeArea->SetActive(badge);
  ShowNoClan();
  if (secondObject) secondObject->SetActive(true);
  // Subscribing here lets the PlayerShown raised at the end of the same Fill reach this card. Hide
  // clears the event, so the next Init does not add a second handler.
  if (const auto popup = PopupSingleton::Existing()) {
    popup->PlayerShown.Add(this, &PlayerProfilePanel::OnPlayerShown);
  }
}

void PlayerProfilePanel::Refresh() {
  const protocol::ShortPlayer* shortPlayer = ShortOf(player_);
  Literal(nameLabel, shortPlayer ? shortPlayer->get_display_name().value_or("") : std::string());
  Literal(danLabel, engine::FormatInt(shortPlayer ? shortPlayer->get_dan() : 0));
  Literal(tagLabel, TagOf(shortPlayer ? shortPlayer->get_nickname().value_or("") : std::string()));
  if (badgeImage) {
    const auto seasons = OnlineServices::Current().Seasons();
    badgeImage->SetPrefix("");
    badgeImage->SetPath(seasons && player_ ? seasons->GetTierBadgeOf(*player_)
                                           : std::string(SeasonLeaderboardService::kDefaultBadge));
  }
}

// Leaves the button as it was when the service, the player, the button or the sprite name is
// missing. A name "gold" would give the sprites "gold" and "gold_pressed".
void PlayerProfilePanel::ShowMedal() {
  const auto seasons = OnlineServices::Current().Seasons();
  if (!seasons || !player_ || !medalButton) return;
  const std::string name = seasons->GetTierButtonSprite(ShortOf(player_) ? ShortOf(player_)->get_player_id() : 0);
  if (name.empty()) return;
  ResolutionButton::SetOn(medalButton.get(), PopupSingleton::kBadgeFolder, name);
  ResolutionButton::SetPressedSprite(medalButton.get(), PopupSingleton::kBadgeFolder,
                                     name + PopupSingleton::kPressedSuffix);
  medalButton->onClick().RemoveAllListeners();
  medalButton->onClick().AddListener(this, &PlayerProfilePanel::OpenSeason);
}

void PlayerProfilePanel::OnPlayerShown(std::shared_ptr<const protocol::PublicPlayer> player) {
  player_ = std::move(player);
  ShowClan();
  Refresh();
}

void PlayerProfilePanel::ShowClan() {
  const protocol::ShortPlayer* shortPlayer = ShortOf(player_);
  const auto clans = ClanManager::Current();
  if (!shortPlayer || shortPlayer->get_clan_id() <= 0 || !clans) {
    ShowNoClan();
    return;
  }
  // An error answer reaches nobody here: the manager shows its box, -100 and -102 nothing, and
  // the row keeps the no-clan state Init gave it.
  const std::uint32_t request = ++clanRequest_;
  // The engine reference turns false once the card is destroyed, and the number drops an answer
  // overtaken by a newer request: with requests 1 and 2 sent, answer 1 finds clanRequest_ at 2 and
  // is ignored.
  const engine::Ref<PlayerProfilePanel> self(this);
  clans->RequestClanInfo(shortPlayer->get_clan_id(), [self, request](const RequestResult& result) {
    if (self && self->clanRequest_ == request) self->OnClanReply(result);
  });
}

void PlayerProfilePanel::OnClanReply(const RequestResult& result) {
  const auto clan = result.GetPayload<protocol::Clan>();
  if (clan) {
    ShowClanRow(clan.get(), clan->get_name().value_or(""));
  } else {
    ShowNoClan();
  }
}

void PlayerProfilePanel::ShowNoClan() {
  if (clanIconParent) {
    // Counting down keeps the remaining indices right whether a child leaves its parent at once or
    // later.
    for (int i = clanIconParent->childCount() - 1; i >= 0; --i) {
      engine::Object::Destroy(clanIconParent->GetChild(i)->gameObject());
    }
  }
  ShowClanRow(nullptr, Localization::Get(kNoClanAlias));
}

// A null clan means the no-clan row. A clan's name comes from the server and goes through
// ServerText, while the no-clan text is already localized and is set directly.
void PlayerProfilePanel::ShowClanRow(const protocol::Clan* clan, const std::string& text) {
  if (clan) {
    Literal(clanNameLabel, text);
  } else if (clanNameLabel) {
    clanNameLabel->SetText(text);
  }
  if (noClanObject) noClanObject->SetActive(clan == nullptr);
  if (!clan || !clanIconParent) return;
  // Old icons go first, since a player read again would otherwise get a second icon on top of the
  // first.
  for (int i = clanIconParent->childCount() - 1; i >= 0; --i) {
    engine::Object::Destroy(clanIconParent->GetChild(i)->gameObject());
  }
  ClanUtils::CreateClanIcon(clanIconParent, clan, false, kClanIconScale);
}

void PlayerProfilePanel::OpenClan() {
  const protocol::ShortPlayer* shortPlayer = ShortOf(player_);
  if (!shortPlayer || shortPlayer->get_clan_id() <= 0) return;
  if (const auto clans = ClanManager::Current()) clans->ViewClan(shortPlayer->get_clan_id());
  SoundCues::Play1(1.0f);
}

void PlayerProfilePanel::OpenSeason() {
  WindowHelpers::ShowSeasonWindow27();
  SoundCues::Play1(1.0f);
}

void PlayerProfilePanel::OnDestroy() {
  // Existing rather than Get, so that teardown does not build a new popup.
  if (const auto popup = PopupSingleton::Existing()) popup->PlayerShown.RemoveAll(this);
}

// ---- the popup ----

engine::Ref<engine::Transform> PopupSingleton::Instance() {
  auto& layer = LayerObject();
  if (!layer) {
    layer = engine::GameObject::CreateWith<engine::RectTransform>(kPopupLayerName);
    layer->AddComponent<engine::Canvas>()->set_sortingOrder(kPopupLayerSortingOrder);
    engine::Object::DontDestroyOnLoad(layer);
  }
  return layer->transform();
}

engine::Ref<PopupSingleton> PopupSingleton::Existing() { return PopupInstance(); }

engine::Ref<PopupSingleton> PopupSingleton::Get() {
  auto& popup = PopupInstance();
  if (popup) return popup;
  EnsurePrefab();
  const auto asset = engine::Resources::Load<engine::Object>(kPrefabPath);
  const auto prefab = engine::RefCast<engine::GameObject>(asset);
  if (!prefab) {
    Log::Error(std::string("Player profile: the popup's prefab is not a game object: ") + kPrefabPath);
    return nullptr;
  }
  const auto copy = engine::Object::Instantiate(prefab);
  copy->set_name(kObjectName);
  const auto component = copy->GetComponent<PopupSingleton>();
  if (!component) {
    Log::Error("Player profile: the popup's prefab has no popup");
    engine::Object::Destroy(copy);
    return nullptr;
  }
  // The slot is filled only after both checks, so a failed try leaves it empty and the next call
  // tries again.
  popup = component;
  popup->Setup();
  return popup;
}

bool PopupSingleton::IsShown() {
  const auto popup = Existing();
  return popup && popup->gameObject()->activeInHierarchy();
}

void PopupSingleton::ShowPlayerProfile(std::shared_ptr<const protocol::PublicPlayer> player) {
  if (const auto popup = Get()) popup->Show(std::move(player));
}

bool PopupSingleton::HidePopupIfShown() {
  if (!IsShown()) return false;
  Existing()->Hide();
  return true;
}

void PopupSingleton::ResetForTests() {
  if (auto& popup = PopupInstance()) engine::Object::DestroyImmediate(popup->gameObject());
  PopupInstance() = nullptr;
  if (auto& layer = LayerObject()) engine::Object::DestroyImmediate(layer);
  LayerObject() = nullptr;
}

void PopupSingleton::Setup() {
  engine::Object::DontDestroyOnLoad(gameObject());
  gameObject()->SetActive(false);
  // Kept as a member because Hide must give the window stack the same entry that Show pushed.
  backEntry_ = engine::Delegate<void(int)>::Of(this, &PopupSingleton::OnBack);
  if (closeButton) closeButton->onClick().AddListener(this, &PopupSingleton::Hide);
  // Stays bound while the popup is hidden, when Hide returns at once; OnDestroy unbinds it.
  ScreenManager::Instance().ShowRequested.Add(this, &PopupSingleton::OnScreenRequested);
}

void PopupSingleton::Show(std::shared_ptr<const protocol::PublicPlayer> player) {
  // A second player over the first goes through a full Hide, which gives back the roots and drops
  // the handlers before they are taken again.
  if (shown_) Hide();
  shown_ = true;
  gameObject()->SetActive(true);
  hubBound_ = false;
  BindHubButton();
  SetSceneRootsActive(false);
  // Every player shown opens on the profile tab.
  if (view) view->SelectTab(PlayerProfileView::kProfileTab);
  Fill(player);
  WindowStack::Instance().Push(backEntry_);
  // Windows opened from the popup stand over it: the root comes back while one is open.
  if (!WindowManager::Instance().TopWindow()) UiRoot::Instance().Hide();
  WindowManager::Instance().TopWindowChanged().Add(this, &PopupSingleton::OnTopWindowChanged);
}

void PopupSingleton::Fill(const std::shared_ptr<const protocol::PublicPlayer>& player) {
  // 0 stands for a player without short data and -1 for a hidden popup; Reload sends no request
  // for either.
  shownPlayerId_ = ShortOf(player) ? ShortOf(player)->get_player_id() : 0;
  if (content) content->Init(player);
  if (view) view->SetPlayer(player);
  if (FightHud* hud = FightHud::Instance()) hud->SetVisible(false);
  if (RaidLobby::HasInstance()) RaidLobby::Instance()->Hide();
  if (const auto clans = ClanManager::Current()) clans->OwnClanChanged.Add(this, &PopupSingleton::Reload);
  PlayerShown.Invoke(player);
}

void PopupSingleton::Hide() {
  if (!shown_) return;
  // Cleared before the teardown, so a Hide reached again from one of the calls below returns at
  // once.
  shown_ = false;
  if (view) view->Close();
  if (auto* windows = WindowManager::Existing()) windows->TopWindowChanged().RemoveAll(this);
  gameObject()->SetActive(false);
  SetSceneRootsActive(true);
  if (auto* stack = WindowStack::Existing()) stack->Remove(backEntry_);
  OnlineHost& hub = OnlineHost::Current();
  hub.BindHubButton(gameObject());
  hub.SetHubWindowOnTop(false);
  if (FightHud* hud = FightHud::Instance()) hud->SetVisible(true);
  // ShownOnce keeps a lobby that was never shown from appearing here, and HasInstance keeps
  // Instance from building one.
  if (RaidLobby::ShownOnce() && RaidLobby::HasInstance()) RaidLobby::Instance()->Show();
  if (const auto clans = ClanManager::Current()) clans->OwnClanChanged.RemoveAll(this);
  PlayerShown.Clear();
  shownPlayerId_ = -1;
  if (UiRoot* root = UiRoot::Existing()) root->Show();
}

void PopupSingleton::SetSceneRootsActive(bool active) {
  if (active) {
    for (const auto& root : hiddenRoots_) {
      // A root may have been destroyed since it was hidden, for example with its scene.
      if (root) root->SetActive(true);
    }
    hiddenRoots_.clear();
    return;
  }
  for (const auto& root : engine::SceneManager::GetActiveScene().GetRootGameObjects()) {
    if (!root || root == gameObject() || !root->activeSelf() || StaysActive(*root)) continue;
    root->SetActive(false);
    hiddenRoots_.push_back(root);
  }
}

void PopupSingleton::BindHubButton() {
  if (hubBound_) return;
  OnlineHost::Current().BindHubButton(gameObject());
  hubBound_ = true;
}

void PopupSingleton::OnTopWindowChanged(const WindowRef& top) {
  BindHubButton();
  OnlineHost::Current().SetHubWindowOnTop(static_cast<bool>(top));
  if (UiRoot* root = UiRoot::Existing()) {
    if (top) {
      root->Show();
    } else {
      root->Hide();
    }
  }
}

void PopupSingleton::OnScreenRequested(const ScreenState&) { Hide(); }

// The clan passed in is not used. The shown player is requested afresh, and the answer updates
// both the tabs and the card.
void PopupSingleton::Reload(std::shared_ptr<protocol::Clan>) {
  const auto sync = OnlineServices::Current().Sync();
  if (!sync || shownPlayerId_ <= 0) return;
  const engine::Ref<PopupSingleton> self(this);
  sync->RequestPublicPlayer(shownPlayerId_, [self](std::shared_ptr<protocol::PublicPlayer> player) {
    if (self) self->OnPublicPlayer(std::move(player));
  });
}

void PopupSingleton::OnPublicPlayer(std::shared_ptr<protocol::PublicPlayer> player) {
  // The answer may arrive after the popup was closed, and then it is dropped.
  if (!player || !shown_) return;
  if (view) view->SetPlayer(player);
  PlayerShown.Invoke(std::move(player));
}

void PopupSingleton::OnBack(int) { Hide(); }

void PopupSingleton::OnDestroy() {
  Hide();
  if (auto* screens = ScreenManager::Existing()) screens->ShowRequested.RemoveAll(this);
  if (PopupInstance().get() == this) PopupInstance() = nullptr;
  if (UiRoot* root = UiRoot::Existing()) root->Show();
}

}  // namespace riposte
