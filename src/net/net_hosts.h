#pragma once
// What the network layer calls above it: the web platform's ready callback. The runner installs
// it at start-up (app/host_install.cpp); a default-made part takes the path it took before: the
// bridge is made without one and nobody is told.
#include <functional>
#include <utility>

namespace riposte {

struct NetHosts {
  // SocialPlatform::InitBridge: told whether the web page is ready.
  std::function<void(bool ready)> socialReady;

  static const NetHosts& Current();
  // Replaces every part; `NetHosts{}` puts the defaults back.
  static void Install(NetHosts hosts);
  // Replaces the parts `change` sets, keeping the others (owners and tests that install one).
  template <class Change>
  static void Modify(Change&& change) {
    NetHosts hosts = Current();
    change(hosts);
    Install(std::move(hosts));
  }
};

}  // namespace riposte
