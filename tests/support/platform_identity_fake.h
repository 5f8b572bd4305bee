#pragma once
// Records the achievement reports the rules send and the counter flushes they ask for; the
// sign-in state is settable.
#include <vector>

#include "rules/platform_identity.h"

namespace riposte::testing {

class RecordingPlatformIdentity : public PlatformIdentity {
 public:
  bool IsSignedIn() override { return signedIn; }
  void ReportAchievements(const std::vector<AchievementReport>& reports) override { sent.push_back(reports); }
  void FlushCounters() override { ++flushes; }
  void ShowPlatformView() override { ++viewsShown; }

  bool signedIn = true;
  std::vector<std::vector<AchievementReport>> sent;
  int flushes = 0;
  int viewsShown = 0;
};

}  // namespace riposte::testing
