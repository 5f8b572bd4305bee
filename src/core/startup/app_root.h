#pragma once
// The first persistent game object: applies the game's engine settings, relays the engine's
// pause, frame and quit callbacks as static events, and is the one way to end the application.
#include <string>

#include "platform/engine/behaviour.h"
#include "platform/engine/event.h"

namespace riposte {

class AppRoot : public engine::MonoBehaviour {
 public:
  static constexpr const char* kHostName = "AppRoot";
  static constexpr int kTargetFrameRate = 60;

  const char* TypeName() const override { return "AppRoot"; }

  // Creates the host and the root once; later calls do nothing.
  static void Create();
  static engine::Ref<AppRoot> Instance();

  // Logs the reason and ends the process through the platform. The runner exits non-zero.
  static void Terminate(const std::string& reason = "");
  static void Quit(const std::string& reason = "") { Terminate(reason); }
  static bool Terminated();
  static const std::string& TerminateReason();
  // The player's support tag for the terminate line (set by the profile; empty without one).
  static void SetSupportTag(std::string tag);

  // Add and Remove are safe from any thread.
  static engine::Event<bool>& OnPause();
  static engine::Event<>& OnFrame();
  static engine::Event<>& OnQuit();
  // The root's parameterless event: a touch that no element took (relayed from the event
  // systems once a root was created) and the start of play of a fight on the fight screen, so a
  // tutorial that waits for the player in a fight goes on also when they never touch the arena.
  // The tutorial's waits count these.
  static engine::Event<>& OnAppEvent();
  static void RaiseAppEvent();
  static void RaiseUntakenTouch() { RaiseAppEvent(); }
  static bool IsQuitting();

  bool IsPaused() const { return isPaused_; }
  void SetPaused(bool paused) { isPaused_ = paused; }

  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

  static void ResetForTests();

 private:
  bool isPaused_ = false;
};

}  // namespace riposte
