#pragma once
// What the quest steps ask of the screens and services: the card of step kind 71 is the screens'
// card view, the journal entries of kind 43 go to the event journal, the videos of kind 49
// play on the video controller (a downloaded file first, else the built-in clip) and the panels
// a payment refreshes are the hub's, and the attack hint of kind 88 shows on the fight HUD's stick
// and counts the first fighter's attacks. The input lock, sounds, stage finishes, screen switches and
// downloads keep the steps' own default paths.
#include <memory>
#include <string>
#include <any>
#include <functional>
#include <utility>
#include <vector>

#include "quests/scripted_step.h"

namespace riposte::app {

class GameStepHooks : public StepHooks {
 public:
  // The card view from its prefab, closing once with the callback.
  void ShowCard(std::function<void()> onClosed) override;
  // The hub, when one is shown, refreshes its panels (a payment changed what they count).
  void RefreshScreenPanels() override;
  void AddJournalEvent(int kind, std::vector<std::pair<std::string, std::string>> fields) override;
  bool IsVideoPlaying() override;
  bool PlayVideo(const std::string& id, std::function<void()> onEnd) override;
  void StopVideo() override;
  // The live hub's pull-down, its toggle and tabs; null without a hub.
  std::shared_ptr<HubTourView> HubTour() override;
  // Each opponent's prize table (named by its window attribute in the fight data), or an empty
  // value for an opponent without one or with a name no table has.
  std::vector<std::any> OpponentWindowObjects(const std::string& setupKey) override;
  // The live collection screen (screen 6); null while it is not open.
  std::shared_ptr<DetailTutorialView> DetailTutorial() override;
  // The inventory screen (screen 3): its selected item, section and panels; null while the
  // screen is not open.
  std::shared_ptr<InventoryScreenView> InventoryScreen() override;
  // The inventory screen's purchase panel (screen 3); null while the screen is not open.
  std::shared_ptr<GiftPurchaseView> GiftPurchase() override;
  // The inventory screen's list and slide panel, its upgrade button, its slide panel's button
  // and list switch (screen 3); null while the screen is not open.
  std::shared_ptr<TutorialBuyView> TutorialBuy() override;
  std::shared_ptr<UpgradeTutorialView> UpgradeTutorial() override;
  std::shared_ptr<InventoryToggleView> InventoryToggle() override;
  // A fight runs while the fight screen's HUD is up over a controller with a fighter.
  bool IsFightRunning() override;
  // The HUD's stick hint and the attack starts of the running fight's first fighter; null while
  // no fight runs.
  std::shared_ptr<FightHintView> FightHint() override;
  // The list screen returns to its offline list and the raids go; false without the screen.
  // The scripts' place (15 offline, 16 online) and the offline list's showing, on the screen.
  // The raid client's availability.
  bool ShowListFallback() override;
  bool HandleListSectionCode(int code) override;
  std::shared_ptr<ListNoticeView> ListNotices() override;
  // The list screen makes its maps again; nothing while it is not there.
  void RefreshListScreen() override;
  // The list screen's entry steps while it is there: a group's map, a node's marker, both lists
  // made again, a node's values, a key's node scrolled to.
  bool HasEntryListScreen() override;
  void ShowListEntry(const std::string& name, float value) override;
  void RefreshListEntry(const std::string& key) override;
  void RebuildEntryList() override;
  void UpdateEntryView(const std::string& key, bool adding, bool animate) override;
  void ScrollToEntry(const std::string& key, float seconds) override;
  bool IsRaidAvailable() override;
  // The gift command over the current server session, answered once: the server's answer, its
  // time-out or the connection's end. Without a session client, the default's cancelled answer.
  void SendGiftRequest(const protocol::Str& request, std::function<void(const GiftAnswer&)> done) override;
  // The online client: the online check's view, and the server's player applied to its state.
  std::shared_ptr<OnlineClientView> OnlineClient() override;
  void ApplyOnlinePlayer(const std::shared_ptr<protocol::Player>& player) override;
  // A received loot shows in window 31.
  void ShowLootReward(const protocol::Loot& loot) override;
  // The online player state keeps it, and the profile stores the three selections.
  void SetFirstSelection(const std::string& id) override;

  // --- social service ---
  // The social service over the platform's social kit: each action is reported once through its
  // Completed, which the result handlers hear until removed.
  void SocialLogIn() override;
  void SocialLogOut() override;
  void SocialAppRequest(const std::string& message, const std::string& title) override;
  int AddSocialResult(std::function<void(bool)> handler) override;
  void RemoveSocialResult(int handle) override;

  // --- offer wall ---
  // The offer-wall service's failed show, failed request and dismissal, per handle.
  int AddOfferwallHandler(std::function<void(int event, int placement)> handler) override;
  void RemoveOfferwallHandler(int handle) override;
  void ShowOfferwallPlacement(int placement) override;

  // The downloaded videos' file format in the download cache, and the built-in clips' folder.
  static constexpr const char* kVideoFileFormat = "{0}.mp4";
  static constexpr const char* kVideoFolder = "Videos/";
};

std::shared_ptr<StepHooks> MakeStepHooks();

}  // namespace riposte::app
