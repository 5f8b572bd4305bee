#include "foundation/host_registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace riposte {
namespace {

bool Holds(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// A host of this test: its reset puts it back at its defaults, as a real host's install does.
RegisteredHost& TestHost() {
  static RegisteredHost host("TestHost", [] { TestHost().MarkInstalled(false); });
  return host;
}

TEST(HostRegistryTest, AHostIsMissingUntilInstalledAndAgainAfterTheReset) {
  RegisteredHost& host = TestHost();
  EXPECT_TRUE(Holds(HostRegistry::Names(), "TestHost"));
  EXPECT_TRUE(Holds(HostRegistry::Missing(), "TestHost"));

  host.MarkInstalled(true);
  EXPECT_FALSE(Holds(HostRegistry::Missing(), "TestHost"));
  EXPECT_TRUE(Holds(HostRegistry::Names(), "TestHost"));

  HostRegistry::ResetAll();
  EXPECT_TRUE(Holds(HostRegistry::Missing(), "TestHost"));
}

}  // namespace
}  // namespace riposte
