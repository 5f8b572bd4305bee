/*
 * Sits between its callers and SoundFacade, which holds the live volumes and mute flags, so that a
 * zero volume and a muted channel go together. A volume change goes to the facade and then through
 * MuteToMatch, which either flips the mute state by way of the mute setters or just asks for a
 * save. One static state object adds the music-started flag and a copy of the music mute.
 */
#include "core/sound/sound_settings.h"

#include <cmath>
#include <limits>

#include "core/core_hosts.h"
#include "core/sound/sound_facade.h"

namespace riposte {
namespace {

struct SettingsState {
  bool musicStarted = false;
  bool gameDataMusicMuted = false;
};

SettingsState& SoundSettingsState() {
  static SettingsState s;
  return s;
}

}  // namespace

bool SoundSettings::IsZero(float volume) {
  if (volume < 0.0f) return true;
  // The engine's approximate comparison with 0: |x| < max(1e-6 * |x|, 8 * smallest float).
  const float a = std::fabs(volume);
  // The second term keeps the bound above zero: at exactly 0 the first term is 0 and the strict
  // comparison below would fail. For 0.5 the bound is 5e-7, so the volume counts as non-zero.
  const float tolerance = std::fmax(1e-6f * a, 8.0f * std::numeric_limits<float>::denorm_min());
  return a < tolerance;
}

float SoundSettings::GetSoundVolume() {
  return SoundFacade::IsSoundMuted() ? 0.0f : SoundFacade::GetSoundVolume();
}

float SoundSettings::GetMusicVolume() {
  return SoundFacade::IsMusicMuted() ? 0.0f : SoundFacade::GetMusicVolume();
}

void SoundSettings::SetSoundVolume(float volume) {
  // Stored before the mute state is matched, because unmuting looks at the stored volume and
  // replaces a zero with 1.0. Going from a muted 0 to 0.3, the mute setter finds 0.3 and keeps it.
  SoundFacade::SetSoundVolume(volume);
  MuteToMatch(volume, SoundFacade::IsSoundMuted(), &SetSoundMuted);
}

void SoundSettings::SetMusicVolume(float volume) {
  SoundFacade::SetMusicVolume(volume);
  MuteToMatch(volume, SoundFacade::IsMusicMuted(), &SetMusicMuted);
}

void SoundSettings::MuteToMatch(float volume, bool muted, void (*set_muted)(bool)) {
  const bool zero = IsZero(volume);
  // The mute setters request the save themselves, so only the last branch does it here and a
  // volume change makes one request.
  if (!muted && zero) {
    set_muted(true);
  } else if (muted && !zero) {
    set_muted(false);
  } else {
    RequestSave();
  }
}

void SoundSettings::SetSoundMuted(bool muted) {
  if (muted == SoundFacade::IsSoundMuted()) return;
  // Unmuting at zero volume would leave the channel silent, so it comes back at full volume.
  if (!muted && IsZero(SoundFacade::GetSoundVolume())) SoundFacade::SetSoundVolume(1.0f);
  SoundFacade::SetSoundMuted(muted);
  RequestSave();
}

void SoundSettings::SetMusicMuted(bool muted) {
  if (muted == SoundFacade::IsMusicMuted()) return;
  if (!muted && IsZero(SoundFacade::GetMusicVolume())) SoundFacade::SetMusicVolume(1.0f);
  SoundFacade::SetMusicMuted(muted);
  SoundSettingsState().gameDataMusicMuted = muted;
  RequestSave();
}

bool SoundSettings::IsSoundMuted() { return SoundFacade::IsSoundMuted(); }
bool SoundSettings::IsMusicMuted() { return SoundFacade::IsMusicMuted(); }

void SoundSettings::PlayMusicOnce(const std::string& name, bool loop) {
  // While the flag is set, a call with a different name is ignored too; StopMusic or
  // SetMusicStarted(false) lets the next one through.
  if (SoundSettingsState().musicStarted) return;
  SoundSettingsState().musicStarted = true;
  SoundFacade::PlayMusic(name, loop);
}

void SoundSettings::StopMusic() {
  SoundSettingsState().musicStarted = false;
  SoundFacade::StopMusic();
}

bool SoundSettings::MusicStarted() {
  return SoundSettingsState().musicStarted;
}
void SoundSettings::SetMusicStarted(bool started) {
  SoundSettingsState().musicStarted = started;
}
bool SoundSettings::GameDataMusicMuted() {
  return SoundSettingsState().gameDataMusicMuted;
}

void SoundSettings::RequestSave() {
  // The settings store's deferred save (CoreHosts::soundSaveRequest).
  if (auto request = CoreHosts::Current().soundSaveRequest) request();
}

void SoundSettings::ResetForTests() {
  SoundSettingsState() = SettingsState();
  // The facade's volumes and mute flags are not touched here, but the save hook goes, so a later
  // test has to install its own.
  CoreHosts::Modify([](CoreHosts& hosts) { hosts.soundSaveRequest = nullptr; });
}

}  // namespace riposte
