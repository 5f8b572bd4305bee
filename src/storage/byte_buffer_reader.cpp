/*
 * Decodes little-endian values from bytes it owns, assembling integers by shifts so that the
 * host's byte order does not matter. Each read goes through Take, which checks the range and
 * advances the position before the caller decodes.
 */
#include "storage/byte_buffer_reader.h"

#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>

namespace riposte {

namespace {

int CheckedLength(std::size_t size) {
  if (size > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    throw std::length_error("byte buffer larger than an int can index");
  }
  return static_cast<int>(size);
}

}  // namespace

// length_ is computed from buffer_, not from the moved-from parameter; this relies on buffer_
// being declared before length_.
ByteBufferReader::ByteBufferReader(std::vector<std::uint8_t> bytes)
    : buffer_(std::move(bytes)), length_(CheckedLength(buffer_.size())) {}

ByteBufferReader::ByteBufferReader(std::span<const std::uint8_t> bytes)
    : buffer_(bytes.begin(), bytes.end()), length_(CheckedLength(buffer_.size())) {}

std::int64_t ByteBufferReader::Remaining() const {
  if (disposed_ || position_ < 0 || position_ > length_) return 0;
  return static_cast<std::int64_t>(length_) - position_;
}

const std::uint8_t* ByteBufferReader::Take(std::int64_t count) {
  if (disposed_) throw std::logic_error("byte buffer read after dispose");
  // Subtracting in 64 bits cannot overflow, as position plus count in int could. With length 10
  // and position 8, a count of 4 exceeds the 2 left and throws, with the position still 8. count
  // must not be negative, which ReadSingles checks beforehand.
  if (position_ < 0 || count > static_cast<std::int64_t>(length_) - position_) {
    throw std::out_of_range("byte buffer read of " + std::to_string(count) + " at " +
                            std::to_string(position_) + " past length " +
                            std::to_string(length_));
  }
  const std::uint8_t* at = buffer_.data() + position_;
  position_ += static_cast<int>(count);
  return at;
}

std::uint8_t ByteBufferReader::ReadByte() { return *Take(1); }

bool ByteBufferReader::ReadBool() { return *Take(1) != 0; }

std::int16_t ByteBufferReader::ReadInt16() {
  const std::uint8_t* p = Take(2);
  // Bytes FE FF give 65534 and, as a signed value, -2.
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | (p[1] << 8)));
}

std::int32_t ByteBufferReader::ReadInt32() {
  const std::uint8_t* p = Take(4);
  const std::uint32_t v = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                          (static_cast<std::uint32_t>(p[2]) << 16) |
                          (static_cast<std::uint32_t>(p[3]) << 24);
  return static_cast<std::int32_t>(v);
}

std::int64_t ByteBufferReader::ReadInt64() {
  const std::uint8_t* p = Take(8);
  std::uint64_t v = 0;
  // Starts at the highest byte, so p[0] ends up lowest: 01 02 followed by six zero bytes gives
  // 513.
  for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
  return static_cast<std::int64_t>(v);
}

float ByteBufferReader::ReadSingle() {
  const std::uint32_t bits = static_cast<std::uint32_t>(ReadInt32());
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

std::vector<float> ByteBufferReader::ReadSingles(int count) {
  if (count < 0) throw std::invalid_argument("negative float count");
  // The product is formed in 64 bits and the range check comes before the allocation, so an
  // oversized count throws without reserving memory for the result.
  const std::uint8_t* p = Take(static_cast<std::int64_t>(count) * 4);
  std::vector<float> out(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const std::uint8_t* q = p + static_cast<std::ptrdiff_t>(i) * 4;
    const std::uint32_t bits = static_cast<std::uint32_t>(q[0]) |
                               (static_cast<std::uint32_t>(q[1]) << 8) |
                               (static_cast<std::uint32_t>(q[2]) << 16) |
                               (static_cast<std::uint32_t>(q[3]) << 24);
    std::memcpy(&out[static_cast<std::size_t>(i)], &bits, sizeof(float));
  }
  return out;
}

// Length and position keep their values, while Remaining reports 0 from here on.
void ByteBufferReader::Dispose() {
  buffer_.clear();
  buffer_.shrink_to_fit();
  disposed_ = true;
}

}  // namespace riposte
