/*
 * Replaces the two service interfaces the game rules call out to, turning each request into a list
 * entry, a counter or a last-value field that a test reads afterwards. RecordingRulesServices
 * covers screens, hub, purchases and restart steps, and answers queries from public fields the
 * test sets beforehand. RecordingScripts covers triggers, slots and the journal. Neither carries
 * out the work asked for, so a recorded call changes no answer by itself: showing a screen, for
 * example, leaves the reported screen state as it was.
 */
#pragma once
// Records what the game rules ask of the screens, scripts, offer wall, notifications, journal,
// progress sync and result view; the screen state is settable.
#include <cstdint>
#include <memory>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "profile/game_services.h"
#include "rules/raid_round_report.h"
#include "platform/engine/game_object.h"
#include "rules/rules_services.h"

namespace riposte::testing {

class RecordingRulesServices : public RulesServices {
 public:
  int GetScreenState() override { return screenState; }
  void ShowScreen(int screen, const std::shared_ptr<FightSetup>& fight) override {
    screens.push_back(screen);
    // Only the latest fight is kept, while `screens` keeps every number. The pointer is shared, so
    // later changes to the set-up show here as well.
    shownFight = fight;
  }
  void SetScriptFightKey(const std::string& key) override { scriptKey = key; }
  void SetScriptRaidText(const std::string& text) override { raidText = text; }
  void SetScriptResult(const std::string& text, int up, float value) override {
    resultText = text;
    levelUp = up;
    fightValue = value;
  }
  void KeepPendingRandomReward() override { ++pendingRandomRewards; }
  void ShowOfferwall(int placement) override { offerwall.push_back(placement); }
  void ShowStatusMessage(int message) override { statusMessages.push_back(message); }
  std::vector<int> statusMessages;
  void ScheduleNotification(int kind, int64_t delay) override { scheduled.emplace_back(kind, delay); }
  void CancelNotification(int kind) override { cancelled.push_back(kind); }
  void JournalFightResult(std::shared_ptr<const FightRewardSummary>, bool, float, std::shared_ptr<const FightSetup>,
                          float) override {
    // The arguments are dropped; a test can tell only how many results were journalled.
    ++journal;
  }
  void RequestProgressSync() override { ++syncs; }
  void ShowFightResult(int view, const FightRewardSummary&) override {
    resultViews.push_back(view);
    // Pushed together with the view, so both lists share their indexes. With one report sent
    // before the first view and two more before the second, this holds 1 and 3, which proves the
    // order of sending and showing.
    reportsSentAtView.push_back(sentReports.size());
  }
  void SendRaidRound(const RaidRoundReport& report) override { sentReports.push_back(report); }

  bool IsOnline() override { return online; }
  bool OpenStoreProduct(const std::string& productId) override {
    storeProducts.push_back(productId);
    // Reports success whatever `online` says; a test of the offline path relies on the caller
    // asking IsOnline first.
    return true;
  }
  void PlayPurchaseSound(int type) override { sounds.push_back(type); }
  bool online = true;
  std::vector<std::string> storeProducts;
  std::vector<int> sounds;

  int screenState = 2;
  std::vector<int> screens;
  std::shared_ptr<FightSetup> shownFight;
  std::string scriptKey, raidText, resultText;
  // Starts at -1 so that a stored 0 can be told from SetScriptResult never having been called.
  int levelUp = -1;
  float fightValue = 0.0f;
  int pendingRandomRewards = 0;
  std::vector<int> offerwall;
  std::vector<std::pair<int, int64_t>> scheduled;
  std::vector<int> cancelled;
  int journal = 0;
  int syncs = 0;
  std::vector<int> resultViews;
  std::vector<RaidRoundReport> sentReports;
  // How many raid reports had gone out when each result view was asked for.
  std::vector<std::size_t> reportsSentAtView;

  // hub: null while there is no hub; otherwise the calls in order.
  bool HubExists() override { return hub; }
  void RefreshHubFirstPanel() override { hubCalls.push_back("panel"); }
  void SetHubProfileValue(int value) override { hubCalls.push_back("value=" + std::to_string(value)); }
  void SetHubOnlineBadge(bool on) override { hubCalls.push_back(on ? "online" : "offline"); }
  void SetHubPackBadge(bool shown) override { hubCalls.push_back(shown ? "pack" : "no pack"); }
  bool HasFeaturedPack() override { return featuredPack; }
  bool IsSessionConnected() override { return connected; }
  bool hub = true;
  bool featuredPack = false;
  bool connected = false;
  std::vector<std::string> hubCalls;

  // shortcuts without a hub: the block state, the server time, the sync and the restart steps.
  void ShowMessageBox(const std::string& title, const std::string& body) override {
    messages.emplace_back(title, body);
  }
  std::optional<int64_t> GetBlockEndTime() override { return blockEnd; }
  int64_t ServerNowMs() override { return serverNowMs; }
  bool IsProgressSyncAvailable() override { return syncAvailable; }
  void OpenSupportLink() override { steps.push_back("support"); }
  void StopOnlineClient() override { steps.push_back("online"); }
  void CancelPendingAnalytics() override { steps.push_back("analytics"); }
  void ResetScriptRuntime() override { steps.push_back("scripts"); }
  void CloseAllWindows() override { steps.push_back("windows"); }
  void RestartThroughLoader() override { steps.push_back("loader"); }
  void RestartRaidHub() override { steps.push_back("raid hub"); }
  engine::Ref<engine::GameObject> InstantiateUiResource(const std::string& name,
                                                       const engine::Ref<engine::Transform>&) override {
    // Only the resource name is logged, as in "panel shop" for "shop"; the parent transform is
    // ignored.
    steps.push_back("panel " + name);
    return panel;
  }
  engine::Ref<engine::GameObject> InstantiateUiResourceFor(const engine::Ref<engine::Object>& object,
                                                          const engine::Ref<engine::Transform>&) override {
    // Logs whether the object reference was set, not which object it was.
    steps.push_back(object ? "panel for object" : "panel for none");
    return panel;
  }
  std::vector<std::pair<std::string, std::string>> messages;
  std::optional<int64_t> blockEnd;
  int64_t serverNowMs = 0;
  bool syncAvailable = false;
  // One log for the support link, the shutdown and restart calls and the panels, so a test can
  // compare their order across methods.
  std::vector<std::string> steps;
  // Handed out by both instantiate methods, so repeated calls return the same object. Until the
  // test sets it, they return an empty reference.
  engine::Ref<engine::GameObject> panel;
};

// The script runtime: records fired triggers; the chosen ones start a stage.
class RecordingScripts : public GameServices {
 public:
  bool FireTrigger(int kind) override {
    // Recorded before the lookup, so triggers that start nothing are listed too.
    fired.push_back(kind);
    // A match is not used up: a kind in `starting` answers true each time it is fired.
    for (int k : starting) {
      if (k == kind) return true;
    }
    return false;
  }
  void RunPendingScripts() override { ++runs; }
  void SetScriptSlot(const std::string& slot, const std::string& value) override { slots[slot] = value; }
  void AddJournalEvent(int kind, const std::vector<std::string>& values) override {
    journal.emplace_back(kind, values);
  }
  // Typed values are kept as they came, and in `journal` as texts: a catalogue product by its
  // id, a flag as 1 or 0.
  void AddJournalValues(int kind, JournalValues values) override {
    std::vector<std::string> texts;
    for (const auto& [name, value] : values) {
      // The order of the tests decides the text: a product gives its id, then a flag gives 1 or 0,
      // and whatever is left goes through ToText.
      if (const ShopItem* item = value.As<ShopItem>()) {
        texts.push_back(item->Id);
      } else if (const auto flag = value.Bool()) {
        texts.push_back(*flag ? "1" : "0");
      } else {
        texts.push_back(value.ToText());
      }
    }
    journal.emplace_back(kind, std::move(texts));
    // The values are moved only here, after the loop has read them; moving them earlier would
    // leave the texts without their source.
    typedJournal.emplace_back(kind, std::move(values));
  }
  std::map<std::string, std::string> slots;
  // Filled by both journal methods, while `typedJournal` gets only the typed calls, so their
  // indexes can differ: after one AddJournalEvent and one AddJournalValues, the typed entry is at
  // 1 here and at 0 there.
  std::vector<std::pair<int, std::vector<std::string>>> journal;
  std::vector<std::pair<int, JournalValues>> typedJournal;
  std::vector<int> fired;
  std::vector<int> starting;
  int runs = 0;
};

}  // namespace riposte::testing
