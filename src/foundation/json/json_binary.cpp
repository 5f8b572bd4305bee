// The node tree's binary form. The reader takes outside bytes: every count and length is held
// against the bytes left before anything is made, and nesting stops at JsonNode::kMaxDepth.
#include <algorithm>
#include <bit>
#include <iterator>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "foundation/crypto/base64.h"
#include "foundation/json/json.h"
#include "foundation/json/json_node.h"
#include "platform/engine/number_format.h"
#include "platform/engine/unicode.h"

namespace riposte {

namespace {

// Well-formed UTF-8: no stray or missing continuation bytes, no overlong form, no surrogate,
// nothing past U+10FFFF.
bool IsValidUtf8(std::string_view text) {
  // Unsigned bytes matter: with a signed char, a byte such as 0xE2 would be negative and pass the
  // test for ASCII below.
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  while (p < end) {
    const unsigned char c = *p;
    if (c < 0x80) {
      ++p;
      continue;
    }
    size_t length = 0;
    char32_t min = 0;
    char32_t cp = 0;
    // The lead byte gives the sequence length, the smallest code point that needs that length, and
    // the first payload bits. A continuation byte (0x80 to 0xBF) or anything from 0xF8 up matches
    // no pattern and fails.
    if ((c & 0xE0) == 0xC0) {
      length = 2, min = 0x80, cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      length = 3, min = 0x800, cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      length = 4, min = 0x10000, cp = c & 0x07;
    } else {
      return false;
    }
    // Checked before the continuation bytes are touched, so a sequence cut off at the end of the
    // text fails instead of reading past it.
    if (static_cast<size_t>(end - p) < length) return false;
    for (size_t i = 1; i < length; ++i) {
      if ((p[i] & 0xC0) != 0x80) return false;
      // Each continuation byte adds six bits: E2 82 AC starts as 0x2, becomes 0x82, then 0x20AC.
      cp = (cp << 6) | (p[i] & 0x3F);
    }
    // The minimum catches overlong forms: C0 80 decodes to 0, below the 0x80 that two bytes must
    // reach.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    p += length;
  }
  return true;
}

// Texts are nearly always well formed: only the others go through the decoder.
std::string ValidUtf8(std::string_view text) {
  if (IsValidUtf8(text)) return std::string(text);
  return engine::unicode::FromUtf8(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

// Writes a text as its byte length in groups of 7 bits, lowest first, then its bytes.
// BinaryReader::Text reads this form back.
void PutText(std::string& out, std::string_view raw) {
  // Declared outside the branch because the view may point into it until the final append.
  std::string decoded;
  std::string_view text = raw;
  if (!IsValidUtf8(raw)) {
    decoded = ValidUtf8(raw);
    text = decoded;
  }
  char prefix[5];
  size_t used = 0;
  // Measured after any decoding, since the repaired text can differ in length from the raw one.
  uint32_t length = static_cast<uint32_t>(text.size());
  do {
    uint8_t group = length & 0x7F;
    length >>= 7;
    // The high bit says that another group follows: 300 becomes AC 02. Length 0 still writes one
    // zero byte, which is why the loop tests at its end.
    if (length != 0) group |= 0x80;
    prefix[used++] = static_cast<char>(group);
  } while (length != 0);
  out.append(prefix, used);
  out += text;
}

// A tag and a little-endian value in one append.
template <class Bits>
void PutTagged(std::string& out, JsonNodeKind tag, Bits bits) {
  // Shifting the value out byte by byte keeps the format independent of the machine's byte order.
  // An array of three children starts with its tag, then 03 00 00 00.
  char bytes[1 + sizeof(Bits)];
  bytes[0] = static_cast<char>(tag);
  for (size_t i = 0; i < sizeof(Bits); ++i) {
    bytes[1 + i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
  }
  out.append(bytes, sizeof(bytes));
}

// Decides which children reach the output. The counting loop and the writing loop of a container
// must both use it: if they disagreed, the reader would take a following node for a child or stop
// too early.
bool Written(const JsonNode::Ptr& node) {
  return node && node->Kind() != JsonNodeKind::Placeholder;
}

// Writes a node before its children, depth first, with the root at depth 0. On a throw, the bytes
// already appended stay in the output.
void WriteNodeBinary(const JsonNode& node, std::string& out, int depth) {
  if (depth > JsonNode::kMaxDepth) throw JsonError("JSON binary: nesting too deep to write");
  switch (node.Kind()) {
    case JsonNodeKind::Array: {
      const auto& elements = static_cast<const JsonArray&>(node).elements();
      uint32_t count = 0;
      for (const auto& element : elements) count += Written(element) ? 1 : 0;
      PutTagged(out, JsonNodeKind::Array, count);
      for (const auto& element : elements) {
        if (Written(element)) WriteNodeBinary(*element, out, depth + 1);
      }
      return;
    }
    case JsonNodeKind::Object: {
      const auto& members = static_cast<const JsonObject&>(node).members();
      uint32_t count = 0;
      for (const auto& member : members) count += Written(member.second) ? 1 : 0;
      PutTagged(out, JsonNodeKind::Object, count);
      for (const auto& [key, value] : members) {
        // The whole member is skipped, key included, to match the count.
        if (!Written(value)) continue;
        PutText(out, key);
        WriteNodeBinary(*value, out, depth + 1);
      }
      return;
    }
    case JsonNodeKind::String:
      out.push_back(static_cast<char>(JsonNodeKind::String));
      PutText(out, static_cast<const JsonString&>(node).text());
      return;
    case JsonNodeKind::Number:
      // The bits of the double are stored unchanged, so no precision is lost to text: 1.0 is
      // 0x3FF0000000000000, written as six zero bytes, then F0 3F.
      PutTagged(out, JsonNodeKind::Number,
                std::bit_cast<uint64_t>(const_cast<JsonNode&>(node).GetDouble()));
      return;
    case JsonNodeKind::Null:
      out.push_back(static_cast<char>(JsonNodeKind::Null));
      return;
    case JsonNodeKind::Bool:
      out.push_back(static_cast<char>(JsonNodeKind::Bool));
      out.push_back(const_cast<JsonNode&>(node).GetBool() ? 1 : 0);
      return;
    // Containers filter placeholders out, so this is reached only for a root, which then writes no
    // bytes at all.
    case JsonNodeKind::Placeholder:
      return;
  }
}

// A cursor over borrowed bytes, which must outlive it. Every read checks the bytes left before
// moving the position, so the position never passes the end.
class BinaryReader {
 public:
  explicit BinaryReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  // Reads one node, tag first, and recurses for children, leaving the position just after the
  // node. That is how the next sibling is found, as nodes carry no total size.
  JsonNode::Ptr Node(int depth) {
    const uint8_t tag = Byte();
    switch (tag) {
      case static_cast<uint8_t>(JsonNodeKind::Array): {
        // Only containers are tested: a scalar may sit at the depth limit, while a container there
        // throws. This bounds the recursion, whatever the input says.
        Deeper(depth);
        // The smallest child is a null, a tag alone, hence one byte per child.
        const int32_t count = Count(1);
        auto array = JsonArray::New();
        array->Reserve(Room(count));
        for (int32_t i = 0; i < count; ++i) array->Add(Node(depth + 1));
        return array;
      }
      case static_cast<uint8_t>(JsonNodeKind::Object): {
        Deeper(depth);
        // A member is at least a one-byte key length and a tag.
        const int32_t count = Count(2);
        auto object = JsonObject::New();
        object->Reserve(Room(count));
        for (int32_t i = 0; i < count; ++i) {
          // The key is read in its own statement because the order in which call arguments are
          // evaluated is unspecified, and the key comes first in the data.
          std::string key = Text();
          object->Add(key, Node(depth + 1));
        }
        return object;
      }
      case static_cast<uint8_t>(JsonNodeKind::String):
        return std::make_shared<JsonString>(Text());
      case static_cast<uint8_t>(JsonNodeKind::Number): {
        uint64_t bits = 0;
        // One check covers all eight reads of the loop.
        Need(8);
        for (int i = 0; i < 8; ++i) bits |= static_cast<uint64_t>(bytes_[pos_++]) << (8 * i);
        return std::make_shared<JsonNumber>(std::bit_cast<double>(bits));
      }
      case static_cast<uint8_t>(JsonNodeKind::Null):
        return JsonNull::Obtain();
      case static_cast<uint8_t>(JsonNodeKind::Bool):
        return JsonNode::FromBool(Byte() != 0);
      // The placeholder tag also ends here, as the writer never emits it.
      default:
        throw JsonParseError("JSON binary: unknown node tag " + engine::FormatInt(tag));
    }
  }

 private:
  size_t Left() const { return bytes_.size() - pos_; }

  void Need(size_t count) const {
    if (Left() < count) throw JsonParseError("JSON binary: the data ends inside a node");
  }

  uint8_t Byte() {
    Need(1);
    return bytes_[pos_++];
  }

  // Room made ahead for a container's children: the count, within a bound, as the count is
  // only held against the bytes left.
  static size_t Room(int32_t count) { return std::min<size_t>(static_cast<size_t>(count), 4096); }

  static void Deeper(int depth) {
    if (depth >= JsonNode::kMaxDepth) throw JsonParseError("JSON binary: nesting too deep");
  }

  // A container's count; none can hold more children than there are bytes to read them from.
  int32_t Count(size_t bytes_per_child) {
    Need(4);
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(bytes_[pos_++]) << (8 * i);
    const auto count = static_cast<int32_t>(bits);
    if (count <= 0) return 0;
    // Multiplied in 64 bits so that a huge count cannot wrap around. With 5 bytes left, an object
    // may claim 2 members but not 3, which need at least 6.
    if (static_cast<uint64_t>(count) * bytes_per_child > Left()) {
      throw JsonParseError("JSON binary: a count larger than the data");
    }
    return count;
  }

  // 1 to 5 groups of 7 bits, lowest first, no more than 32 bits in all.
  uint32_t Length() {
    uint32_t value = 0;
    for (int group = 0; group < 5; ++group) {
      const uint8_t byte = Byte();
      // Four groups supply 28 bits, so the fifth may add only 4 more. The test also refuses a
      // continuation bit there, since such a byte is 0x80 or above.
      if (group == 4 && byte > 0x0F) throw JsonParseError("JSON binary: a length over 32 bits");
      // AC 02 gives 0x2C, then 2 shifted left by 7, which is 256: together 300.
      value |= static_cast<uint32_t>(byte & 0x7F) << (7 * group);
      if ((byte & 0x80) == 0) return value;
    }
    throw JsonParseError("JSON binary: a length over 32 bits");
  }

  std::string Text() {
    const uint32_t length = Length();
    // Must come before the view is formed and the position moved, as the length is taken straight
    // from the data.
    if (length > Left()) throw JsonParseError("JSON binary: a text longer than the data");
    const std::string_view raw(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
    pos_ += length;
    // Returns an owned string, so the finished nodes do not depend on the input bytes.
    return ValidUtf8(raw);
  }

  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
};

std::span<const uint8_t> AsBytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

}  // namespace

// Appends to the string and keeps what it already holds.
void JsonNode::WriteBinary(std::string& out) const {
  out.reserve(out.size() + 4096);
  WriteNodeBinary(*this, out, 0);
}

// Reads the first node only; bytes after it are ignored. Empty input throws JsonParseError, as
// even the smallest node needs a tag.
JsonNode::Ptr JsonNode::ReadBinary(std::span<const uint8_t> bytes) {
  BinaryReader reader(bytes);
  return reader.Node(0);
}

void JsonNode::SaveBinary(std::ostream& stream) const {
  // The whole tree is encoded first, so a tree nested too deep throws before the stream receives
  // anything.
  std::string bytes;
  WriteBinary(bytes);
  if (!stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
    throw std::runtime_error("JSON binary: the stream refused the bytes");
  }
}

std::string JsonNode::SaveBinaryBase64() const {
  std::string bytes;
  WriteBinary(bytes);
  return Base64::Encode(AsBytes(bytes));
}

JsonNode::Ptr JsonNode::LoadBinary(std::istream& stream) {
  // Takes everything up to the end of the stream, so nothing stored after the node can be read
  // from it later.
  const std::string bytes{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
  if (stream.bad()) throw std::runtime_error("JSON binary: the stream cannot be read");
  return ReadBinary(AsBytes(bytes));
}

JsonNode::Ptr JsonNode::LoadBinaryBase64(std::string_view text) {
  std::vector<uint8_t> bytes;
  try {
    bytes = Base64::Decode(text);
  } catch (const Base64FormatError& error) {
    // Rethrown as JsonParseError, so callers handle bad Base64 and bad node data with one
    // exception type.
    throw JsonParseError(std::string("JSON binary: ") + error.what());
  }
  return ReadBinary(bytes);
}

// The compressed forms all throw JsonError at once, without touching their stream, path or text.
void JsonNode::SaveBinaryCompressed(std::ostream&) const {
  throw JsonError(std::string(kNoCompressedForm));
}
void JsonNode::SaveBinaryCompressedFile(const std::string&) const {
  throw JsonError(std::string(kNoCompressedForm));
}
std::string JsonNode::SaveBinaryCompressedBase64() const {
  throw JsonError(std::string(kNoCompressedForm));
}
JsonNode::Ptr JsonNode::LoadBinaryCompressed(std::istream&) {
  throw JsonError(std::string(kNoCompressedForm));
}
JsonNode::Ptr JsonNode::LoadBinaryCompressedFile(const std::string&) {
  throw JsonError(std::string(kNoCompressedForm));
}
JsonNode::Ptr JsonNode::LoadBinaryCompressedBase64(std::string_view) {
  throw JsonError(std::string(kNoCompressedForm));
}

}  // namespace riposte
