/*
 * Pins down the keyed parameter container, the bytes it is packed into, the frames that carry it
 * and a digest helper. Values go in by key and type; ToBinary packs them, and FromBinary rebuilds
 * them or throws ParamFormatError. A frame's envelope is the same container, and the frame reader
 * refuses a frame with the same exception type.
 */
#include "platform/realtime/param_object.h"

#include <gtest/gtest.h>

#include "platform/realtime/realtime_client.h"
#include "platform/realtime/transport.h"

namespace engine::realtime {
namespace {

TEST(ParamObjectTest, TypedEntriesReplaceByKeyAndAbsentOnesReadAsZeroOrNone) {
  ParamObject p;
  p.PutInt("id", 7);
  p.PutByteArray("data", std::make_shared<ByteArray>(std::vector<std::uint8_t>{1, 2}));
  p.PutText("message", "hi");
  EXPECT_TRUE(p.Contains("id"));
  EXPECT_EQ(p.GetInt("id"), 7);
  EXPECT_EQ(p.TypeOf("data"), ParamType::ByteArray);
  EXPECT_EQ(p.GetByteArray("data")->bytes(), (std::vector<std::uint8_t>{1, 2}));
  EXPECT_EQ(p.GetText("message"), "hi");

  p.PutInt("id", 8);
  EXPECT_EQ(p.GetInt("id"), 8);
  // A key holds one entry whatever its type, so the text replaces the number: GetInt then finds no
  // integer and reads 0, and the size stays at three (id, data, message).
  p.PutText("id", "now text");
  EXPECT_EQ(p.GetInt("id"), 0);
  EXPECT_EQ(p.size(), 3u);

  EXPECT_FALSE(p.Contains("status"));
  EXPECT_EQ(p.GetInt("status"), 0);
  EXPECT_EQ(p.GetText("status"), std::nullopt);
  EXPECT_EQ(p.GetByteArray("status"), nullptr);
  EXPECT_EQ(p.GetObject("status"), nullptr);
}

TEST(ParamObjectTest, BinaryFormRoundTripsEveryEntryType) {
  auto inner = ParamObject::New();
  inner->PutLong("big", -5000000000LL);
  ParamObject p;
  p.PutBool("yes", true);
  p.PutInt("negative", -1);
  p.PutText("utf8", "Ünïcødé");
  p.PutByteArray("empty", std::make_shared<ByteArray>());
  p.PutObject("inner", inner);
  auto back = ParamObject::FromBinary(p.ToBinary());
  EXPECT_TRUE(back->GetBool("yes"));
  EXPECT_EQ(back->GetInt("negative"), -1);
  EXPECT_EQ(back->GetText("utf8"), "Ünïcødé");
  ASSERT_NE(back->GetByteArray("empty"), nullptr);
  EXPECT_EQ(back->GetByteArray("empty")->size(), 0u);
  EXPECT_EQ(back->GetObject("inner")->GetLong("big"), -5000000000LL);
}

TEST(ParamObjectTest, MalformedBytesAreRefused) {
  ParamObject p;
  p.PutText("key", "value");
  auto bytes = p.ToBinary();
  // Every proper prefix has to throw, the empty one at cut 0 included.
  for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
    EXPECT_THROW(ParamObject::FromBinary(std::span(bytes.data(), cut)), ParamFormatError) << cut;
  }
  auto trailing = bytes;
  trailing.push_back(0);
  EXPECT_THROW(ParamObject::FromBinary(trailing), ParamFormatError);
  auto bad_type = bytes;
  // The offset is 11: bytes 0 to 3, 4 to 7 and 8 to 10 come before it.
  bad_type[4 + 4 + 3] = 99;  // count, key length, "key", type code
  EXPECT_THROW(ParamObject::FromBinary(bad_type), ParamFormatError);

  // Deep nesting is refused rather than recursed into.
  std::vector<std::uint8_t> deep;
  // Each round adds ten bytes, an object whose single entry under the key o is the next object, so
  // 1000 bytes nest 100 levels.
  for (int i = 0; i < 100; ++i) {
    for (int b : {0, 0, 0, 1, 0, 0, 0, 1, int('o'), 18})
      deep.push_back(static_cast<std::uint8_t>(b));
  }
  EXPECT_THROW(ParamObject::FromBinary(deep), ParamFormatError);
}

TEST(TransportTest, FramesAreCutFromAnyChunkingAndOversizeFramesRefused) {
  ParamObject a = wire::Envelope(wire::FrameKind::Extension);
  a.PutText(wire::key::kCommand, "one");
  ParamObject b = wire::Envelope(wire::FrameKind::Bye);
  auto bytes = wire::EncodeFrame(a);
  const auto second = wire::EncodeFrame(b);
  bytes.insert(bytes.end(), second.begin(), second.end());

  wire::FrameReader reader;
  std::vector<wire::FrameKind> kinds;
  // One byte per Feed is the finest chunking: Next gives null until the last byte of a frame is
  // in, then yields that frame.
  for (std::uint8_t byte : bytes) {
    reader.Feed(std::span(&byte, 1));
    while (auto envelope = reader.Next()) kinds.push_back(wire::KindOf(*envelope));
  }
  EXPECT_EQ(kinds, (std::vector{wire::FrameKind::Extension, wire::FrameKind::Bye}));

  wire::FrameReader big;
  // Only the four length bytes are fed, announcing 2147483647, so the throw cannot depend on a
  // body.
  const std::uint8_t huge[] = {0x7F, 0xFF, 0xFF, 0xFF};
  big.Feed(huge);
  EXPECT_THROW(big.Next(), ParamFormatError);
}

TEST(Md5HexTest, LowercaseHexOfTheDigest) {
  EXPECT_EQ(Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

}  // namespace
}  // namespace engine::realtime
