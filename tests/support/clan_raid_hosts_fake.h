#pragma once
// The clan raid part of the online hosts for the clan manager's tests: no raid client is made,
// the clans handed to it are recorded, and the raid flags are the test's.
#include <memory>
#include <vector>

#include "online/online_hosts.h"
#include "protocol/clan_messages.h"

namespace riposte::testing {

struct RecordingClanRaids {
  std::vector<std::shared_ptr<protocol::Clan>> clans;
  bool inOpenRaid = false;
  bool inAnyRaid = false;

  // Installs itself into the online hosts; the test keeps it alive while they hold it.
  void Install() {
    OnlineHosts::Modify([this](OnlineHosts& hosts) {
      hosts.clanRaids.make = [](ClanManager&) { return std::shared_ptr<ClanRaidClient>(); };
      hosts.clanRaids.setClan = [this](ClanManager&, const std::shared_ptr<protocol::Clan>& clan) {
        clans.push_back(clan);
      };
      hosts.clanRaids.isInOpenRaid = [this](const ClanManager&) { return inOpenRaid; };
      hosts.clanRaids.isInAnyRaid = [this](const ClanManager&) { return inAnyRaid; };
    });
  }
  static void Remove() {
    OnlineHosts::Modify([](OnlineHosts& hosts) { hosts.clanRaids = {}; });
  }
};

}  // namespace riposte::testing
