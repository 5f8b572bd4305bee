#pragma once
// Stand-in for the engine's audio source. Nothing is heard: the source keeps what the game
// sets (clip, loop, volume, pitch, spatial blend, mute) and a playback position that advances
// with the frames (Time::unscaledTime, times the pitch's size), so a one-shot sound ends after
// its clip's length and a looping one goes on. A source that is disabled or on an inactive
// object is silent: it does not count as playing.
//
// Also here: AudioClipData, the decoder of the audio files the engine's loaders read (a PCM
// WAV file, or a descriptor {"length": seconds, "frequency": 44100, "channels": 1}).
// Main thread.
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/assets.h"
#include "platform/engine/behaviour.h"

namespace engine {

class AudioSource : public Behaviour {
 public:
  AudioSource() = default;
  const char* TypeName() const override { return "AudioSource"; }

  Ref<AudioClip> clip() const { return clip_; }
  // A new clip stops the source.
  void set_clip(Ref<AudioClip> clip);
  bool loop() const { return loop_; }
  void set_loop(bool loop) { loop_ = loop; }
  float volume() const { return volume_; }
  void set_volume(float volume);  // clamped to 0..1
  float pitch() const { return pitch_; }
  void set_pitch(float pitch);  // clamped to -3..3
  float spatialBlend() const { return spatial_blend_; }
  void set_spatialBlend(float blend);  // clamped to 0..1
  bool mute() const { return mute_; }
  void set_mute(bool mute) { mute_ = mute; }

  // From the start; a paused source resumes where it was. Without a clip nothing plays; a
  // disabled source warns and stays silent.
  void Play();
  void Pause();
  void UnPause();
  void Stop();
  bool isPlaying() const;
  bool isPaused() const;  // paused and not stopped since
  // Seconds into the clip.
  float time() const;
  void set_time(float seconds);

  // Number of Play calls that started or resumed playback (for tests and the runner).
  int playCount() const { return play_count_; }

 private:
  enum class State { Stopped, Playing, Paused };
  // Brings the position up to now; a one-shot that ran out stops.
  void Advance() const;

  Ref<AudioClip> clip_;
  bool loop_ = false;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  float spatial_blend_ = 0.0f;
  bool mute_ = false;
  int play_count_ = 0;
  mutable State state_ = State::Stopped;
  mutable double position_ = 0.0;  // seconds into the clip
  mutable double last_time_ = 0.0;
};

class AudioClipData {
 public:
  // A clip named `name` from the bytes of a .wav file or an audio descriptor; none when the
  // bytes are neither. The clip is a runtime object (the caller keeps it alive as an asset
  // would be: it is never destroyed by the engine).
  static Ref<AudioClip> FromBytes(std::string name, std::string_view bytes);
  // Frames of a clip: the number of samples per channel, its channels and frequency.
  struct Format {
    int samples = 0;
    int channels = 1;
    int frequency = 44100;
  };
  static std::optional<Format> Decode(std::string_view bytes);
};

}  // namespace engine
