#pragma once
// The game's one sound engine: every loaded clip under a sound name with its default volume,
// played for owners (32-bit ids the caller chooses) over the shared pool of 16 voices. Each
// owner gets one SoundPlayer on first need. Init makes the persistent host that carries the
// pool, optionally loads the XML sound lists of a folder tree, and makes the VolumeSettings
// whose levels scale every sound. Messages go through the debug log. Main thread.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "device/sound_player.h"
#include "device/volume_settings.h"
#include "platform/engine/behaviour.h"

namespace riposte {

// The host and parent of the sound engine's objects; no behaviour of its own.
class SoundEngineHost : public engine::MonoBehaviour {
 public:
  const char* TypeName() const override { return "SoundEngineHost"; }
};

class SoundEngine {
 public:
  static constexpr const char* kHostName = "SoundEngine";
  // Sound lists are the files of this pattern in the folder tree given to Init.
  static constexpr const char* kSoundListPattern = "*.sounds.xml";
  // <Sounds><Sound name="..." file="relative/path" volume="0.8"/></Sounds>
  static constexpr const char* kSoundPath = "/Sounds/Sound";
  static constexpr const char* kNameAttribute = "name";
  static constexpr const char* kFileAttribute = "file";
  static constexpr const char* kVolumeAttribute = "volume";
  // A clip read that takes longer is given up (the load blocks the main thread).
  static constexpr double kClipLoadSeconds = 5.0;

  // Once per process: a second call only warns. The further ids are not used.
  static void Init(const std::optional<std::string>& folder, std::int32_t registered_id,
                   const std::vector<std::int32_t>& further_ids = {});

  // Replaces earlier entries of the name.
  static void AddClip(const engine::Ref<engine::AudioClip>& clip, const std::string& name,
                      float volume);
  // True when a clip volume was removed; sounds already playing go on.
  static bool RemoveClip(const std::string& name);
  static bool HasClip(const std::string& name);
  static engine::Ref<engine::AudioClip> GetClip(const std::string& name);
  // Reads the audio file (descriptor, WAV or Ogg) and stores the clip under the name.
  static void LoadClip(const std::string& name, const std::string& path);
  static void LoadFolder(const std::optional<std::string>& folder);
  static void LoadSoundList(const std::string& path, const std::string& folder);

  // Nothing for a name without a clip; the request's volume is the clip volume x volume.
  static void PlayOnChannel(std::int32_t owner_id, const std::string& name, bool loop,
                            bool keep_others, float volume, float pitch);
  static void PlayRequest(SoundRequest request);
  static void StopOwner(std::int32_t owner_id, bool fade);
  static void PauseOwner(bool pause, std::int32_t owner_id);
  static void PauseSound(bool pause, std::int32_t owner_id, const std::string& name);
  static void PauseAll(bool pause);
  static void MuteOwner(std::int32_t owner_id);
  static void UnmuteOwner(std::int32_t owner_id);
  static void SetVolumeOf(std::int32_t owner_id, float volume);
  // 1 for an owner without a player (none is made).
  static float GetVolumeOf(std::int32_t owner_id);
  // The owner still holds a voice (a finished one stays until reused or stopped).
  static bool HasVoices(std::int32_t owner_id);
  static bool IsRegistered(std::int32_t owner_id);
  // Destroys the component's object when another host exists.
  static void EnsureSingleHost(const engine::Ref<engine::Component>& component);

  static engine::Ref<SoundEngineHost> host();
  static std::shared_ptr<VolumeSettings> settings();
  static std::shared_ptr<SoundPlayer> PlayerOf(std::int32_t owner_id);  // null without one
  static float ClipVolume(const std::string& name);                     // 1 for a name without one

  static void ResetForTests();

 private:
  static std::shared_ptr<SoundPlayer> EnsurePlayer(std::int32_t owner_id);
};

}  // namespace riposte
