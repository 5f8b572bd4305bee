#pragma once
// Byte arrays in the stored LZMA layout: the 13-byte LZMA-alone header (properties byte,
// dictionary size, uncompressed length as 8 bytes little-endian, always present) followed by
// a raw LZMA1 stream without end marker.
#include <cstdint>
#include <istream>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace riposte {

class LzmaError : public std::runtime_error {
 public:
  enum class Kind {
    TooShort,       // fewer than the 5 property bytes
    BadLength,      // the input ends inside the 8 length bytes
    TooLarge,       // the stored length is beyond what we ever decode
    BadProperties,  // the coder refuses the property bytes
    Corrupt,        // the stream is damaged or ends early
    Coder,          // the coder itself failed (memory, options)
  };
  LzmaError(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

class LzmaHelper {
 public:
  static constexpr size_t kHeaderSize = 13;
  static constexpr uint32_t kDictionarySize = 0x800000;
  // A stored length above this is taken as damage, not allocated.
  static constexpr uint64_t kMaxDecodedSize = uint64_t{1} << 31;

  static std::vector<uint8_t> Compress(std::span<const uint8_t> data);
  static std::vector<uint8_t> Decompress(std::span<const uint8_t> stored);
  // Reads the input from its start; the output stream stays open.
  static void Decompress(std::istream& input, std::ostream& output);

  // Both take the compressed file's path first. A failed decompression writes no file.
  static void CompressFile(const std::string& compressed_path, const std::string& plain_path);
  static void DecompressFile(const std::string& compressed_path, const std::string& plain_path);
};

}  // namespace riposte
