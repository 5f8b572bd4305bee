#pragma once
// The small descriptor that stands beside a video for the video player (nothing is decoded):
// a JSON object {"length": seconds, "frameRate": frames per second, "width": px, "height": px}.
// Length and frame rate must be finite and above 0 (the rate defaults to 30), sizes whole and
// 0 or more (default 0), at most kMaxBytes of text, at most kMaxFrames frames.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct VideoDescriptor {
  static constexpr std::size_t kMaxBytes = 64 * 1024;
  static constexpr double kMaxFrames = 1e9;

  double length = 0.0;
  double frameRate = 30.0;
  std::uint32_t width = 0;
  std::uint32_t height = 0;

  // Nothing (and the reason in *error) for text that is not such an object.
  static std::optional<VideoDescriptor> Parse(std::string_view text, std::string* error = nullptr);
};

}  // namespace engine
