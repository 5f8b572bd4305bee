/*
 * Turns descriptor text into a checked VideoDescriptor, or into nothing plus a short reason. Parse
 * applies its checks in order and stops at the first failure, so one reason is reported. Optional
 * fields that are absent or null keep the defaults of the struct.
 */
#include "platform/engine/video_descriptor.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

// Returns false so that a check can fail and report in one statement; a null error just drops the
// reason.
bool VideoDescriptorFail(std::string* error, const char* why) {
  if (error) *error = why;
  return false;
}

bool ReadSize(const nlohmann::json& j, const char* key, std::uint32_t& out, std::string* error) {
  auto it = j.find(key);
  // Missing and null both count as success and leave out untouched.
  if (it == j.end() || it->is_null()) return true;
  if (!it->is_number()) return VideoDescriptorFail(error, "a size is not a number");
  const double v = it->get<double>();
  // The range is checked before the cast, since converting an out-of-range double to an integer is
  // undefined. 1920.0 passes, 1920.5 and 65536 fail.
  if (!std::isfinite(v) || v < 0.0 || v > 65535.0 || v != std::floor(v))
    return VideoDescriptorFail(error, "a size is out of range");
  out = static_cast<std::uint32_t>(v);
  return true;
}

}  // namespace

std::optional<VideoDescriptor> VideoDescriptor::Parse(std::string_view text, std::string* error) {
  if (text.size() > kMaxBytes) {
    VideoDescriptorFail(error, "the descriptor is too large");
    return std::nullopt;
  }
  // The last argument turns exceptions off; malformed text yields a discarded value, tested next.
  nlohmann::json j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    VideoDescriptorFail(error, "the descriptor is not a JSON object");
    return std::nullopt;
  }
  VideoDescriptor d;
  auto length = j.find("length");
  // Length has no default, so null is refused here, unlike for the other fields.
  if (length == j.end() || !length->is_number()) {
    VideoDescriptorFail(error, "the descriptor has no length");
    return std::nullopt;
  }
  d.length = length->get<double>();
  if (auto rate = j.find("frameRate"); rate != j.end() && !rate->is_null()) {
    if (!rate->is_number()) {
      VideoDescriptorFail(error, "the frame rate is not a number");
      return std::nullopt;
    }
    d.frameRate = rate->get<double>();
  }
  // The cap on the product bounds the frame count: 3 seconds at 30 is 90 frames, while 1e8 seconds
  // at 30 is 3e9 and is refused.
  if (!std::isfinite(d.length) || d.length <= 0.0 || !std::isfinite(d.frameRate) || d.frameRate <= 0.0 ||
      d.length * d.frameRate > kMaxFrames) {
    VideoDescriptorFail(error, "the length or frame rate is out of range");
    return std::nullopt;
  }
  if (!ReadSize(j, "width", d.width, error) || !ReadSize(j, "height", d.height, error)) return std::nullopt;
  return d;
}

}  // namespace engine
