#pragma once
// The rules' services of the running game: the screen changes into and out of a fight, the
// fight screen's result view, the interface's date text, message box, windows,
// popups and toast; the offer wall, local notifications, the store overlay of a money product
// and the event journal of the platform services; the online client's clock, stop, connection
// and raid round report; the restart's cancel of the analytics start request. The rest keeps the
// rules' defaults. The progress backup: its upload, and whether a check runs.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rules/rules_services.h"

namespace riposte::app {

class GameRulesServices : public RulesServices {
 public:
  // Screen 5 takes the fight through the screen manager; the screens after a fight (4, and 8
  // after a local two-player fight) are the hub in this game, which has no map screen.
  void ShowScreen(int screen, const std::shared_ptr<FightSetup>& fight) override;
  // The result panels of the fight on the fight screen.
  void ShowFightResult(int view, const FightRewardSummary& summary) override;
  std::string FormatDate(int64_t seconds) override;
  // The language files' text of an alias they have; any other text formatted as it stands.
  std::string Localize(const std::string& alias, const std::vector<std::string>& arguments) override;
  std::string ItemName(const std::string& id, const std::string& title) override;
  void ShowMessageBox(const std::string& title, const std::string& body) override;
  void CloseAllWindows() override;
  // A new caption overlay from its prefab; without one the callback runs at once.
  void ShowCaption(const std::string& text, std::function<void()> callback) override;
  void ShowCaptionSequence(const CaptionList& captions, std::function<void()> callback) override;

  // hub: the live hub's toggle button, promo button, offer panel and refresh
  bool HubExists() override;
  void RefreshHubFirstPanel() override;
  void SetHubProfileValue(int value) override;
  void SetHubOnlineBadge(bool on) override;
  void SetHubPackBadge(bool shown) override;
  void RefreshHub() override;

  // the online client
  int64_t ServerNowMs() override;
  void StopOnlineClient() override;
  // The analytics context's start request, when one runs.
  void CancelPendingAnalytics() override;
  bool IsSessionConnected() override;
  // The shop is online while the session is connected; a block ends at the player state's ban.
  bool IsOnline() override;
  std::optional<int64_t> GetBlockEndTime() override;
  void SendRaidRound(const RaidRoundReport& report) override;

  // platform services
  void ShowOfferwall(int placement) override;
  // The store overlay buys the catalogue product of the store id.
  bool OpenStoreProduct(const std::string& productId) override;
  void ScheduleNotification(int kind, int64_t delaySeconds) override;
  void CancelNotification(int kind) override;
  void ScheduleTextNotification(int kind, int64_t delaySeconds, const std::string& text) override;
  void JournalFightResult(std::shared_ptr<const FightRewardSummary> summary, bool abandonedOrNoSetup,
                          float fightValue, std::shared_ptr<const FightSetup> fight, float duration) override;
  void RequestProgressSync() override;
  bool IsProgressSyncAvailable() override;
};

// GameRulesServices as the rules' services (`RulesHosts::services`).
std::shared_ptr<RulesServices> MakeGameRulesServices();

}  // namespace riposte::app
