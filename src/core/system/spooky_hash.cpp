/*
 * Turns bytes and texts into hexadecimal digests or 32-bit values. Hash128 does the hashing: short
 * messages go through Short with a state of four words, longer ones through Mix block by block and
 * then End with a state of twelve. HashBytes takes the seeds from the process-wide configuration,
 * calls Hash128 and writes out as many bytes as the mode asks for, so Configure has to run first
 * for other seeds or widths than the defaults. Hash32 ignores that configuration and keeps a
 * locked cache of its own.
 */
#include "core/system/spooky_hash.h"

#include <bit>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "platform/engine/debug.h"

namespace riposte {
namespace {

constexpr std::size_t kNumVars = 12;
constexpr std::size_t kBlockSize = kNumVars * 8;  // 96
constexpr std::size_t kBufSize = 2 * kBlockSize;  // 192
// Fills the state words that take no seed, and stands in for the tail in Short when no bytes are
// left over.
constexpr std::uint64_t kConst = 0xdeadbeefdeadbeefULL;

// k must stay within 1 to 63: with 0 the right shift would be by 64, which is undefined. The
// callers pass constants from 5 to 63.
inline std::uint64_t Rot64(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

// Little-endian loads of any alignment.
inline std::uint64_t Load64(const std::uint8_t* p) {
  // memcpy reads from an unaligned address without undefined behaviour. The other branch builds
  // the same value from the highest byte down, so both byte orders give equal hashes.
  if constexpr (std::endian::native == std::endian::little) {
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
  } else {
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
    return v;
  }
}
// Each byte is widened before its shift: as an int, p[3] << 24 could reach the sign bit and spread
// ones over the upper half.
inline std::uint64_t Load32(const std::uint8_t* p) {
  return static_cast<std::uint64_t>(p[0]) | (static_cast<std::uint64_t>(p[1]) << 8) |
         (static_cast<std::uint64_t>(p[2]) << 16) | (static_cast<std::uint64_t>(p[3]) << 24);
}

// Absorbs one 96-byte block. Row i adds word i and then changes s[i + 2], s[i + 11] and s[i],
// indices modulo 12. Rows read what earlier rows wrote, so neither rows nor steps may be
// reordered.
inline void Mix(const std::uint8_t* data, std::uint64_t* s) {
  std::uint64_t d[kNumVars];
  for (std::size_t i = 0; i < kNumVars; ++i) d[i] = Load64(data + 8 * i);
  s[0] += d[0];   s[2] ^= s[10];  s[11] ^= s[0];  s[0] = Rot64(s[0], 11);   s[11] += s[1];
  s[1] += d[1];   s[3] ^= s[11];  s[0] ^= s[1];   s[1] = Rot64(s[1], 32);   s[0] += s[2];
  s[2] += d[2];   s[4] ^= s[0];   s[1] ^= s[2];   s[2] = Rot64(s[2], 43);   s[1] += s[3];
  s[3] += d[3];   s[5] ^= s[1];   s[2] ^= s[3];   s[3] = Rot64(s[3], 31);   s[2] += s[4];
  s[4] += d[4];   s[6] ^= s[2];   s[3] ^= s[4];   s[4] = Rot64(s[4], 17);   s[3] += s[5];
  s[5] += d[5];   s[7] ^= s[3];   s[4] ^= s[5];   s[5] = Rot64(s[5], 28);   s[4] += s[6];
  s[6] += d[6];   s[8] ^= s[4];   s[5] ^= s[6];   s[6] = Rot64(s[6], 39);   s[5] += s[7];
  s[7] += d[7];   s[9] ^= s[5];   s[6] ^= s[7];   s[7] = Rot64(s[7], 57);   s[6] += s[8];
  s[8] += d[8];   s[10] ^= s[6];  s[7] ^= s[8];   s[8] = Rot64(s[8], 55);   s[7] += s[9];
  s[9] += d[9];   s[11] ^= s[7];  s[8] ^= s[9];   s[9] = Rot64(s[9], 54);   s[8] += s[10];
  s[10] += d[10]; s[0] ^= s[8];   s[9] ^= s[10];  s[10] = Rot64(s[10], 22); s[9] += s[11];
  s[11] += d[11]; s[1] ^= s[9];   s[10] ^= s[11]; s[11] = Rot64(s[11], 46); s[10] += s[0];
}

// One closing round over the twelve words, without input. As in Mix, each row depends on the one
// before.
inline void EndPartial(std::uint64_t* h) {
  h[11] += h[1];  h[2] ^= h[11];  h[1] = Rot64(h[1], 44);
  h[0] += h[2];   h[3] ^= h[0];   h[2] = Rot64(h[2], 15);
  h[1] += h[3];   h[4] ^= h[1];   h[3] = Rot64(h[3], 34);
  h[2] += h[4];   h[5] ^= h[2];   h[4] = Rot64(h[4], 21);
  h[3] += h[5];   h[6] ^= h[3];   h[5] = Rot64(h[5], 38);
  h[4] += h[6];   h[7] ^= h[4];   h[6] = Rot64(h[6], 33);
  h[5] += h[7];   h[8] ^= h[5];   h[7] = Rot64(h[7], 10);
  h[6] += h[8];   h[9] ^= h[6];   h[8] = Rot64(h[8], 13);
  h[7] += h[9];   h[10] ^= h[7];  h[9] = Rot64(h[9], 38);
  h[8] += h[10];  h[11] ^= h[8];  h[10] = Rot64(h[10], 53);
  h[9] += h[11];  h[0] ^= h[9];   h[11] = Rot64(h[11], 42);
  h[10] += h[0];  h[1] ^= h[10];  h[0] = Rot64(h[0], 54);
}

// Reads a full 96 bytes, so the caller has to pad the last block. Three rounds spread it over the
// state before h[0] and h[1] are taken as the result.
inline void End(const std::uint8_t* data, std::uint64_t* h) {
  for (std::size_t i = 0; i < kNumVars; ++i) h[i] += Load64(data + 8 * i);
  EndPartial(h);
  EndPartial(h);
  EndPartial(h);
}

inline void ShortMix(std::uint64_t& h0, std::uint64_t& h1, std::uint64_t& h2, std::uint64_t& h3) {
  h2 = Rot64(h2, 50); h2 += h3; h0 ^= h2;
  h3 = Rot64(h3, 52); h3 += h0; h1 ^= h3;
  h0 = Rot64(h0, 30); h0 += h1; h2 ^= h0;
  h1 = Rot64(h1, 41); h1 += h2; h3 ^= h1;
  h2 = Rot64(h2, 54); h2 += h3; h0 ^= h2;
  h3 = Rot64(h3, 48); h3 += h0; h1 ^= h3;
  h0 = Rot64(h0, 38); h0 += h1; h2 ^= h0;
  h1 = Rot64(h1, 37); h1 += h2; h3 ^= h1;
  h2 = Rot64(h2, 62); h2 += h3; h0 ^= h2;
  h3 = Rot64(h3, 34); h3 += h0; h1 ^= h3;
  h0 = Rot64(h0, 5);  h0 += h1; h2 ^= h0;
  h1 = Rot64(h1, 36); h1 += h2; h3 ^= h1;
}

// The last steps write h0 and h1, the two words that Short returns.
inline void ShortEnd(std::uint64_t& h0, std::uint64_t& h1, std::uint64_t& h2, std::uint64_t& h3) {
  h3 ^= h2; h2 = Rot64(h2, 15); h3 += h2;
  h0 ^= h3; h3 = Rot64(h3, 52); h0 += h3;
  h1 ^= h0; h0 = Rot64(h0, 26); h1 += h0;
  h2 ^= h1; h1 = Rot64(h1, 51); h2 += h1;
  h3 ^= h2; h2 = Rot64(h2, 28); h3 += h2;
  h0 ^= h3; h3 = Rot64(h3, 9);  h0 += h3;
  h1 ^= h0; h0 = Rot64(h0, 47); h1 += h0;
  h2 ^= h1; h1 = Rot64(h1, 54); h2 += h1;
  h3 ^= h2; h2 = Rot64(h2, 32); h3 += h2;
  h0 ^= h3; h3 = Rot64(h3, 25); h0 += h3;
  h1 ^= h0; h0 = Rot64(h0, 63); h1 += h0;
}

// Seeds enter through a and b, and the result leaves the same way. A message of 50 bytes takes one
// 32-byte round, leaves 18, takes 16 more with a second ShortMix, and ends in case 2 with the last
// two bytes.
void Short(const std::uint8_t* p, std::size_t length, std::uint64_t* hash1, std::uint64_t* hash2) {
  std::size_t remainder = length % 32;
  std::uint64_t a = *hash1;
  std::uint64_t b = *hash2;
  std::uint64_t c = kConst;
  std::uint64_t d = kConst;
  if (length > 15) {
    const std::uint8_t* end = p + (length / 32) * 32;
    for (; p < end; p += 32) {
      c += Load64(p);
      d += Load64(p + 8);
      ShortMix(a, b, c, d);
      a += Load64(p + 16);
      b += Load64(p + 24);
    }
    if (remainder >= 16) {
      c += Load64(p);
      d += Load64(p + 8);
      ShortMix(a, b, c, d);
      p += 16;
      remainder -= 16;
    }
  }
  // The length goes into the top byte of d. It is below 192 here, so it fits, and tail bytes reach
  // bit 55 at most. It tells apart messages that differ only in trailing zero bytes, which add
  // nothing to the sums.
  d += static_cast<std::uint64_t>(length) << 56;
  // Single bytes fall through down to 12, 8 or 4, where one wide load takes the rest. Bytes 0 to 7
  // land in c, bytes 8 to 14 in d.
  switch (remainder) {
    case 15: d += static_cast<std::uint64_t>(p[14]) << 48; [[fallthrough]];
    case 14: d += static_cast<std::uint64_t>(p[13]) << 40; [[fallthrough]];
    case 13: d += static_cast<std::uint64_t>(p[12]) << 32; [[fallthrough]];
    case 12: d += Load32(p + 8); c += Load64(p); break;
    case 11: d += static_cast<std::uint64_t>(p[10]) << 16; [[fallthrough]];
    case 10: d += static_cast<std::uint64_t>(p[9]) << 8; [[fallthrough]];
    case 9: d += static_cast<std::uint64_t>(p[8]); [[fallthrough]];
    case 8: c += Load64(p); break;
    case 7: c += static_cast<std::uint64_t>(p[6]) << 48; [[fallthrough]];
    case 6: c += static_cast<std::uint64_t>(p[5]) << 40; [[fallthrough]];
    case 5: c += static_cast<std::uint64_t>(p[4]) << 32; [[fallthrough]];
    case 4: c += Load32(p); break;
    case 3: c += static_cast<std::uint64_t>(p[2]) << 16; [[fallthrough]];
    case 2: c += static_cast<std::uint64_t>(p[1]) << 8; [[fallthrough]];
    case 1: c += static_cast<std::uint64_t>(p[0]); break;
    // Nothing is read through p here, so an empty message may come with a null pointer.
    case 0: c += kConst; d += kConst; break;
  }
  ShortEnd(a, b, c, d);
  *hash1 = a;
  *hash2 = b;
}

struct Config {
  std::uint64_t seed1 = 0;
  std::uint64_t seed2 = 0;
  int mode = 2;
};

// Built on first use, so it is ready even for calls made during static initialisation. Writing
// through the reference changes the configuration for every later HashBytes.
Config& C() {
  static Config c;
  return c;
}

// The hexadecimal text: upper-case digit pairs, without the separator between bytes.
std::string HexText(const std::uint8_t* bytes, std::size_t n) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(2 * n);
  for (std::size_t i = 0; i < n; ++i) {
    out += kDigits[bytes[i] >> 4];
    out += kDigits[bytes[i] & 15];
  }
  return out;
}

// Lowest byte first, whatever the machine: 0x01020304 with 4 bytes ends up as the text 04030201.
// Higher bytes of v are dropped.
void PutLittle(std::uint8_t* out, std::uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace

// Both pointers are input and output: they must hold the seeds on entry and are overwritten with
// the result.
void SpookyHash::Hash128(const void* message, std::size_t length, std::uint64_t* hash1,
                         std::uint64_t* hash2) {
  const auto* p = static_cast<const std::uint8_t*>(message);
  if (length < kBufSize) {
    Short(p, length, hash1, hash2);
    return;
  }
  std::uint64_t h[kNumVars];
  h[0] = h[3] = h[6] = h[9] = *hash1;
  h[1] = h[4] = h[7] = h[10] = *hash2;
  h[2] = h[5] = h[8] = h[11] = kConst;
  const std::size_t blocks = length / kBlockSize;
  for (std::size_t i = 0; i < blocks; ++i) Mix(p + i * kBlockSize, h);
  const std::size_t done = blocks * kBlockSize;
  const std::size_t remainder = length - done;
  // The remainder is at most 95, so the last byte is free to hold it. For 200 bytes, two blocks
  // take 192, 8 bytes are copied, zeros follow and buf[95] is 8. With no remainder, End still runs
  // on this block.
  std::uint8_t buf[kBlockSize] = {};
  if (remainder) std::memcpy(buf, p + done, remainder);
  buf[kBlockSize - 1] = static_cast<std::uint8_t>(remainder);
  End(buf, h);
  *hash1 = h[0];
  *hash2 = h[1];
}

// Modes 0 and 1 take both seeds from a and ignore b. An unknown mode is logged and leaves the
// earlier configuration as it was.
void SpookyHash::Configure(std::uint64_t a, std::uint64_t b, int mode) {
  Config& c = C();
  switch (mode) {
    case 0:
      c.seed1 = a & 0xffffffffULL;
      c.seed2 = a;
      break;
    case 1:
      c.seed1 = a;
      c.seed2 = a;
      break;
    case 2:
      c.seed1 = a;
      c.seed2 = b;
      break;
    default:
      engine::Debug::LogError("SpookyHash: unknown mode " + std::to_string(mode));
      return;
  }
  c.mode = mode;
}

std::string SpookyHash::HashBytes(std::span<const std::uint8_t> bytes) {
  const Config& c = C();
  // Copies, because Hash128 writes its result over the seeds.
  std::uint64_t u = c.seed1;
  std::uint64_t v = c.seed2;
  Hash128(bytes.data(), bytes.size(), &u, &v);
  std::uint8_t digest[16];
  switch (c.mode) {
    case 0:
      PutLittle(digest, u, 4);
      return HexText(digest, 4);
    case 1:
      PutLittle(digest, u, 8);
      return HexText(digest, 8);
    // Mode 2, as Configure lets no other value through: 32 digits, first half before second.
    default:
      PutLittle(digest, u, 8);
      PutLittle(digest + 8, v, 8);
      return HexText(digest, 16);
  }
}

std::string SpookyHash::HashText(std::string_view text) {
  return HashBytes({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

// The configuration stays set afterwards, so later HashBytes and HashText calls use these seeds
// and this width too.
std::string SpookyHash::HashAsset(std::span<const std::uint8_t> bytes, std::uint64_t a, std::uint64_t b,
                                  int mode) {
  Configure(a, b, mode);
  return HashBytes(bytes);
}

// The seeds are fixed at zero, so a cached value stays right when Configure runs. The cache keeps
// each distinct text for the life of the process; the lock covers both lookup and insertion.
std::uint32_t SpookyHash::Hash32(const std::string& text) {
  static std::mutex lock;
  static std::unordered_map<std::string, std::uint32_t> cache;
  std::lock_guard guard(lock);
  if (auto it = cache.find(text); it != cache.end()) return it->second;
  std::uint64_t u = 0;
  std::uint64_t v = 0;
  Hash128(text.data(), text.size(), &u, &v);
  const auto value = static_cast<std::uint32_t>(u);
  cache.emplace(text, value);
  return value;
}

int SpookyHash::Mode() { return C().mode; }
void SpookyHash::ResetForTests() { C() = Config(); }

}  // namespace riposte
