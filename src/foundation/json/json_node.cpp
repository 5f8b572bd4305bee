#include "foundation/json/json_node.h"

#include <climits>
#include <cmath>
#include <random>

#include "platform/engine/ascii.h"
#include "platform/engine/mathf.h"
#include "platform/engine/number_format.h"
#include "platform/engine/unicode.h"

namespace riposte {
namespace {

// The invariant reading of a floating-point text: white space around, a sign, digits with an
// optional point and exponent, no group separators.
bool ReadDouble(std::string_view text, double& value) {
  return engine::TryParseDouble(text, engine::NumberStyles::Float, value);
}

std::string WriteDouble(double value) {
  return engine::FormatDouble(value);
}

// The boolean words, in any letter case with white space around.
std::optional<bool> ReadBoolWord(std::string_view text) {
  std::string_view t = engine::unicode::Trim(text);
  if (engine::EqualsIgnoreCaseAscii(t, "true")) return true;
  if (engine::EqualsIgnoreCaseAscii(t, "false")) return false;
  return std::nullopt;
}

int64_t TruncateToInt64(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 9223372036854775807.0) return INT64_MAX;
  if (v <= -9223372036854775808.0) return INT64_MIN;
  return static_cast<int64_t>(v);
}

std::string NewUuid() {
  thread_local std::mt19937_64 rng(std::random_device{}());
  uint64_t hi = rng(), lo = rng();
  hi = (hi & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;  // version 4
  lo = (lo & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;  // RFC 4122 variant
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(36);
  for (int i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
    uint8_t b = static_cast<uint8_t>(i < 8 ? hi >> (56 - 8 * i) : lo >> (56 - 8 * (i - 8)));
    out += kHex[b >> 4];
    out += kHex[b & 15];
  }
  return out;
}

void NewLine(std::string& out, int spaces) {
  out += '\n';
  out.append(static_cast<size_t>(spaces), ' ');
}

void CheckDepth(int depth) {
  if (depth > JsonNode::kMaxDepth) throw JsonError("JSON nesting too deep to write");
}

JsonNode::Ptr OrNull(JsonNode::Ptr node) {
  return node ? std::move(node) : JsonNull::Obtain();
}

}  // namespace

// ---- base behaviour ----

JsonNode::Ptr JsonNode::GetAt(int) {
  return nullptr;
}
void JsonNode::SetAt(int, Ptr) {}
JsonNode::Ptr JsonNode::Get(std::string_view) {
  return nullptr;
}
void JsonNode::Set(std::string_view, Ptr) {}
std::string JsonNode::Value() const {
  return std::string();
}
void JsonNode::SetValue(std::string_view) {}
int JsonNode::Count() const {
  return 0;
}
void JsonNode::Add(std::string_view, Ptr) {}
void JsonNode::Add(std::nullptr_t, Ptr) {}
void JsonNode::Add(Ptr node) {
  Add(std::string_view(), std::move(node));
}
JsonNode::Ptr JsonNode::Remove(std::string_view) {
  return nullptr;
}
JsonNode::Ptr JsonNode::RemoveAt(int) {
  return nullptr;
}
JsonNode::Ptr JsonNode::Remove(const Ptr& node) {
  return node;
}
std::vector<JsonNode::Ptr> JsonNode::Children() const {
  return {};
}
bool JsonNode::HasKey(std::string_view) const {
  return false;
}
JsonNode::Ptr JsonNode::GetOrDefault(std::string_view, Ptr fallback) {
  return fallback;
}

std::string JsonNode::ToString() const {
  std::string out;
  WriteTo(out, 0, 0, JsonTextMode::Compact);
  return out;
}

std::string JsonNode::ToString(int indent_step) const {
  std::string out;
  WriteTo(out, 0, indent_step, JsonTextMode::Indented);
  return out;
}

void JsonNode::WriteTo(std::string& out, int indent, int indent_step, JsonTextMode mode) const {
  WriteNode(out, indent, indent_step, mode, 0);
}

JsonEnumerator JsonNode::GetEnumerator() {
  return JsonEnumerator(Self());
}

std::vector<std::string> JsonNode::Keys() {
  std::vector<std::string> out;
  for (JsonEnumerator e = GetEnumerator(); e.MoveNext();) out.push_back(e.Current().first);
  return out;
}

std::vector<JsonNode::Ptr> JsonNode::Values() {
  std::vector<Ptr> out;
  for (JsonEnumerator e = GetEnumerator(); e.MoveNext();) out.push_back(e.Current().second);
  return out;
}

std::vector<JsonNode::Pair> JsonNode::Pairs() {
  std::vector<Pair> out;
  for (JsonEnumerator e = GetEnumerator(); e.MoveNext();) out.push_back(e.Current());
  return out;
}

double JsonNode::GetDouble() {
  double v = 0;
  return ReadDouble(Value(), v) ? v : 0.0;
}
void JsonNode::SetDouble(double value) {
  SetValue(WriteDouble(value));
}
int32_t JsonNode::GetInt() {
  return engine::detail::SaturatingToInt(GetDouble());
}
void JsonNode::SetInt(int32_t value) {
  SetDouble(value);
}
float JsonNode::GetFloat() {
  return static_cast<float>(GetDouble());
}
void JsonNode::SetFloat(float value) {
  SetDouble(static_cast<double>(value));
}

bool JsonNode::GetBool() {
  std::string text = Value();
  if (std::optional<bool> word = ReadBoolWord(text)) return *word;
  return !text.empty();
}
void JsonNode::SetBool(bool value) {
  SetValue(value ? "true" : "false");
}

int64_t JsonNode::GetLong() {
  int64_t v = 0;
  return engine::TryParseInt64(Value(), engine::NumberStyles::Integer, v) ? v : 0;
}
void JsonNode::SetLong(int64_t value) {
  SetValue(engine::FormatInt(value));
}

std::shared_ptr<JsonArray> JsonNode::GetArray() {
  return nullptr;
}
std::shared_ptr<JsonObject> JsonNode::GetObject() {
  return nullptr;
}

bool JsonNode::Equals(const Ptr& other) const {
  return other.get() == this;
}
size_t JsonNode::Hash() const {
  return std::hash<const void*>{}(this);
}

JsonNode::Ptr JsonNode::FromString(std::string_view text) {
  return std::make_shared<JsonString>(std::string(text));
}
JsonNode::Ptr JsonNode::FromDouble(double value) {
  return std::make_shared<JsonNumber>(value);
}
JsonNode::Ptr JsonNode::FromFloat(float value) {
  return std::make_shared<JsonNumber>(static_cast<double>(value));
}
JsonNode::Ptr JsonNode::FromInt(int32_t value) {
  return std::make_shared<JsonNumber>(value);
}
JsonNode::Ptr JsonNode::FromLong(int64_t value) {
  if (LongAsString) return std::make_shared<JsonString>(engine::FormatInt(value));
  return std::make_shared<JsonNumber>(static_cast<double>(value));
}
JsonNode::Ptr JsonNode::FromBool(bool value) {
  return std::make_shared<JsonBool>(value);
}

bool JsonNode::IsNullLike(const Ptr& node) {
  return !node || node->IsNull() || node->Kind() == JsonNodeKind::Placeholder;
}

std::optional<std::string> JsonNode::ToStringValue(const Ptr& node) {
  if (IsNullLike(node)) return std::nullopt;
  return node->Value();
}
double JsonNode::ToDouble(const Ptr& node) {
  return IsNullLike(node) ? 0.0 : node->GetDouble();
}
float JsonNode::ToFloat(const Ptr& node) {
  return IsNullLike(node) ? 0.0f : node->GetFloat();
}
int32_t JsonNode::ToInt(const Ptr& node) {
  return IsNullLike(node) ? 0 : node->GetInt();
}
int64_t JsonNode::ToLong(const Ptr& node) {
  return IsNullLike(node) ? 0 : node->GetLong();
}
bool JsonNode::ToBool(const Ptr& node) {
  return IsNullLike(node) ? false : node->GetBool();
}

bool JsonNode::Equal(const Ptr& a, const Ptr& b) {
  if (a.get() == b.get()) return true;
  bool a_null = IsNullLike(a), b_null = IsNullLike(b);
  if (a_null && b_null) return true;
  if (a_null || b_null) return false;
  return a->Equals(b);
}

// ---- enumeration ----

JsonEnumerator::JsonEnumerator(JsonNode::Ptr node)
    : node_(std::move(node)), version_(node_ ? node_->Version() : 0) {}

bool JsonEnumerator::MoveNext() {
  if (!node_) return false;
  if (node_->Version() != version_) {
    throw JsonError("Collection was modified; enumeration operation may not execute.");
  }
  if (next_ >= node_->EnumerationSize()) {
    current_ = {};
    return false;
  }
  current_ = node_->EnumerationAt(next_++);
  return true;
}

namespace {

// A container never owns itself, directly or through a placeholder read from it.
void RefuseCycle(const JsonNode::Ptr& node, const JsonNode* container, const char* kind) {
  if (!node) return;
  const bool cycle =
      node.get() == container || (node->Kind() == JsonNodeKind::Placeholder &&
                                  static_cast<const JsonPlaceholder&>(*node).HoldsOnTo(container));
  if (cycle) throw JsonError(std::string("a JSON ") + kind + " can not contain itself");
}

}  // namespace

// ---- array ----

void JsonArray::Append(Ptr node) {
  RefuseCycle(node, this, "array");
  elements_.push_back(OrNull(std::move(node)));
  ++version_;
}

void JsonArray::AdoptRead(Ptr* first, Ptr* last) {
  elements_.reserve(elements_.size() + static_cast<size_t>(last - first));
  for (; first != last; ++first) elements_.push_back(std::move(*first));
  ++version_;
}

JsonNode::Ptr JsonArray::GetAt(int index) {
  if (index >= 0 && index < Count()) return elements_[index];
  return std::make_shared<JsonPlaceholder>(Self(), std::nullopt);
}

void JsonArray::SetAt(int index, Ptr node) {
  if (index >= 0 && index < Count()) {
    RefuseCycle(node, this, "array");
    elements_[index] = OrNull(std::move(node));
    ++version_;
  } else {
    Append(std::move(node));
  }
}

JsonNode::Ptr JsonArray::Get(std::string_view) {
  return std::make_shared<JsonPlaceholder>(Self(), std::nullopt);
}
void JsonArray::Set(std::string_view, Ptr node) {
  Append(std::move(node));
}
void JsonArray::Add(std::string_view, Ptr node) {
  Append(std::move(node));
}
void JsonArray::Add(std::nullptr_t, Ptr node) {
  Append(std::move(node));
}
void JsonArray::Add(Ptr node) {
  Append(std::move(node));
}

JsonNode::Ptr JsonArray::RemoveAt(int index) {
  if (index < 0 || index >= Count()) return nullptr;
  Ptr removed = std::move(elements_[index]);
  elements_.erase(elements_.begin() + index);
  ++version_;
  return removed;
}

JsonNode::Ptr JsonArray::Remove(const Ptr& node) {
  for (size_t i = 0; i < elements_.size(); ++i) {
    if (elements_[i]->Equals(node)) {
      elements_.erase(elements_.begin() + static_cast<std::ptrdiff_t>(i));
      ++version_;
      break;
    }
  }
  return node;
}

std::shared_ptr<JsonArray> JsonArray::GetArray() {
  return std::static_pointer_cast<JsonArray>(Self());
}

void JsonArray::WriteNode(std::string& out, int indent, int indent_step, JsonTextMode mode,
                          int depth) const {
  CheckDepth(depth);
  const JsonTextMode inner = compact_ ? JsonTextMode::Compact : mode;
  out += '[';
  bool first = true;
  for (const Ptr& element : elements_) {
    if (!first) out += ',';
    first = false;
    if (inner == JsonTextMode::Indented) NewLine(out, indent + indent_step);
    element->WriteNode(out, indent + indent_step, indent_step, inner, depth + 1);
  }
  if (inner == JsonTextMode::Indented) NewLine(out, indent);
  out += ']';
}

// ---- object ----

std::optional<size_t> JsonObject::Find(std::string_view key) const {
  if (index_.empty()) {
    for (size_t i = 0; i < members_.size(); ++i) {
      if (members_[i].first == key) return i;
    }
    return std::nullopt;
  }
  auto it = index_.find(key);
  if (it == index_.end()) return std::nullopt;
  return it->second;
}

void JsonObject::Put(std::string_view key, Ptr node) {
  RefuseCycle(node, this, "object");
  node = OrNull(std::move(node));
  if (const std::optional<size_t> at = Find(key)) {
    members_[*at].second = std::move(node);
  } else {
    Insert(std::string(key), std::move(node));
  }
  ++version_;
}

void JsonObject::Insert(std::string&& key, Ptr node) {
  members_.emplace_back(std::move(key), std::move(node));
  if (!index_.empty()) {
    index_.emplace(members_.back().first, members_.size() - 1);
  } else if (members_.size() > kLinearMembers) {
    for (size_t i = 0; i < members_.size(); ++i) index_.emplace(members_[i].first, i);
  }
}

void JsonObject::AdoptRead(Pair* first, Pair* last) {
  members_.reserve(members_.size() + static_cast<size_t>(last - first));
  for (; first != last; ++first) {
    if (const std::optional<size_t> at = Find(first->first)) {
      members_[*at].second = std::move(first->second);
    } else {
      Insert(std::move(first->first), std::move(first->second));
    }
  }
  ++version_;
}

void JsonObject::EraseAt(size_t position) {
  members_.erase(members_.begin() + static_cast<std::ptrdiff_t>(position));
  if (!index_.empty()) {
    index_.clear();
    if (members_.size() > kLinearMembers) {
      for (size_t i = 0; i < members_.size(); ++i) index_.emplace(members_[i].first, i);
    }
  }
  ++version_;
}

JsonNode::Ptr JsonObject::Get(std::string_view key) {
  if (const std::optional<size_t> at = Find(key)) return members_[*at].second;
  return std::make_shared<JsonPlaceholder>(Self(), std::string(key));
}

void JsonObject::Set(std::string_view key, Ptr node) {
  Put(key, std::move(node));
}

JsonNode::Ptr JsonObject::GetAt(int index) {
  if (index < 0 || index >= Count()) return nullptr;
  return members_[index].second;
}

void JsonObject::SetAt(int index, Ptr node) {
  if (index < 0 || index >= Count()) return;
  RefuseCycle(node, this, "object");
  members_[index].second = OrNull(std::move(node));
  ++version_;
}

void JsonObject::Add(std::string_view key, Ptr node) {
  Put(key, std::move(node));
}
void JsonObject::Add(std::nullptr_t, Ptr node) {
  Put(NewUuid(), std::move(node));
}

JsonNode::Ptr JsonObject::Remove(std::string_view key) {
  const std::optional<size_t> at = Find(key);
  if (!at) return nullptr;
  size_t position = *at;
  Ptr removed = members_[position].second;
  EraseAt(position);
  return removed;
}

JsonNode::Ptr JsonObject::RemoveAt(int index) {
  if (index < 0 || index >= Count()) return nullptr;
  Ptr removed = members_[index].second;
  EraseAt(static_cast<size_t>(index));
  return removed;
}

JsonNode::Ptr JsonObject::Remove(const Ptr& node) {
  for (size_t i = 0; i < members_.size(); ++i) {
    if (JsonNode::Equal(members_[i].second, node)) {
      EraseAt(i);
      return node;
    }
  }
  return nullptr;
}

std::vector<JsonNode::Ptr> JsonObject::Children() const {
  std::vector<Ptr> out;
  out.reserve(members_.size());
  for (const auto& m : members_) out.push_back(m.second);
  return out;
}

bool JsonObject::HasKey(std::string_view key) const {
  return Find(key).has_value();
}

JsonNode::Ptr JsonObject::GetOrDefault(std::string_view key, Ptr fallback) {
  if (const std::optional<size_t> at = Find(key)) return members_[*at].second;
  return fallback;
}

std::shared_ptr<JsonObject> JsonObject::GetObject() {
  return std::static_pointer_cast<JsonObject>(Self());
}

const std::string& JsonObject::KeyAt(int index) const {
  if (index < 0 || index >= Count()) {
    throw JsonError("Index was out of range. Must be non-negative and less than the size.");
  }
  return members_[index].first;
}

void JsonObject::WriteNode(std::string& out, int indent, int indent_step, JsonTextMode mode,
                           int depth) const {
  CheckDepth(depth);
  const JsonTextMode inner = compact_ ? JsonTextMode::Compact : mode;
  out += '{';
  bool first = true;
  for (const auto& [key, value] : members_) {
    if (!first) out += ',';
    first = false;
    if (inner == JsonTextMode::Indented) NewLine(out, indent + indent_step);
    out += '"';
    AppendEscaped(out, key);
    out += '"';
    out += inner == JsonTextMode::Compact ? ":" : " : ";
    value->WriteNode(out, indent + indent_step, indent_step, inner, depth + 1);
  }
  if (inner == JsonTextMode::Indented) NewLine(out, indent);
  out += '}';
}

// ---- scalars ----

bool JsonString::Equals(const Ptr& other) const {
  if (other.get() == this) return true;
  return other && other->Kind() == JsonNodeKind::String &&
         static_cast<const JsonString&>(*other).text_ == text_;
}

void JsonString::WriteNode(std::string& out, int, int, JsonTextMode, int) const {
  out += '"';
  AppendEscaped(out, text_);
  out += '"';
}

std::string JsonNumber::Value() const {
  return WriteDouble(value_);
}

void JsonNumber::SetValue(std::string_view text) {
  double v = 0;
  if (ReadDouble(text, v)) value_ = v;
}

int64_t JsonNumber::GetLong() {
  return TruncateToInt64(value_);
}

bool JsonNumber::Equals(const Ptr& other) const {
  if (other.get() == this) return true;
  return other && other->Kind() == JsonNodeKind::Number &&
         static_cast<const JsonNumber&>(*other).value_ == value_;
}

void JsonNumber::WriteNode(std::string& out, int, int, JsonTextMode, int) const {
  // JSON has no form for NaN and the infinities; null keeps the text valid.
  if (!std::isfinite(value_)) {
    out += "null";
  } else {
    engine::AppendDouble(out, value_);
  }
}

void JsonBool::SetValue(std::string_view text) {
  if (std::optional<bool> word = ReadBoolWord(text)) value_ = *word;
}

void JsonBool::WriteNode(std::string& out, int, int, JsonTextMode, int) const {
  if (value_) {
    out.append("true", 4);
  } else {
    out.append("false", 5);
  }
}

JsonNode::Ptr JsonNull::Obtain() {
  static const Ptr shared = std::make_shared<JsonNull>();
  return ShareInstance ? shared : std::make_shared<JsonNull>();
}

bool JsonNull::Equals(const Ptr& other) const {
  return other.get() == this || (other && other->Kind() == JsonNodeKind::Null);
}

void JsonNull::WriteNode(std::string& out, int, int, JsonTextMode, int) const {
  out += "null";
}

// ---- placeholder ----

bool JsonPlaceholder::HoldsOnTo(const JsonNode* node) const {
  for (const JsonNode* p = parent_.get(); p;) {
    if (p == node) return true;
    if (p->Kind() != JsonNodeKind::Placeholder) return false;
    p = static_cast<const JsonPlaceholder*>(p)->parent_.get();
  }
  return false;
}

template <class T>
std::shared_ptr<T> JsonPlaceholder::Attach(std::shared_ptr<T> node) {
  if (!parent_) {
    throw JsonError("this placeholder has already been written through");
  }
  if (key_) {
    parent_->Add(std::string_view(*key_), node);
  } else {
    parent_->Add(Ptr(node));
  }
  parent_.reset();
  return node;
}

JsonNode::Ptr JsonPlaceholder::GetAt(int) {
  return std::make_shared<JsonPlaceholder>(Self(), std::nullopt);
}
void JsonPlaceholder::SetAt(int, Ptr node) {
  Attach(JsonArray::New())->Add(std::move(node));
}
JsonNode::Ptr JsonPlaceholder::Get(std::string_view key) {
  return std::make_shared<JsonPlaceholder>(Self(), std::string(key));
}
void JsonPlaceholder::Set(std::string_view key, Ptr node) {
  Attach(JsonObject::New())->Add(key, std::move(node));
}
void JsonPlaceholder::Add(std::string_view key, Ptr node) {
  Attach(JsonObject::New())->Add(key, std::move(node));
}
void JsonPlaceholder::Add(std::nullptr_t, Ptr node) {
  Attach(JsonObject::New())->Add(nullptr, std::move(node));
}
void JsonPlaceholder::Add(Ptr node) {
  Attach(JsonArray::New())->Add(std::move(node));
}

double JsonPlaceholder::GetDouble() {
  if (!spent()) Attach(std::make_shared<JsonNumber>(0.0));
  return 0.0;
}
void JsonPlaceholder::SetDouble(double value) {
  Attach(std::make_shared<JsonNumber>(value));
}
int32_t JsonPlaceholder::GetInt() {
  GetDouble();
  return 0;
}
void JsonPlaceholder::SetInt(int32_t value) {
  SetDouble(value);
}
float JsonPlaceholder::GetFloat() {
  GetDouble();
  return 0.0f;
}
void JsonPlaceholder::SetFloat(float value) {
  SetDouble(static_cast<double>(value));
}

bool JsonPlaceholder::GetBool() {
  if (!spent()) Attach(std::make_shared<JsonBool>(false));
  return false;
}
void JsonPlaceholder::SetBool(bool value) {
  Attach(std::make_shared<JsonBool>(value));
}

int64_t JsonPlaceholder::GetLong() {
  if (!spent()) Attach(FromLong(0));
  return 0;
}
void JsonPlaceholder::SetLong(int64_t value) {
  Attach(FromLong(value));
}

std::shared_ptr<JsonArray> JsonPlaceholder::GetArray() {
  return Attach(JsonArray::New());
}
std::shared_ptr<JsonObject> JsonPlaceholder::GetObject() {
  return Attach(JsonObject::New());
}

bool JsonPlaceholder::Equals(const Ptr& other) const {
  return !other || other.get() == this;
}

void JsonPlaceholder::WriteNode(std::string& out, int, int, JsonTextMode, int) const {
  out += "null";
}

}  // namespace riposte
