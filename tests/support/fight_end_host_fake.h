/*
 * Lets a test follow the result panels: actions go into `calls` as short texts in the order they
 * come, while look-ups answer from fields and maps and leave no text there. ScopedFightEndHost
 * installs one recording host in FightViewHosts and exposes it as `host`, for setting the answers
 * beforehand and checking the calls afterwards.
 */
#pragma once
// A fight-end host that records what the result panels ask and answers from its fields.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fight/result/fight_reward_summary.h"
#include "fight_view/fight_end_host.h"
#include "fight_view/fight_view_hosts.h"

namespace riposte::testing {

class RecordingFightEndHost : public FightEndHost {
 public:
  void LeaveFightScreen(const FightRewardSummary& summary) override {
    calls.push_back("leave");
    leftKind = summary.fightKind;
  }
  void RestartFight() override { calls.push_back("restart"); }
  // The call is logged whether or not a script is listed for that kind.
  bool FireTrigger(int kind) override {
    calls.push_back("trigger " + std::to_string(kind));
    return scriptTriggers.count(kind) > 0;
  }
  void RunPendingScripts() override { calls.push_back("run scripts"); }
  void CancelScriptStages() override { calls.push_back("cancel stages"); }
  std::shared_ptr<void> AfterFightWindowArgument(const FightSetup*) override { return windowArgument; }
  // A plain "window" text with the key proves that the very object from AfterFightWindowArgument
  // was passed on; a different pointer adds the suffix. Two null pointers count as the same.
  void OpenAfterFightWindow(const std::shared_ptr<void>& argument, const std::string& key) override {
    calls.push_back("window " + key + (argument == windowArgument ? "" : " with another argument"));
  }
  bool IsOfferSwitchOn() const override { return offerSwitch; }
  bool IsHitLogEnabled() const override { return hitLog; }
  std::string CurrencyIconName() const override { return "coin"; }
  ShopItemPtr FindItem(const std::string& id) const override {
    auto it = items.find(id);
    return it == items.end() ? nullptr : it->second;
  }
  // For an unknown id the three outputs stay as they were. The array holds previous, current and
  // required, in that order.
  bool GetItemProgress(const std::string& id, int& previous, int& current, int& required) const override {
    auto it = progress.find(id);
    if (it == progress.end()) return false;
    previous = it->second[0];
    current = it->second[1];
    required = it->second[2];
    return true;
  }

  // Integer division drops the remainder, so roundTo - 1 is added first: with roundTo 50, 101
  // becomes 150 / 50 * 50 = 150, while 100 becomes 149 / 50 * 50 = 100.
  int64_t RoundRewardAmount(int64_t amount) const override {
    return roundTo > 0 ? (amount + roundTo - 1) / roundTo * roundTo : amount;
  }
  int32_t PlayerLevel() const override { return level; }
  // The set-up has no influence; the level asked for is noted so a test can check it.
  RewardBundle OpponentRewards(const FightSetup& setup, int32_t atLevel) const override {
    rewardLevels.push_back(atLevel);
    (void)setup;
    return opponentRewards;
  }

  // An item the look-up knows, with its picture's name.
  void AddItem(const std::string& id, const std::string& picture) {
    // Adding an id again replaces the earlier item.
    auto item = std::make_shared<ShopItem>();
    item->Id = id;
    item->ResourceName = picture;
    items[id] = item;
  }

  std::vector<std::string> calls;
  // Stays -1 until LeaveFightScreen runs, then holds the kind of the latest call.
  int leftKind = -1;
  // What the result's reward record hands the window after leaving.
  std::shared_ptr<void> windowArgument;
  std::map<int, bool> scriptTriggers;
  bool offerSwitch = false;
  bool hitLog = false;
  std::map<std::string, ShopItemPtr> items;
  std::map<std::string, std::array<int, 3>> progress;
  // Rounds up to a multiple of this (0: not at all).
  int64_t roundTo = 0;
  int32_t level = 1;
  RewardBundle opponentRewards;
  mutable std::vector<int32_t> rewardLevels;
};

// Installs a recording host for the scope; the default comes back after.
class ScopedFightEndHost {
 public:
  ScopedFightEndHost() : host(std::make_shared<RecordingFightEndHost>()) {
    FightViewHosts::Modify([&](FightViewHosts& hosts) { hosts.fightEnd = host; });
  }
  // Empties the slot; a host from an outer scope is not put back.
  ~ScopedFightEndHost() {
    FightViewHosts::Modify([&](FightViewHosts& hosts) { hosts.fightEnd = nullptr; });
  }
  ScopedFightEndHost(const ScopedFightEndHost&) = delete;
  ScopedFightEndHost& operator=(const ScopedFightEndHost&) = delete;
  std::shared_ptr<RecordingFightEndHost> host;
};

}  // namespace riposte::testing
