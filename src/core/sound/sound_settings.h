#pragma once
// The user-facing volume and mute operations: they keep the mute state consistent with the
// volume and ask for a deferred save of the settings store. The music-muted flag of the central
// game object is held here (the profile forwards to it). Main thread.
#include <functional>
#include <string>

namespace riposte {

class SoundSettings {
 public:
  static float GetSoundVolume();  // 0 while muted
  static float GetMusicVolume();
  static void SetSoundVolume(float volume);
  static void SetMusicVolume(float volume);
  static void SetSoundMuted(bool muted);
  static void SetMusicMuted(bool muted);
  static bool IsSoundMuted();
  static bool IsMusicMuted();
  static void PlayMusicOnce(const std::string& name, bool loop);
  static void StopMusic();

  static bool MusicStarted();
  static void SetMusicStarted(bool started);
  // The central game object's music-muted flag.
  static bool GameDataMusicMuted();

  // Below zero, or zero up to the engine's approximate float comparison.
  static bool IsZero(float volume);

  static void ResetForTests();

 private:
  static void RequestSave();
  // A zero volume mutes and a non-zero one unmutes; otherwise only the new volume is saved.
  static void MuteToMatch(float volume, bool muted, void (*set_muted)(bool));
};

}  // namespace riposte
