#pragma once
// A recording fake of the game state's calls to the folders above it: the triggers fired (and
// whether one queues a stage), the script slots filled, the journal events and the scripts run.
// Header-only: test programs that include it link the profile.
#include <array>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "profile/game_services.h"

namespace riposte::testing {

class RecordingGameServices : public GameServices {
 public:
  std::vector<int> fired;
  std::set<int> stageTriggers;  // triggers that queue a stage
  int scriptRuns = 0;
  std::map<std::string, std::string> slots;
  std::vector<std::pair<int, std::vector<std::string>>> journal;

  bool FireTrigger(int kind) override {
    fired.push_back(kind);
    return stageTriggers.contains(kind);
  }
  void RunPendingScripts() override { ++scriptRuns; }
  void SetScriptSlot(const std::string& slot, const std::string& value) override { slots[slot] = value; }
  void AddJournalEvent(int kind, const std::vector<std::string>& values) override {
    journal.emplace_back(kind, values);
  }
  // script context and reload: the context answered (none by default), the runtime stops, the
  // platform's pending answer and the milestone synchronisations asked for.
  StageVariablesPtr context;
  int scriptStops = 0;
  bool platformPending = false;
  std::vector<std::int32_t> milestoneSyncs;
  StageVariablesPtr GetScriptContext() override { return context; }
  void StopScripts() override { ++scriptStops; }
  bool PlatformPending() override { return platformPending; }
  void SyncMilestones(std::int32_t argument) override { milestoneSyncs.push_back(argument); }

  // The set-up kind of the current fight; -1: none or not known.
  int setupKind = -1;
  int CurrentSetupKind() override { return setupKind; }
  std::vector<int> refreshes;  // levels handed to RefreshAfterLevelUp
  void RefreshAfterLevelUp(int level) override { refreshes.push_back(level); }
  // The online player state's content choices: what it answers, and what profiles handed it.
  std::array<std::string, 3> contentChoices;
  std::vector<std::array<std::string, 3>> handedChoices;
  std::array<std::string, 3> GetContentChoices() override { return contentChoices; }
  void SetContentChoices(const std::array<std::string, 3>& choices) override { handedChoices.push_back(choices); }
  // The interface manager's start-up flag it answers.
  bool uiStartupFlag = false;
  bool UiStartupFlagSet() override { return uiStartupFlag; }
  // Stages found by name (none unless a test names one).
  std::map<std::string, QuestStage*> stages;
  QuestStage* FindStage(const std::string& name) override {
    auto it = stages.find(name);
    return it == stages.end() ? nullptr : it->second;
  }
  bool Fired(int kind) const {
    for (int k : fired) {
      if (k == kind) return true;
    }
    return false;
  }
};

}  // namespace riposte::testing
