#pragma once
// Window 23, the raid matcher's wait: opened with a raid's record it joins the matcher for that
// raid. Its label cycles through its aliases every six seconds, its animation switches between
// two loops at every end and the matcher music plays. A successful join starts the wait for a
// battle (the online settings' matcher wait); push 42 closes it with 0, the wait running out
// reports 10690 and gives up. Only a cancel (the player's, the give-up's, a failed join other
// than ERROR and REBOOT) sends the leave request; every close clears the raid client's matcher
// flag and hands the music back to the lobby's track. The raid half goes through
// OnlineFeatureHost.
#include <any>
#include <functional>
#include <string>
#include <vector>

#include "online/common_ui/online_window_base.h"
#include "online/session/request_result.h"
#include "platform/engine/routine.h"
#include "ui/images/frame_animator.h"
#include "ui/text/label_alias.h"

namespace riposte {

class RaidMatcherWindow : public OnlineWindowBase {
 public:
  static constexpr const char* kWaitingAlias = "raid_wait_searching";
  static constexpr const char* kFirstAnimation = "builtin/riposte/ui/raid/wait_a";
  static constexpr const char* kSecondAnimation = "builtin/riposte/ui/raid/wait_b";
  static constexpr float kFirstFrameTime = 0.08f;
  static constexpr float kSecondFrameTime = 0.04f;
  static constexpr const char* kMusic = "raid_wait";
  // The track the hub and the raid battle screen play.
  static constexpr const char* kLobbyMusic = "menu";
  static constexpr float kAliasSeconds = 6.0f;
  static constexpr int kTimeoutCode = 10690;
  static constexpr int kJoinFailedCode = 10691;
  static constexpr int kRebootCode = 10006;
  static constexpr int kErrorCode = 1;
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
  // Any other record is logged and the window closes with no result.
  void OpenFromArgs(const std::any& args) override;
  void RefreshContent() override;
  void SetTitle(const std::string& text) override;
  // The player's closes (the button, the back key) are the cancel; the window's own closes
  // pass through here too and send nothing.
  void CloseWithResult(const WindowResult& result) override;
  std::string DumpState() const override;
  void Show() override;
  void NextAlias();
  // The next of the two loops; false (logged, the window closed with no result) when the
  // animator lacks it.
  bool SwitchAnimation();
  void HideAnimation();
  // The leave request, then the close with no result.
  void Cancel();
  void CloseByUser() { Cancel(); }
  // Stops the wait and cancels.
  void GiveUp();
  // The matcher wait has run out.
  void OnTimeout();
  void OnJoinAnswer(const RequestResult& result);
  // Push 42: a battle started.
  void OnBattleStarted(const RequestResult& result);
  bool IsWaitingForBattle() const { return static_cast<bool>(timeout_); }
  void OnDestroy() override;

 protected:
  void CloseOnWentOffline() override { Finish(std::nullopt); }

 private:
  // The window's own close with its result.
  void Finish(const WindowResult& result);
  void StopTimeout();
  void StopJobs();
  void OnAnimationFinished();
  engine::Routine repeating_;
  engine::Routine timeout_;
  bool finishedHooked_ = false;
  bool finishing_ = false;
};

}  // namespace riposte
