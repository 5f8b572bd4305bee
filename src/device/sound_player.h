#pragma once
// The playing half of the sound engine: one SoundPlayer per owner id remembers which voice
// plays which of its sounds; a SoundRequest carries one play order; a SoundVoice drives one
// engine audio source; SoundVoicePool holds the 16 voices all players share. A player holds at
// most one voice per sound name, so replaying a name restarts its voice. Main thread.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "device/volume_settings.h"
#include "platform/engine/assets.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/behaviour.h"

namespace riposte {

// Sound name -> clip; owned by the sound engine, read by every player.
using SoundClipMap = std::unordered_map<std::string, engine::Ref<engine::AudioClip>>;

class SoundRequest {
 public:
  SoundRequest(std::int32_t owner_id, std::string name, bool loop, bool keep_others, float volume,
               float pitch);

  float volume() const { return volume_; }
  void set_volume(float volume);  // clamped to 0..1
  std::int32_t ownerId() const { return owner_id_; }
  void set_ownerId(std::int32_t id) { owner_id_ = id; }
  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }
  bool loop() const { return loop_; }
  void set_loop(bool loop) { loop_ = loop; }
  // False: playing this request first stops the owner's other sounds at once.
  bool keepOthers() const { return keep_others_; }
  void set_keepOthers(bool keep) { keep_others_ = keep; }
  // The second channel's volume instead of the first.
  bool usesSecondVolume() const { return uses_second_volume_; }
  void set_usesSecondVolume(bool second) { uses_second_volume_ = second; }
  float pitch() const { return pitch_; }
  void set_pitch(float pitch) { pitch_ = pitch; }
  const std::shared_ptr<VolumeSettings>& settings() const { return settings_; }
  void set_settings(std::shared_ptr<VolumeSettings> settings) { settings_ = std::move(settings); }

  // volume x the channel's effective volume; without settings the channel counts as 1.
  float EffectiveVolume() const;

 private:
  float volume_;
  std::int32_t owner_id_;
  std::string name_;
  bool loop_;
  bool keep_others_;
  bool uses_second_volume_ = false;
  float pitch_;
  std::shared_ptr<VolumeSettings> settings_;
};

class SoundPlayer;

class SoundVoice : public engine::MonoBehaviour {
 public:
  const char* TypeName() const override { return "SoundVoice"; }

  // Binds the voice to the owner and request and starts the clip from the beginning.
  void Setup(const std::shared_ptr<SoundPlayer>& owner, const SoundRequest& request,
             const engine::Ref<engine::AudioClip>& clip);
  void Pause();
  void Resume();
  // With fade the sound goes on and Update fades it out (x0.9 per frame, stop below 0.05).
  void Stop(bool fade);
  // No source yet, or neither playing nor paused.
  bool IsFree() const;
  // Makes the previous owner forget this voice.
  void Release();

  bool paused() const { return paused_; }
  void set_paused(bool paused) { paused_ = paused; }
  bool fading() const { return fading_; }
  bool mute() const;
  void set_mute(bool mute);
  engine::Ref<engine::AudioSource> source() const { return source_; }
  const SoundRequest* request() const { return request_ ? &*request_ : nullptr; }
  std::shared_ptr<SoundPlayer> owner() const { return owner_.lock(); }

  // The owner's volume x the request's effective volume.
  float VoiceVolume() const;

  void Update() override;

 private:
  std::optional<SoundRequest> request_;
  engine::Ref<engine::AudioSource> source_;
  std::weak_ptr<SoundPlayer> owner_;
  bool fading_ = false;
  bool paused_ = false;
  bool was_playing_ = false;
};

class SoundPlayer : public std::enable_shared_from_this<SoundPlayer> {
 public:
  SoundPlayer(std::int32_t owner_id, bool registered, std::shared_ptr<const SoundClipMap> clips);

  bool registered() const { return registered_; }
  void set_registered(bool registered) { registered_ = registered; }
  bool unregistered() const { return !registered_; }
  std::int32_t ownerId() const { return owner_id_; }
  void set_ownerId(std::int32_t id) { owner_id_ = id; }
  float volume() const { return volume_; }
  void set_volume(float volume) { volume_ = volume; }  // not clamped
  bool muted() const { return muted_; }

  void Play(const SoundRequest& request);
  // Every voice stops (at once or fading) and the voice map is emptied.
  void StopAll(bool fade);
  void SetPaused(bool pause);
  void SetSoundPaused(bool pause, const std::string& name);
  // Removes the first entry whose voice is this one.
  void RemoveVoice(const SoundVoice* voice);
  void Mute();
  void Unmute();
  bool HasVoices() const { return !voices_.empty(); }
  // The voice map in insertion order.
  const std::vector<std::pair<std::string, engine::Ref<SoundVoice>>>& voices() const {
    return voices_;
  }

 private:
  void ApplyMute();

  std::vector<std::pair<std::string, engine::Ref<SoundVoice>>> voices_;
  std::shared_ptr<const SoundClipMap> clips_;
  bool registered_;
  bool muted_ = false;
  std::int32_t owner_id_;
  float volume_ = 1.0f;
};

class SoundVoicePool {
 public:
  static constexpr std::int32_t kDefaultVoiceCount = 16;

  // Creates the pool object under the host and its voices (once; a second call adds nothing).
  static void Init(const engine::Ref<engine::Component>& host);
  // The first free voice, released from its previous owner; null when none is free.
  static engine::Ref<SoundVoice> Acquire();

  static std::int32_t voiceCount() { return voice_count_; }
  static void set_voiceCount(std::int32_t count) { voice_count_ = count; }
  static const std::vector<engine::Ref<SoundVoice>>& voices() { return voices_; }
  static void ResetForTests();

 private:
  static inline std::int32_t voice_count_ = kDefaultVoiceCount;
  static inline std::vector<engine::Ref<SoundVoice>> voices_;
};

}  // namespace riposte
