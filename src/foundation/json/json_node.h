#pragma once
// The game's in-memory JSON value: a tree of shared nodes read and written with forgiving
// rules. Reading a member that does not exist gives a placeholder that compares equal to null
// and becomes a real member as soon as something is written through it.
//
// Nodes are held through JsonNode::Ptr (std::shared_ptr); an empty Ptr is the absent node.
// A child never refers to its container, only a placeholder to the node it was read from, so
// trees have no ownership cycles: a container refuses itself and placeholders read from it.
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/matrix4x4.h"
#include "platform/engine/quaternion.h"
#include "platform/engine/rect.h"
#include "platform/engine/vector2.h"
#include "platform/engine/vector3.h"
#include "platform/engine/vector4.h"

namespace riposte {

enum class JsonNodeKind : uint8_t {
  Array = 1,
  Object = 2,
  String = 3,
  Number = 4,
  Null = 5,
  Bool = 6,
  Placeholder = 7,
};

enum class JsonTextMode : uint8_t { Compact = 0, Indented = 1 };
enum class JsonContainerKind : uint8_t { Array = 0, Object = 1 };

// A misuse of the tree: a second write through a used placeholder, a position outside an
// object's members, a container changed under its enumerator, a tree nested too deep.
class JsonError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class JsonArray;
class JsonObject;
class JsonEnumerator;

class JsonNode : public std::enable_shared_from_this<JsonNode> {
 public:
  using Ptr = std::shared_ptr<JsonNode>;
  using Pair = std::pair<std::string, Ptr>;

  // Process-wide settings; the game keeps the initial values.
  static inline bool EscapeNonAscii = false;
  static inline bool LongAsString = false;
  static inline bool LineComments = true;
  static inline JsonContainerKind VectorContainer = JsonContainerKind::Array;
  static inline JsonContainerKind QuaternionContainer = JsonContainerKind::Array;
  static inline JsonContainerKind RectContainer = JsonContainerKind::Array;

  // Deepest nesting that parsing and writing accept; deeper input fails cleanly.
  static constexpr int kMaxDepth = 500;

  virtual ~JsonNode() = default;
  JsonNode(const JsonNode&) = delete;
  JsonNode& operator=(const JsonNode&) = delete;

  virtual JsonNodeKind Kind() const = 0;

  virtual Ptr GetAt(int index);
  virtual void SetAt(int index, Ptr node);
  virtual Ptr Get(std::string_view key);
  virtual void Set(std::string_view key, Ptr node);
  virtual std::string Value() const;
  virtual void SetValue(std::string_view text);
  virtual int Count() const;

  virtual bool IsNumber() const { return false; }
  virtual bool IsString() const { return false; }
  virtual bool IsBool() const { return false; }
  virtual bool IsNull() const { return false; }
  virtual bool IsArray() const { return false; }
  virtual bool IsObject() const { return false; }

  virtual bool Compact() const { return false; }
  virtual void SetCompact(bool) {}

  virtual void Add(std::string_view key, Ptr node);
  // An object stores a node added without key under a fresh random UUID.
  virtual void Add(std::nullptr_t, Ptr node);
  // Add with the empty key (arrays append).
  virtual void Add(Ptr node);
  virtual Ptr Remove(std::string_view key);
  virtual Ptr RemoveAt(int index);
  virtual Ptr Remove(const Ptr& node);
  // A snapshot of the child nodes, in order.
  virtual std::vector<Ptr> Children() const;
  virtual bool HasKey(std::string_view key) const;
  virtual Ptr GetOrDefault(std::string_view key, Ptr fallback);

  // Compact text (the node's plain text form).
  std::string ToString() const;
  // Indented text.
  virtual std::string ToString(int indent_step) const;
  void WriteTo(std::string& out, int indent, int indent_step, JsonTextMode mode) const;

  // (key, node) pairs; checked: changing the container makes the next MoveNext throw.
  JsonEnumerator GetEnumerator();
  std::vector<std::string> Keys();
  std::vector<Ptr> Values();
  std::vector<Pair> Pairs();

  virtual double GetDouble();
  virtual void SetDouble(double value);
  virtual int32_t GetInt();
  virtual void SetInt(int32_t value);
  virtual float GetFloat();
  virtual void SetFloat(float value);
  virtual bool GetBool();
  virtual void SetBool(bool value);
  virtual int64_t GetLong();
  virtual void SetLong(int64_t value);
  virtual std::shared_ptr<JsonArray> GetArray();
  virtual std::shared_ptr<JsonObject> GetObject();

  // Equality of this node with another node (absent included) or a plain value, by the kind
  // of this node: containers by identity, scalars by value.
  virtual bool Equals(const Ptr& other) const;
  virtual bool EqualsText(std::string_view) const { return false; }
  virtual bool EqualsNumber(double) const { return false; }
  virtual bool EqualsBool(bool) const { return false; }
  virtual size_t Hash() const;

  // Factories and null-tolerant reads.
  static Ptr FromString(std::string_view text);
  static Ptr FromDouble(double value);
  static Ptr FromFloat(float value);
  static Ptr FromInt(int32_t value);
  static Ptr FromLong(int64_t value);
  static Ptr FromBool(bool value);
  static Ptr FromPair(const Pair& pair) { return pair.second; }

  // Absent, a null node or a placeholder.
  static bool IsNullLike(const Ptr& node);
  static std::optional<std::string> ToStringValue(const Ptr& node);
  static double ToDouble(const Ptr& node);
  static float ToFloat(const Ptr& node);
  static int32_t ToInt(const Ptr& node);
  static int64_t ToLong(const Ptr& node);
  static bool ToBool(const Ptr& node);

  static bool Equal(const Ptr& a, const Ptr& b);
  static bool Equal(const Ptr& a, std::nullptr_t) { return IsNullLike(a); }
  static bool Equal(const Ptr& a, std::string_view text) {
    return !IsNullLike(a) && a->EqualsText(text);
  }
  static bool Equal(const Ptr& a, const char* text) {
    return text ? Equal(a, std::string_view(text)) : IsNullLike(a);
  }
  static bool Equal(const Ptr& a, const std::string& text) {
    return Equal(a, std::string_view(text));
  }
  template <class T>
  requires std::is_same_v<T, bool>
  static bool Equal(const Ptr& a, T value) { return !IsNullLike(a) && a->EqualsBool(value); }
  template <class T>
  requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) static bool Equal(const Ptr& a,
                                                                                  T value) {
    return !IsNullLike(a) && a->EqualsNumber(static_cast<double>(value));
  }
  template <class T>
  static bool NotEqual(const Ptr& a, const T& b) {
    return !Equal(a, b);
  }

  // The kind decision for one scalar token of JSON text.
  static Ptr ParseValue(std::string_view token, bool quoted);
  // JSON escaping of one text (string values and keys).
  static std::string Escape(std::string_view text);
  // Escape() appended straight to out.
  static void AppendEscaped(std::string& out, std::string_view text);

  // Enumeration hooks of the containers.
  virtual size_t EnumerationSize() const { return 0; }
  virtual Pair EnumerationAt(size_t) const { return {}; }
  virtual uint64_t Version() const { return 0; }

  // The binary form: a kind tag, then by kind a little-endian 32-bit count and the children,
  // a text as a 7-bit-group length and its UTF-8 bytes, an 8-byte double, or one byte. A
  // placeholder writes nothing (and is not counted in its container). Writing throws JsonError
  // past kMaxDepth; reading throws JsonParseError for a bad tag, a truncated or oversized node,
  // a bad length prefix or nesting past kMaxDepth, and gives no partial tree.
  void WriteBinary(std::string& out) const;
  static Ptr ReadBinary(std::span<const uint8_t> bytes);
  void SaveBinary(std::ostream& stream) const;
  // Through the one atomic write: the file holds the old tree or the new one whole.
  void SaveBinaryFile(const std::string& path) const;
  std::string SaveBinaryBase64() const;
  // The stream's bytes are read to its end; one node is read from them.
  static Ptr LoadBinary(std::istream& stream);
  static Ptr LoadBinaryFile(const std::string& path);
  static Ptr LoadBinaryBase64(std::string_view text);
  // The compressed forms are not supported: each throws JsonError(kNoCompressedForm).
  static constexpr std::string_view kNoCompressedForm = "the compressed binary form is not supported";
  void SaveBinaryCompressed(std::ostream& stream) const;
  void SaveBinaryCompressedFile(const std::string& path) const;
  std::string SaveBinaryCompressedBase64() const;
  static Ptr LoadBinaryCompressed(std::istream& stream);
  static Ptr LoadBinaryCompressedFile(const std::string& path);
  static Ptr LoadBinaryCompressedBase64(std::string_view text);

  // The engine's value types, as an array of components or an object with one member per
  // component (the container settings above say which; reading takes either). Writes fill
  // this node (an object or an array, else nothing) and return it; reads give the fallback
  // for a node of another kind, and materialise missing components as 0.
  static Ptr FromVector2(const engine::Vector2& value);
  static Ptr FromVector3(const engine::Vector3& value);
  static Ptr FromVector4(const engine::Vector4& value);
  static Ptr FromQuaternion(const engine::Quaternion& value);
  static Ptr FromRect(const engine::Rect& value);
  static Ptr FromRectOffset(const engine::RectOffset& value);
  // An absent node throws JsonError.
  static engine::Vector2 ToVector2(const Ptr& node);
  static engine::Vector3 ToVector3(const Ptr& node);
  static engine::Vector4 ToVector4(const Ptr& node);
  static engine::Quaternion ToQuaternion(const Ptr& node);
  static engine::Rect ToRect(const Ptr& node);
  static engine::RectOffset ToRectOffset(const Ptr& node);

  Ptr WriteVector2(const engine::Vector2& value);
  Ptr WriteVector2(const engine::Vector2& value, std::string_view key1, std::string_view key2);
  Ptr WriteVector3(const engine::Vector3& value);
  Ptr WriteVector3(const engine::Vector3& value, std::string_view key1, std::string_view key2,
                   std::string_view key3);
  Ptr WriteVector4(const engine::Vector4& value);
  Ptr WriteQuaternion(const engine::Quaternion& value);
  Ptr WriteRect(const engine::Rect& value);
  Ptr WriteRectOffset(const engine::RectOffset& value);
  // Arrays only, the 16 elements in the engine's index order (row + 4 * column).
  Ptr WriteMatrix(const engine::Matrix4x4& value);

  engine::Vector2 ReadVector2(const engine::Vector2& fallback);
  engine::Vector2 ReadVector2();
  // Members under the given keys; a node that is no object gives (0, 0).
  engine::Vector2 ReadVector2(std::string_view key1, std::string_view key2);
  engine::Vector3 ReadVector3(const engine::Vector3& fallback);
  engine::Vector3 ReadVector3();
  engine::Vector3 ReadVector3(std::string_view key1, std::string_view key2, std::string_view key3);
  engine::Vector4 ReadVector4(const engine::Vector4& fallback);
  engine::Vector4 ReadVector4();
  engine::Quaternion ReadQuaternion(const engine::Quaternion& fallback);
  engine::Quaternion ReadQuaternion();
  engine::Rect ReadRect(const engine::Rect& fallback);
  engine::Rect ReadRect();
  engine::RectOffset ReadRectOffset(const engine::RectOffset& fallback);
  engine::RectOffset ReadRectOffset();
  // From an array only, starting from the identity.
  engine::Matrix4x4 ReadMatrix();

  // Writes with the nesting depth counted; throws JsonError past kMaxDepth.
  virtual void WriteNode(std::string& out, int indent, int indent_step, JsonTextMode mode,
                         int depth) const = 0;

 protected:
  JsonNode() = default;
  Ptr Self() { return shared_from_this(); }
};

class JsonEnumerator {
 public:
  explicit JsonEnumerator(JsonNode::Ptr node);
  bool MoveNext();
  const JsonNode::Pair& Current() const { return current_; }

 private:
  JsonNode::Ptr node_;
  uint64_t version_ = 0;
  size_t next_ = 0;
  JsonNode::Pair current_;
};

// What arrays and objects share: whether their text is written compact, and the version that
// their enumerators check against.
class JsonContainer : public JsonNode {
 public:
  bool Compact() const override { return compact_; }
  void SetCompact(bool compact) override { compact_ = compact; }
  uint64_t Version() const override { return version_; }

 protected:
  bool compact_ = false;
  uint64_t version_ = 0;
};

class JsonArray : public JsonContainer {
 public:
  static std::shared_ptr<JsonArray> New() { return std::make_shared<JsonArray>(); }
  JsonArray() = default;

  JsonNodeKind Kind() const override { return JsonNodeKind::Array; }
  bool IsArray() const override { return true; }
  int Count() const override { return static_cast<int>(elements_.size()); }

  Ptr GetAt(int index) override;
  void SetAt(int index, Ptr node) override;
  Ptr Get(std::string_view key) override;
  void Set(std::string_view key, Ptr node) override;
  void Add(std::string_view key, Ptr node) override;
  void Add(std::nullptr_t, Ptr node) override;
  void Add(Ptr node) override;
  using JsonNode::Remove;
  Ptr RemoveAt(int index) override;
  Ptr Remove(const Ptr& node) override;
  std::vector<Ptr> Children() const override { return elements_; }
  std::shared_ptr<JsonArray> GetArray() override;

  const std::vector<Ptr>& elements() const { return elements_; }
  // Room for this many elements (a reader that knows the count).
  void Reserve(size_t count) { elements_.reserve(count); }

  size_t EnumerationSize() const override { return elements_.size(); }
  Pair EnumerationAt(size_t i) const override { return {std::string(), elements_[i]}; }
  void WriteNode(std::string& out, int indent, int indent_step, JsonTextMode mode,
                 int depth) const override;

 private:
  friend class Json;
  void Append(Ptr node);
  // The reader's elements, none null and none this array: moved in with one allocation.
  void AdoptRead(Ptr* first, Ptr* last);

  std::vector<Ptr> elements_;
};

class JsonObject : public JsonContainer {
 public:
  static std::shared_ptr<JsonObject> New() { return std::make_shared<JsonObject>(); }
  JsonObject() = default;

  JsonNodeKind Kind() const override { return JsonNodeKind::Object; }
  bool IsObject() const override { return true; }
  int Count() const override { return static_cast<int>(members_.size()); }

  Ptr Get(std::string_view key) override;
  void Set(std::string_view key, Ptr node) override;
  Ptr GetAt(int index) override;
  void SetAt(int index, Ptr node) override;
  void Add(std::string_view key, Ptr node) override;
  void Add(std::nullptr_t, Ptr node) override;
  using JsonNode::Add;
  Ptr Remove(std::string_view key) override;
  Ptr RemoveAt(int index) override;
  Ptr Remove(const Ptr& node) override;
  std::vector<Ptr> Children() const override;
  bool HasKey(std::string_view key) const override;
  Ptr GetOrDefault(std::string_view key, Ptr fallback) override;
  std::shared_ptr<JsonObject> GetObject() override;

  // The key of the member at a position; throws JsonError outside the members.
  const std::string& KeyAt(int index) const;
  const std::vector<Pair>& members() const { return members_; }
  // Room for this many members (a reader that knows the count).
  void Reserve(size_t count) { members_.reserve(count); }

  size_t EnumerationSize() const override { return members_.size(); }
  Pair EnumerationAt(size_t i) const override { return members_[i]; }
  void WriteNode(std::string& out, int indent, int indent_step, JsonTextMode mode,
                 int depth) const override;

 private:
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  struct KeyEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return a == b; }
  };

  friend class Json;
  void Put(std::string_view key, Ptr node);
  // The reader's members in text order, none null and none this object: a later duplicate key
  // replaces the earlier value in place, as Put does.
  void AdoptRead(Pair* first, Pair* last);
  void Insert(std::string&& key, Ptr node);
  void EraseAt(size_t position);
  std::optional<size_t> Find(std::string_view key) const;

  // Up to this many members a key is looked up along the members; above, through the index.
  static constexpr size_t kLinearMembers = 12;

  // Members in the order they were added; the index maps each key to its position once there
  // are more than kLinearMembers (most objects of a reply have a few and never need it).
  std::vector<Pair> members_;
  std::unordered_map<std::string, size_t, KeyHash, KeyEqual> index_;
};

class JsonString : public JsonNode {
 public:
  explicit JsonString(std::string text) : text_(std::move(text)) {}

  JsonNodeKind Kind() const override { return JsonNodeKind::String; }
  bool IsString() const override { return true; }
  std::string Value() const override { return text_; }
  void SetValue(std::string_view text) override { text_ = text; }
  const std::string& text() const { return text_; }

  bool Equals(const Ptr& other) const override;
  bool EqualsText(std::string_view text) const override { return text == text_; }
  size_t Hash() const override { return std::hash<std::string>{}(text_); }
  void WriteNode(std::string& out, int indent, int indent_step, JsonTextMode mode,
                 int depth) const override;

 private:
  std::string text_;
};

class JsonNumber : public JsonNode {
 public:
  explicit JsonNumber(double value) : value_(value) {}

  JsonNodeKind Kind() const override { return JsonNodeKind::Number; }
  bool IsNumber() const override { return true; }
  std::string Value() const override;
  void SetValue(std::string_view text) override;
  double GetDouble() override { return value_; }
  void SetDouble(double value) override { value_ = value; }
  int64_t GetLong() override;
  void SetLong(int64_t value) override { value_ = static_cast<double>(value); }

  bool Equals(const Ptr& other) const override;
  bool EqualsNumber(double value) const override { return value == value_; }
  size_t Hash() const override { return std::hash<double>{}(value_); }
  void WriteNode(std::string& out, int indent, int indent_step, JsonTextMode mode,
                 int depth) const override;

 private:
  double value_;
};

class JsonBool : public JsonNode {
 public:
  explicit JsonBool(bool value) : value_(value) {}

  JsonNodeKind Kind() const override { return JsonNodeKind::Bool; }
  bool IsBool() const override { return true; }
  std::string Value() const override { return value_ ? "True" : "False"; }
  void SetValue(std::string_view text) override;
  bool GetBool() override { return value_; }
  void SetBool(bool value) override { value_ = value; }

  // Only a plain boolean equals a bool node, never another node (itself included).
  bool Equals(const Ptr&) const override { return false; }
  bool EqualsBool(bool value) const override { return value == value_; }
  size_t Hash() const override { return std::hash<bool>{}(value_); }
  void WriteNode(std::string& out, int indent, int indent_step, JsonTextMode mode,
                 int depth) const override;

 private:
  bool value_;
};

class JsonNull : public JsonNode {
 public:
  // When false, every Obtain builds a fresh null node. The game keeps it true.
  static inline bool ShareInstance = true;
  static Ptr Obtain();

  JsonNull() = default;
  JsonNodeKind Kind() const override { return JsonNodeKind::Null; }
  bool IsNull() const override { return true; }
  std::string Value() const override { return "null"; }
  void SetValue(std::string_view) override {}
  bool GetBool() override { return false; }
  void SetBool(bool) override {}

  bool Equals(const Ptr& other) const override;
  size_t Hash() const override { return 0; }
  void WriteNode(std::string& out, int indent, int indent_step, JsonTextMode mode,
                 int depth) const override;
};

// A member read from where there is none. Writing through it attaches a real node to the node
// it was read from (itself possibly a placeholder, so chains materialise inside out); after
// that it is spent, and a second write through it throws JsonError.
class JsonPlaceholder : public JsonNode {
 public:
  JsonPlaceholder(Ptr parent, std::optional<std::string> key)
      : parent_(std::move(parent)), key_(std::move(key)) {}

  JsonNodeKind Kind() const override { return JsonNodeKind::Placeholder; }
  bool spent() const { return parent_ == nullptr; }
  // True when the node it was read from, or one that node was read from in turn, is `node`:
  // storing the placeholder inside `node` would make it own itself.
  bool HoldsOnTo(const JsonNode* node) const;

  Ptr GetAt(int index) override;
  void SetAt(int index, Ptr node) override;
  Ptr Get(std::string_view key) override;
  void Set(std::string_view key, Ptr node) override;
  void Add(std::string_view key, Ptr node) override;
  void Add(std::nullptr_t, Ptr node) override;
  void Add(Ptr node) override;

  // Reads attach the default value and return it; once spent they return the default only.
  double GetDouble() override;
  void SetDouble(double value) override;
  int32_t GetInt() override;
  void SetInt(int32_t value) override;
  float GetFloat() override;
  void SetFloat(float value) override;
  bool GetBool() override;
  void SetBool(bool value) override;
  int64_t GetLong() override;
  void SetLong(int64_t value) override;
  std::shared_ptr<JsonArray> GetArray() override;
  std::shared_ptr<JsonObject> GetObject() override;

  bool Equals(const Ptr& other) const override;
  size_t Hash() const override { return 0; }
  void WriteNode(std::string& out, int indent, int indent_step, JsonTextMode mode,
                 int depth) const override;

 private:
  // Adds the node to the parent (under the key when there is one) and forgets the parent.
  template <class T>
  std::shared_ptr<T> Attach(std::shared_ptr<T> node);

  Ptr parent_;
  std::optional<std::string> key_;
};

// The name other parts of the game use.
using JsonLazyNode = JsonPlaceholder;

}  // namespace riposte
