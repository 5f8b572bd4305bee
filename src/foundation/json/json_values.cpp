// The engine's value types as nodes: components in array order or members by name.
#include <array>

#include "foundation/internal/json/json_names.h"
#include "foundation/json/json_node.h"

namespace riposte {

namespace {

namespace names_json = json_names;

template <size_t N>
using Floats = std::array<float, N>;
template <size_t N>
using KeyList = std::array<std::string_view, N>;

// Key order is component order: position i here names the value at position i of the array passed
// to Write or Read.
constexpr KeyList<2> kVector2Keys = {names_json::X, names_json::Y};
constexpr KeyList<3> kVector3Keys = {names_json::X, names_json::Y, names_json::Z};
constexpr KeyList<4> kVector4Keys = {names_json::X, names_json::Y, names_json::Z, names_json::W};
constexpr KeyList<4> kRectKeys = {names_json::X, names_json::Y, names_json::Width,
                                  names_json::Height};
// This order must agree with the arrays built in WriteRectOffset and unpacked in ReadRectOffset; a
// change in one place alone would swap edges.
constexpr KeyList<4> kOffsetKeys = {names_json::Left, names_json::Right, names_json::Top,
                                    names_json::Bottom};

// Fills an object by key or an array by index, and leaves a node of another kind unchanged without
// reporting it. The results of Get and GetAt are used without a null test, so this relies on both
// giving a node even in a container that has just been created.
template <class T, size_t N>
void Write(JsonNode& node, const std::array<T, N>& values, const KeyList<N>& keys) {
  if (node.IsObject()) {
    node.SetCompact(true);
    for (size_t i = 0; i < N; ++i) {
      // The branch is picked at compile time: int components, used by RectOffset, are stored
      // through SetInt, and the float types go through SetFloat.
      if constexpr (std::is_same_v<T, int>) {
        node.Get(keys[i])->SetInt(values[i]);
      } else {
        node.Get(keys[i])->SetFloat(values[i]);
      }
    }
  } else if (node.IsArray()) {
    node.SetCompact(true);
    // The keys are ignored here and only the first N positions are set, so writing a Vector2
    // touches indices 0 and 1 and no later element.
    for (size_t i = 0; i < N; ++i) {
      if constexpr (std::is_same_v<T, int>) {
        node.GetAt(static_cast<int>(i))->SetInt(values[i]);
      } else {
        node.GetAt(static_cast<int>(i))->SetFloat(values[i]);
      }
    }
  }
}

// False for a node that is neither an object nor an array (values untouched).
template <class T, size_t N>
bool Read(JsonNode& node, std::array<T, N>& values, const KeyList<N>& keys) {
  // The kind is decided once and holds for all components. Success depends on the kind alone: for
  // an object with just the X member, a Vector2 read still returns true, and y is whatever
  // GetFloat gives for the absent member, not the caller's fallback.
  const bool object = node.IsObject();
  if (!object && !node.IsArray()) return false;
  for (size_t i = 0; i < N; ++i) {
    JsonNode::Ptr component = object ? node.Get(keys[i]) : node.GetAt(static_cast<int>(i));
    if constexpr (std::is_same_v<T, int>) {
      values[i] = component->GetInt();
    } else {
      values[i] = component->GetFloat();
    }
  }
  return true;
}

// A kind other than Object gives an array, so the From functions always hand Write a container it
// can fill.
JsonNode::Ptr NewContainer(JsonContainerKind kind) {
  if (kind == JsonContainerKind::Object) return JsonObject::New();
  return JsonArray::New();
}

// Turns a null pointer into a JsonError before the To functions dereference it. A node that exists
// but is neither object nor array passes, and the Read method then supplies its default. The
// result refers to the caller's own pointer, so it must not outlive it.
const JsonNode::Ptr& Present(const JsonNode::Ptr& node) {
  if (!node) throw JsonError("no node to read a value from");
  return node;
}

}  // namespace

// The container kind comes from VectorContainer, which the three vector types share. The write
// returns Self(), and that pointer carries the filled node out after the temporary from
// NewContainer is gone.
JsonNode::Ptr JsonNode::FromVector2(const engine::Vector2& value) {
  return NewContainer(VectorContainer)->WriteVector2(value);
}
JsonNode::Ptr JsonNode::FromVector3(const engine::Vector3& value) {
  return NewContainer(VectorContainer)->WriteVector3(value);
}
JsonNode::Ptr JsonNode::FromVector4(const engine::Vector4& value) {
  return NewContainer(VectorContainer)->WriteVector4(value);
}
JsonNode::Ptr JsonNode::FromQuaternion(const engine::Quaternion& value) {
  return NewContainer(QuaternionContainer)->WriteQuaternion(value);
}
JsonNode::Ptr JsonNode::FromRect(const engine::Rect& value) {
  return NewContainer(RectContainer)->WriteRect(value);
}
// Offsets follow the same RectContainer setting as rects, so changing it affects both.
JsonNode::Ptr JsonNode::FromRectOffset(const engine::RectOffset& value) {
  return NewContainer(RectContainer)->WriteRectOffset(value);
}

engine::Vector2 JsonNode::ToVector2(const Ptr& node) { return Present(node)->ReadVector2(); }
engine::Vector3 JsonNode::ToVector3(const Ptr& node) { return Present(node)->ReadVector3(); }
engine::Vector4 JsonNode::ToVector4(const Ptr& node) { return Present(node)->ReadVector4(); }
// A node that is not a container gives the identity rotation here, where the vector conversions
// give zeros.
engine::Quaternion JsonNode::ToQuaternion(const Ptr& node) {
  return Present(node)->ReadQuaternion();
}
engine::Rect JsonNode::ToRect(const Ptr& node) { return Present(node)->ReadRect(); }
engine::RectOffset JsonNode::ToRectOffset(const Ptr& node) {
  return Present(node)->ReadRectOffset();
}

JsonNode::Ptr JsonNode::WriteVector2(const engine::Vector2& value) {
  return WriteVector2(value, names_json::X, names_json::Y);
}
// The two names matter only when this node is an object; an array takes x and y at indices 0 and 1
// whatever the names are.
JsonNode::Ptr JsonNode::WriteVector2(const engine::Vector2& value, std::string_view key1,
                                     std::string_view key2) {
  Write(*this, Floats<2>{value.x, value.y}, KeyList<2>{key1, key2});
  return Self();
}
JsonNode::Ptr JsonNode::WriteVector3(const engine::Vector3& value) {
  return WriteVector3(value, names_json::X, names_json::Y, names_json::Z);
}
JsonNode::Ptr JsonNode::WriteVector3(const engine::Vector3& value, std::string_view key1,
                                     std::string_view key2, std::string_view key3) {
  Write(*this, Floats<3>{value.x, value.y, value.z}, KeyList<3>{key1, key2, key3});
  return Self();
}
JsonNode::Ptr JsonNode::WriteVector4(const engine::Vector4& value) {
  Write(*this, Floats<4>{value.x, value.y, value.z, value.w}, kVector4Keys);
  return Self();
}
// Uses the same keys and component order as WriteVector4, so a node written by one can be read
// back as the other.
JsonNode::Ptr JsonNode::WriteQuaternion(const engine::Quaternion& value) {
  Write(*this, Floats<4>{value.x, value.y, value.z, value.w}, kVector4Keys);
  return Self();
}
// Stores position and size, not two corners: x 1, y 2, width 30, height 40 becomes 1, 2, 30, 40 in
// an array.
JsonNode::Ptr JsonNode::WriteRect(const engine::Rect& value) {
  Write(*this, Floats<4>{value.x, value.y, value.width, value.height}, kRectKeys);
  return Self();
}
JsonNode::Ptr JsonNode::WriteRectOffset(const engine::RectOffset& value) {
  // The int array selects the SetInt branch of Write. Left 1, right 2, top 3, bottom 4 is stored
  // in an array as 1, 2, 3, 4.
  Write(*this, std::array<int, 4>{value.left, value.right, value.top, value.bottom}, kOffsetKeys);
  return Self();
}
// Matrices have no named form: an object is left unchanged, and Self() is returned either way, so
// the caller cannot tell from the result. Element i of the array is the matrix's own index i,
// which ReadMatrix mirrors.
JsonNode::Ptr JsonNode::WriteMatrix(const engine::Matrix4x4& value) {
  if (IsArray()) {
    SetCompact(true);
    for (int i = 0; i < 16; ++i) GetAt(i)->SetFloat(value[i]);
  }
  return Self();
}

// The fallback replaces the whole vector, and only when the node is neither object nor array; it
// never fills in single components.
engine::Vector2 JsonNode::ReadVector2(const engine::Vector2& fallback) {
  Floats<2> v{};
  return Read(*this, v, kVector2Keys) ? engine::Vector2{v[0], v[1]} : fallback;
}
engine::Vector2 JsonNode::ReadVector2() { return ReadVector2(engine::Vector2{0.0f, 0.0f}); }
// Custom names are looked up only in an object, so an array gives zeros here, although the
// overloads without names read it by index.
engine::Vector2 JsonNode::ReadVector2(std::string_view key1, std::string_view key2) {
  if (!IsObject()) return {0.0f, 0.0f};
  return {Get(key1)->GetFloat(), Get(key2)->GetFloat()};
}
engine::Vector3 JsonNode::ReadVector3(const engine::Vector3& fallback) {
  Floats<3> v{};
  return Read(*this, v, kVector3Keys) ? engine::Vector3{v[0], v[1], v[2]} : fallback;
}
engine::Vector3 JsonNode::ReadVector3() { return ReadVector3(engine::Vector3{0.0f, 0.0f, 0.0f}); }
engine::Vector3 JsonNode::ReadVector3(std::string_view key1, std::string_view key2,
                                      std::string_view key3) {
  if (!IsObject()) return {0.0f, 0.0f, 0.0f};
  return {Get(key1)->GetFloat(), Get(key2)->GetFloat(), Get(key3)->GetFloat()};
}
engine::Vector4 JsonNode::ReadVector4(const engine::Vector4& fallback) {
  Floats<4> v{};
  return Read(*this, v, kVector4Keys) ? engine::Vector4{v[0], v[1], v[2], v[3]} : fallback;
}
engine::Vector4 JsonNode::ReadVector4() {
  return ReadVector4(engine::Vector4{0.0f, 0.0f, 0.0f, 0.0f});
}
engine::Quaternion JsonNode::ReadQuaternion(const engine::Quaternion& fallback) {
  Floats<4> v{};
  return Read(*this, v, kVector4Keys) ? engine::Quaternion{v[0], v[1], v[2], v[3]} : fallback;
}
// The default is identity, not four zeros, because a zero quaternion does not describe a rotation.
engine::Quaternion JsonNode::ReadQuaternion() {
  return ReadQuaternion(engine::Quaternion::identity());
}
engine::Rect JsonNode::ReadRect(const engine::Rect& fallback) {
  Floats<4> v{};
  return Read(*this, v, kRectKeys) ? engine::Rect{v[0], v[1], v[2], v[3]} : fallback;
}
engine::Rect JsonNode::ReadRect() { return ReadRect(engine::Rect{}); }
// The values are unpacked as left, right, top, bottom, the order of kOffsetKeys.
engine::RectOffset JsonNode::ReadRectOffset(const engine::RectOffset& fallback) {
  std::array<int, 4> v{};
  return Read(*this, v, kOffsetKeys) ? engine::RectOffset{v[0], v[1], v[2], v[3]} : fallback;
}
engine::RectOffset JsonNode::ReadRectOffset() { return ReadRectOffset(engine::RectOffset{}); }
engine::Matrix4x4 JsonNode::ReadMatrix() {
  engine::Matrix4x4 matrix = engine::Matrix4x4::identity();
  if (!IsArray()) return matrix;
  // Once the node is an array, all 16 identity values are overwritten. With an array of 4
  // elements, indices 4 to 15 take what GetAt and GetFloat give past the end, not the identity's
  // values.
  for (int i = 0; i < 16; ++i) matrix[i] = GetAt(i)->GetFloat();
  return matrix;
}

}  // namespace riposte
