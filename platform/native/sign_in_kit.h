#pragma once
// Our own layer for the platform's player sign-in and achievements, which has no kit on this
// platform. Headless there is no platform player: authentication answers false, the id is
// empty, a report or a reset answers false and a load answers no achievements, each at once;
// the achievements view and the completion banner only log; the progress kept with the
// platform is not kept (a load and a save log one line). A test installs a recording kit in
// its place. Every callback is called exactly once. Main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace native {

struct KitAchievement {
  std::string id;
  double percent = 0.0;
  bool completed = false;
};

class SignInKit {
 public:
  using Done = std::function<void(bool)>;
  using Loaded = std::function<void(const std::vector<KitAchievement>&)>;

  virtual ~SignInKit() = default;
  virtual void Authenticate(Done done);
  virtual bool IsAuthenticated() { return false; }
  // The signed-in player's id; empty while nobody is.
  virtual std::string PlayerId() { return {}; }
  virtual void ReportProgress(const std::string& id, double percent, Done done);
  virtual void LoadAchievements(Loaded loaded);
  virtual void ShowAchievements();
  virtual void ResetAchievements(Done done);
  virtual void ShowCompletionBanner(bool on);
  virtual void LoadProgress();
  virtual void SaveProgress(std::size_t bytes);

  // The installed kit (the headless one until a test installs another); null puts it back.
  static SignInKit& Current();
  static void Install(std::shared_ptr<SignInKit> kit);
  static void ResetForTests();
};

}  // namespace native
