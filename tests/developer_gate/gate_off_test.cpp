// Built with the developer gate closed, as a release build is: debug mode cannot be switched on
// and the runner refuses --developer.
#include <gtest/gtest.h>

#include "app/runner_options.h"
#include "device/build_config.h"

namespace riposte {
namespace {

TEST(DeveloperGateOff, DebugModeStaysOff) {
  EXPECT_FALSE(BuildConfig::DeveloperBuild());
  BuildConfig::SetDebugMode(true);
  EXPECT_FALSE(BuildConfig::IsDebugMode());
  BuildConfig::SetDebugMode(true);
  EXPECT_FALSE(BuildConfig::IsDebugMode());
}

TEST(DeveloperGateOff, RunnerRefusesDeveloper) {
  const char* argv[] = {"riposte", "--developer", "--command", "selfTestSuite@5"};
  std::string error;
  auto options = app::ParseRunnerOptions(4, argv, error);
  ASSERT_TRUE(options) << error;
  auto refused = app::RefuseDeveloperOptions(*options);
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->find('\n'), std::string::npos);

  const char* plain[] = {"riposte", "--frames", "3"};
  auto fine = app::ParseRunnerOptions(3, plain, error);
  ASSERT_TRUE(fine) << error;
  EXPECT_FALSE(app::RefuseDeveloperOptions(*fine));
}

}  // namespace
}  // namespace riposte
