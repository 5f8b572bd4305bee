// The video player reads the descriptor beside a video file.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/video_descriptor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto d = engine::VideoDescriptor::Parse(text, &error);
  // A refusal always says why; an answer always holds a playable length and rate.
  if (!d && error.empty()) __builtin_trap();
  if (d && !(std::isfinite(d->length) && d->length > 0 && std::isfinite(d->frameRate) && d->frameRate > 0 &&
             d->length * d->frameRate <= engine::VideoDescriptor::kMaxFrames)) {
    __builtin_trap();
  }
  return 0;
}
