#pragma once
// What the online folder calls above it: the clan, raid and season features behind the lobby,
// the raid matcher's window and the clan entries (`OnlineFeatureHost`). The runner installs them
// at start-up (app/host_install.cpp), with the server session's journal entries. A null part
// gets a fresh default at each install, as it did before: offline, nothing cached, no views,
// requests that go nowhere; no journal entry.
#include <memory>

#include "online/online_features.h"
#include "online/session/server_session.h"

namespace riposte {

struct OnlineHosts {
  // Null: the offline default.
  std::shared_ptr<OnlineFeatureHost> features;
  // Null: no journal entries.
  std::shared_ptr<SessionHost> session;

  static const OnlineHosts& Current();
  // Replaces every part; `OnlineHosts{}` puts the defaults back.
  static void Install(OnlineHosts hosts);
  // Replaces the parts `change` sets, keeping the others (owners and tests that install one).
  template <class Change>
  static void Modify(Change&& change) {
    OnlineHosts hosts = Current();
    change(hosts);
    Install(std::move(hosts));
  }
};

}  // namespace riposte
