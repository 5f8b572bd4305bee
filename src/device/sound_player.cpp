/*
 * Turns play orders into running audio sources. A player looks up the clip, reuses the voice it
 * already holds for that name or takes a free one from the pool, and keeps it listed under the
 * name. The voice holds its player weakly and its request as a copy, and Update works out the
 * volume from both, so changed levels reach running sounds. A voice that goes to a new owner is
 * first removed from the list of the old one.
 */
#include "device/sound_player.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/mathf.h"
#include "platform/engine/text_format.h"

namespace riposte {

using engine::AudioSource;
using engine::Ref;

// --- SoundRequest ---

SoundRequest::SoundRequest(std::int32_t owner_id, std::string name, bool loop, bool keep_others,
                           float volume, float pitch)
    : volume_(engine::Mathf::Clamp01(volume)),
      owner_id_(owner_id),
      name_(std::move(name)),
      loop_(loop),
      keep_others_(keep_others),
      pitch_(pitch) {}

void SoundRequest::set_volume(float volume) {
  volume_ = engine::Mathf::Clamp01(volume);
}

float SoundRequest::EffectiveVolume() const {
  // The settings are read at each call, not stored as a number, so a changed level shows at the
  // next call.
  if (!settings_) return volume_;
  return volume_ *
         (uses_second_volume_ ? settings_->GetEffectiveSecond() : settings_->GetEffectiveFirst());
}

// --- SoundVoice ---

float SoundVoice::VoiceVolume() const {
  auto owner = owner_.lock();
  // A voice whose player is gone counts the player volume as 1. A player at 0.5, a request at 0.8
  // and a channel at 0.5 give 0.2.
  const float player_volume = owner ? owner->volume() : 1.0f;
  return player_volume * (request_ ? request_->EffectiveVolume() : 1.0f);
}

void SoundVoice::Setup(const std::shared_ptr<SoundPlayer>& owner, const SoundRequest& request,
                       const Ref<engine::AudioClip>& clip) {
  request_ = request;
  // The source is made on first use and kept for later sounds of this voice.
  if (!source_) {
    source_ = gameObject()->AddComponent<AudioSource>();
    source_->set_spatialBlend(0.0f);  // a 2D sound
  }
  owner_ = owner;
  source_->set_clip(clip);
  source_->set_loop(request.loop());
  // VoiceVolume reads the owner and the request, so both have to be set before this.
  source_->set_volume(VoiceVolume());
  source_->set_pitch(request.pitch());
  paused_ = false;
  was_playing_ = false;
  // Without this a voice reused during a fade would go on fading the new sound.
  fading_ = false;
  source_->Stop();  // a replay starts from the beginning, also after a pause
  source_->Play();
}

void SoundVoice::Pause() {
  if (!source_ || paused_) return;
  paused_ = true;
  // Has to be read before the source is paused. The early return above keeps a second Pause from
  // overwriting the answer, so Resume doesn't start a sound that had already ended.
  was_playing_ = source_->isPlaying();
  source_->Pause();
}

void SoundVoice::Resume() {
  if (!source_ || !paused_) return;
  if (was_playing_) source_->Play();  // the paused playback goes on
  source_->set_volume(VoiceVolume());
  paused_ = false;
  was_playing_ = false;
}

void SoundVoice::Stop(bool fade) {
  if (!source_) return;
  if (fade) {
    // Only marks the voice; Update does the fading, and the voice stays busy until it ends.
    fading_ = true;
    return;
  }
  source_->Stop();
  paused_ = false;
  was_playing_ = false;
}

bool SoundVoice::IsFree() const {
  if (!source_) return true;
  // A paused source isn't playing, so the flag is what keeps a paused voice from going to another
  // sound.
  return !source_->isPlaying() && !paused_;
}

void SoundVoice::Release() {
  if (auto owner = owner_.lock()) owner->RemoveVoice(this);
}

bool SoundVoice::mute() const {
  return source_ && source_->mute();
}

void SoundVoice::set_mute(bool mute) {
  if (source_) source_->set_mute(mute);
}

void SoundVoice::Update() {
  if (paused_ || IsFree()) return;
  if (!fading_) {
    source_->set_volume(VoiceVolume());
    return;
  }
  // Works from the current volume of the source, so level changes don't count during a fade. From
  // 1.0 the 28th update leaves about 0.052 and the 29th stops the sound; the length in seconds
  // depends on the frame rate.
  const float v = source_->volume() * 0.9f;
  if (v < 0.05f) {
    Stop(false);
    fading_ = false;
  } else {
    source_->set_volume(v);
  }
}

// --- SoundPlayer ---

SoundPlayer::SoundPlayer(std::int32_t owner_id, bool registered,
                         std::shared_ptr<const SoundClipMap> clips)
    : clips_(std::move(clips)), registered_(registered), owner_id_(owner_id) {}

// An unknown name or a null clip returns before StopAll, so a request that can't be played doesn't
// silence the owner's other sounds.
void SoundPlayer::Play(const SoundRequest& request) {
  if (!clips_) return;
  auto it = clips_->find(request.name());
  if (it == clips_->end() || !it->second) return;
  const Ref<engine::AudioClip> clip = it->second;
  if (!request.keepOthers()) StopAll(false);

  // Needs the player to be held by a shared_ptr, as EnsurePlayer does; otherwise this throws.
  auto self = shared_from_this();
  for (auto entry = voices_.begin(); entry != voices_.end(); ++entry) {
    if (entry->first != request.name()) continue;
    if (!entry->second) {  // destroyed with its pool: forget it and take a new one
      voices_.erase(entry);
      break;
    }
    entry->second->Setup(self, request, clip);
    // Comes after Setup, which makes the source; set_mute does nothing without one.
    entry->second->set_mute(muted_);
    return;
  }
  // Acquire may pick a finished voice of this same player and erase its entry from voices_, so it
  // must not be called inside the loop above.
  Ref<SoundVoice> voice = SoundVoicePool::Acquire();
  if (!voice) return;  // every voice is busy: the sound is dropped
  voice->Setup(self, request, clip);
  voice->set_mute(muted_);
  voices_.emplace_back(request.name(), voice);
}

void SoundPlayer::StopAll(bool fade) {
  // The list is emptied even for a fade. A fading voice plays on outside it, so a new sound of the
  // same name takes another voice.
  auto voices = std::move(voices_);
  voices_.clear();
  for (auto& [name, voice] : voices) {
    if (voice) voice->Stop(fade);
  }
}

void SoundPlayer::SetPaused(bool pause) {
  for (auto& [name, voice] : voices_) {
    if (!voice) continue;
    if (pause) {
      voice->Pause();
    } else {
      voice->Resume();
    }
  }
}

void SoundPlayer::SetSoundPaused(bool pause, const std::string& name) {
  for (auto& [key, voice] : voices_) {
    if (key != name || !voice) continue;
    if (pause) {
      voice->Pause();
    } else {
      voice->Resume();
    }
    return;
  }
}

// A voice that isn't listed, for example after StopAll, changes nothing.
void SoundPlayer::RemoveVoice(const SoundVoice* voice) {
  auto it = std::find_if(voices_.begin(), voices_.end(),
                         [voice](const auto& entry) { return entry.second == voice; });
  if (it != voices_.end()) voices_.erase(it);
}

void SoundPlayer::ApplyMute() {
  for (auto& [name, voice] : voices_) {
    if (voice) voice->set_mute(muted_);
  }
}

void SoundPlayer::Mute() {
  muted_ = true;
  ApplyMute();
}

void SoundPlayer::Unmute() {
  muted_ = false;
  ApplyMute();
}

// --- SoundVoicePool ---

void SoundVoicePool::Init(const Ref<engine::Component>& host) {
  // Voices destroyed with an earlier host are gone; live ones are kept.
  std::erase_if(voices_, [](const Ref<SoundVoice>& v) { return !v; });
  // Dead voices were removed above, so a list with entries means a live pool. The voice count is
  // read only below, so a count set later doesn't resize this pool.
  if (!voices_.empty() || !host) return;
  auto pool = engine::GameObject::Create(engine::Format("SoundVoices ({0})", voice_count_));
  pool->transform()->SetParent(host->transform(), true);
  for (std::int32_t i = 0; i < voice_count_; ++i) {
    voices_.push_back(pool->AddComponent<SoundVoice>());
  }
}

// Takes voices in pool order and never cuts off one that is playing or paused.
Ref<SoundVoice> SoundVoicePool::Acquire() {
  for (const auto& voice : voices_) {
    if (voice && voice->IsFree()) {
      // Otherwise the previous owner could still pause or stop the voice while it plays for the
      // new one.
      voice->Release();
      return voice;
    }
  }
  return nullptr;
}

void SoundVoicePool::ResetForTests() {
  voices_.clear();
  voice_count_ = kDefaultVoiceCount;
}

}  // namespace riposte
