#include "net/xml_store.h"

#include <algorithm>
#include <istream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <typeinfo>

#include <pugixml.hpp>

#include "platform/engine/ascii.h"
#include "platform/engine/number_format.h"

namespace riposte {

namespace {

template <class T>
T& As(PropertyElement& element, PropertyKind kind) {
  if (element.Kind() != kind) throw std::bad_cast();
  return static_cast<T&>(element);
}

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }

// The direct text children, CDATA included: a view of the document's own text when the
// element holds one text or nothing (nearly always), else joined in `joined`.
std::string_view TextOf(const pugi::xml_node& element, std::string& joined) {
  const pugi::xml_node first = element.first_child();
  if (!first) return {};
  if (!first.next_sibling() &&
      (first.type() == pugi::node_pcdata || first.type() == pugi::node_cdata)) {
    return first.value();
  }
  joined.clear();
  for (pugi::xml_node child : element.children()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
      joined += child.value();
    }
  }
  return joined;
}

std::string_view Trimmed(std::string_view text) {
  constexpr std::string_view kWhite = " \t\r\n";
  const size_t first = text.find_first_not_of(kWhite);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kWhite) - first + 1);
}

[[noreturn]] void Malformed(std::string_view why) {
  throw XmlStoreError("malformed property list: " + std::string(why));
}

// Null for an element the format has no place for (another kind, an integer that does not fit).
// `scratch` holds the child elements of the dictionaries being read, innermost last.
PropertyElement::Ptr ReadElement(const pugi::xml_node& element, int depth,
                                 std::vector<pugi::xml_node>& scratch) {
  if (depth > XmlStore::kMaxDepth) Malformed("nested too deep");
  const std::string_view name = element.name();
  if (name == "dict") {
    auto dict = std::make_shared<PropertyDict>();
    const size_t begin = scratch.size();
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
      if (child.type() == pugi::node_element) scratch.push_back(child);
    }
    const size_t count = scratch.size() - begin;
    if (count % 2 != 0) Malformed("a dictionary with an odd number of elements");
    dict->Values.reserve(count / 2);
    size_t i = 0;
    while (i + 1 < count) {
      const pugi::xml_node key_node = scratch[begin + i];
      if (std::string_view(key_node.name()) != "key") Malformed("a value where a key belongs");
      std::string joined;
      const std::string_view key = Trimmed(TextOf(key_node, joined));
      if (PropertyElement::Ptr value = ReadElement(scratch[begin + i + 1], depth + 1, scratch)) {
        dict->Put(key, std::move(value));
        i += 2;
      } else {
        i += 1;  // the unreadable value is looked at as the next key
      }
    }
    scratch.resize(begin);
    return dict;
  }
  if (name == "array") {
    auto array = std::make_shared<PropertyArray>();
    for (pugi::xml_node child : element.children()) {
      if (child.type() != pugi::node_element) continue;
      if (PropertyElement::Ptr item = ReadElement(child, depth + 1, scratch)) {
        array->Items.push_back(std::move(item));
      }
    }
    return array;
  }
  std::string joined;
  if (name == "string") return std::make_shared<PropertyString>(std::string(TextOf(element, joined)));
  if (name == "integer") {
    int32_t value = 0;
    if (!engine::TryParseInt32(TextOf(element, joined), engine::NumberStyles::Integer, value)) {
      return nullptr;
    }
    return std::make_shared<PropertyInteger>(value);
  }
  if (name == "true") return std::make_shared<PropertyBoolean>(true);
  if (name == "false") return std::make_shared<PropertyBoolean>(false);
  return nullptr;
}

void WriteElement(pugi::xml_node parent, const PropertyElement::Ptr& element) {
  if (!element) return;
  switch (element->Kind()) {
    case PropertyKind::Boolean:
      parent.append_child(static_cast<const PropertyBoolean&>(*element).Value ? "true" : "false");
      return;
    case PropertyKind::Integer:
      parent.append_child("integer").text().set(
          engine::FormatInt(static_cast<const PropertyInteger&>(*element).Value).c_str());
      return;
    case PropertyKind::String: {
      const std::string& text = static_cast<const PropertyString&>(*element).Text;
      pugi::xml_node node = parent.append_child("string");
      if (!text.empty()) node.append_child(pugi::node_pcdata).set_value(text.c_str());
      return;
    }
    case PropertyKind::Dict: {
      pugi::xml_node node = parent.append_child("dict");
      for (const auto& [key, value] : static_cast<const PropertyDict&>(*element).Values) {
        if (!value) continue;
        pugi::xml_node key_node = node.append_child("key");
        if (!key.empty()) key_node.append_child(pugi::node_pcdata).set_value(key.c_str());
        WriteElement(node, value);
      }
      return;
    }
    case PropertyKind::Array: {
      pugi::xml_node node = parent.append_child("array");
      for (const auto& item : static_cast<const PropertyArray&>(*element).Items) {
        WriteElement(node, item);
      }
      return;
    }
  }
}

}  // namespace

PropertyString& PropertyElement::AsString() { return As<PropertyString>(*this, PropertyKind::String); }
PropertyInteger& PropertyElement::AsInteger() {
  return As<PropertyInteger>(*this, PropertyKind::Integer);
}
PropertyBoolean& PropertyElement::AsBoolean() {
  return As<PropertyBoolean>(*this, PropertyKind::Boolean);
}
PropertyArray& PropertyElement::AsArray() { return As<PropertyArray>(*this, PropertyKind::Array); }
PropertyDict& PropertyElement::AsDict() { return As<PropertyDict>(*this, PropertyKind::Dict); }
PropertyElement::Ptr PropertyElement::operator[](std::string_view key) { return AsDict().Get(key); }
void PropertyElement::Set(std::string_view key, Ptr element) { AsDict().Put(key, std::move(element)); }

void PropertyArray::AddString(std::string text) {
  Items.push_back(std::make_shared<PropertyString>(std::move(text)));
}
void PropertyArray::AddInteger(int32_t value) {
  Items.push_back(std::make_shared<PropertyInteger>(value));
}
void PropertyArray::AddBoolean(bool value) {
  Items.push_back(std::make_shared<PropertyBoolean>(value));
}
PropertyArray& PropertyArray::AddArray() {
  auto array = std::make_shared<PropertyArray>();
  Items.push_back(array);
  return *array;
}
PropertyDict& PropertyArray::AddDict() {
  auto dict = std::make_shared<PropertyDict>();
  Items.push_back(dict);
  return *dict;
}

bool PropertyKeyOrder::operator()(std::string_view a, std::string_view b) const {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const char fa = engine::ToLowerAscii(a[i]);
    const char fb = engine::ToLowerAscii(b[i]);
    if (fa != fb) return static_cast<unsigned char>(fa) < static_cast<unsigned char>(fb);
  }
  if (a.size() != b.size()) return a.size() < b.size();
  // Equal when folded: lower case first at the first letter that differs in case.
  for (size_t i = 0; i < n; ++i) {
    if (a[i] == b[i]) continue;
    if (IsLower(a[i]) && IsUpper(b[i])) return true;
    if (IsUpper(a[i]) && IsLower(b[i])) return false;
    return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]);
  }
  return false;
}

namespace {

template <class Values>
auto LowerBound(Values& values, std::string_view key) {
  return std::lower_bound(values.begin(), values.end(), key,
                          [](const auto& entry, std::string_view k) {
                            return PropertyKeyOrder()(entry.first, k);
                          });
}

}  // namespace

PropertyElement::Ptr PropertyDict::Get(std::string_view key) const {
  const auto at = LowerBound(Values, key);
  if (at == Values.end() || PropertyKeyOrder()(key, at->first)) return nullptr;
  return at->second;
}

void PropertyDict::Put(std::string_view key, Ptr element) {
  // Documents list their keys in order, so the end is the usual place.
  if (Values.empty() || PropertyKeyOrder()(Values.back().first, key)) {
    Values.emplace_back(std::string(key), std::move(element));
    return;
  }
  const auto at = LowerBound(Values, key);
  if (at != Values.end() && !PropertyKeyOrder()(key, at->first)) {
    at->second = std::move(element);
  } else {
    Values.emplace(at, std::string(key), std::move(element));
  }
}

void PropertyDict::SetInteger(std::string_view key, int32_t value) {
  Put(key, std::make_shared<PropertyInteger>(value));
}
void PropertyDict::SetString(std::string_view key, std::string text) {
  Put(key, std::make_shared<PropertyString>(std::move(text)));
}
void PropertyDict::SetBoolean(std::string_view key, bool value) {
  Put(key, std::make_shared<PropertyBoolean>(value));
}
PropertyArray& PropertyDict::CreateArray(std::string_view key) {
  auto array = std::make_shared<PropertyArray>();
  Put(key, array);
  return *array;
}
PropertyDict& PropertyDict::CreateDict(std::string_view key) {
  auto dict = std::make_shared<PropertyDict>();
  Put(key, dict);
  return *dict;
}

XmlStore::XmlStore() : root_(std::make_shared<PropertyDict>()), version_(std::string(kDefaultVersion)) {}

std::shared_ptr<PropertyDict> XmlStore::ReadText(std::string_view text) {
  pugi::xml_document document;
  // Escapes of XML itself only: no entity of a declaration is expanded, nothing is fetched.
  const unsigned options = pugi::parse_default | pugi::parse_doctype;
  const pugi::xml_parse_result parsed =
      document.load_buffer(text.data(), text.size(), options, pugi::encoding_utf8);
  if (!parsed) {
    throw XmlStoreError(std::string("not a property list: ") + parsed.description() +
                        " at byte " + engine::FormatInt(static_cast<int64_t>(parsed.offset)));
  }
  const pugi::xml_node plist = document.child("plist");
  const pugi::xml_attribute attribute = plist.attribute("version");
  std::optional<std::string> version;
  if (attribute) version = attribute.value();
  const pugi::xml_node dict = plist.child("dict");
  if (!dict) throw XmlStoreError("not a property list: no dictionary under the plist element");
  std::vector<pugi::xml_node> scratch;
  auto root = std::static_pointer_cast<PropertyDict>(ReadElement(dict, 1, scratch));
  root_ = root;
  version_ = std::move(version);
  return root;
}

std::shared_ptr<PropertyDict> XmlStore::ReadFrom(std::istream& reader) {
  const std::string text{std::istreambuf_iterator<char>(reader), std::istreambuf_iterator<char>()};
  return ReadText(text);
}

std::string XmlStore::ToText() const {
  pugi::xml_document document;
  pugi::xml_node plist = document.append_child("plist");
  const std::string version = version_ && !version_->empty() ? *version_ : std::string(kDefaultVersion);
  plist.append_attribute("version").set_value(version.c_str());
  WriteElement(plist, root_);
  std::ostringstream out;
  out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
  document.save(out, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
  return out.str();
}

void XmlStore::WriteTo(std::ostream& writer) const {
  const std::string text = ToText();
  writer.write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace riposte
