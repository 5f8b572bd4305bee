#pragma once
// The definition records of the definition-record factory that the interface lists read: the
// record base (a kind and a second number) and the kind 2 range record with its two parts.
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

namespace riposte {

class DefinitionRecord {
 public:
  explicit DefinitionRecord(int kind) : kind_(kind) {}
  virtual ~DefinitionRecord() = default;
  int kind() const { return kind_; }
  int number() const { return number_; }
  void SetNumber(int number) { number_ = number; }

 private:
  int kind_;
  int number_ = 0;
};

// A part of a definition record, loaded from its element or from none (then it stays empty).
// It keeps the element's name and attributes in document order and the names of its child
// elements; what they mean is the record's owner's business.
class DefinitionPart {
 public:
  static constexpr std::size_t kMaxEntries = 256;

  void Load(pugi::xml_node element);
  bool loaded() const { return loaded_; }
  const std::string& name() const { return name_; }
  const std::vector<std::pair<std::string, std::string>>& attributes() const { return attributes_; }
  const std::vector<std::string>& children() const { return children_; }

 private:
  bool loaded_ = false;
  std::string name_;
  std::vector<std::pair<std::string, std::string>> attributes_;
  std::vector<std::string> children_;
};

// Kind 2: a mode, a range and two parts.
class RangeDefinition : public DefinitionRecord {
 public:
  static constexpr int kKind = 2;
  static constexpr const char* kModeAttribute = "mode";
  // The mode word gives mode 0; any other word 1; no mode attribute 2.
  static constexpr const char* kModeWord = "inside";
  static constexpr const char* kFirstPart = "first";
  static constexpr const char* kSecondPart = "second";
  static constexpr float kDefaultMinimum = -1000000.0f;
  static constexpr float kDefaultMaximum = 1000000.0f;

  explicit RangeDefinition(pugi::xml_node element);

  int mode = 2;
  float minimum = kDefaultMinimum;
  float maximum = kDefaultMaximum;
  DefinitionPart first;
  DefinitionPart second;
};

}  // namespace riposte
