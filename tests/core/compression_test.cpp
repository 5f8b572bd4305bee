/*
 * Checks the zlib helpers for text and bytes against zlib itself, which serves as an independent
 * reader and writer. Text normally gets a UTF-8 byte order mark before compression and loses it
 * again on the way back, while bytes pass unchanged. Bad streams and output above a settable cap
 * must throw CompressionError.
 */
#include "core/system/compression.h"

#include <gtest/gtest.h>
#include <zlib.h>

namespace riposte {
namespace {

using Bytes = Compression::Bytes;

// zlib's own one-shot inflate, to read what the helpers wrote.
Bytes Inflate(const Bytes& stream, size_t size) {
  // The size is an upper bound for the content. If it is too small, uncompress reports an error
  // and the expectation fails.
  Bytes out(size + 1);
  uLongf length = static_cast<uLongf>(out.size());
  EXPECT_EQ(uncompress(out.data(), &length, stream.data(), static_cast<uLong>(stream.size())), Z_OK);
  out.resize(length);
  return out;
}

class CompressionTest : public ::testing::Test {
 protected:
  // The cap is static, so the low one set by a test would otherwise limit the tests after it.
  void TearDown() override { Compression::SetMaxOutput(Compression::kDefaultMaxOutput); }
};

TEST_F(CompressionTest, TheEmptyTextHasNoMarkAndAFullOneStartsWithIt) {
  const Bytes empty = Compression::ZlibCompressText("");
  EXPECT_TRUE(Inflate(empty, 16).empty());
  EXPECT_EQ(Compression::ZlibDecompressText(empty), "");

  const std::string text = "Profil \xc3\xa9t\xc3\xa9 <x a=\"1\"/>";
  const Bytes stream = Compression::ZlibCompressText(text);
  const Bytes content = Inflate(stream, 256);
  ASSERT_GE(content.size(), 3u);
  // EF BB BF is the UTF-8 byte order mark.
  EXPECT_EQ(content[0], 0xEF);
  EXPECT_EQ(content[1], 0xBB);
  EXPECT_EQ(content[2], 0xBF);
  EXPECT_EQ(Compression::ZlibDecompressText(stream), text);
  // Without the mark the content is the text itself.
  const Bytes plain = Compression::ZlibCompressText(text, Compression::TextEncoding::Utf8);
  EXPECT_EQ(Inflate(plain, 256), Bytes(text.begin(), text.end()));
}

TEST_F(CompressionTest, BytesRoundTripAndReadZlibsOwnStreams) {
  Bytes data(70000);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>((i * 7) ^ (i >> 5));
  EXPECT_EQ(Compression::ZlibDecompressBytes(Compression::ZlibCompressBytes(data)), data);
  EXPECT_TRUE(Compression::ZlibDecompressBytes(Compression::ZlibCompressBytes({})).empty());
  // compressBound gives the worst case; compress2 then sets length to the bytes it really used.
  Bytes theirs(compressBound(static_cast<uLong>(data.size())));
  uLongf length = static_cast<uLongf>(theirs.size());
  ASSERT_EQ(compress2(theirs.data(), &length, data.data(), static_cast<uLong>(data.size()), 6), Z_OK);
  theirs.resize(length);
  EXPECT_EQ(Compression::ZlibDecompressBytes(theirs), data);
  // Equality needs the same level and the same zlib settings on both sides, not just a stream that
  // can be read.
  EXPECT_EQ(Compression::ZlibCompressBytes(data), theirs);  // the same level-6 stream
}

TEST_F(CompressionTest, BadStreamsAndContentAboveTheCapFailClearly) {
  const Bytes stream = Compression::ZlibCompressBytes(Bytes(5000, 'a'));
  Bytes truncated(stream.begin(), stream.begin() + static_cast<long>(stream.size() / 2));
  Bytes corrupt = stream;
  // The stream ends with its Adler-32 checksum, so the data itself still inflates and only the
  // final comparison fails.
  corrupt[corrupt.size() - 1] ^= 0xff;  // the checksum
  for (const Bytes& bad : {Bytes{}, Bytes{1, 2, 3}, truncated, corrupt}) {
    EXPECT_THROW(Compression::ZlibDecompressBytes(bad), CompressionError);
  }
  // The cap is inclusive: 5000 bytes fail at 4999 and pass at 5000.
  Compression::SetMaxOutput(4999);
  EXPECT_THROW(Compression::ZlibDecompressBytes(stream), CompressionError);
  Compression::SetMaxOutput(5000);
  EXPECT_EQ(Compression::ZlibDecompressBytes(stream).size(), 5000u);
}

TEST(CompressionKindTest, OnlyOneTwoAndThreeAreKnown) {
  for (int v : {-1, 0, 4, 100}) EXPECT_FALSE(Compression::IsKnownKind(v)) << v;
  for (int v : {1, 2, 3}) EXPECT_TRUE(Compression::IsKnownKind(v)) << v;
}

}  // namespace
}  // namespace riposte
