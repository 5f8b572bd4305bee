/*
 * Checks the byte form of JSON nodes: exact encodings, the refusal of damaged input, and round
 * trips through streams, Base64 and files. A node is a tag byte followed by its content, where
 * arrays and objects carry a four-byte count, texts a length in seven-bit groups and numbers an
 * eight-byte double. The later tests cover vectors, rectangles and matrices, which become arrays
 * or objects as static settings of JsonNode say; their fixture puts those settings back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/json/json.h"
#include "foundation/json/json_node.h"

namespace riposte {
namespace {

std::vector<uint8_t> JsonBinaryBytes(std::initializer_list<int> values) {
  std::vector<uint8_t> out;
  for (int v : values) out.push_back(static_cast<uint8_t>(v));
  return out;
}

std::vector<uint8_t> Encoded(const JsonNode::Ptr& node) {
  std::string out;
  node->WriteBinary(out);
  return {out.begin(), out.end()};
}

TEST(JsonBinary, Encodings) {
  auto array = JsonArray::New();
  array->Add(JsonNode::FromString("a"));
  struct Case {
    JsonNode::Ptr node;
    std::vector<uint8_t> bytes;
  };
  // Counts and doubles are little-endian: 1.0 is 0x3FF0000000000000, so 0xF0 and 0x3F come last.
  const Case cases[] = {
      {JsonNull::Obtain(), JsonBinaryBytes({0x05})},
      {JsonNode::FromBool(true), JsonBinaryBytes({0x06, 0x01})},
      {JsonNode::FromDouble(1), JsonBinaryBytes({0x04, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F})},
      {JsonObject::New(), JsonBinaryBytes({0x02, 0, 0, 0, 0})},
      {array, JsonBinaryBytes({0x01, 0x01, 0, 0, 0, 0x03, 0x01, 0x61})},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Encoded(c.node), c.bytes) << c.node->ToString();
    // Compared as text, because JsonNode::Equal tells two separate arrays apart even when their
    // content is the same.
    EXPECT_EQ(JsonNode::ReadBinary(c.bytes)->ToString(), c.node->ToString());
  }
  // A 200-byte text has a two-group length.
  const std::vector<uint8_t> long_text = Encoded(JsonNode::FromString(std::string(200, 'x')));
  // One tag byte, two length bytes and 200 characters. 200 is 1 * 128 + 72, so the low group goes
  // first as 72 with the continue bit, 0xC8, and then 1.
  EXPECT_EQ(long_text.size(), 203u);
  EXPECT_EQ(long_text[1], 0xC8);
  EXPECT_EQ(long_text[2], 0x01);
  // A placeholder is neither written nor counted.
  auto object = JsonObject::New();
  object->Get("missing");
  object->Add("k", JsonNode::FromInt(3));
  EXPECT_EQ(JsonNode::ReadBinary(Encoded(object))->ToString(), R"({"k":3})");
}

TEST(JsonBinary, RefusesBadInput) {
  std::vector<uint8_t> deep;
  // Running up to and including kMaxDepth nests one array more than the limit. The bytes are
  // otherwise well formed, so the depth alone gets them refused.
  for (int i = 0; i <= JsonNode::kMaxDepth; ++i) {
    for (int b : {0x01, 0x01, 0, 0, 0}) deep.push_back(static_cast<uint8_t>(b));
  }
  deep.push_back(0x05);
  // In the last length case the fifth group is shifted by 28, so 0x1F sets bit 32; 0x0F is the
  // largest fifth group that fits in 32 bits.
  const std::vector<uint8_t> cases[] = {
      {},
      JsonBinaryBytes({0x00}),
      JsonBinaryBytes({0x07}),
      JsonBinaryBytes({0x04, 0, 0, 0}),                             // a number cut short
      JsonBinaryBytes({0x01, 0x02, 0, 0, 0, 0x05}),                 // one element of two
      JsonBinaryBytes({0x01, 0xFF, 0xFF, 0xFF, 0x7F, 5, 5, 5, 5}),  // a count the bytes cannot hold
      JsonBinaryBytes({0x02, 0x03, 0, 0, 0, 0x01, 0x61, 0x05}),     // three members in room for one
      JsonBinaryBytes({0x03, 0x05, 0x61}),                          // a text longer than the data
      JsonBinaryBytes({0x03, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01}),  // six length groups
      JsonBinaryBytes({0x03, 0xFF, 0xFF, 0xFF, 0xFF, 0x1F}),        // a length over 32 bits
      deep,
  };
  for (const auto& bytes : cases) {
    EXPECT_THROW(JsonNode::ReadBinary(bytes), JsonParseError) << bytes.size() << " bytes";
  }
  // Text that is not Base64 gives the same error type as bad bytes, so a caller has one type to
  // catch for both.
  EXPECT_THROW(JsonNode::LoadBinaryBase64("not base64!"), JsonParseError);
  // Bytes after the node are not read; bad UTF-8 in a text reads as U+FFFD.
  EXPECT_EQ(JsonNode::ReadBinary(JsonBinaryBytes({0x05, 0x07}))->ToString(), "null");
  EXPECT_EQ(JsonNode::ReadBinary(JsonBinaryBytes({0x03, 0x01, 0xFF}))->Value(), "\xEF\xBF\xBD");
}

// Holds a text, a number, a bool, a null, arrays and objects, with a non-ASCII letter and an empty
// object two arrays deep, so losing one of them in a round trip changes the text.
JsonNode::Ptr SampleTree() {
  return Json::Parse(R"({"name":"Caf\u00e9","n":-2.5,"ok":true,"none":null,"list":[1,[2,{}]]})");
}

TEST(JsonBinary, RoundTrips) {
  const JsonNode::Ptr tree = SampleTree();
  const std::string text = tree->ToString();
  std::stringstream stream;
  tree->SaveBinary(stream);
  EXPECT_EQ(JsonNode::LoadBinary(stream)->ToString(), text);
  EXPECT_EQ(JsonNode::LoadBinaryBase64(tree->SaveBinaryBase64())->ToString(), text);

  // The process id keeps test programs that run at the same time out of each other's folder.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("json_binary_" + std::to_string(::getpid()));
  const std::string path = (folder / "sub" / "tree.bin").string();
  // The test creates neither folder itself, so the save has to make both.
  tree->SaveBinaryFile(path);
  EXPECT_EQ(JsonNode::LoadBinaryFile(path)->ToString(), text);
  // A smaller tree replaces the file whole: no old tail stays behind.
  JsonNull::Obtain()->SaveBinaryFile(path);
  // A null is its tag byte and nothing more.
  EXPECT_EQ(std::filesystem::file_size(path), 1u);
  EXPECT_EQ(JsonNode::LoadBinaryFile(path)->ToString(), "null");
  std::filesystem::remove_all(folder);
  EXPECT_THROW(JsonNode::LoadBinaryFile(path), std::runtime_error);
}

TEST(JsonBinary, CompressedFormsAlwaysFail) {
  const JsonNode::Ptr tree = SampleTree();
  std::stringstream stream;
  // A call that returns is reported as a failure; an error of another type is not caught here and
  // fails the test too.
  const auto expect_refused = [](auto&& call) {
    try {
      call();
      ADD_FAILURE() << "no error";
    } catch (const JsonError& error) {
      EXPECT_EQ(error.what(), JsonNode::kNoCompressedForm);
    }
  };
  expect_refused([&] { tree->SaveBinaryCompressed(stream); });
  expect_refused([&] { tree->SaveBinaryCompressedFile("unused.bin"); });
  expect_refused([&] { tree->SaveBinaryCompressedBase64(); });
  expect_refused([&] { JsonNode::LoadBinaryCompressed(stream); });
  expect_refused([&] { JsonNode::LoadBinaryCompressedFile("unused.bin"); });
  expect_refused([&] { JsonNode::LoadBinaryCompressedBase64("BQ=="); });
}

// The container kinds are static, so a test that left one at Object would change what later tests
// in the same program write. TearDown also runs after a failed assertion.
class JsonValues : public ::testing::Test {
 protected:
  void TearDown() override {
    JsonNode::VectorContainer = JsonContainerKind::Array;
    JsonNode::QuaternionContainer = JsonContainerKind::Array;
    JsonNode::RectContainer = JsonContainerKind::Array;
  }
};

TEST_F(JsonValues, WritesAndReads) {
  auto document = JsonObject::New();
  document->Add("v", JsonNode::FromVector2({1, 2}));
  document->Add("f", JsonNode::FromVector2({0.1f, 0}));
  // Value containers stay on one line inside an indented document; floats widen to doubles.
  EXPECT_EQ(document->ToString(2), "{\n  \"v\" : [1,2],\n  \"f\" : [0.100000001490116,0]\n}");

  JsonNode::VectorContainer = JsonContainerKind::Object;
  EXPECT_EQ(JsonNode::FromVector3({1, 2, 3})->ToString(), R"({"x":1,"y":2,"z":3})");

  const JsonNode::Ptr partial = Json::Parse(R"({"x":5})");
  const engine::Vector2 v = JsonNode::ToVector2(partial);
  EXPECT_EQ(v.x, 5.0f);
  EXPECT_EQ(v.y, 0.0f);
  EXPECT_EQ(partial->ToString(), R"({"x":5,"y":0})");  // the missing member is added

  const JsonNode::Ptr text = JsonNode::FromString("q");
  const engine::Quaternion fallback{1, 2, 3, 4};
  // A node that cannot hold a quaternion gives the caller's fallback or, without one, the identity
  // with w = 1.
  EXPECT_EQ(text->ReadQuaternion(fallback).w, 4.0f);
  EXPECT_EQ(text->ReadQuaternion().w, 1.0f);
  EXPECT_THROW(JsonNode::ToVector2(nullptr), JsonError);

  // VectorContainer is still Object at this point, yet the offset is written as an array:
  // RectContainer decides for it.
  const engine::RectOffset offset{1, -2, 3, 4};
  const JsonNode::Ptr offset_node = JsonNode::FromRectOffset(offset);
  EXPECT_EQ(offset_node->ToString(), "[1,-2,3,4]");
  EXPECT_EQ(offset_node->ReadRectOffset().right, -2);
  JsonNode::RectContainer = JsonContainerKind::Object;
  EXPECT_EQ(JsonNode::FromRect({1, 2, 3, 4})->ToString(),
            R"({"x":1,"y":2,"width":3,"height":4})");
}

TEST_F(JsonValues, Matrix) {
  const JsonNode::Ptr four = Json::Parse("[1,2,3,4]");
  const engine::Matrix4x4 m = four->ReadMatrix();
  EXPECT_EQ(m[3], 4.0f);
  EXPECT_EQ(m[5], 0.0f);  // zeros after the given elements, not the identity's ones
  // The read itself fills the array up to sixteen elements, so reading a short matrix changes the
  // node.
  EXPECT_EQ(four->Count(), 16);
  // A text node gives the identity, whose diagonal includes element 5.
  EXPECT_EQ(JsonNode::FromString("m")->ReadMatrix()[5], 1.0f);
  engine::Matrix4x4 values;
  for (int i = 0; i < 16; ++i) values[i] = static_cast<float>(i);
  const JsonNode::Ptr written = JsonArray::New()->WriteMatrix(values);
  EXPECT_EQ(written->ReadMatrix()[9], 9.0f);
  // An object takes no matrix: the call leaves it empty and raises no error.
  EXPECT_EQ(JsonObject::New()->WriteMatrix(values)->Count(), 0);
}

}  // namespace
}  // namespace riposte
