#pragma once
// Small records of the definitions: the empty record base, product references, the game
// rules' diminishing-returns curves, an in-memory line buffer, the kind-coded record base, the
// fighter value references and the counter range.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "content/fight/rule_conditions.h"
#include "core/selftest/template_test_case.h"

namespace riposte {

class ShopItem;

// The empty base of small data records.
class DataRecord {
 public:
  DataRecord() = default;
  virtual ~DataRecord() = default;
};

// A definition's reference to a shop product, looked up once when read.
struct ProductRef {
  std::string productId;
  float values[5] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
  std::shared_ptr<ShopItem> product;  // null when the catalogue has no such product
  ProductRef() = default;
  explicit ProductRef(pugi::xml_node element);
};

struct CurveDef {
  std::optional<std::string> name;
  float base = 2.0f;
  float coefficient = 0.1f;
  float threshold = 0.0f;
  std::string side;  // one of the two side literals; anything else reads as the first

  bool IsFirstSide() const;
  // For d at or above the threshold and a side flag that matches the curve's side:
  // scale * round2((1 - (1 - coefficient) * base^(-d / scale)) / coefficient), with round2
  // rounding to two decimals, halves to even. Else d unchanged.
  float Apply(float d, float scale, bool firstSide) const;
};

class CurveTable {
 public:
  CurveTable() = default;
  void Load(pugi::xml_node element);
  const CurveDef* Find(std::string_view name) const;
  const std::vector<CurveDef>& Curves() const { return curves_; }
  void Clear() { curves_.clear(); }

 private:
  std::vector<CurveDef> curves_;
};

// Rounds to two decimals, a half going to the even neighbour.
float RoundTwoDecimalsToEven(float value);

// UTF-8 text lines in memory.
class LineBuffer {
 public:
  // Drops every line end of the text, then appends it with one line end.
  void WriteLine(std::string_view text);
  std::vector<uint8_t> ReadAll() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

// Three screen placements by text: 0 (also for null and unknown texts), 1 and 2.
class PlacementCode {
 public:
  static const char* ToText(int code);
  static int FromText(const char* text);
};

// A keyed record of four floats (code 3), read by the stat-entry readers.
struct KeyedQuadRecord {
  int code = 3;
  std::string key;
  bool firstValueSet = false;
  float values[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  KeyedQuadRecord() = default;
  explicit KeyedQuadRecord(pugi::xml_node element);
};

struct InputSourceId {
  int kind = 0;
  int index = 0;
  bool Equals(const InputSourceId& other) const {
    return kind == other.kind && index == other.index;
  }
  bool operator==(const InputSourceId& other) const { return Equals(other); }
};

// A seeded puzzle: four draws of 0 or 1; solved when a < b and c > d.
class RandomPuzzle : public RandomSource {
 public:
  static constexpr std::string_view kName = "random puzzle";
  std::string_view GetName() const { return kName; }
  // Appends four draws from [0, 2) as doubles.
  void Fill();
  // 1 when solved, else 0.
  int32_t Evaluate() const;
};

// Base of records that carry a kind code; the second field starts cleared.
class KindCodedRecord {
 public:
  explicit KindCodedRecord(std::int32_t kind) : kind_(kind) {}
  virtual ~KindCodedRecord() = default;
  std::int32_t GetKindCode() const { return kind_; }
  std::int32_t GetSecond() const { return second_; }
  void SetSecond(std::int32_t value) { second_ = value; }

 private:
  std::int32_t kind_;
  std::int32_t second_ = 0;
};

// Kind 2 of the kind-coded records: a list of numbers its element's children give, and a second
// field of 2. The list exists before the load, which appends to it.
class ListedRecord : public KindCodedRecord {
 public:
  static constexpr std::int32_t kKind = 2;
  static constexpr const char* kValueAttribute = "value";
  // No element lists more: the rest is skipped.
  static constexpr std::size_t kMaxValues = 1024;
  ListedRecord() : KindCodedRecord(kKind) { SetSecond(2); }
  explicit ListedRecord(pugi::xml_node element) : ListedRecord() { Load(element); }
  // Appends the value of every child element, in order.
  void Load(pugi::xml_node element);
  const std::vector<std::int32_t>& GetValues() const { return values_; }

 private:
  std::vector<std::int32_t> values_;
};

// One shown entry of a list (kind 1): its index in the list and what it refers to.
template <class Reference>
class IndexedRef : public KindCodedRecord {
 public:
  static constexpr std::int32_t kKind = 1;
  IndexedRef(std::shared_ptr<Reference> reference, std::int32_t index)
      : KindCodedRecord(kKind), reference_(std::move(reference)), index_(index) {}
  const std::shared_ptr<Reference>& GetReference() const { return reference_; }
  std::int32_t GetIndex() const { return index_; }

 private:
  std::shared_ptr<Reference> reference_;
  std::int32_t index_;
};

// A reference to a value of one of the two fighters: the side (self 1, opponent 2, else 0)
// and the value kind, with the lists and sub-records its readers fill.
class ValueRef {
 public:
  static constexpr const char* kKindAttribute = "value";
  struct SubRecord {
    std::string name;
    float value = 0.0f;
  };

  ValueRef() = default;
  explicit ValueRef(pugi::xml_node element) { Load(element); }
  // A reference made with a comparison starts with the extra flag cleared.
  static ValueRef ForComparison() {
    ValueRef ref;
    ref.extraFlag = false;
    return ref;
  }
  // The side attribute (as the rule records read it) and the value kind (default 0).
  void Load(pugi::xml_node element);

  std::int32_t side = 0;
  std::int32_t valueKind = 0;
  float number = 0.0f;
  bool extraFlag = true;
  std::vector<std::string> names;
  std::vector<float> values;
  SubRecord first;
  SubRecord second;
};

// Two value references and the operator code (0) comparing them.
struct ValueComparison {
  std::int32_t op = 0;
  ValueRef left = ValueRef::ForComparison();
  ValueRef right = ValueRef::ForComparison();
};

// Kind 3 of the fight records: the subject's counter (the one fight event 11 reports) within
// the range rendered from the record's two templates.
class CounterRangeRecord : public RangeCondition {
 public:
  static constexpr int kKind = 3;
  CounterRangeRecord() : RangeCondition(kKind) {}
  // The subject of the side code (self 1, opponent 2); any other code answers false without
  // reading a counter. Below a set minimum: false; no maximum: true; else at most the maximum.
  bool Test(const RuleSubject* fighter) const { return Check(fighter, nullptr); }
};

}  // namespace riposte
