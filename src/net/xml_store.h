#pragma once
// Whole documents of the XML property-list format: a `plist` root element with a `version`
// attribute and one root dictionary of strings, integers, booleans, arrays and dictionaries,
// held as a tree of property elements.
//
// Reading takes outside text: a document type declaration is allowed, no entity beyond XML's
// own is expanded and nothing is fetched, whitespace-only text is dropped, CDATA counts as
// text, and nesting deeper than kMaxDepth is a malformed document. A failed load changes
// nothing of the store.
//
// Dictionary keys keep one order: case-folded first, then lower case before upper case at the
// first letter that differs only in case, then byte order.
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace riposte {

// Not well-formed XML, no root dictionary, or a malformed dictionary.
class XmlStoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class PropertyString;
class PropertyInteger;
class PropertyBoolean;
class PropertyArray;
class PropertyDict;

enum class PropertyKind { String, Integer, Boolean, Array, Dict };

class PropertyElement {
 public:
  using Ptr = std::shared_ptr<PropertyElement>;
  virtual ~PropertyElement() = default;
  virtual PropertyKind Kind() const = 0;

  // Typed views; another kind throws std::bad_cast.
  PropertyString& AsString();
  PropertyInteger& AsInteger();
  PropertyBoolean& AsBoolean();
  PropertyArray& AsArray();
  PropertyDict& AsDict();
  // Dictionaries only (std::bad_cast otherwise): the element under the key or null; Set adds
  // or replaces.
  Ptr operator[](std::string_view key);
  void Set(std::string_view key, Ptr element);
};

class PropertyString : public PropertyElement {
 public:
  explicit PropertyString(std::string text = {}) : Text(std::move(text)) {}
  PropertyKind Kind() const override { return PropertyKind::String; }
  std::string Text;
};

class PropertyInteger : public PropertyElement {
 public:
  explicit PropertyInteger(int32_t value = 0) : Value(value) {}
  PropertyKind Kind() const override { return PropertyKind::Integer; }
  int32_t Value;
};

class PropertyBoolean : public PropertyElement {
 public:
  explicit PropertyBoolean(bool value = false) : Value(value) {}
  PropertyKind Kind() const override { return PropertyKind::Boolean; }
  bool Value;
};

class PropertyArray : public PropertyElement {
 public:
  PropertyKind Kind() const override { return PropertyKind::Array; }
  void AddString(std::string text);
  void AddInteger(int32_t value);
  void AddBoolean(bool value);
  PropertyArray& AddArray();
  PropertyDict& AddDict();

  std::vector<Ptr> Items;
};

struct PropertyKeyOrder {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const;
};

class PropertyDict : public PropertyElement {
 public:
  PropertyKind Kind() const override { return PropertyKind::Dict; }
  // Null when the key is absent.
  Ptr Get(std::string_view key) const;
  void Put(std::string_view key, Ptr element);
  void SetInteger(std::string_view key, int32_t value);
  void SetString(std::string_view key, std::string text);
  void SetBoolean(std::string_view key, bool value);
  PropertyArray& CreateArray(std::string_view key);
  PropertyDict& CreateDict(std::string_view key);

  // Entries in key order, each key once (a sorted vector: documents are read in order, and a
  // flat list is built and freed far faster than a tree). A null value is allowed and is not
  // written.
  std::vector<std::pair<std::string, Ptr>> Values;
};

class XmlStore {
 public:
  static constexpr int kMaxDepth = 500;
  static constexpr std::string_view kDefaultVersion = "1.0";

  XmlStore();

  // Loads the document and returns its root dictionary (kept as the root). Throws
  // XmlStoreError; the store stays as it was.
  std::shared_ptr<PropertyDict> ReadText(std::string_view text);
  std::shared_ptr<PropertyDict> ReadFrom(std::istream& reader);
  // File failures propagate from the file helpers.
  std::shared_ptr<PropertyDict> LoadFile(const std::string& path);

  // The XML declaration, a line feed, then the `plist` element indented by two spaces per
  // level. An empty version is written as 1.0.
  std::string ToText() const;
  void WriteTo(std::ostream& writer) const;
  // Through the one atomic write of the file helpers.
  void SaveFile(const std::string& path) const;

  const std::shared_ptr<PropertyDict>& Root() const { return root_; }
  // Null after loading a document without the attribute.
  const std::optional<std::string>& Version() const { return version_; }
  void SetVersion(std::optional<std::string> version) { version_ = std::move(version); }

 private:
  std::shared_ptr<PropertyDict> root_;
  std::optional<std::string> version_;
};

}  // namespace riposte
