#pragma once
// One full-screen video at a time on the engine's video player. While a video plays the camera
// background is black, the screen never sleeps, the music is paused and the current screen's
// view canvas is switched off; stopping restores all of that and runs the completion callbacks
// once. A video the player has watched to its end once may be skipped (Escape, a click or a
// touch); watching to within five frames of the end counts it by name.
#include <functional>
#include <string>

#include "platform/engine/audio_source.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/camera.h"
#include "platform/engine/color.h"
#include "platform/engine/event.h"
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
  static constexpr int kEndFrameMargin = 5;

  const char* TypeName() const override { return "VideoController"; }

  static engine::Ref<VideoController> Instance();
  // The current controller, or a new one on an object of its own with its player and audio.
  static engine::Ref<VideoController> Create();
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
  void OnDestroy() override;

 protected:
  static void BecomeInstance(VideoController* controller);

 private:
  void RouteAudio();
  void OnPrepared(engine::VideoPlayer* player);
  void OnEnded(engine::VideoPlayer* player);
  void OnError(engine::VideoPlayer* player, const std::string& message);

  engine::Ref<engine::VideoPlayer> player_;
  engine::Ref<engine::AudioSource> audio_;
  std::vector<std::function<void()>> finished_;
  engine::Color saved_background_ = engine::Color::black();
  bool playing_ = false;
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
