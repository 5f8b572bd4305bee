/*
 * Keeps the volumes and mute switch in step with the player preferences. An accepted change
 * updates the field, tells the listeners of the affected channels, then saves, so listeners run
 * before the value is stored.
 */
#include "device/volume_settings.h"

#include "platform/engine/mathf.h"
#include "platform/engine/player_prefs.h"

namespace riposte {

using engine::PlayerPrefs;

VolumeSettings::VolumeSettings()
    : master_(PlayerPrefs::GetFloat(kMasterKey, 1.0f)),
      first_(PlayerPrefs::GetFloat(kFirstKey, 1.0f)),
      second_(PlayerPrefs::GetFloat(kSecondKey, 1.0f)),
      muted_(PlayerPrefs::GetInt(kMutedKey, 0) == 1) {}

float VolumeSettings::GetEffectiveMaster() const {
  return muted_ ? 0.0f : master_;
}

float VolumeSettings::GetEffectiveFirst() const {
  return first_ * GetEffectiveMaster();
}

float VolumeSettings::GetEffectiveSecond() const {
  return second_ * GetEffectiveMaster();
}

bool VolumeSettings::Change(float& field, float value) {
  if (value != value) return false;  // NaN would stick: ignore it like a tiny change
  // Clamping comes before the comparison, so asking for 5 when the level is already 1 counts as no
  // change.
  value = engine::Mathf::Clamp01(value);
  // The field keeps its old value, so small steps add up: from 0.5, 0.505 is ignored but 0.512 is
  // accepted.
  if (engine::Mathf::Abs(value - field) < kMinimumChange) return false;
  field = value;
  return true;
}

void VolumeSettings::Store(const char* key, float value) {
  PlayerPrefs::SetFloat(key, value);
  PlayerPrefs::Save();
}

void VolumeSettings::SetMasterVolume(float value) {
  if (!Change(master_, value)) return;
  // Both channels are scaled by the master, so both are told.
  first_changed_.Invoke(GetEffectiveFirst());
  second_changed_.Invoke(GetEffectiveSecond());
  Store(kMasterKey, master_);
}

void VolumeSettings::SetFirstVolume(float value) {
  if (!Change(first_, value)) return;
  // While muted, listeners receive 0 although the new level is stored.
  first_changed_.Invoke(GetEffectiveFirst());
  Store(kFirstKey, first_);
}

void VolumeSettings::SetSecondVolume(float value) {
  if (!Change(second_, value)) return;
  second_changed_.Invoke(GetEffectiveSecond());
  Store(kSecondKey, second_);
}

void VolumeSettings::SetMuted(bool muted) {
  if (muted == muted_) return;
  muted_ = muted;
  first_changed_.Invoke(GetEffectiveFirst());
  second_changed_.Invoke(GetEffectiveSecond());
  PlayerPrefs::SetInt(kMutedKey, muted ? 1 : 0);
  PlayerPrefs::Save();
}

}  // namespace riposte
