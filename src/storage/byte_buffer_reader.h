#pragma once
// A forward reader of little-endian values over bytes in memory (floats are IEEE 754 single
// precision). Reading past the end throws std::out_of_range and leaves Position as it was; the
// reader never stops at Length by itself, so callers that read outside input check Remaining
// before they allocate. Any thread, one reader per thread.
#include <cstdint>
#include <span>
#include <vector>

namespace riposte {

class ByteBufferReader {
 public:
  explicit ByteBufferReader(std::vector<std::uint8_t> bytes);
  explicit ByteBufferReader(std::span<const std::uint8_t> bytes);

  int Length() const { return length_; }
  int GetPosition() const { return position_; }
  // Not checked: a later read outside the bytes throws.
  void SetPosition(int position) { position_ = position; }
  // Bytes from Position to the end; 0 when Position is outside them.
  std::int64_t Remaining() const;

  void Skip(int count) { position_ += count; }
  std::uint8_t ReadByte();
  bool ReadBool();
  std::int16_t ReadInt16();
  std::int32_t ReadInt32();
  std::int64_t ReadInt64();
  float ReadSingle();
  // count floats read as one block; a negative count throws std::invalid_argument.
  std::vector<float> ReadSingles(int count);

  // Drops the bytes; reads afterwards throw std::logic_error.
  void Dispose();
  bool IsDisposed() const { return disposed_; }

 private:
  // Throws unless count bytes lie at Position.
  const std::uint8_t* Take(std::int64_t count);

  std::vector<std::uint8_t> buffer_;
  int length_ = 0;
  int position_ = 0;
  bool disposed_ = false;
};

}  // namespace riposte
