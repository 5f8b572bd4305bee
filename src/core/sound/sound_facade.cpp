/*
 * Turns sound names into clips and engine handles, and keeps the group settings and the lists used
 * to stop sounds by name. Play checks the name, loads the clip if the engine lacks it, picks a
 * free handle, starts the sound, applies the group's mute and records the entry. Music follows a
 * similar path on its own handle, with a single clip that is removed when it is stopped. All of it
 * shares one static state, and the engine has to be initialized before the first sound.
 */
#include "core/sound/sound_facade.h"

#include <stdexcept>

#include "base/file_paths.h"
#include "core/sound/sound_cues.h"
#include "data/config_loader.h"
#include "device/sound_engine.h"
#include "foundation/log.h"
#include "platform/engine/audio_source.h"
#include "storage/file_util.h"

namespace riposte {
namespace {

struct FacadeState {
  std::string effectsFolder = SoundFacade::kEffectsFolder;
  std::string musicFolder = SoundFacade::kMusicFolder;
  std::string effectsExtension = SoundFacade::kEffectsExtension;
  std::string musicExtension = SoundFacade::kMusicExtension;
  float effectsVolume = 1.0f;
  float musicVolume = 1.0f;
  bool effectsMuted = false;
  bool musicMuted = false;
  bool musicPaused = false;
  // Set only after a clip was really loaded; StopMusic uses it to remove that clip.
  std::optional<std::string> musicName;
  // Oldest first. An entry stays after its sound has ended, so this is a history and not a list of
  // what is playing.
  std::vector<SoundFacade::Entry> recent;
  int recentLimit = 10;
  // Entries leave only through StopSound, StopLoopingSounds, StopAll or the tests' reset.
  std::vector<SoundFacade::Entry> looping;
};

FacadeState& SoundFacadeState() {
  static FacadeState s;
  return s;
}

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

void ApplyMute(int handle, bool muted) {
  if (muted) {
    SoundEngine::MuteOwner(handle);
  } else {
    SoundEngine::UnmuteOwner(handle);
  }
}

std::string WithSlash(const std::string& folder) {
  if (!folder.empty() && folder.back() == '/') return folder;
  return folder + "/";
}

}  // namespace

// Refuses an empty name, a leading slash or backslash, a drive prefix such as "C:", an embedded
// null character and any ".." path segment. Subfolders are allowed.
bool SoundFacade::IsSafeName(const std::string& name) {
  if (name.empty()) return false;
  if (name.front() == '/' || name.front() == '\\') return false;
  if (name.size() > 1 && name[1] == ':') return false;
  if (name.find('\0') != std::string::npos) return false;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find_first_of("/\\", start);
    if (end == std::string::npos) end = name.size();
    // The whole segment is compared, so "a/../b" is refused while "a..b" passes.
    if (name.compare(start, end - start, "..") == 0) return false;
    start = end + 1;
  }
  return true;
}

// The engine comes first because the cue at the end already plays through it.
void SoundFacade::Initialize() {
  SoundEngine::Init(std::nullopt, kMusicHandle);
  SetRecentLimit(10);
  SoundCues::PlayMuted();
}

bool SoundFacade::EnsureLoaded(const std::string& name) {
  if (!IsSafeName(name)) {
    Log::Error("Sound name refused: " + name);
    return false;
  }
  FacadeState& s = SoundFacadeState();
  std::string path = s.effectsFolder + name;
  // The extension is added only for plain files: "click" gives "sounds/effects/click.wav", or
  // "sounds/effects/click" when resources are used.
  if (!FilePaths::UseResources()) path += s.effectsExtension;
  // A clip the engine already holds is registered again rather than read from disk.
  engine::Ref<engine::AudioClip> clip = SoundEngine::GetClip(name);
  if (!clip) clip = FileUtil::LoadAudioClip(path);
  SoundEngine::AddClip(clip, name, 1.0f);
  return static_cast<bool>(clip);
}

// Returns the handle in use. The name is checked here as well as in EnsureLoaded, because a clip
// the engine already has skips the loading step.
int SoundFacade::Play(const std::string& name, bool loop, float volume, float pitch) {
  if (!IsSafeName(name)) {
    Log::Error("Sound name refused: " + name);
    return -1;
  }
  if (!SoundEngine::HasClip(name) && !EnsureLoaded(name)) {
    Log::Info("Sound not loaded: " + name);
    return -1;
  }
  FacadeState& s = SoundFacadeState();
  // Stays at 10 unless a handle from 1 to 9 has no voices. With 1 and 2 busy the sound goes to 3.
  int handle = kEffectHandleEnd;
  for (int h = kFirstEffectHandle; h < kEffectHandleEnd; ++h) {
    if (!SoundEngine::HasVoices(h)) {
      handle = h;
      break;
    }
  }
  SoundEngine::PlayOnChannel(handle, name, loop, true, volume, pitch);
  // Applied after the start, so a sound begun while effects are muted stays silent, also on handle
  // 10.
  ApplyMute(handle, s.effectsMuted);
  // With the limit at 10, the eleventh sound pushes out the oldest entry.
  if (static_cast<int>(s.recent.size()) == s.recentLimit && !s.recent.empty()) {
    s.recent.erase(s.recent.begin());
  }
  s.recent.emplace_back(name, handle);
  if (loop) s.looping.emplace_back(name, handle);
  return handle;
}

// A looping match comes first, and one call stops only the oldest loop of that name. Without such
// a loop, every handle recorded under the name in the recent list is stopped.
void SoundFacade::StopSound(const std::string& name) {
  FacadeState& s = SoundFacadeState();
  for (auto it = s.looping.begin(); it != s.looping.end(); ++it) {
    if (it->first == name && !name.empty()) {
      // Copied before the erase, which invalidates the iterator.
      const int handle = it->second;
      s.looping.erase(it);
      SoundEngine::StopOwner(handle, false);
      return;
    }
  }
  for (const auto& [entry, handle] : s.recent) {
    if (entry == name) SoundEngine::StopOwner(handle, false);
  }
}

void SoundFacade::StopLoopingSounds() {
  FacadeState& s = SoundFacadeState();
  for (const auto& entry : s.looping) SoundEngine::StopOwner(entry.second, false);
  s.looping.clear();
}

// Covers handles 1 to 9; music and handle 10 play on.
void SoundFacade::StopAll() {
  for (int h = kFirstEffectHandle; h < kEffectHandleEnd; ++h) SoundEngine::StopOwner(h, false);
  SoundFacadeState().looping.clear();
  SoundFacadeState().recent.clear();
}

void SoundFacade::PauseEffects() {
  for (int h = kFirstEffectHandle; h < kEffectHandleEnd; ++h) SoundEngine::PauseOwner(true, h);
}

void SoundFacade::ResumeEffects() {
  for (int h = kFirstEffectHandle; h < kEffectHandleEnd; ++h) SoundEngine::PauseOwner(false, h);
}

// The current music stops before the new name is checked, so a refused name leaves silence.
void SoundFacade::PlayMusic(const std::string& name, bool loop) {
  StopMusic();
  // Must come before the suffix test below, where `size() - 3` would wrap around for a shorter
  // name.
  if (name.size() < 3) throw std::invalid_argument("PlayMusic: the name needs three characters");
  if (!IsSafeName(name)) {
    Log::Error("Music name refused: " + name);
    return;
  }
  FacadeState& s = SoundFacadeState();
  std::string path = s.musicFolder + name;
  // "theme" becomes "sounds/music/theme.ogg", while "theme.ogg" is used as it is. With resources
  // nothing is appended.
  if (name.compare(name.size() - 3, 3, kMusicExtensionTail) != 0 && !FilePaths::UseResources()) {
    path = s.musicFolder + name + s.musicExtension;
  }
  engine::Ref<engine::AudioClip> clip = FileUtil::LoadAudioClip(path);
  SoundEngine::AddClip(clip, name, 1.0f);
  SoundEngine::PlayOnChannel(kMusicHandle, name, loop, true, 1.0f, 1.0f);
  ApplyMute(kMusicHandle, s.musicMuted);
  if (clip) {
    s.musicName = name;
  } else {
    Log::Error("Music not loaded: " + path);
  }
}

void SoundFacade::StopMusic() {
  if (!SoundEngine::HasVoices(kMusicHandle)) return;
  // The voice is stopped before its clip is removed from the engine.
  SoundEngine::StopOwner(kMusicHandle, false);
  FacadeState& s = SoundFacadeState();
  if (s.musicName) {
    SoundEngine::RemoveClip(*s.musicName);
    s.musicName.reset();
  }
}

void SoundFacade::PauseMusic() {
  if (!SoundEngine::HasVoices(kMusicHandle)) return;
  SoundEngine::PauseOwner(true, kMusicHandle);
  SoundFacadeState().musicPaused = true;
}

void SoundFacade::ResumeMusic() {
  if (!SoundEngine::HasVoices(kMusicHandle)) return;
  SoundEngine::PauseOwner(false, kMusicHandle);
  SoundFacadeState().musicPaused = false;
}

// Paused music still has voices, so the flag is needed to tell paused from playing.
bool SoundFacade::IsMusicPlaying() {
  return SoundEngine::HasVoices(kMusicHandle) && !SoundFacadeState().musicPaused;
}
bool SoundFacade::IsMusicPaused() {
  return SoundFacadeState().musicPaused;
}
std::optional<std::string> SoundFacade::GetMusicName() {
  return SoundFacadeState().musicName;
}

float SoundFacade::GetSoundVolume() {
  return SoundFacadeState().effectsVolume;
}
float SoundFacade::GetMusicVolume() {
  return SoundFacadeState().musicVolume;
}
bool SoundFacade::IsSoundMuted() {
  return SoundFacadeState().effectsMuted;
}
bool SoundFacade::IsMusicMuted() {
  return SoundFacadeState().musicMuted;
}

void SoundFacade::SetSoundVolume(float volume) {
  FacadeState& s = SoundFacadeState();
  // Values outside 0 to 1 are clamped: 1.5 is stored as 1.
  s.effectsVolume = Clamp01(volume);
  for (int h = kFirstEffectHandle; h < kEffectHandleEnd; ++h) {
    SoundEngine::SetVolumeOf(h, s.effectsVolume);
    // Mute is applied again after the volume, so each handle ends in the group's mute state
    // whatever the volume call did.
    ApplyMute(h, s.effectsMuted);
  }
}

void SoundFacade::SetMusicVolume(float volume) {
  FacadeState& s = SoundFacadeState();
  s.musicVolume = Clamp01(volume);
  SoundEngine::SetVolumeOf(kMusicHandle, s.musicVolume);
  ApplyMute(kMusicHandle, s.musicMuted);
}

void SoundFacade::SetSoundMuted(bool muted) {
  FacadeState& s = SoundFacadeState();
  // Setting the same value again makes no engine calls.
  if (muted == s.effectsMuted) return;
  s.effectsMuted = muted;
  for (int h = kFirstEffectHandle; h < kEffectHandleEnd; ++h) ApplyMute(h, muted);
}

void SoundFacade::SetMusicMuted(bool muted) {
  FacadeState& s = SoundFacadeState();
  if (muted == s.musicMuted) return;
  s.musicMuted = muted;
  ApplyMute(kMusicHandle, muted);
}

void SoundFacade::SetFolders(const std::string& effects, const std::string& music) {
  SetSoundFolder(effects);
  SetMusicFolder(music);
}
void SoundFacade::SetSoundFolder(const std::string& folder) {
  SoundFacadeState().effectsFolder = WithSlash(folder);
}
void SoundFacade::SetMusicFolder(const std::string& folder) {
  SoundFacadeState().musicFolder = WithSlash(folder);
}
// The reference points into the shared state, so a later SetSoundFolder changes what the caller
// sees.
const std::string& SoundFacade::GetSoundFolder() {
  return SoundFacadeState().effectsFolder;
}
const std::string& SoundFacade::GetMusicFolder() {
  return SoundFacadeState().musicFolder;
}
const std::string& SoundFacade::GetSoundExtension() {
  return SoundFacadeState().effectsExtension;
}
void SoundFacade::SetRecentLimit(int limit) {
  SoundFacadeState().recentLimit = limit;
}
// Also a live reference: playing or stopping sounds while iterating over it can invalidate the
// iterators.
const std::vector<SoundFacade::Entry>& SoundFacade::RecentList() {
  return SoundFacadeState().recent;
}
const std::vector<SoundFacade::Entry>& SoundFacade::LoopingList() {
  return SoundFacadeState().looping;
}

// `initEngine` sets the recent limit back to 10, so a limit from `setClipLimit` lasts only if it
// is applied afterwards.
ConfigLoader::SoundHooks SoundFacade::ConfigSoundHooks() {
  ConfigLoader::SoundHooks hooks;
  hooks.playMuted = [] { SoundCues::PlayMuted(); };
  hooks.setClipLimit = [](int limit) { SetRecentLimit(limit); };
  hooks.initEngine = [] { Initialize(); };
  return hooks;
}

// Restores this state only; voices and clips in the engine are left alone.
void SoundFacade::ResetForTests() {
  SoundFacadeState() = FacadeState();
}

}  // namespace riposte
