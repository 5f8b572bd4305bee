#pragma once
// A small stateless JSON reader and writer over plain values: objects become ordered
// dictionaries, arrays lists, strings texts, numbers doubles, true/false booleans, null null.
// Separate from the node model on purpose: realtime messages and the developer panel use it.
#include <any>
#include <concepts>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace riposte {

class CompactValue;
using CompactList = std::vector<CompactValue>;

// Keys in the order they were first added; setting a key again replaces its value in place.
class CompactDict {
 public:
  using Entry = std::pair<std::string, CompactValue>;
  using key_type = std::string;
  using mapped_type = CompactValue;

  void Set(std::string key, CompactValue value);
  const CompactValue* Find(std::string_view key) const;
  bool Contains(std::string_view key) const { return Find(key) != nullptr; }
  size_t size() const;
  bool empty() const;
  std::vector<Entry>::const_iterator begin() const;
  std::vector<Entry>::const_iterator end() const;
  friend bool operator==(const CompactDict& a, const CompactDict& b);

 private:
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::vector<Entry> entries_;
  std::unordered_map<std::string, size_t, KeyHash, std::equal_to<>> index_;
};

class CompactValue {
 public:
  using Storage = std::variant<std::nullptr_t, bool, double, std::string, CompactList, CompactDict>;

  CompactValue() : v_(nullptr) {}
  CompactValue(std::nullptr_t) : v_(nullptr) {}
  CompactValue(bool b) : v_(b) {}
  CompactValue(double d) : v_(d) {}
  CompactValue(float f) : v_(static_cast<double>(f)) {}
  template <class T>
  requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>)
      CompactValue(T i)
      : v_(static_cast<double>(i)) {}
  CompactValue(const char* s) : v_(std::string(s)) {}
  CompactValue(std::string_view s) : v_(std::string(s)) {}
  CompactValue(std::string s) : v_(std::move(s)) {}
  CompactValue(CompactList l) : v_(std::move(l)) {}
  CompactValue(CompactDict d) : v_(std::move(d)) {}

  bool IsNull() const { return std::holds_alternative<std::nullptr_t>(v_); }
  bool IsBool() const { return std::holds_alternative<bool>(v_); }
  bool IsNumber() const { return std::holds_alternative<double>(v_); }
  bool IsString() const { return std::holds_alternative<std::string>(v_); }
  bool IsList() const { return std::holds_alternative<CompactList>(v_); }
  bool IsDict() const { return std::holds_alternative<CompactDict>(v_); }

  // Each throws std::bad_variant_access for another kind.
  bool AsBool() const { return std::get<bool>(v_); }
  double AsNumber() const { return std::get<double>(v_); }
  const std::string& AsString() const { return std::get<std::string>(v_); }
  const CompactList& AsList() const { return std::get<CompactList>(v_); }
  CompactList& AsList() { return std::get<CompactList>(v_); }
  const CompactDict& AsDict() const { return std::get<CompactDict>(v_); }
  CompactDict& AsDict() { return std::get<CompactDict>(v_); }

  const Storage& storage() const { return v_; }
  friend bool operator==(const CompactValue& a, const CompactValue& b) { return a.v_ == b.v_; }

 private:
  Storage v_;
};

inline void CompactDict::Set(std::string key, CompactValue value) {
  if (auto it = index_.find(std::string_view(key)); it != index_.end()) {
    entries_[it->second].second = std::move(value);
    return;
  }
  index_.emplace(key, entries_.size());
  entries_.emplace_back(std::move(key), std::move(value));
}

// Defined here, where CompactValue is complete.
inline size_t CompactDict::size() const {
  return entries_.size();
}
inline bool CompactDict::empty() const {
  return entries_.empty();
}
inline std::vector<CompactDict::Entry>::const_iterator CompactDict::begin() const {
  return entries_.begin();
}
inline std::vector<CompactDict::Entry>::const_iterator CompactDict::end() const {
  return entries_.end();
}

inline const CompactValue* CompactDict::Find(std::string_view key) const {
  auto it = index_.find(key);
  return it == index_.end() ? nullptr : &entries_[it->second].second;
}

inline bool operator==(const CompactDict& a, const CompactDict& b) {
  return a.entries_ == b.entries_;
}

enum class CompactJsonToken {
  None = 0,
  CurlyOpen = 1,
  CurlyClose = 2,
  SquaredOpen = 3,
  SquaredClose = 4,
  Colon = 5,
  Comma = 6,
  String = 7,
  Number = 8,
  True = 9,
  False = 10,
  Null = 11,
};

namespace compact_json_detail {
template <class T>
concept TextLike = std::is_convertible_v<const T&, std::string_view> && !std::is_same_v<T, char> &&
                   !std::is_same_v<T, std::nullptr_t>;
template <class T>
concept DictLike = requires(const T& t) {
  typename T::key_type;
  typename T::mapped_type;
  t.begin();
  t.end();
};
template <class T>
concept ListLike = !TextLike<T> && !DictLike<T> && requires(const T& t) {
  std::begin(t);
  std::end(t);
};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
}  // namespace compact_json_detail

class CompactJson {
 public:
  // Nesting deeper than this fails reading and writing.
  static constexpr int kMaxDepth = 500;

  // The value read, or null. Text after the first complete value is ignored.
  static CompactValue Decode(std::string_view text);
  // As Decode; success is cleared by malformed input. No text (nullopt) gives null with
  // success. A malformed number gives 0 and a bad \u escape an empty text, both unsuccessful.
  static CompactValue TryDecode(std::optional<std::string_view> text, bool& success);

  // The JSON text, or nullopt when the value holds anything that has no JSON form.
  template <class T>
  static std::optional<std::string> Serialize(const T& value) {
    std::string out;
    out.reserve(2000);
    if (!SerializeValue(value, out, 0)) return std::nullopt;
    return out;
  }

  // Writer steps; each returns false on failure.
  static bool SerializeValue(const CompactValue& value, std::string& out, int depth);
  static bool SerializeValue(const std::any& value, std::string& out, int depth);
  template <class T>
  static bool SerializeValue(const T& value, std::string& out, int depth);
  static void SerializeString(std::string_view text, std::string& out);
  // General form, 15 significant digits; NaN and the infinities are written as null.
  static void SerializeNumber(double value, std::string& out);

 private:
  template <class T>
  static bool KeyText(const T& key, std::string& text);
  static void FormatKeyNumber(double value, std::string& text);
  static void FormatKeyInteger(int64_t value, std::string& text);
  static void FormatKeyUnsigned(uint64_t value, std::string& text);
};

template <class T>
bool CompactJson::KeyText(const T& key, std::string& text) {
  using namespace compact_json_detail;
  if constexpr (TextLike<T>) {
    text = std::string_view(key);
    return true;
  } else if constexpr (std::is_same_v<T, bool>) {
    text = key ? "True" : "False";
    return true;
  } else if constexpr (std::is_integral_v<T> && std::is_unsigned_v<T> && !std::is_same_v<T, char>) {
    FormatKeyUnsigned(static_cast<uint64_t>(key), text);
    return true;
  } else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, char>) {
    FormatKeyInteger(static_cast<int64_t>(key), text);
    return true;
  } else if constexpr (std::is_floating_point_v<T>) {
    FormatKeyNumber(static_cast<double>(key), text);
    return true;
  } else {
    return false;
  }
}

template <class T>
bool CompactJson::SerializeValue(const T& value, std::string& out, int depth) {
  using namespace compact_json_detail;
  if constexpr (std::is_same_v<T, CompactValue> || std::is_same_v<T, std::any>) {
    return SerializeValue(value, out, depth);
  } else if constexpr (TextLike<T>) {
    if constexpr (std::is_pointer_v<T>) {
      if (value == nullptr) {
        out += "null";
        return true;
      }
    }
    SerializeString(std::string_view(value), out);
    return true;
  } else if constexpr (DictLike<T>) {
    if (depth >= kMaxDepth) return false;
    out += '{';
    bool first = true;
    std::string key;
    for (const auto& [k, v] : value) {
      if (!first) out += ',';
      first = false;
      if (!KeyText(k, key)) return false;
      SerializeString(key, out);
      out += ':';
      if (!SerializeValue(v, out, depth + 1)) return false;
    }
    out += '}';
    return true;
  } else if constexpr (ListLike<T>) {
    if (depth >= kMaxDepth) return false;
    out += '[';
    bool first = true;
    for (const auto& element : value) {
      if (!first) out += ',';
      first = false;
      if (!SerializeValue(element, out, depth + 1)) return false;
    }
    out += ']';
    return true;
  } else if constexpr (std::is_same_v<T, std::nullptr_t>) {
    out += "null";
    return true;
  } else if constexpr (IsOptional<T>::value) {
    if (!value) {
      out += "null";
      return true;
    }
    return SerializeValue(*value, out, depth);
  } else if constexpr (std::is_same_v<T, bool>) {
    out += value ? "true" : "false";
    return true;
  } else if constexpr ((std::is_arithmetic_v<T> && !std::is_same_v<T, char>) || std::is_enum_v<T>) {
    SerializeNumber(static_cast<double>(value), out);
    return true;
  } else {
    // A character, or an object of any other kind, has no JSON form here.
    return false;
  }
}

}  // namespace riposte
