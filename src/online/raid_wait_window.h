#pragma once
// The window that waits for the raid matcher: its label cycles through its aliases every six
// seconds, its animation switches between two loops at every end, the waiting music plays,
// and after the matcher's time-out it reports the failure, leaves the matcher and closes.
// Closed by the player (its one button), it leaves the matcher first. Opened as window 23 with
// the raid's record it joins the matcher for that raid. The raid half goes through
// OnlineFeatureHost.
#include <any>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/routine.h"
#include "ui/images/frame_animator.h"
#include "ui/text/label_alias.h"
#include "ui/windows/window_base.h"

namespace riposte {

class RaidWaitWindow : public WindowBase {
 public:
  static constexpr const char* kWaitingAlias = "raid_wait_searching";
  static constexpr const char* kFirstAnimation = "builtin/riposte/ui/raid/wait_a";
  static constexpr const char* kSecondAnimation = "builtin/riposte/ui/raid/wait_b";
  static constexpr float kFirstFrameTime = 0.08f;
  static constexpr float kSecondFrameTime = 0.04f;
  static constexpr const char* kMusic = "raid_wait";
  static constexpr float kAliasSeconds = 6.0f;
  static constexpr int kTimeoutCode = 10690;
  // The body's short text under the waiting title, and the title's size: a window title, not
  // the base's banner size.
  static constexpr const char* kBodyAlias = "raid_wait_body";
  static constexpr int kTitleFontSize = 44;

  std::vector<std::string> aliases;
  // The cycling label: the window's title label in the window's prefab.
  engine::Ref<LabelAlias> label;
  engine::Ref<LabelAlias> bodyLabel;
  int raidId = -1;
  engine::Ref<FrameAnimator> animator;
  std::string animationName;
  float frameTime = 0.0f;
  int aliasIndex = 0;
  // Loads the named animation into the animator; false when it has none of that name.
  std::function<bool(FrameAnimator&, const std::string&)> loadAnimation = [](FrameAnimator& a, const std::string& name) {
    return a.Init(name, 0);
  };

  // Opens with the waiting title and the cancel button alone; a raid record joins its matcher.
  void OpenFromArgs(const std::any& args) override;
  void RefreshContent() override;
  void SetTitle(const std::string& text) override;
  // The button's close (result 0) leaves the matcher once; every close stops the jobs and the
  // animation.
  void CloseWithResult(const WindowResult& result) override;
  std::string DumpState() const override;
  void Show() override;
  void NextAlias();
  // The next of the two loops; std::runtime_error naming it when the animator lacks it.
  void SwitchAnimation();
  void HideAnimation();
  // The matcher's time-out has passed.
  void OnTimeout();
  void CloseByUser();
  void OnDestroy() override;

 private:
  void StopJobs();
  void OnAnimationFinished();
  engine::Routine repeating_;
  engine::Routine timeout_;
  bool finishedHooked_ = false;
  bool left_ = false;
};

}  // namespace riposte
