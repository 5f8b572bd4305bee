#pragma once
// The full-screen public profile of one player, opened when the player taps someone in the clan,
// raid or leaderboard lists: names, dan, season badge and clan, with the way to the season window
// and the clan's window. While it is up everything else is hidden (the active scene's roots, the
// interface root, the fight HUD, the raid lobby); windows opened from it stand over it. It is on
// the window stack so the back key closes it, and any screen request hides it. One per process,
// kept across scenes; the small info popups of the stat rows stand on its layer. Main thread.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/event.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "ui/images/resolution_image.h"
#include "ui/text/label_alias.h"
#include "ui/windows/window_manager.h"

namespace riposte {

namespace protocol {
class Clan;
class PublicPlayer;
}  // namespace protocol

class RequestResult;
struct ScreenState;

class PlayerProfileView;

class PlayerProfilePanel : public engine::MonoBehaviour {
 public:
  static constexpr const char* kNoClanAlias = "profile.no_clan";
  static constexpr const char* kTagPrefix = "ID ";
  static constexpr float kClanIconScale = 1.3f;

  engine::Ref<LabelAlias> nameLabel;
  engine::Ref<LabelAlias> danLabel;
  engine::Ref<LabelAlias> tagLabel;
  engine::Ref<ResolutionImage> badgeImage;
  engine::Ref<engine::GameObject> badgeArea;
  engine::Ref<engine::GameObject> secondObject;
  engine::Ref<engine::Button> clanButton;
  engine::Ref<LabelAlias> clanNameLabel;
  engine::Ref<engine::Transform> clanIconParent;
  engine::Ref<engine::GameObject> noClanObject;
  engine::Ref<engine::Button> medalButton;

  void Init(std::shared_ptr<const protocol::PublicPlayer> player);
  void Refresh();
  void ShowMedal();
  void OnPlayerShown(std::shared_ptr<const protocol::PublicPlayer> player);
  void ShowClan();
  void OnClanReply(const RequestResult& result);
  void ShowNoClan();
  void ShowClanRow(const protocol::Clan* clan, const std::string& text);
  void OpenClan();
  void OpenSeason();

  const std::shared_ptr<const protocol::PublicPlayer>& Player() const { return player_; }
  // The tag of a nickname: the prefix and the nickname from its first "#" on; empty without one.
  static std::string TagOf(const std::string& nickname);

 protected:
  void OnDestroy() override;

 private:
  std::shared_ptr<const protocol::PublicPlayer> player_;
  // Clan answers of an earlier player are not this one's.
  std::uint32_t clanRequest_ = 0;
};

class PopupSingleton : public engine::MonoBehaviour {
 public:
  static constexpr const char* kPrefabPath = "UI/PlayerProfilePopup";
  static constexpr const char* kObjectName = "PlayerProfilePopup";
  // Settings: the medal button's pressed sprite is the badge's name with this suffix, both in
  // the badge folder.
  static constexpr const char* kPressedSuffix = "_pressed";
  static constexpr const char* kBadgeFolder = "ui/tiers/";
  // Under the interface root, so the windows opened from the popup stand over it.
  static constexpr int kSortingOrder = -2;

  engine::Ref<PlayerProfilePanel> content;
  // The card's tabs: the profile and the season medals.
  engine::Ref<PlayerProfileView> view;
  engine::Ref<engine::Button> closeButton;

  // The layer the small popups of the online pages stand on (the stat rows' info, the medal
  // tips): one object, kept across scenes, always active.
  static engine::Ref<engine::Transform> Instance();
  // The popup, made from its prefab on first use; null (logged) when the prefab is missing or is
  // not a game object.
  static engine::Ref<PopupSingleton> Get();
  static engine::Ref<PopupSingleton> Existing();
  static bool IsShown();
  // The popup on the player (the window helpers' way in).
  static void ShowPlayerProfile(std::shared_ptr<const protocol::PublicPlayer> player);
  // Hides the popup when it is shown; true then.
  static bool HidePopupIfShown();
  // Registers the prefab built in code when nothing has.
  static void EnsurePrefab();
  static void ResetForTests();

  void Show(std::shared_ptr<const protocol::PublicPlayer> player);
  void Hide();
  const engine::Ref<PlayerProfilePanel>& Content() const { return content; }
  std::int64_t ShownPlayerId() const { return shownPlayerId_; }
  // Raised when a player is shown or read again; every hide drops its handlers.
  engine::Event<std::shared_ptr<const protocol::PublicPlayer>> PlayerShown;

 protected:
  void OnDestroy() override;

 private:
  void Setup();
  void Fill(const std::shared_ptr<const protocol::PublicPlayer>& player);
  void SetSceneRootsActive(bool active);
  void BindHubButton();
  void OnTopWindowChanged(const WindowRef& top);
  void OnScreenRequested(const ScreenState& state);
  void Reload(std::shared_ptr<protocol::Clan> clan);
  void OnPublicPlayer(std::shared_ptr<protocol::PublicPlayer> player);
  void OnBack(int key);

  std::int64_t shownPlayerId_ = -1;
  bool hubBound_ = false;
  bool shown_ = false;
  // The roots this popup deactivated, given back on hide (roots hidden before stay hidden).
  std::vector<engine::Ref<engine::GameObject>> hiddenRoots_;
  engine::Delegate<void(int)> backEntry_;
};

}  // namespace riposte
