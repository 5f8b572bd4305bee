#pragma once
// The engine's VideoPlayer, as state driven by frames: nothing is decoded or drawn. A video's
// length, frame rate and size come from its clip, or for an address from a small descriptor
// beside the file: for ".../intro.mp4" the file ".../intro.video.json" ({"length": seconds,
// "frameRate": ..., "width": ..., "height": ...}); an address may also name the descriptor
// itself. The descriptor stands for the video, so the video file need not exist.
//
// Each frame, before Update (frame point BeforeUpdate, order 100, "engine.video"), every enabled
// player on an active object moves on, in creation order: a pending prepare completes
// (`prepareCompleted`, or `errorReceived` and nothing else when the source cannot be opened),
// and playback starts when Play asked for it (`started`); a playing video advances by the
// unscaled frame time times `playbackSpeed` and raises `loopPointReached` each time it reaches
// its end: looping, it goes on from the start; otherwise it stops on its last frame.
// (docs/engine.md, "Video player".)
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/assets.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/event.h"

namespace engine {

class Camera;

enum class VideoSource { VideoClip = 0, Url = 1 };
enum class VideoAudioOutputMode { None = 0, AudioSource = 1, Direct = 2, APIOnly = 3 };
enum class VideoRenderMode { CameraFarPlane = 0, CameraNearPlane = 1, RenderTexture = 2, MaterialOverride = 3, APIOnly = 4 };

class VideoPlayer : public Behaviour {
 public:
  using EventHandler = Event<VideoPlayer*>;
  using ErrorEventHandler = Event<VideoPlayer*, const std::string&>;

  VideoPlayer();
  ~VideoPlayer() override;

  VideoSource source() const { return source_; }
  void set_source(VideoSource s);
  const std::string& url() const { return url_; }
  void set_url(std::string url);
  Ref<VideoClip> clip() const { return clip_; }
  void set_clip(const Ref<VideoClip>& clip);

  bool isLooping() const { return looping_; }
  void set_isLooping(bool v) { looping_ = v; }
  // Acted on at the first frame the player is enabled and active, when nothing was asked yet.
  bool playOnAwake() const { return play_on_awake_; }
  void set_playOnAwake(bool v) { play_on_awake_ = v; }
  bool waitForFirstFrame() const { return wait_for_first_frame_; }
  void set_waitForFirstFrame(bool v) { wait_for_first_frame_ = v; }
  bool skipOnDrop() const { return skip_on_drop_; }
  void set_skipOnDrop(bool v) { skip_on_drop_ = v; }
  float playbackSpeed() const { return playback_speed_; }
  void set_playbackSpeed(float v) { playback_speed_ = v < 0.0f ? 0.0f : v; }

  VideoRenderMode renderMode() const { return render_mode_; }
  void set_renderMode(VideoRenderMode m) { render_mode_ = m; }
  Ref<Camera> targetCamera() const { return target_camera_; }
  void set_targetCamera(const Ref<Camera>& c) { target_camera_ = c; }

  // Audio routing, kept as set. Tracks 0..63.
  VideoAudioOutputMode audioOutputMode() const { return audio_mode_; }
  void set_audioOutputMode(VideoAudioOutputMode m) { audio_mode_ = m; }
  std::uint16_t controlledAudioTrackCount() const { return controlled_tracks_; }
  void set_controlledAudioTrackCount(std::uint16_t n) { controlled_tracks_ = n > kMaxTracks ? kMaxTracks : n; }
  static constexpr std::uint16_t kMaxTracks = 64;
  void EnableAudioTrack(std::uint16_t track, bool enabled);
  bool IsAudioTrackEnabled(std::uint16_t track) const;
  void SetTargetAudioSource(std::uint16_t track, const Ref<AudioSource>& source);
  Ref<AudioSource> GetTargetAudioSource(std::uint16_t track) const;
  void SetDirectAudioMute(std::uint16_t track, bool mute);
  bool GetDirectAudioMute(std::uint16_t track) const;
  void SetDirectAudioVolume(std::uint16_t track, float volume);
  float GetDirectAudioVolume(std::uint16_t track) const;

  // Opens the source; completes at the next frame.
  void Prepare();
  // Plays now when prepared, else prepares and plays when that completes. Resumes a pause.
  void Play();
  // Holds the time (and drops a play that waited for the prepare).
  void Pause();
  // Back to the start, the source closed (no longer prepared); a pending prepare is dropped.
  void Stop();

  bool isPrepared() const { return prepared_; }
  bool isPlaying() const { return playing_; }
  bool isPaused() const { return paused_; }
  // Seconds from the start; setting it on a prepared player seeks (clamped to the length).
  double time() const { return time_; }
  void set_time(double t);
  // The frame shown: -1 before the first, else floor(time x frameRate) up to frameCount - 1.
  std::int64_t frame() const;
  void set_frame(std::int64_t f);
  // Of the opened source (0 until prepared, except for a clip).
  std::uint64_t frameCount() const;
  float frameRate() const;
  double length() const;
  std::uint32_t width() const { return width_; }
  std::uint32_t height() const { return height_; }

  EventHandler& prepareCompleted() { return prepare_completed_; }
  EventHandler& started() { return started_; }
  EventHandler& loopPointReached() { return loop_point_reached_; }
  ErrorEventHandler& errorReceived() { return error_received_; }

  // "url=<url> playing time=1.5/3 frame=45/90", with "looping", "muted" where they hold.
  std::string DumpState() const override;

  // One frame of `dt` unscaled seconds (what the frame phase does).
  void Step(double dt);
  static void StepAll(double dt);

 private:
  enum class Pending { None, Prepare };
  void Open();
  void Fail(std::string message);
  struct Track {
    bool enabled = true;
    bool mute = false;
    float volume = 1.0f;
    Ref<AudioSource> target;
  };
  Track* TrackAt(std::uint16_t track);
  const Track* TrackAt(std::uint16_t track) const;

  VideoSource source_ = VideoSource::VideoClip;
  std::string url_;
  Ref<VideoClip> clip_;
  bool looping_ = false;
  bool play_on_awake_ = true;
  bool touched_ = false;
  bool wait_for_first_frame_ = true;
  bool skip_on_drop_ = true;
  float playback_speed_ = 1.0f;
  VideoRenderMode render_mode_ = VideoRenderMode::CameraFarPlane;
  Ref<Camera> target_camera_;
  VideoAudioOutputMode audio_mode_ = VideoAudioOutputMode::Direct;
  std::uint16_t controlled_tracks_ = 1;
  std::vector<Track> tracks_;

  bool preparing_ = false;
  bool play_when_prepared_ = false;
  bool opened_ok_ = false;
  std::string open_error_;
  bool prepared_ = false;
  bool playing_ = false;
  bool paused_ = false;
  double time_ = 0.0;
  bool shown_ = false;  // a frame is shown (frame() >= 0)
  double length_ = 0.0;
  double frame_rate_ = 0.0;
  std::uint32_t width_ = 0;
  std::uint32_t height_ = 0;

  EventHandler prepare_completed_;
  EventHandler started_;
  EventHandler loop_point_reached_;
  ErrorEventHandler error_received_;
};

}  // namespace engine
