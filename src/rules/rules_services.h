#pragma once
// What the game rules ask of the folders above them when a fight is entered or its result is
// applied: the screen manager, the script context, the offer wall, local notifications, the
// event journal, the progress sync, the hub, the fight screen's result view and the sound cue.
// The runner installs the game's; the default stands for a game without them: the screen state
// is the screen manager's (none without one), nothing is shown, scheduled or recorded.
// Main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/util/caption_list.h"
#include "platform/engine/object.h"

namespace riposte {

class FightSetup;
class FightRewardSummary;
struct RaidRoundReport;

class RulesServices {
 public:
  virtual ~RulesServices() = default;

  // The screen manager's current screen (5 the fight screen, 2 the hub).
  virtual int GetScreenState();
  // Screen 5 with a fight, 4 after a fight, 8 after a local two-player fight.
  virtual void ShowScreen(int screen, const std::shared_ptr<FightSetup>& fight) { (void)screen, (void)fight; }

  // The script context.
  virtual void SetScriptFightKey(const std::string& key) { (void)key; }
  virtual void SetScriptTexts(const std::string& first, const std::string& second) { (void)first, (void)second; }
  virtual void SetScriptRaidText(const std::string& text) { (void)text; }
  virtual void SetScriptResult(const std::string& resultText, int levelUp, float fightValue) {
    (void)resultText, (void)levelUp, (void)fightValue;
  }
  // The game object keeps the script context as the pending random reward.
  virtual void KeepPendingRandomReward() {}

  // The offer wall's placement (3 before a fight without energy, 2 after a result).
  // Opens the status message of that number (the windows' helpers); nothing by default.
  virtual void ShowStatusMessage(int message) { (void)message; }
  virtual void ShowOfferwall(int placement) { (void)placement; }
  // A local notification of a kind bit, due after the delay in seconds; scheduling replaces it.
  virtual void ScheduleNotification(int kind, int64_t delaySeconds) { (void)kind, (void)delaySeconds; }
  virtual void CancelNotification(int kind) { (void)kind; }
  // The same with the notice's text.
  virtual void ScheduleTextNotification(int kind, int64_t delaySeconds, const std::string& text) {
    (void)text;
    ScheduleNotification(kind, delaySeconds);
  }
  // The event journal's fight entry (kind 2).
  // The records are shared: the journal keeps them with the event.
  virtual void JournalFightResult(std::shared_ptr<const FightRewardSummary> summary, bool abandonedOrNoSetup,
                                  float fightValue, std::shared_ptr<const FightSetup> fight, float duration) {
    (void)summary, (void)abandonedOrNoSetup, (void)fightValue, (void)fight, (void)duration;
  }
  virtual void RequestProgressSync() {}
  virtual void RefreshHub() {}
  virtual void PlayFightStartSound() {}
  // The fight screen's result view: 0 the plain result, 1 the raid result, 2 the reported raid result.
  virtual void ShowFightResult(int view, const FightRewardSummary& summary) { (void)view, (void)summary; }
  // The online client's raid round finish request with the report's numbers.
  virtual void SendRaidRound(const RaidRoundReport& report) { (void)report; }
  // The interface manager counts a started fight and records its key.
  virtual void CountFightStart(const FightSetup& fight) { (void)fight; }

  // The shop: whether the game is online, and the store panel of a real-money product (false:
  // none opened).
  virtual bool IsOnline() { return true; }
  virtual bool OpenStoreProduct(const std::string& productId) { (void)productId; return false; }
  // A purchase or a sale: the sound of the action type, the hub's refresh.
  virtual void PlayPurchaseSound(int type) { (void)type; }

  // hub: the hub screen's first panel and badges, which its screen installs. Default: no hub.
  virtual bool HubExists() { return false; }
  virtual void RefreshHubFirstPanel() {}
  virtual void SetHubProfileValue(int value) { (void)value; }
  virtual void SetHubOnlineBadge(bool on) { (void)on; }
  virtual void SetHubPackBadge(bool shown) { (void)shown; }
  // The content's first featured pack exists; the server session is connected.
  virtual bool HasFeaturedPack() { return false; }
  virtual bool IsSessionConnected() { return false; }

  // shortcuts without a hub: texts, messages, the progress backup, support and the restart.
  // Defaults: plain formats, no message box, no player state, no progress sync, no support page,
  // no online client, analytics, windows or raid hub; the restart still goes through the loader.
  // The UI's duration text (the time of day in FormatLocalTime); default "HH:MM:SS", hours from 00.
  virtual std::string FormatDuration(int64_t seconds);
  // The UI's date text of seconds since 1970; default "yyyy-MM-dd" (UTC calendar).
  virtual std::string FormatDate(int64_t seconds);
  // The localised text of an alias with its arguments; default the alias itself with "{0}".. filled.
  virtual std::string Localize(const std::string& alias, const std::vector<std::string>& arguments);
  // An item's name in the player's language; default its title, else its id.
  virtual std::string ItemName(const std::string& id, const std::string& title) { return title.empty() ? id : title; }
  // The message box (window 13) with one button.
  virtual void ShowMessageBox(const std::string& title, const std::string& body) { (void)title, (void)body; }
  // The online player state's block end time in seconds (negative: without end); none without
  // a player state.
  virtual std::optional<int64_t> GetBlockEndTime() { return std::nullopt; }
  // The server time in milliseconds since 1970; default the device's UTC clock.
  virtual int64_t ServerNowMs();
  virtual bool IsProgressSyncAvailable() { return false; }
  virtual void OpenSupportLink() {}
  // The restart's steps, in the order RestartGame calls them.
  virtual void StopOnlineClient() {}
  virtual void CancelPendingAnalytics() {}
  // Cancels the running script stages and resets the script runtime.
  virtual void ResetScriptRuntime() {}
  // Closes every window and popup and hides the toast.
  virtual void CloseAllWindows() {}
  // Default: the scene loader's restart through the loader screen.
  virtual void RestartThroughLoader();
  // The clan and raid hub controller's restart.
  virtual void RestartRaidHub() {}
  // The interface utilities: a user-interface resource by name, or for an object, under the
  // parent. Null when nothing was made.
  virtual engine::Ref<engine::GameObject> InstantiateUiResource(const std::string& name,
                                                               const engine::Ref<engine::Transform>& parent) {
    (void)name, (void)parent;
    return nullptr;
  }
  virtual engine::Ref<engine::GameObject> InstantiateUiResourceFor(const engine::Ref<engine::Object>& object,
                                                                  const engine::Ref<engine::Transform>& parent) {
    (void)object, (void)parent;
    return nullptr;
  }

  // The story caption overlay with one text, or with captions one after another; the callback
  // runs once when it has finished. Without an overlay it runs at once.
  virtual void ShowCaption(const std::string& text, std::function<void()> callback) {
    (void)text;
    if (callback) callback();
  }
  virtual void ShowCaptionSequence(const CaptionList& captions, std::function<void()> callback) {
    (void)captions;
    if (callback) callback();
  }

  // The hosts' (`RulesHosts::services`); a null part is a fresh default.
  static RulesServices& Current();
};

}  // namespace riposte
