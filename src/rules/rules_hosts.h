#pragma once
// What the rules call above them besides their services (`RulesServices`): the daily-quest
// feature's toast, the reward texts' icon paths, aliases and content items, and the game
// object's map nodes. The runner installs them all at once at start-up
// (app/host_install.cpp); a default-made part takes the absent path, as each did before: no
// quest data and no toast; the name as its own path and alias text, no content item; no map
// nodes. A null toast service and null
// services (`RulesServices`, the shortcuts to the interface, notifications and journal) get a
// fresh default at each install.
#include <functional>
#include <memory>
#include <vector>

#include "fight/loadout/fighter_loadout.h"

#include "rules/daily_quest_notice.h"
#include "rules/reward_text.h"
#include "rules/rules_services.h"

namespace riposte {

class MapNode;
class PackShopHost;

struct RulesHosts {
  std::shared_ptr<DailyQuestToasts> dailyQuestToasts;
  RewardText::Hooks rewardText;
  // The map nodes of the game object (the current set, else the second), for the raid look-up.
  std::function<std::vector<std::shared_ptr<MapNode>>()> mapNodes;
  // The rules' shortcuts to the interface, notifications and journal; null: a fresh default.
  std::shared_ptr<RulesServices> services;
  // The pack shop's server, currencies, dialogs and player; null: a fresh default (no packs,
  // nothing can be sent).
  std::shared_ptr<PackShopHost> packShop;

  // The toast service, the services and the pack shop's host are always set.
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
