/*
 * Finds image dimensions and audio format by reading fixed header fields and walking chunks,
 * segments or pages in a byte span. The two public probes try one format after the other, and a
 * parser that doesn't recognize its signature returns nullopt so that the next can run. Reads are
 * preceded by a length check, since the input may be cut short. Nothing is stored between calls.
 */
#include "platform/engine/media_probe.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace engine::media {

namespace {

uint32_t Be16(const uint8_t* p) {
  return (uint32_t{p[0]} << 8) | p[1];
}
uint32_t Be32(const uint8_t* p) {
  return (Be16(p) << 16) | Be16(p + 2);
}
uint32_t Le16(const uint8_t* p) {
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8);
}
uint32_t Le32(const uint8_t* p) {
  return Le16(p) | (Le16(p + 2) << 16);
}
uint64_t Le64(const uint8_t* p) {
  return uint64_t{Le32(p)} | (uint64_t{Le32(p + 4)} << 32);
}

bool Starts(std::span<const uint8_t> b, size_t at, const char* tag) {
  size_t n = std::strlen(tag);
  // The size test must come first, as it keeps memcmp inside the span.
  return b.size() >= at + n && std::memcmp(b.data() + at, tag, n) == 0;
}

// Header fields can exceed an int, so larger values stop at 2147483647 instead of turning
// negative.
int ClampInt(uint64_t v) {
  return static_cast<int>(std::min<uint64_t>(v, std::numeric_limits<int>::max()));
}

std::optional<ImageSize> Png(std::span<const uint8_t> b) {
  static constexpr uint8_t kSig[] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
  // 24 bytes cover the signature (8), the chunk length (4), the IHDR tag (4), and the width and
  // height at 16 and 20.
  if (b.size() < 24 || std::memcmp(b.data(), kSig, 8) != 0 || !Starts(b, 12, "IHDR"))
    return std::nullopt;
  return ImageSize{ClampInt(Be32(&b[16])), ClampInt(Be32(&b[20]))};
}

std::optional<ImageSize> Jpeg(std::span<const uint8_t> b) {
  if (b.size() < 4 || b[0] != 0xff || b[1] != 0xd8) return std::nullopt;
  size_t i = 2;
  while (i + 4 <= b.size()) {
    if (b[i] != 0xff) return std::nullopt;
    uint8_t marker = b[i + 1];
    if (marker == 0xff) {  // fill byte
      ++i;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd9)) {  // no length
      i += 2;
      continue;
    }
    size_t length = Be16(&b[i + 2]);
    // C4, C8 and CC lie within the range of frame markers but don't start a frame, so they are
    // skipped like other segments.
    bool frame =
        marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
    if (frame) {
      if (i + 9 > b.size()) return std::nullopt;
      // Height is stored before width, hence the reversed offsets.
      return ImageSize{static_cast<int>(Be16(&b[i + 7])), static_cast<int>(Be16(&b[i + 5]))};
    }
    // The length counts its own two bytes but not the marker. A segment at 2 with length 16 puts
    // the next marker at 20. Even a length of 0 moves on by 2, so the loop ends.
    i += 2 + length;
  }
  return std::nullopt;
}

std::optional<AudioFormat> Wav(std::span<const uint8_t> b) {
  if (!Starts(b, 0, "RIFF") || !Starts(b, 8, "WAVE")) return std::nullopt;
  AudioFormat f;
  uint32_t block_align = 0;
  std::optional<uint64_t> data_size;
  size_t i = 12;
  while (i + 8 <= b.size()) {
    // Held in 64 bits so that adding the chunk header and padding can't wrap a 32-bit size.
    uint64_t size = Le32(&b[i + 4]);
    if (Starts(b, i, "fmt ") && i + 8 + 16 <= b.size()) {
      f.channels = static_cast<int>(Le16(&b[i + 10]));
      f.frequency = ClampInt(Le32(&b[i + 12]));
      block_align = Le16(&b[i + 20]);
    } else if (Starts(b, i, "data")) {
      // A streamed file may announce more than it holds.
      data_size = std::min<uint64_t>(size, b.size() - (i + 8));
    }
    // Chunks are padded to an even length: a size of 5 advances 8 + 5 + 1 = 14 bytes.
    i += 8 + size + (size & 1);
  }
  if (f.channels <= 0 || f.frequency <= 0 || !data_size) return std::nullopt;
  // One block holds a sample for each channel, so 1000 data bytes with a block of 4 give 250
  // samples per channel.
  if (block_align) f.samples = ClampInt(*data_size / block_align);
  return f;
}

std::optional<AudioFormat> Vorbis(std::span<const uint8_t> b) {
  if (!Starts(b, 0, "OggS") || b.size() < 27) return std::nullopt;
  // The page header is 27 bytes plus a segment table whose entry count is in byte 26. With one
  // entry the first packet starts at 28.
  size_t packet = 27 + b[26];
  if (packet + 16 > b.size() || b[packet] != 0x01 || !Starts(b, packet + 1, "vorbis"))
    return std::nullopt;
  AudioFormat f;
  f.channels = b[packet + 11];
  f.frequency = ClampInt(Le32(&b[packet + 12]));
  // The last page's granule position is the stream's length in samples.
  for (size_t i = b.size() - 4; i > 0; --i) {
    if (Starts(b, i, "OggS") && i + 14 <= b.size()) {
      uint64_t granule = Le64(&b[i + 6]);
      // All ones means that no packet ends on this page, so samples stays 0.
      if (granule != ~uint64_t{0}) f.samples = ClampInt(granule);
      break;
    }
  }
  if (f.channels <= 0 || f.frequency <= 0) return std::nullopt;
  return f;
}

}  // namespace

std::optional<ImageSize> ProbeImage(std::span<const std::uint8_t> bytes) {
  if (auto s = Png(bytes)) return s;
  return Jpeg(bytes);
}

std::optional<AudioFormat> ProbeAudio(std::span<const std::uint8_t> bytes) {
  if (auto f = Wav(bytes)) return f;
  return Vorbis(bytes);
}

}  // namespace engine::media
