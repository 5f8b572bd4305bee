#pragma once
// An engine test with the shipped languages and the window host up and no window prefab
// registered: each test program registers the windows it opens.
#include "foundation/event_hub.h"
#include "tests/support/localized_fixture.h"
#include "ui/ui_hosts.h"
#include "ui/windows/ui_root.h"

namespace riposte::testing {

class WindowHostTest : public LocalizedEngineTest {
 protected:
  void SetUp() override {
    LocalizedEngineTest::SetUp();
    UiHosts::Modify([](UiHosts& hosts) { hosts.windows = UiRoot::MakeWindowHost(); });
    EventHub::Instance();
  }
};

}  // namespace riposte::testing
