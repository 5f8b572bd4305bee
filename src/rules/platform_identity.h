#pragma once
// The platform's player identity as the rules see it: whether the player is signed in and the
// achievement service the reports go to. The platform side installs its own; the default is
// signed out and sends nothing. Main thread.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace riposte {

// One report to the achievement service: progress while current < target, else completion.
struct AchievementReport {
  std::string platformId;
  int64_t current = 0;
  int64_t target = 0;
  bool IsCompletion() const { return current >= target; }
};

class PlatformIdentity {
 public:
  virtual ~PlatformIdentity() = default;
  virtual bool IsSignedIn() { return false; }
  // The platform game service's own view of the signed-in player; nothing by default.
  virtual void ShowPlatformView() {}
  virtual void ReportAchievements(const std::vector<AchievementReport>& reports) { (void)reports; }
  // The profile's counters flushed: open stages may be reported through the game rules.
  virtual void FlushCounters() {}

  static PlatformIdentity& Current();
  // Null restores the default.
  static void Install(std::shared_ptr<PlatformIdentity> identity);
};

}  // namespace riposte
