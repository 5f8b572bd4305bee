#pragma once
// All game sound goes through here: sounds named by text, clips loaded on first use, effects on
// handles 1 to 9 (handle 10 when all nine are busy, outside the group rules), music on handle 0,
// two groups with volume and mute, and the recent and looping effects for stopping by name.
// Drives the device layer's SoundEngine. Main thread.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/config_loader.h"

namespace riposte {

class SoundFacade {
 public:
  static constexpr int kMusicHandle = 0;
  static constexpr int kFirstEffectHandle = 1;
  static constexpr int kEffectHandleEnd = 10;
  static constexpr const char* kEffectsFolder = "sounds/effects/";
  static constexpr const char* kMusicFolder = "sounds/music/";
  static constexpr const char* kEffectsExtension = ".wav";
  static constexpr const char* kMusicExtension = ".ogg";
  // A music name ending in these three characters already carries its extension.
  static constexpr const char* kMusicExtensionTail = "ogg";

  using Entry = std::pair<std::string, int>;

  // The engine over the music handle, recent limit 10, the warm-up cue. Safe to repeat.
  static void Initialize();
  static void InitEngine() { Initialize(); }

  // The handle, or -1 when the sound cannot be loaded (or its name is refused).
  static int Play(const std::string& name, bool loop, float volume, float pitch);
  static int PlayOnce(const std::string& name, float volume, float pitch) {
    return Play(name, false, volume, pitch);
  }
  static bool EnsureLoaded(const std::string& name);
  static void StopSound(const std::string& name);
  static void StopByName(const std::string& name) { StopSound(name); }
  static void StopLoopingSounds();
  static void StopAllSounds() { StopLoopingSounds(); }
  static void StopAll();
  static void PauseEffects();
  static void ResumeEffects();

  // Throws std::invalid_argument for a name of fewer than three characters (after stopping).
  static void PlayMusic(const std::string& name, bool loop);
  static void StopMusic();
  static void PauseMusic();
  static void ResumeMusic();
  static bool IsMusicPlaying();
  static bool IsMusicPaused();
  static std::optional<std::string> GetMusicName();

  static float GetSoundVolume();
  static void SetSoundVolume(float volume);
  static float GetMusicVolume();
  static void SetMusicVolume(float volume);
  static bool IsSoundMuted();
  static void SetSoundMuted(bool muted);
  static bool IsMusicMuted();
  static void SetMusicMuted(bool muted);

  static void SetFolders(const std::string& effects, const std::string& music);
  static void SetSoundFolder(const std::string& folder);
  static void SetMusicFolder(const std::string& folder);
  static const std::string& GetSoundFolder();
  static const std::string& GetMusicFolder();
  static const std::string& GetSoundExtension();
  static void SetRecentLimit(int limit);

  static const std::vector<Entry>& RecentList();
  static const std::vector<Entry>& LoopingList();

  // Names that could leave the sound folders are refused.
  static bool IsSafeName(const std::string& name);

  // The configuration loader's sound entries (`DataHosts::configSound`).
  static ConfigLoader::SoundHooks ConfigSoundHooks();
  static void ResetForTests();
};

}  // namespace riposte
