/*
 * Tracks how far a sound has played and turns file bytes into clip formats. No timer runs:
 * Advance, called first by the queries and by the changes that depend on elapsed time, adds the
 * time since last_time_, scaled by the pitch, to the position. Play and UnPause set last_time_
 * afresh, so time spent stopped or paused is not counted. Decode tries the media probe first and a
 * JSON descriptor second, and FromBytes builds a clip from the result.
 */
#include "platform/engine/audio_source.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>

#include <nlohmann/json.hpp>

#include "platform/engine/debug.h"
#include "platform/engine/media_probe.h"
#include "platform/engine/time.h"

namespace engine {

void AudioSource::set_clip(Ref<AudioClip> clip) {
  // Setting the same clip again must not interrupt playback, so it returns before Stop.
  if (clip == clip_) return;
  Stop();
  clip_ = std::move(clip);
}

void AudioSource::set_volume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::set_pitch(float pitch) {
  // Time already elapsed is charged at the old pitch: 2 s at pitch 1, then 1 s at pitch 2, gives
  // position 4.
  Advance();
  pitch_ = std::clamp(pitch, -3.0f, 3.0f);
}

void AudioSource::set_spatialBlend(float blend) {
  spatial_blend_ = std::clamp(blend, 0.0f, 1.0f);
}

void AudioSource::Play() {
  if (!clip_) return;
  if (!isActiveAndEnabled()) {
    Debug::LogWarning("Can not play a disabled audio source", this);
    return;
  }
  Advance();
  // Play on a source that is already playing restarts it from 0; only a paused one keeps its
  // position.
  if (state_ != State::Paused) position_ = 0.0;
  state_ = State::Playing;
  last_time_ = Time::unscaledTime();
  ++play_count_;
}

void AudioSource::Pause() {
  Advance();
  if (state_ == State::Playing) state_ = State::Paused;
}

void AudioSource::UnPause() {
  if (state_ != State::Paused) return;
  state_ = State::Playing;
  last_time_ = Time::unscaledTime();
}

void AudioSource::Stop() {
  state_ = State::Stopped;
  position_ = 0.0;
}

bool AudioSource::isPlaying() const {
  Advance();
  return state_ == State::Playing && clip_ && isActiveAndEnabled();
}

bool AudioSource::isPaused() const {
  Advance();
  return state_ == State::Paused;
}

float AudioSource::time() const {
  Advance();
  return static_cast<float>(position_);
}

void AudioSource::set_time(float seconds) {
  Advance();
  const double length = clip_ ? clip_->length() : 0.0;
  position_ = std::clamp(static_cast<double>(seconds), 0.0, length);
}

void AudioSource::Advance() const {
  if (state_ != State::Playing) return;
  if (!clip_) {  // the clip was destroyed under the source
    state_ = State::Stopped;
    position_ = 0.0;
    return;
  }
  const double now = Time::unscaledTime();
  // Only the size of the pitch counts, so -2 moves forward at double speed.
  position_ += (now - last_time_) * std::fabs(static_cast<double>(pitch_));
  last_time_ = now;
  const double length = clip_->length();
  if (position_ < length) return;
  // Overshoot carries into the next round: position 5.5 in a 2 s clip becomes 1.5. A looping clip
  // of zero length enters neither branch, which keeps fmod from a zero divisor.
  if (loop_ && length > 0.0) {
    position_ = std::fmod(position_, length);
  } else if (!loop_) {
    state_ = State::Stopped;
    position_ = 0.0;
  }
}

std::optional<AudioClipData::Format> AudioClipData::Decode(std::string_view bytes) {
  Format f;
  const std::span<const std::uint8_t> raw(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                          bytes.size());
  if (auto probed = media::ProbeAudio(raw)) {
    f.samples = probed->samples;
    f.channels = probed->channels;
    f.frequency = probed->frequency;
    return f;
  }
  // With exceptions off, malformed text yields a discarded value, which fails the is_object test.
  auto doc = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
  if (!doc.is_object()) return std::nullopt;
  // Counts are read as numbers and checked before they become ints (the plain conversion of a
  // fraction or a number out of range is undefined).
  auto whole = [&](const char* key, int fallback) -> std::optional<int> {
    auto it = doc.find(key);
    if (it == doc.end()) return fallback;
    if (!it->is_number()) return std::nullopt;
    const double v = it->get<double>();
    if (!(v >= 1.0 && v <= 2147483647.0) || v != std::floor(v)) return std::nullopt;
    return static_cast<int>(v);
  };
  auto length = doc.find("length");
  const auto frequency = whole("frequency", 44100);
  const auto channels = whole("channels", 1);
  if (length == doc.end() || !length->is_number() || !frequency || !channels) return std::nullopt;
  // Adding 0.5 rounds to the nearest sample once the cast truncates: 1.5 s at 44100 gives 66150.5,
  // so 66150.
  const double samples = length->get<double>() * *frequency + 0.5;
  // The negated comparison also refuses NaN, and the upper limit keeps the cast to int defined.
  if (!(samples >= 0.0) || samples > 2147483647.0) return std::nullopt;
  f.frequency = *frequency;
  f.channels = *channels;
  f.samples = static_cast<int>(samples);
  return f;
}

Ref<AudioClip> AudioClipData::FromBytes(std::string name, std::string_view bytes) {
  auto format = Decode(bytes);
  if (!format) return nullptr;
  return AudioClip::Create(std::move(name), format->samples, format->channels, format->frequency);
}

}  // namespace engine
