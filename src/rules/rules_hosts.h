#pragma once
// What the rules call above them besides their services (`RulesServices`): the daily-quest
// feature's toast and the reward texts' icon paths, aliases and content items. The runner
// installs them all at once at start-up (app/host_install.cpp); a default-made part takes the
// absent path, as each did before: no quest data and no toast; the name as its own path and
// alias text, no content item. A null toast service gets a fresh default at each install.
#include <memory>

#include "rules/daily_quest_notice.h"
#include "rules/reward_text.h"

namespace riposte {

struct RulesHosts {
  std::shared_ptr<DailyQuestToasts> dailyQuestToasts;
  RewardText::Hooks rewardText;

  // The toast service is always set.
  static const RulesHosts& Current();
  // Replaces every part; `RulesHosts{}` puts the defaults back.
  static void Install(RulesHosts hosts);
  // Replaces the parts `change` sets, keeping the others (owners and tests that install one).
  template <class Change>
  static void Modify(Change&& change) {
    RulesHosts hosts = Current();
    change(hosts);
    Install(std::move(hosts));
  }
};

}  // namespace riposte
