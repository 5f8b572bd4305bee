#pragma once
// Small records of the definitions: the empty record base, product references, the game
// rules' diminishing-returns curves and an in-memory line buffer.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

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

}  // namespace riposte
