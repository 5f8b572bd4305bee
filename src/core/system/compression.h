#pragma once
// The game's zlib wrappers: whole byte arrays and texts in, whole zlib streams out (level 6),
// and back. Decompression stops at a settable cap (16 MiB by default) so a small stream cannot
// grow without bound; above it, and for a stream that is not valid zlib, it throws
// CompressionError once every stream is closed.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace riposte {

class CompressionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Compression {
 public:
  using Bytes = std::vector<std::uint8_t>;
  static constexpr std::size_t kDefaultMaxOutput = 16u * 1024u * 1024u;
  static constexpr int kLevel = 6;

  enum class TextEncoding { Utf8WithMark, Utf8 };

  // Without an encoding: UTF-8 preceded by EF BB BF, the mark only for a non-empty text.
  static Bytes ZlibCompressText(std::string_view text,
                                std::optional<TextEncoding> encoding = std::nullopt);
  static Bytes ZlibCompressBytes(std::span<const std::uint8_t> bytes);
  // The content as text; a leading byte-order mark names the encoding and is dropped.
  static std::string ZlibDecompressText(std::span<const std::uint8_t> bytes);
  static Bytes ZlibDecompressBytes(std::span<const std::uint8_t> bytes);

  static void SetMaxOutput(std::size_t bytes);
  static std::size_t MaxOutput();

  // 1, 2 and 3.
  static bool IsKnownKind(int value) { return value >= 1 && value <= 3; }
};

}  // namespace riposte
