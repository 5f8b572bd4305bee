#include "device/lzma_helper.h"

#include <gtest/gtest.h>
#include <lzma.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <vector>

namespace riposte {
namespace {

// Text-like bytes: compressible, but not trivially.
std::vector<uint8_t> Sample(size_t size, uint32_t seed) {
  std::mt19937 rng(seed);
  static const char* words[] = {"<item ", "id=\"", "name=", "\"/>\n", "value ", "fighter ",
                                "sword ", "12",    "3.5",   " ",      "level",  "\t"};
  std::vector<uint8_t> out;
  out.reserve(size);
  while (out.size() < size) {
    if (rng() % 8 == 0) {
      out.push_back(static_cast<uint8_t>(rng()));
    } else {
      const char* w = words[rng() % std::size(words)];
      for (; *w && out.size() < size; ++w) out.push_back(static_cast<uint8_t>(*w));
    }
  }
  return out;
}

// A random block repeated with one byte changed each time: long matches, so large inputs
// compress quickly.
std::vector<uint8_t> Repeated(size_t size, uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<uint8_t> block(4096);
  for (auto& b : block) b = static_cast<uint8_t>(rng());
  std::vector<uint8_t> out;
  out.reserve(size + block.size());
  while (out.size() < size) {
    block[rng() % block.size()] = static_cast<uint8_t>(rng());
    out.insert(out.end(), block.begin(), block.end());
  }
  out.resize(size);
  return out;
}

uint64_t StoredLength(const std::vector<uint8_t>& stored) {
  uint64_t n = 0;
  for (int i = 0; i < 8; ++i) n |= uint64_t{stored[5 + i]} << (8 * i);
  return n;
}

LzmaError::Kind KindOf(const std::vector<uint8_t>& stored) {
  try {
    LzmaHelper::Decompress(stored);
  } catch (const LzmaError& e) {
    return e.kind();
  }
  ADD_FAILURE() << "no error for " << stored.size() << " bytes";
  return LzmaError::Kind::Coder;
}

TEST(LzmaHelper, HeaderLayout) {
  const std::vector<uint8_t> stored = LzmaHelper::Compress(Sample(1000, 1));
  ASSERT_GE(stored.size(), 13u);
  EXPECT_EQ(std::vector<uint8_t>(stored.begin(), stored.begin() + 5),
            (std::vector<uint8_t>{0x5D, 0x00, 0x00, 0x80, 0x00}));
  EXPECT_EQ(StoredLength(stored), 1000u);
  EXPECT_EQ(stored[9] | stored[10] | stored[11] | stored[12], 0);
}

TEST(LzmaHelper, RoundTrips) {
  const size_t sizes[] = {
      0, 1, 2, 100, 65536, LzmaHelper::kDictionarySize, LzmaHelper::kDictionarySize + 12345};
  for (size_t size : sizes) {
    const std::vector<uint8_t> plain =
        size <= 65536 ? Sample(size, static_cast<uint32_t>(size)) : Repeated(size, 7);
    const std::vector<uint8_t> stored = LzmaHelper::Compress(plain);
    EXPECT_EQ(StoredLength(stored), size);
    EXPECT_EQ(LzmaHelper::Decompress(stored), plain) << size;
  }
}

TEST(LzmaHelper, HeaderErrors) {
  const std::vector<uint8_t> stored = LzmaHelper::Compress(Sample(50, 2));
  for (size_t n = 0; n <= 4; ++n) {
    EXPECT_EQ(KindOf({stored.begin(), stored.begin() + n}), LzmaError::Kind::TooShort) << n;
  }
  for (size_t n = 5; n <= 12; ++n) {
    EXPECT_EQ(KindOf({stored.begin(), stored.begin() + n}), LzmaError::Kind::BadLength) << n;
  }
}

TEST(LzmaHelper, DamagedStreams) {
  const std::vector<uint8_t> plain = Sample(20000, 3);
  const std::vector<uint8_t> stored = LzmaHelper::Compress(plain);

  // Header only, or cut short: the stream ends before the stored length.
  EXPECT_EQ(KindOf({stored.begin(), stored.begin() + 13}), LzmaError::Kind::Corrupt);
  EXPECT_EQ(KindOf({stored.begin(), stored.end() - stored.size() / 3}), LzmaError::Kind::Corrupt);

  // Properties the coder refuses (lc + lp above 4, a byte beyond 9 * 5 * 5).
  std::vector<uint8_t> bad = stored;
  bad[0] = 225;
  EXPECT_EQ(KindOf(bad), LzmaError::Kind::BadProperties);

  // A length claim beyond the limit is refused before anything is allocated; a large claim
  // under the limit fails on the missing data without allocating the claim up front.
  bad = stored;
  bad[12] = 0x01;
  EXPECT_EQ(KindOf(bad), LzmaError::Kind::TooLarge);
  bad = stored;
  bad[5] = 0, bad[6] = 0, bad[7] = 0, bad[8] = 0x70;  // 1.75 GiB
  EXPECT_EQ(KindOf(bad), LzmaError::Kind::Corrupt);

  // A damaged dictionary field is harmless: the output bounds the dictionary.
  bad = stored;
  bad[1] = bad[2] = bad[3] = bad[4] = 0xFF;
  EXPECT_EQ(LzmaHelper::Decompress(bad), plain);
}

// Another coder's .lzma output (other settings, end marker, unknown size) with the real
// length put into the header decodes alike.
TEST(LzmaHelper, DecodesOtherSettingsAndEndMarker) {
  const std::vector<uint8_t> plain = Sample(5000, 5);
  lzma_options_lzma opt{};
  ASSERT_FALSE(lzma_lzma_preset(&opt, 1));
  opt.lc = 0, opt.lp = 2, opt.pb = 0, opt.dict_size = 1 << 16;
  lzma_stream strm = LZMA_STREAM_INIT;
  ASSERT_EQ(lzma_alone_encoder(&strm, &opt), LZMA_OK);
  std::vector<uint8_t> stored(plain.size() * 2 + 1024);
  strm.next_in = plain.data();
  strm.avail_in = plain.size();
  strm.next_out = stored.data();
  strm.avail_out = stored.size();
  ASSERT_EQ(lzma_code(&strm, LZMA_FINISH), LZMA_STREAM_END);
  stored.resize(stored.size() - strm.avail_out);
  lzma_end(&strm);
  for (int i = 0; i < 8; ++i)
    stored[5 + i] = static_cast<uint8_t>(uint64_t{plain.size()} >> (8 * i));
  EXPECT_EQ(LzmaHelper::Decompress(stored), plain);
}

TEST(LzmaHelper, StreamsAndFiles) {
  const std::vector<uint8_t> plain = Sample(3000, 4);
  const std::vector<uint8_t> stored = LzmaHelper::Compress(plain);

  std::istringstream in(std::string(stored.begin(), stored.end()));
  in.seekg(7);  // read from the start whatever the position
  std::ostringstream out;
  LzmaHelper::Decompress(in, out);
  EXPECT_EQ(out.str(), std::string(plain.begin(), plain.end()));

  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("riposte_lzma_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string source = (dir / "plain.bin").string();
  const std::string packed = (dir / "packed.lzma").string();
  const std::string back = (dir / "back.bin").string();
  std::ofstream(source, std::ios::binary)
      .write(reinterpret_cast<const char*>(plain.data()),
             static_cast<std::streamsize>(plain.size()));
  LzmaHelper::CompressFile(packed, source);
  LzmaHelper::DecompressFile(packed, back);
  std::ifstream read_back(back, std::ios::binary);
  EXPECT_EQ(std::vector<uint8_t>(std::istreambuf_iterator<char>(read_back), {}), plain);

  EXPECT_ANY_THROW(LzmaHelper::CompressFile(packed, (dir / "missing").string()));
  EXPECT_ANY_THROW(LzmaHelper::CompressFile((dir / "no/such/dir/x").string(), source));
  // A failed decompression writes no output file.
  std::ofstream(packed, std::ios::binary | std::ios::trunc).write("\x5d\x00\x00", 3);
  const std::string never = (dir / "never.bin").string();
  EXPECT_THROW(LzmaHelper::DecompressFile(packed, never), LzmaError);
  EXPECT_FALSE(fs::exists(never));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace riposte
