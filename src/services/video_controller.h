#pragma once
// One full-screen video at a time on the engine's video player. While a video plays the camera
// background is black, the screen never sleeps, the music is paused and the current screen's
// view canvas is switched off; stopping restores all of that and runs the completion callbacks
// once. A video the player has watched to its end once may be skipped (Escape, a click or a
// touch); watching to within five frames of the end counts it by name. The raid lobby, when it
// exists, is hidden meanwhile and shown again if it had been shown. Back from a pause, a player
// that no longer moves is stopped as if it had failed.
#include <functional>
#include <string>

#include "platform/engine/audio_source.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/camera.h"
#include "platform/engine/color.h"
#include "platform/engine/event.h"
#include "platform/engine/routine.h"
#include "platform/engine/video_player.h"

namespace riposte {

class VideoController : public engine::MonoBehaviour {
 public:
  // Where watched videos are counted: the player profile's named counters
  // (`ServicesHosts::watchCounts`). Without one (the default) nothing is counted and any tap skips.
  struct WatchCounts {
    std::function<bool()> hasProfile;
    std::function<bool(const std::string&)> has;
    std::function<void(const std::string&)> increment;
  };

  static constexpr const char* kObjectName = "VideoController";
  static constexpr const char* kPrefabPath = "UI/VideoController";
  static constexpr int kEndFrameMargin = 5;
  // The resume watchdog: a sample every 0.1 s, at most 15; the 6th stall stops the video.
  static constexpr float kWatchSeconds = 0.1f;
  static constexpr int kWatchSamples = 15;
  static constexpr int kWatchStalls = 6;
  static constexpr const char* kErrorText = "Video playback failed: ";
  static constexpr const char* kStalledText = "the player stopped moving after a pause";

  // Makes the profile's named counters (the saved settings' seen texts) the watch counts, read
  // while a player profile is loaded. The composition root installs them.
  static void InstallWatchCounts();

  const char* TypeName() const override { return "VideoController"; }

  static engine::Ref<VideoController> Instance();
  // The current controller, or a new one instantiated from its prefab (its player and audio).
  static engine::Ref<VideoController> Create();
  static void EnsurePrefab();
  // Destroys the current controller's object after 0.4 s.
  static void Destroy();

  void Play(const std::string& address, const engine::Ref<engine::VideoClip>& clip,
            std::function<void()> finished);
  void Prepare(const std::string& address, std::function<void()> finished);
  void Stop();

  bool IsPlaying() const { return playing_; }
  void set_IsPlaying(bool playing) { playing_ = playing; }
  engine::Ref<engine::VideoPlayer> player() const { return player_; }
  engine::Ref<engine::AudioSource> audio() const { return audio_; }
  void set_player(const engine::Ref<engine::VideoPlayer>& player) { player_ = player; }
  void set_audio(const engine::Ref<engine::AudioSource>& audio) { audio_ = audio; }
  engine::Color savedBackground() const { return saved_background_; }

  virtual bool SkipRequested() const;
  virtual bool PlayedToEnd() const;
  virtual std::string VideoName() const;
  virtual void OnStopped();

  void Awake() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;
  bool IsWatching() const { return static_cast<bool>(watchdog_); }

 protected:
  static void BecomeInstance(VideoController* controller);

 private:
  void RouteAudio();
  void OnPrepared(engine::VideoPlayer* player);
  void OnEnded(engine::VideoPlayer* player);
  void OnError(engine::VideoPlayer* player, const std::string& message);
  engine::Routine Watchdog();

  engine::Ref<engine::VideoPlayer> player_;
  engine::Ref<engine::AudioSource> audio_;
  std::vector<std::function<void()>> finished_;
  engine::Color saved_background_ = engine::Color::black();
  bool playing_ = false;
  engine::Coroutine watchdog_;
};

// On the main camera's object while the video screen's controller lives: answers whether that
// controller exists and plays.
class VideoCameraHook : public engine::MonoBehaviour {
 public:
  const char* TypeName() const override { return "VideoCameraHook"; }
  engine::Ref<VideoController> controller;
  bool IsPlaying() const { return controller && controller->IsPlaying(); }
};

// The video screen's controller: its video name is a field of its own and a stop always counts
// the video as watched to its end. Its wake-up subscribes to none of the player's events and
// routes no audio; it marks the main camera with a hook and paints its background black.
class VideoScreenController : public VideoController {
 public:
  const char* TypeName() const override { return "VideoScreenController"; }

  std::string videoName;

  bool PlayedToEnd() const override { return true; }
  std::string VideoName() const override { return videoName; }
  void Awake() override;
  void OnDestroy() override;

  engine::Ref<VideoCameraHook> cameraHook() const { return hook_; }

 private:
  engine::Ref<engine::Camera> camera_;
  engine::Ref<VideoCameraHook> hook_;
};

}  // namespace riposte
