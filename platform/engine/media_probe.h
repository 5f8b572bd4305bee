#pragma once
// Reads just enough of an image or sound file's header to make the stand-in assets that the
// resource folder, the asset bundles and the downloader hand out (sizes and lengths; nothing
// is decoded).
#include <cstdint>
#include <optional>
#include <span>

namespace engine::media {

struct ImageSize {
  int width = 0;
  int height = 0;
};
// PNG and JPEG.
std::optional<ImageSize> ProbeImage(std::span<const std::uint8_t> bytes);

struct AudioFormat {
  int samples = 0;  // per channel
  int channels = 0;
  int frequency = 0;
};
// WAV (PCM and the other RIFF WAVE formats) and Ogg Vorbis.
std::optional<AudioFormat> ProbeAudio(std::span<const std::uint8_t> bytes);

}  // namespace engine::media
