/*
 * Checks a reader that decodes little-endian values from a byte vector while moving a position
 * through it. The position is the state the tests share with the reader: successful reads move it
 * on, while failed ones must leave it alone. Bounds are judged at the read, not when the position
 * is set.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "storage/byte_buffer_reader.h"

namespace riposte {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(ByteBufferReaderTest, ReadsLittleEndianValuesInOrder) {
  // In reading order the sizes are 1 + 1 + 2 + 4 + 8 + 4 + 4 = 24 bytes; fe ff, for example, is
  // 0xfffe, or -2 as a signed 16-bit value.
  ByteBufferReader r(Bytes{0x2a, 0x00, 0xfe, 0xff, 0x78, 0x56, 0x34, 0x12, 0x01, 0x00, 0x00, 0x00,
                           0x00, 0x00, 0x00, 0x80, 0x00, 0x00, 0xc0, 0x3f, 0x00, 0x00, 0x80, 0xbf});
  EXPECT_EQ(r.Length(), 24);
  EXPECT_EQ(r.ReadByte(), 0x2a);
  EXPECT_FALSE(r.ReadBool());
  EXPECT_EQ(r.ReadInt16(), -2);
  EXPECT_EQ(r.ReadInt32(), 0x12345678);
  EXPECT_EQ(r.ReadInt64(), static_cast<std::int64_t>(0x8000000000000001ULL));
  EXPECT_FLOAT_EQ(r.ReadSingle(), 1.5f);
  EXPECT_EQ(r.GetPosition(), 20);
  EXPECT_EQ(r.Remaining(), 4);
  // Back to the first float, since 1 + 1 + 2 + 4 + 8 = 16, so the array read must give the 1.5
  // again and then the last four bytes.
  r.SetPosition(16);
  EXPECT_EQ(r.ReadSingles(2), (std::vector<float>{1.5f, -1.0f}));
}

TEST(ByteBufferReaderTest, AnyNonZeroByteIsTrue) {
  ByteBufferReader r(Bytes{0x00, 0x01, 0x80, 0xff});
  EXPECT_FALSE(r.ReadBool());
  EXPECT_TRUE(r.ReadBool());
  EXPECT_TRUE(r.ReadBool());
  EXPECT_TRUE(r.ReadBool());
}

TEST(ByteBufferReaderTest, ZeroSinglesIsEmptyAndKeepsThePosition) {
  ByteBufferReader r(Bytes{1, 2});
  r.Skip(1);
  EXPECT_TRUE(r.ReadSingles(0).empty());
  EXPECT_EQ(r.GetPosition(), 1);
}

TEST(ByteBufferReaderTest, ReadsPastTheEndThrowAndKeepThePosition) {
  ByteBufferReader r(Bytes{1, 2, 3});
  r.Skip(1);
  EXPECT_THROW(r.ReadInt32(), std::out_of_range);
  EXPECT_EQ(r.GetPosition(), 1);
  EXPECT_THROW(r.ReadSingles(1), std::out_of_range);
  // The product is 2^32, which wraps to 0 in 32 bits and would then pass as an empty read.
  EXPECT_THROW(r.ReadSingles(0x40000000), std::out_of_range);  // count × 4 past an int
  EXPECT_THROW(r.ReadSingles(-1), std::invalid_argument);
  EXPECT_EQ(r.GetPosition(), 1);
  r.SetPosition(-5);  // not checked until a read
  // Clamped at neither end by subtraction alone: 3 - (-5) would give 8.
  EXPECT_EQ(r.Remaining(), 0);
  EXPECT_THROW(r.ReadByte(), std::out_of_range);
  // The length itself is a position that can be set, but no byte is left there.
  r.SetPosition(3);
  EXPECT_THROW(r.ReadByte(), std::out_of_range);
}

TEST(ByteBufferReaderTest, DisposeDropsTheBytes) {
  ByteBufferReader r(Bytes{1, 2, 3});
  r.Dispose();
  EXPECT_TRUE(r.IsDisposed());
  EXPECT_THROW(r.ReadByte(), std::logic_error);
  EXPECT_EQ(r.Remaining(), 0);
}

}  // namespace
}  // namespace riposte
