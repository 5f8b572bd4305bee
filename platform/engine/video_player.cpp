/*
 * Runs video players as a state machine with no decoding: calls such as Play and Prepare set
 * flags, and Step acts on them once a frame. Prepare opens the source at once but keeps the
 * outcome, and the next Step reports it as prepared or as an error. From then on Step advances
 * time_ and raises the loop event at the end. The constructor and destructor keep a shared
 * registry of players, which StepAll walks. Handlers run inside Step and may call back into the
 * player, so flags are settled before an event is raised.
 */
#include "platform/engine/video_player.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/engine/ascii.h"
#include "platform/engine/asset_files.h"
#include "platform/engine/video_descriptor.h"
#include "platform/engine/debug.h"
#include "platform/engine/frame_phases.h"
#include "platform/engine/number_format.h"
#include "platform/engine/time.h"

namespace engine {

namespace {

constexpr std::string_view kDescriptorSuffix = ".video.json";
// Time within this of the end counts as the end (sums of frame times are not exact).
constexpr double kEndSlack = 1e-9;

// Holds raw pointers: the constructor adds and the destructor removes each player, so no entry
// outlives its object.
struct Players {
  std::vector<VideoPlayer*> all;  // creation order
  // The frame step's list of live players, kept between frames so a frame allocates nothing.
  std::vector<Ref<VideoPlayer>> stepping;
  FramePhases::Id phase = 0;
};

Players& players() {
  static Players p;
  // A phase of 0 means not registered yet, so the first use of the registry, normally the first
  // player constructed, hooks StepAll into the frame.
  if (p.phase == 0) {
    p.phase = FramePhases::Add(FramePoint::BeforeUpdate, 100, "engine.video",
                               [] { VideoPlayer::StepAll(Time::unscaledDeltaTime()); });
  }
  return p;
}

// The file an address names: "file://" addresses and plain paths; anything else is not ours.
bool VideoPlayerPathOf(const std::string& url, std::string& path, std::string& error) {
  if (url.empty()) {
    error = "No video address was given";
    return false;
  }
  const auto scheme_end = url.find("://");
  if (scheme_end != std::string::npos) {
    if (!EqualsIgnoreCaseAscii(std::string_view(url).substr(0, scheme_end), "file")) {
      error = "Unsupported video address: " + url;
      return false;
    }
    path = url.substr(scheme_end + 3);
    // "file://localhost/..." names the local host; any other host is not reachable here.
    if (!path.empty() && path.front() != '/') {
      const auto slash = path.find('/');
      const std::string host = path.substr(0, slash);
      if (!EqualsIgnoreCaseAscii(host, "localhost")) {
        error = "Unsupported video address: " + url;
        return false;
      }
      // A host with no slash after it names no file, so the path becomes empty and is refused
      // below.
      path = slash == std::string::npos ? std::string() : path.substr(slash);
    }
  } else {
    path = url;
  }
  if (path.empty()) {
    error = "No video address was given";
    return false;
  }
  return true;
}

// A path that already names a descriptor is returned as it is. Otherwise only the last extension
// is replaced: "/v/a.b.mp4" becomes "/v/a.b.video.json".
std::string DescriptorOf(const std::string& path) {
  if (asset_files::EndsWithIgnoreCase(path, kDescriptorSuffix)) return path;
  std::filesystem::path p(path);
  p.replace_extension();
  return p.string() + std::string(kDescriptorSuffix);
}

}  // namespace

VideoPlayer::VideoPlayer() { players().all.push_back(this); }

VideoPlayer::~VideoPlayer() { std::erase(players().all, this); }

void VideoPlayer::set_source(VideoSource s) {
  // Setting the same source again must not interrupt playback; a real change closes the old one.
  if (s == source_) return;
  source_ = s;
  Stop();
}

void VideoPlayer::set_url(std::string url) {
  if (url == url_) return;
  url_ = std::move(url);
  // An address that isn't the source in use can change without disturbing a playing clip; set_clip
  // does the reverse.
  if (source_ == VideoSource::Url) Stop();
}

void VideoPlayer::set_clip(const Ref<VideoClip>& clip) {
  if (clip.get() == clip_.get()) return;
  clip_ = clip;
  if (source_ == VideoSource::VideoClip) Stop();
}

VideoPlayer::Track* VideoPlayer::TrackAt(std::uint16_t track) {
  if (track >= kMaxTracks) return nullptr;
  // Grows the list on demand: track 5 on an empty list makes six entries, the new ones with
  // defaults. Growth can move the entries, so the returned pointer must not be kept across calls.
  if (tracks_.size() <= track) tracks_.resize(track + 1u);
  return &tracks_[track];
}

// Reading never grows the list. A valid track that was never set reads as the defaults: enabled,
// not muted, volume 1. Null means out of range, for which the getters return false, an empty Ref
// or 0, and the setters do nothing.
const VideoPlayer::Track* VideoPlayer::TrackAt(std::uint16_t track) const {
  static const Track kDefault;
  if (track >= kMaxTracks) return nullptr;
  return track < tracks_.size() ? &tracks_[track] : &kDefault;
}

void VideoPlayer::EnableAudioTrack(std::uint16_t track, bool enabled) {
  if (auto* t = TrackAt(track)) t->enabled = enabled;
}
bool VideoPlayer::IsAudioTrackEnabled(std::uint16_t track) const {
  const auto* t = TrackAt(track);
  return t && t->enabled;
}
void VideoPlayer::SetTargetAudioSource(std::uint16_t track, const Ref<AudioSource>& source) {
  if (auto* t = TrackAt(track)) t->target = source;
}
Ref<AudioSource> VideoPlayer::GetTargetAudioSource(std::uint16_t track) const {
  const auto* t = TrackAt(track);
  return t ? t->target : Ref<AudioSource>();
}
void VideoPlayer::SetDirectAudioMute(std::uint16_t track, bool mute) {
  if (auto* t = TrackAt(track)) t->mute = mute;
}
bool VideoPlayer::GetDirectAudioMute(std::uint16_t track) const {
  const auto* t = TrackAt(track);
  return t && t->mute;
}
void VideoPlayer::SetDirectAudioVolume(std::uint16_t track, float volume) {
  if (auto* t = TrackAt(track)) t->volume = std::clamp(volume, 0.0f, 1.0f);
}
float VideoPlayer::GetDirectAudioVolume(std::uint16_t track) const {
  const auto* t = TrackAt(track);
  return t ? t->volume : 0.0f;
}

// Reads the facts about the source and raises no events. Everything is reset first so a failed
// open can't keep old values, and opened_ok_ is set only on the last line, so every early return
// counts as a failure with its reason in open_error_.
void VideoPlayer::Open() {
  opened_ok_ = false;
  open_error_.clear();
  length_ = frame_rate_ = 0.0;
  width_ = height_ = 0;
  if (source_ == VideoSource::VideoClip) {
    if (!clip_) {
      open_error_ = "No video clip was given";
      return;
    }
    length_ = clip_->length();
    frame_rate_ = clip_->frameRate();
    width_ = static_cast<std::uint32_t>(std::max(clip_->width(), 0));
    height_ = static_cast<std::uint32_t>(std::max(clip_->height(), 0));
  } else {
    std::string path;
    if (!VideoPlayerPathOf(url_, path, open_error_)) return;
    const std::string descriptor = DescriptorOf(path);
    std::error_code ec;
    // The error_code overloads report through ec rather than throw, so an unreadable path ends as
    // a message.
    if (!std::filesystem::is_regular_file(descriptor, ec)) {
      // Tells a video that lacks its descriptor from a path where nothing exists.
      open_error_ = std::filesystem::exists(path, ec) ? "Cannot play video (no descriptor beside it): " + path
                                                       : "Cannot read file: " + path;
      return;
    }
    const auto size = std::filesystem::file_size(descriptor, ec);
    // The size is checked before reading, so a huge file is never loaded into memory.
    if (ec || size > VideoDescriptor::kMaxBytes) {
      open_error_ = "Cannot read video descriptor: " + descriptor;
      return;
    }
    std::ifstream in(descriptor, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string why;
    const auto described = VideoDescriptor::Parse(bytes, &why);
    if (!described) {
      open_error_ = "Cannot read video descriptor " + descriptor + ": " + why;
      return;
    }
    length_ = described->length;
    frame_rate_ = described->frameRate;
    width_ = described->width;
    height_ = described->height;
  }
  // Both sources meet here. A clip's values haven't been through Parse, and the later divisions by
  // frame_rate_ and fmod by length_ need them finite and above zero.
  if (!std::isfinite(length_) || length_ <= 0.0 || !std::isfinite(frame_rate_) || frame_rate_ <= 0.0 ||
      length_ * frame_rate_ > VideoDescriptor::kMaxFrames) {
    open_error_ = "Unsupported video (no length or frame rate)";
    return;
  }
  opened_ok_ = true;
}

void VideoPlayer::Prepare() {
  touched_ = true;
  // Repeated calls neither reopen the source nor restart a pending prepare.
  if (prepared_ || preparing_) return;
  Open();
  preparing_ = true;
}

void VideoPlayer::Play() {
  touched_ = true;
  if (prepared_) {
    if (!playing_) {
      // With a length of 3, a player that stopped at 3 goes back to 0; without this the next Step
      // would reach the end again at once.
      if (time_ + kEndSlack >= length_) time_ = 0.0;  // played to its end: from the start again
      // Read before paused_ is cleared: resuming from a pause doesn't raise the started event.
      const bool resumed = paused_;
      playing_ = true;
      paused_ = false;
      if (!resumed) started_.Invoke(this);
    }
    return;
  }
  // If a prepare is already pending, Prepare does nothing more and this flag alone makes Step
  // start playback.
  play_when_prepared_ = true;
  Prepare();
}

void VideoPlayer::Pause() {
  // Pausing before the first step counts as a request, so it also cancels play on awake.
  touched_ = true;
  play_when_prepared_ = false;
  if (playing_) {
    playing_ = false;
    paused_ = true;
  }
}

// Raises no event and leaves touched_ alone, so the setters can call it before the first frame
// without cancelling play on awake. The next Play has to prepare again.
void VideoPlayer::Stop() {
  preparing_ = false;
  play_when_prepared_ = false;
  prepared_ = false;
  playing_ = false;
  paused_ = false;
  time_ = 0.0;
  shown_ = false;
}

void VideoPlayer::set_time(double t) {
  // Without a prepared source there is no length to clamp to, and clamping would let NaN through.
  if (!prepared_ || !std::isfinite(t)) return;
  time_ = std::clamp(t, 0.0, length_);
  shown_ = true;
}

std::int64_t VideoPlayer::frame() const {
  if (!shown_) return -1;
  const auto count = static_cast<std::int64_t>(frameCount());
  // The small addition makes up for rounding: set_frame stores f / rate, and multiplying back can
  // land just under f, which floor would turn into the frame before.
  const auto f = static_cast<std::int64_t>(std::floor(time_ * frame_rate_ + 1e-6));
  // At the very end, 3 seconds at 30 gives 90, which is clamped to 89, the last of 90 frames
  // counted from 0.
  return std::clamp<std::int64_t>(f, 0, count > 0 ? count - 1 : 0);
}

void VideoPlayer::set_frame(std::int64_t f) {
  if (!prepared_ || frame_rate_ <= 0.0) return;
  set_time(static_cast<double>(std::max<std::int64_t>(f, 0)) / frame_rate_);
}

std::uint64_t VideoPlayer::frameCount() const {
  // Rounds to the nearest frame, so a product of 89.9999 counts as 90. The opened values are used
  // as soon as Open succeeds, even before Step completes the prepare.
  if (prepared_ || opened_ok_) return static_cast<std::uint64_t>(length_ * frame_rate_ + 0.5);
  return source_ == VideoSource::VideoClip && clip_ ? clip_->frameCount() : 0;
}

float VideoPlayer::frameRate() const {
  if (prepared_ || opened_ok_) return static_cast<float>(frame_rate_);
  return source_ == VideoSource::VideoClip && clip_ ? static_cast<float>(clip_->frameRate()) : 0.0f;
}

double VideoPlayer::length() const {
  if (prepared_ || opened_ok_) return length_;
  return source_ == VideoSource::VideoClip && clip_ ? clip_->length() : 0.0;
}

// The message is taken by value because a handler may call Prepare, and Open then clears
// open_error_ while handlers are still reading the text. The flags are cleared first, so such a
// call starts from a closed player.
void VideoPlayer::Fail(std::string message) {
  preparing_ = false;
  play_when_prepared_ = false;
  prepared_ = playing_ = paused_ = false;
  error_received_.Invoke(this, message);
}

void VideoPlayer::Step(double dt) {
  // Runs once, on the first step without an earlier Prepare, Play or Pause. Play leaves a prepare
  // pending, which the next block completes in this same step. With no source set, nothing is
  // tried and no error is raised.
  if (!touched_) {
    touched_ = true;
    const bool has_source = source_ == VideoSource::Url ? !url_.empty() : static_cast<bool>(clip_);
    if (play_on_awake_ && has_source) Play();
  }
  if (preparing_) {
    // Cleared before any event, so a prepare requested by a handler stays pending for the next
    // step.
    preparing_ = false;
    if (!opened_ok_) {
      Fail(open_error_);
      return;
    }
    prepared_ = true;
    prepare_completed_.Invoke(this);
    // prepared_ is tested again because the handler may have called Stop, or Stop and then Play,
    // which has to wait for its own prepare.
    if (play_when_prepared_ && prepared_) {
      play_when_prepared_ = false;
      playing_ = true;
      paused_ = false;
      shown_ = true;
      started_.Invoke(this);
    }
    return;  // playback moves from the next frame
  }
  // Written as a negation so that a NaN dt is refused along with zero and negative ones.
  if (!playing_ || !(dt > 0.0)) return;
  shown_ = true;
  time_ += dt * static_cast<double>(playback_speed_);
  if (time_ + kEndSlack < length_) return;
  if (looping_) {
    // With a length of 3, a time of 3.1 continues at 0.1. A long step may cover several rounds but
    // raises the loop event once.
    time_ = std::fmod(time_, length_);
    // A time just short of the length counts as the end, yet fmod leaves it there; snapping to 0
    // keeps the next step from counting the same end twice.
    if (time_ + kEndSlack >= length_ || time_ < kEndSlack) time_ = 0.0;
  } else {
    // prepared_ stays set, so the last frame remains and Play can start again without a new
    // prepare.
    time_ = length_;
    playing_ = false;
  }
  // Raised after time and flags are final, so a handler can call Play, Stop or set_time and have
  // it stick.
  loop_point_reached_.Invoke(this);
}

void VideoPlayer::StepAll(double dt) {
  Players& registry = players();
  if (registry.all.empty()) return;
  // Taken out while the players step: a step that steps again gets a list of its own.
  std::vector<Ref<VideoPlayer>> live = std::move(registry.stepping);
  live.clear();
  // Steps a copy of the list, because handlers may create or destroy players and so change
  // registry.all during the loop. A player created now is first stepped in a later pass.
  for (VideoPlayer* p : registry.all) {
    if (p->alive()) live.emplace_back(p);
  }
  for (auto& p : live) {
    // Checked right before each step, so a player disabled by an earlier one in this pass is
    // skipped.
    if (!p || !p->isActiveAndEnabled()) continue;
    try {
      p->Step(dt);
    } catch (const std::exception& e) {
      // One player's exception is logged here, and the remaining players still step.
      Debug::LogException(e, p.get());
    }
  }
  // Drops the references but keeps the capacity, which is then handed back for the next frame.
  live.clear();
  players().stepping = std::move(live);
}

std::string VideoPlayer::DumpState() const {
  std::string out = source_ == VideoSource::Url ? "url=" + url_ : "clip=" + (clip_ ? clip_->name() : std::string("none"));
  // The order matters: a playing or paused player is also prepared, so the narrower states are
  // tested first.
  out += playing_ ? " playing" : paused_ ? " paused" : preparing_ ? " preparing" : prepared_ ? " prepared" : " stopped";
  out += " time=" + FormatDouble(time_) + "/" + FormatDouble(length());
  out += " frame=" + FormatInt(frame()) + "/" + FormatInt(static_cast<std::int64_t>(frameCount()));
  if (looping_) out += " looping";
  // Only track 0 decides whether "muted" is shown.
  if (GetDirectAudioMute(0)) out += " muted";
  return out;
}

}  // namespace engine
