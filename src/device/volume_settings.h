#pragma once
// The sound levels: a master volume, two channel volumes (first: sounds, second: music) and a
// mute switch, each kept in the player preferences. The sound engine makes one and keeps it.
//
// Main thread (player preferences are engine calls); adding and removing listeners is safe from
// any thread.
#include "platform/engine/event.h"

namespace riposte {

class VolumeSettings {
 public:
  // Smaller changes than this are ignored: nothing is stored, raised or saved.
  static constexpr float kMinimumChange = 0.01f;

  static constexpr const char* kMasterKey = "VolumeMaster";
  static constexpr const char* kFirstKey = "VolumeSound";
  static constexpr const char* kSecondKey = "VolumeMusic";
  static constexpr const char* kMutedKey = "VolumeMuted";

  // Reads the four values (volumes default to 1, muted only when the stored integer is 1).
  VolumeSettings();

  // 0 while muted, else the master volume (the stored master volume survives muting).
  float GetEffectiveMaster() const;
  float GetEffectiveFirst() const;   // first channel volume x effective master
  float GetEffectiveSecond() const;  // second channel volume x effective master

  float masterVolume() const { return master_; }
  float firstVolume() const { return first_; }
  float secondVolume() const { return second_; }

  // Clamped to 0..1; raise the events of the channels they change, then store and save.
  void SetMasterVolume(float value);
  void SetFirstVolume(float value);
  void SetSecondVolume(float value);
  void SetMuted(bool muted);

  bool IsMuted() const { return muted_; }
  float MasterVolume() const { return GetEffectiveMaster(); }

  // Raised with the channel's effective volume.
  engine::Event<float>& firstChanged() { return first_changed_; }
  engine::Event<float>& secondChanged() { return second_changed_; }

 private:
  // True when the value was stored.
  static bool Change(float& field, float value);
  static void Store(const char* key, float value);

  float master_;
  float first_;
  float second_;
  bool muted_;
  engine::Event<float> first_changed_;
  engine::Event<float> second_changed_;
};

// The name other parts of the game use for the same levels.
using AudioVolumes = VolumeSettings;

}  // namespace riposte
