/*
 * Checks the hash against a few known values and against a second implementation written out in
 * this file. For many lengths and seeds both get the same message and must agree on both 64-bit
 * halves. The reference takes the seeds through its two output pointers and overwrites them with
 * the result, so they must be set before each call. The later tests use it to work out what each
 * mode's hex text and the 32-bit text hash should be.
 */
#include "core/system/spooky_hash.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/support/engine_fixture.h"

namespace riposte {
namespace {

// A second, straight-line writing of the published SpookyHash V2, with named state variables
// and memcpy loads, to check the game's version on both paths.
namespace reference {

using u64 = std::uint64_t;
// Valid for k from 1 to 63; with 0 the right shift would be by 64 bits, which is undefined.
inline u64 Rot(u64 x, int k) { return (x << k) | (x >> (64 - k)); }
constexpr u64 kC = 0xdeadbeefdeadbeefULL;

u64 W(const unsigned char* p) {
  u64 v;
  // Copying the bytes also works at addresses that are not a multiple of 8, where a pointer cast
  // would not be allowed.
  std::memcpy(&v, p, 8);  // the test machine is little-endian, as the format is
  return v;
}
std::uint32_t W4(const unsigned char* p) {
  std::uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

// Handles messages below 192 bytes with four state words. On entry o1 and o2 hold the seeds, on
// return the two hash halves.
void Short(const unsigned char* m, size_t len, u64* o1, u64* o2) {
  u64 a = *o1, b = *o2, c = kC, d = kC;
  size_t rem = len % 32;
  auto mix = [&] {
    c = Rot(c, 50); c += d; a ^= c;
    d = Rot(d, 52); d += a; b ^= d;
    a = Rot(a, 30); a += b; c ^= a;
    b = Rot(b, 41); b += c; d ^= b;
    c = Rot(c, 54); c += d; a ^= c;
    d = Rot(d, 48); d += a; b ^= d;
    a = Rot(a, 38); a += b; c ^= a;
    b = Rot(b, 37); b += c; d ^= b;
    c = Rot(c, 62); c += d; a ^= c;
    d = Rot(d, 34); d += a; b ^= d;
    a = Rot(a, 5);  a += b; c ^= a;
    b = Rot(b, 36); b += c; d ^= b;
  };
  if (len > 15) {
    for (size_t i = 0; i < len / 32; ++i, m += 32) {
      // The first half of each 32-byte block goes in before the mix, the second half after it, so
      // the latter is stirred by the next mix or the final steps. The order matters for the
      // result.
      c += W(m); d += W(m + 8); mix(); a += W(m + 16); b += W(m + 24);
    }
    // Takes 16 more bytes if they are there, which leaves 0 to 15 for the tail. For 100 bytes:
    // three blocks of 32, then a tail of 4.
    if (rem >= 16) { c += W(m); d += W(m + 8); mix(); m += 16; rem -= 16; }
  }
  // The length goes into the top byte of d, where it fits because this path sees fewer than 192
  // bytes.
  d += static_cast<u64>(len) << 56;
  if (rem >= 12) {
    // Bytes 12 to 14 land at bits 32, 40 and 48 of d, above the four bytes loaded from offset 8
    // and below the length.
    for (size_t i = 12; i < rem; ++i) d += static_cast<u64>(m[i]) << (8 * (i - 8));
    d += W4(m + 8); c += W(m);
  } else if (rem >= 8) {
    for (size_t i = 8; i < rem; ++i) d += static_cast<u64>(m[i]) << (8 * (i - 8));
    c += W(m);
  } else if (rem >= 4) {
    // Byte 4 lands at bit 32, right above the four bytes loaded below, so no two bytes overlap.
    for (size_t i = 4; i < rem; ++i) c += static_cast<u64>(m[i]) << (8 * i);
    c += W4(m);
  } else if (rem > 0) {
    for (size_t i = 0; i < rem; ++i) c += static_cast<u64>(m[i]) << (8 * i);
  } else {
    // No tail bytes are left, as with length 0, 16 or 32. The constant takes their place.
    c += kC; d += kC;
  }
  d ^= c; c = Rot(c, 15); d += c;
  a ^= d; d = Rot(d, 52); a += d;
  b ^= a; a = Rot(a, 26); b += a;
  c ^= b; b = Rot(b, 51); c += b;
  d ^= c; c = Rot(c, 28); d += c;
  a ^= d; d = Rot(d, 9);  a += d;
  b ^= a; a = Rot(a, 47); b += a;
  c ^= b; b = Rot(b, 54); c += b;
  d ^= c; c = Rot(c, 32); d += c;
  a ^= d; d = Rot(d, 25); a += d;
  b ^= a; a = Rot(a, 63); b += a;
  *o1 = a; *o2 = b;
}

// Handles 192 bytes and more with twelve state words, filled in turn with the first seed, the
// second seed and the constant.
void Long(const unsigned char* m, size_t len, u64* o1, u64* o2) {
  u64 s0 = *o1, s3 = *o1, s6 = *o1, s9 = *o1;
  u64 s1 = *o2, s4 = *o2, s7 = *o2, s10 = *o2;
  u64 s2 = kC, s5 = kC, s8 = kC, s11 = kC;
  // Takes in 96 bytes, one word per row. Each row uses words the rows before it have changed, so
  // the rows cannot be reordered.
  auto block = [&](const unsigned char* p) {
    s0 += W(p);       s2 ^= s10; s11 ^= s0;  s0 = Rot(s0, 11);   s11 += s1;
    s1 += W(p + 8);   s3 ^= s11; s0 ^= s1;   s1 = Rot(s1, 32);   s0 += s2;
    s2 += W(p + 16);  s4 ^= s0;  s1 ^= s2;   s2 = Rot(s2, 43);   s1 += s3;
    s3 += W(p + 24);  s5 ^= s1;  s2 ^= s3;   s3 = Rot(s3, 31);   s2 += s4;
    s4 += W(p + 32);  s6 ^= s2;  s3 ^= s4;   s4 = Rot(s4, 17);   s3 += s5;
    s5 += W(p + 40);  s7 ^= s3;  s4 ^= s5;   s5 = Rot(s5, 28);   s4 += s6;
    s6 += W(p + 48);  s8 ^= s4;  s5 ^= s6;   s6 = Rot(s6, 39);   s5 += s7;
    s7 += W(p + 56);  s9 ^= s5;  s6 ^= s7;   s7 = Rot(s7, 57);   s6 += s8;
    s8 += W(p + 64);  s10 ^= s6; s7 ^= s8;   s8 = Rot(s8, 55);   s7 += s9;
    s9 += W(p + 72);  s11 ^= s7; s8 ^= s9;   s9 = Rot(s9, 54);   s8 += s10;
    s10 += W(p + 80); s0 ^= s8;  s9 ^= s10;  s10 = Rot(s10, 22); s9 += s11;
    s11 += W(p + 88); s1 ^= s9;  s10 ^= s11; s11 = Rot(s11, 46); s10 += s0;
  };
  const size_t whole = len / 96;
  for (size_t i = 0; i < whole; ++i) block(m + 96 * i);
  // The zeros pad the last block. At most 95 bytes are left over, so the final byte is free for
  // their count: 193 bytes give two whole blocks, one leftover byte and a 1 at the end.
  unsigned char last[96] = {};
  const size_t rem = len - whole * 96;
  std::memcpy(last, m + whole * 96, rem);
  last[95] = static_cast<unsigned char>(rem);
  // The last block is only added in, without the mixing of a whole block; the three closing rounds
  // do that work.
  s0 += W(last); s1 += W(last + 8); s2 += W(last + 16); s3 += W(last + 24);
  s4 += W(last + 32); s5 += W(last + 40); s6 += W(last + 48); s7 += W(last + 56);
  s8 += W(last + 64); s9 += W(last + 72); s10 += W(last + 80); s11 += W(last + 88);
  for (int round = 0; round < 3; ++round) {
    s11 += s1;  s2 ^= s11;  s1 = Rot(s1, 44);
    s0 += s2;   s3 ^= s0;   s2 = Rot(s2, 15);
    s1 += s3;   s4 ^= s1;   s3 = Rot(s3, 34);
    s2 += s4;   s5 ^= s2;   s4 = Rot(s4, 21);
    s3 += s5;   s6 ^= s3;   s5 = Rot(s5, 38);
    s4 += s6;   s7 ^= s4;   s6 = Rot(s6, 33);
    s5 += s7;   s8 ^= s5;   s7 = Rot(s7, 10);
    s6 += s8;   s9 ^= s6;   s8 = Rot(s8, 13);
    s7 += s9;   s10 ^= s7;  s9 = Rot(s9, 38);
    s8 += s10;  s11 ^= s8;  s10 = Rot(s10, 53);
    s9 += s11;  s0 ^= s9;   s11 = Rot(s11, 42);
    s10 += s0;  s1 ^= s10;  s0 = Rot(s0, 54);
  }
  *o1 = s0; *o2 = s1;
}

void Hash(const unsigned char* m, size_t len, u64* o1, u64* o2) {
  if (len < 192) Short(m, len, o1, o2); else Long(m, len, o1, o2);
}

}  // namespace reference

std::vector<std::uint8_t> Message(size_t length) {
  std::vector<std::uint8_t> bytes(length);
  // The cast wraps, so the byte at index 128 is 0 again and the pattern repeats every 256 bytes.
  for (size_t i = 0; i < length; ++i) bytes[i] = static_cast<std::uint8_t>(i + 128);
  return bytes;
}

// Writes the lowest byte first, as the value lies in little-endian memory: 0x6bf50919 in 4 bytes
// gives "1909F56B".
std::string Hex(std::uint64_t v, int bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (int i = 0; i < bytes; ++i) {
    const auto b = static_cast<unsigned>((v >> (8 * i)) & 0xff);
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

TEST(SpookyHashTest, MatchesThePublishedShortVectorsAndAStraightLineVersionOnBothPaths) {
  // The first entries of the published V2 test table (seed 0, bytes i + 128).
  const std::uint32_t published[] = {0x6bf50919, 0x70de1d26, 0xa2b37298, 0x35bc5fbf};
  for (size_t n = 0; n < 4; ++n) {
    std::uint64_t a = 0, b = 0;
    const auto m = Message(n);
    SpookyHash::Hash128(m.data(), m.size(), &a, &b);
    // The table holds 32-bit values, so only the low half of the first word is compared.
    EXPECT_EQ(static_cast<std::uint32_t>(a), published[n]) << n;
  }
  // The lengths sit at and beside the edges where the code branches: tails of 4 and 12, blocks of
  // 16, 32 and 96 bytes, and the change of path at 192.
  for (size_t n : {0, 1, 4, 7, 11, 12, 15, 16, 17, 31, 32, 47, 48, 100, 191, 192, 193, 287, 288, 1000, 4099}) {
    for (std::uint64_t seed : {0ULL, 1ULL, 0xfedcba9876543210ULL}) {
      const auto m = Message(n);
      // The second seed is the complement of the first, so swapped seeds would show up in the
      // result.
      std::uint64_t a = seed, b = ~seed, ra = seed, rb = ~seed;
      SpookyHash::Hash128(m.data(), m.size(), &a, &b);
      reference::Hash(m.data(), m.size(), &ra, &rb);
      EXPECT_EQ(a, ra) << n;
      EXPECT_EQ(b, rb) << n;
    }
  }
}

class SpookyModesTest : public engine::testing::EngineTest {
 protected:
};

TEST_F(SpookyModesTest, TheModeSetsTheSeedsAndTheWidth) {
  // 300 bytes take the long path, where both seeds enter the state.
  const auto m = Message(300);
  const std::uint64_t big = 0x1234567890ULL;  // above 2^32
  // Mode 0 cuts the first seed to its low 32 bits and prints 4 bytes. Mode 1 uses the first seed
  // twice and prints 8. Mode 2 uses both seeds and prints 16. Mode 2 comes last because the check
  // after the loop relies on it still being set.
  struct Case {
    int mode;
    std::uint64_t seed1, seed2;
    int bytes;
  } cases[] = {{0, big & 0xffffffffULL, big, 4}, {1, big, big, 8}, {2, big, 77, 16}};
  for (const auto& c : cases) {
    std::uint64_t a = c.seed1, b = c.seed2;
    reference::Hash(m.data(), m.size(), &a, &b);
    std::string expected = Hex(a, c.bytes < 8 ? c.bytes : 8);
    if (c.bytes == 16) expected += Hex(b, 8);
    EXPECT_EQ(SpookyHash::HashAsset(m, big, 77, c.mode), expected) << c.mode;
    EXPECT_EQ(expected.size(), static_cast<size_t>(2 * c.bytes));
  }
  // An unknown mode changes nothing: the next hash uses mode 2's seeds and width.
  const std::string before = SpookyHash::HashBytes(m);
  SpookyHash::Configure(5, 6, 3);
  EXPECT_EQ(SpookyHash::Mode(), 2);
  // An equal hash shows that the refused call dropped its seeds 5 and 6 too, not just the mode.
  EXPECT_EQ(SpookyHash::HashBytes(m), before);
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "mode 3"));
  // The empty input takes the short path with the seeds.
  SpookyHash::Configure(9, 0, 1);
  // Mode 1 seeds both words with the 9, so the 0 passed as second seed plays no part.
  std::uint64_t a = 9, b = 9;
  // A null pointer will do here, since with length 0 no byte is read.
  reference::Hash(nullptr, 0, &a, &b);
  EXPECT_EQ(SpookyHash::HashText(""), Hex(a, 8));
}

TEST(SpookyHash32Test, TheTextHashIsTheLowHalfWithZeroSeeds) {
  const std::string key = "android-phone";
  std::uint64_t a = 0, b = 0;
  reference::Hash(reinterpret_cast<const unsigned char*>(key.data()), key.size(), &a, &b);
  // The key has 13 bytes, so this goes through the short path with a tail of more than 12.
  EXPECT_EQ(SpookyHash::Hash32(key), static_cast<std::uint32_t>(a));
  EXPECT_EQ(SpookyHash::Hash32(key), SpookyHash::Hash32(key));
  EXPECT_NE(SpookyHash::Hash32(key), SpookyHash::Hash32("ios-phone"));
}

}  // namespace
}  // namespace riposte
