#include "platform/engine/audio_source.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "platform/engine/debug.h"
#include "platform/engine/time.h"

namespace engine {

void AudioSource::set_clip(Ref<AudioClip> clip) {
  if (clip == clip_) return;
  Stop();
  clip_ = std::move(clip);
}

void AudioSource::set_volume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::set_pitch(float pitch) {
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
  position_ += (now - last_time_) * std::fabs(static_cast<double>(pitch_));
  last_time_ = now;
  const double length = clip_->length();
  if (position_ < length) return;
  if (loop_ && length > 0.0) {
    position_ = std::fmod(position_, length);
  } else if (!loop_) {
    state_ = State::Stopped;
    position_ = 0.0;
  }
}

namespace {

std::uint32_t LittleEndian(std::string_view data, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(data[at + i]);
  return v;
}

}  // namespace

std::optional<AudioClipData::Format> AudioClipData::Decode(std::string_view bytes) {
  Format f;
  if (bytes.size() >= 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WAVE") {
    int bits = 16;
    bool have_format = false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
      const std::string_view id = bytes.substr(at, 4);
      const std::uint32_t size = LittleEndian(bytes, at + 4, 4);
      if (id == "fmt " && at + 24 <= bytes.size()) {
        f.channels = static_cast<int>(LittleEndian(bytes, at + 10, 2));
        f.frequency = static_cast<int>(LittleEndian(bytes, at + 12, 4));
        bits = static_cast<int>(LittleEndian(bytes, at + 22, 2));
        have_format = true;
      } else if (id == "data" && have_format) {
        const std::uint32_t frame =
            static_cast<std::uint32_t>(std::max(1, f.channels) * std::max(1, bits / 8));
        f.samples = static_cast<int>(size / frame);
        return f;
      }
      at += 8 + static_cast<std::size_t>(size) + (size & 1u);
    }
    return std::nullopt;
  }
  auto doc = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
  if (!doc.is_object()) return std::nullopt;
  try {
    const double length = doc.at("length").get<double>();
    f.frequency = doc.value("frequency", 44100);
    f.channels = doc.value("channels", 1);
    const double samples = length * f.frequency + 0.5;
    if (f.frequency <= 0 || f.channels <= 0 || !(samples >= 0.0) || samples > 2147483647.0) {
      return std::nullopt;
    }
    f.samples = static_cast<int>(samples);
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
  return f;
}

Ref<AudioClip> AudioClipData::FromBytes(std::string name, std::string_view bytes) {
  auto format = Decode(bytes);
  if (!format) return nullptr;
  return AudioClip::Create(std::move(name), format->samples, format->channels, format->frequency);
}

}  // namespace engine
