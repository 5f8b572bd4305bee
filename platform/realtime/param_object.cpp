/*
 * Holds typed values by key and converts them to a big-endian byte form and back. A put stores a
 * variant, and a getter answers only when the stored type is the one it asks for. ToBinary goes
 * through Write, which calls itself for nested objects, and FromBinary mirrors it with Read, which
 * moves one shared position through the input. Write and Read must agree field by field, so a
 * change of layout has to be made in both.
 */
#include "platform/realtime/param_object.h"

namespace engine::realtime {

namespace {

// Nesting beyond this is refused on reading, so a hostile peer cannot exhaust the stack.
constexpr int kMaxDepth = 32;

void PutU8(std::vector<std::uint8_t>& out, std::uint8_t v) {
  out.push_back(v);
}
// Shifting puts the most significant byte first whatever the host's byte order: 258 becomes 0, 0,
// 1, 2.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}
void PutU64(std::vector<std::uint8_t>& out, std::uint64_t v) {
  for (int shift = 56; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}
// The length prefix has 32 bits, so the chunk must be shorter than 4 GiB.
void PutChunk(std::vector<std::uint8_t>& out, std::span<const std::uint8_t> bytes) {
  PutU32(out, static_cast<std::uint32_t>(bytes.size()));
  out.insert(out.end(), bytes.begin(), bytes.end());
}
// A view, not a copy: it is valid only while the text behind it lives.
std::span<const std::uint8_t> AsBytes(std::string_view s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// The position is a reference, so nested Read calls with readers of their own carry on where the
// last one stopped.
struct Reader {
  std::span<const std::uint8_t> bytes;
  std::size_t& pos;

  void Need(std::size_t n) const {
    // Subtracting avoids the overflow that pos + n could have. It relies on pos never passing the
    // end, which holds because every advance is checked here first.
    if (bytes.size() - pos < n) throw ParamFormatError("parameter object cut short");
  }
  std::uint8_t U8() {
    Need(1);
    return bytes[pos++];
  }
  std::uint32_t U32() {
    Need(4);
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = (v << 8) | bytes[pos++];
    return v;
  }
  std::uint64_t U64() {
    Need(8);
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v = (v << 8) | bytes[pos++];
    return v;
  }
  // Returns a view into the input. The length is checked before the caller copies anything, so a
  // false length fails instead of allocating memory.
  std::span<const std::uint8_t> Chunk() {
    const std::uint32_t n = U32();
    Need(n);
    auto chunk = bytes.subspan(pos, n);
    pos += n;
    return chunk;
  }
};

}  // namespace

// Null both for an absent key and for an entry of another type, so the getters need one test. The
// pointer leads into the map and must not be kept across a put of the same key.
template <class T>
const T* ParamObject::Find(std::string_view key) const {
  const auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : std::get_if<T>(&it->second);
}

// The argument's type selects the variant alternative, and with it the type code that TypeOf
// reports and Write sends.
void ParamObject::PutBool(std::string_view key, bool value) {
  entries_.insert_or_assign(std::string(key), value);
}
void ParamObject::PutInt(std::string_view key, std::int32_t value) {
  entries_.insert_or_assign(std::string(key), value);
}
void ParamObject::PutLong(std::string_view key, std::int64_t value) {
  entries_.insert_or_assign(std::string(key), value);
}
void ParamObject::PutText(std::string_view key, std::string value) {
  entries_.insert_or_assign(std::string(key), std::move(value));
}
void ParamObject::PutByteArray(std::string_view key, std::shared_ptr<const ByteArray> value) {
  // Null becomes an empty array, so Write can dereference the stored pointer without a test.
  if (!value) value = std::make_shared<ByteArray>();
  entries_.insert_or_assign(std::string(key), std::move(value));
}
// Null becomes an empty object for the same reason. The object is shared, not copied, so later
// changes to it show here, and it must not contain itself, or Write would never end.
void ParamObject::PutObject(std::string_view key, std::shared_ptr<const ParamObject> value) {
  if (!value) value = std::make_shared<ParamObject>();
  entries_.insert_or_assign(std::string(key), std::move(value));
}

bool ParamObject::Contains(std::string_view key) const {
  return entries_.contains(key);
}

std::optional<ParamType> ParamObject::TypeOf(std::string_view key) const {
  const auto it = entries_.find(key);
  if (it == entries_.end()) return std::nullopt;
  // Listed in the order of the alternatives of Value, because index() picks the slot: an int32 has
  // index 1 and gives Int. A new alternative needs its code at the same place here.
  static constexpr ParamType kTypes[] = {ParamType::Bool, ParamType::Int,       ParamType::Long,
                                         ParamType::Text, ParamType::ByteArray, ParamType::Object};
  return kTypes[it->second.index()];
}

bool ParamObject::GetBool(std::string_view key) const {
  const bool* v = Find<bool>(key);
  return v && *v;
}
// Types are not converted: a Long entry read here gives 0, even if its value would fit.
std::int32_t ParamObject::GetInt(std::string_view key) const {
  const std::int32_t* v = Find<std::int32_t>(key);
  return v ? *v : 0;
}
std::int64_t ParamObject::GetLong(std::string_view key) const {
  const std::int64_t* v = Find<std::int64_t>(key);
  return v ? *v : 0;
}
std::optional<std::string> ParamObject::GetText(std::string_view key) const {
  const std::string* v = Find<std::string>(key);
  return v ? std::optional<std::string>(*v) : std::nullopt;
}
std::shared_ptr<const ByteArray> ParamObject::GetByteArray(std::string_view key) const {
  const auto* v = Find<std::shared_ptr<const ByteArray>>(key);
  return v ? *v : nullptr;
}
std::shared_ptr<const ParamObject> ParamObject::GetObject(std::string_view key) const {
  const auto* v = Find<std::shared_ptr<const ParamObject>>(key);
  return v ? *v : nullptr;
}

std::vector<std::uint8_t> ParamObject::ToBinary() const {
  std::vector<std::uint8_t> out;
  Write(out, 0);
  return out;
}

// The map is sorted, so equal contents give equal bytes. An object holding only the bool "a" =
// true takes 11 bytes: count 4, key length 4, key 1, type code 1, value 1.
void ParamObject::Write(std::vector<std::uint8_t>& out, int depth) const {
  PutU32(out, static_cast<std::uint32_t>(entries_.size()));
  for (const auto& [key, value] : entries_) {
    PutChunk(out, AsBytes(key));
    PutU8(out, static_cast<std::uint8_t>(*TypeOf(key)));
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, bool>) {
            PutU8(out, v ? 1 : 0);
          } else if constexpr (std::is_same_v<T, std::int32_t>) {
            // The cast keeps the bit pattern, so -1 travels as four bytes of 255 and Read casts it
            // back.
            PutU32(out, static_cast<std::uint32_t>(v));
          } else if constexpr (std::is_same_v<T, std::int64_t>) {
            PutU64(out, static_cast<std::uint64_t>(v));
          } else if constexpr (std::is_same_v<T, std::string>) {
            PutChunk(out, AsBytes(v));
          } else if constexpr (std::is_same_v<T, std::shared_ptr<const ByteArray>>) {
            PutChunk(out, v->bytes());
          } else {
            v->Write(out, depth + 1);
          }
        },
        value);
  }
}

std::shared_ptr<ParamObject> ParamObject::FromBinary(std::span<const std::uint8_t> bytes) {
  std::size_t pos = 0;
  auto object = Read(bytes, pos, 0);
  // The input must be exactly one object; leftover bytes count as malformed.
  if (pos != bytes.size()) throw ParamFormatError("bytes after the parameter object");
  return object;
}

std::shared_ptr<ParamObject> ParamObject::Read(std::span<const std::uint8_t> bytes,
                                               std::size_t& pos, int depth) {
  // The outermost object has depth 0, so 32 levels below it are read and the next one is refused.
  if (depth > kMaxDepth) throw ParamFormatError("parameter objects nested too deep");
  Reader in{bytes, pos};
  auto object = std::make_shared<ParamObject>();
  // The count only limits the loop and reserves nothing; one that is too large ends in the
  // reader's exception when the bytes run out.
  const std::uint32_t count = in.U32();
  for (std::uint32_t i = 0; i < count; ++i) {
    const auto key_bytes = in.Chunk();
    std::string key(key_bytes.begin(), key_bytes.end());
    switch (static_cast<ParamType>(in.U8())) {
      case ParamType::Bool: {
        const std::uint8_t b = in.U8();
        if (b > 1) throw ParamFormatError("bool entry holds " + std::to_string(b));
        // If a key occurs twice, the later entry replaces the earlier one, whatever their types.
        object->PutBool(key, b == 1);
        break;
      }
      case ParamType::Int:
        object->PutInt(key, static_cast<std::int32_t>(in.U32()));
        break;
      case ParamType::Long:
        object->PutLong(key, static_cast<std::int64_t>(in.U64()));
        break;
      case ParamType::Text: {
        const auto text = in.Chunk();
        object->PutText(key, std::string(text.begin(), text.end()));
        break;
      }
      case ParamType::ByteArray:
        object->PutByteArray(key, std::make_shared<ByteArray>(in.Chunk()));
        break;
      case ParamType::Object:
        // The nested call moves the same pos, so this reader goes on right behind the nested
        // object.
        object->PutObject(key, Read(bytes, pos, depth + 1));
        break;
      default:
        // The value of an unknown type carries no common length, so it cannot be skipped and
        // reading has to stop.
        throw ParamFormatError("unknown entry type in parameter object");
    }
  }
  return object;
}

}  // namespace engine::realtime
