#pragma once
// The recording hosts an online test runs with: the client's and the session's hosts and the
// window host, put in by Install and taken off by Remove.
#include <memory>

#include "online/online_hosts.h"
#include "support/online_host_fake.h"
#include "support/recorded_window_host.h"
#include "support/session_host_fake.h"
#include "ui/ui_hosts.h"

namespace riposte::testing {

struct OnlineTestHosts {
  std::shared_ptr<RecordingOnlineHost> client = std::make_shared<RecordingOnlineHost>();
  std::shared_ptr<RecordingSessionHost> session = std::make_shared<RecordingSessionHost>();
  std::shared_ptr<RecordedWindowHost> windows = std::make_shared<RecordedWindowHost>();

  void Install() const {
    OnlineHosts::Modify([this](OnlineHosts& hosts) {
      hosts.client = client;
      hosts.session = session;
    });
    UiHosts::Modify([this](UiHosts& hosts) { hosts.windows = windows; });
  }
  static void Remove() {
    UiHosts::Modify([](UiHosts& hosts) { hosts.windows = nullptr; });
    OnlineHosts::Modify([](OnlineHosts& hosts) {
      hosts.client = nullptr;
      hosts.session = nullptr;
    });
  }
};

}  // namespace riposte::testing
