#pragma once
// Condition records read from XML, and the smallest forms of the bases they stand on (the
// definition record and value range of the fight definitions, the quest condition base). The
// fight's fighter and move data take part through two small interfaces that the fight's
// Fighter and MoveAiTarget implement.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace riposte {

class TemplateHost;

// Attribute names and texts of the condition records.
struct ConditionNames {
  static constexpr const char* kSideAttribute = "side";
  static constexpr std::string_view kFirstSideText = "self";
  static constexpr std::string_view kSecondSideText = "opponent";
  static constexpr const char* kFlagAttribute = "flag";
  static constexpr const char* kCounterAttribute = "counter";
  static constexpr const char* kMatchFirstAttribute = "first";
  static constexpr const char* kMatchSecondAttribute = "second";
  static constexpr std::string_view kMeterChargesName = "meter";
  static constexpr std::string_view kSecondCounterName = "charges";
};

// A move as conditions see it.
class ConditionMove {
 public:
  virtual ~ConditionMove() = default;
  // The move's own name or a name in its sub-tree equals name.
  virtual bool MatchesName(std::string_view name) const = 0;
};

// A fighter as conditions see it.
class ConditionFighter {
 public:
  virtual ~ConditionFighter() = default;
  virtual int GetMeterCharges() const = 0;
  virtual int GetSecondCharges() const = 0;
  virtual int GetCurrentFrame() const = 0;
  virtual const ConditionMove* GetCurrentMove() const = 0;  // null without one
  virtual const ConditionFighter* GetOpponent() const = 0;
};

// Base of small XML records: a kind code, a side (1 the fighter under test, 2 its opponent,
// 0 none) and a flag.
class DefRecord {
 public:
  virtual ~DefRecord() = default;
  void SetKindCode(int code) { kind_code_ = code; }
  int kindCode() const { return kind_code_; }
  int side() const { return side_; }
  bool flag() const { return flag_; }
  // The side (empty or the first side text 1, the second 2, any other 0) and the flag (an
  // integer, non-zero is on).
  void LoadCommon(const pugi::xml_node& element);

 protected:
  // The fighter the side selects; a side that selects none is a data error (std::logic_error).
  const ConditionFighter& SideFighter(const ConditionFighter& fighter) const;

 private:
  int kind_code_ = 0;
  int side_ = 1;
  bool flag_ = false;
};

// Two optional bounds, each an at-sign template evaluated to a float at every check. A value
// lies in the range when it is not below a present lower bound and not above a present upper
// bound. A bound that does not evaluate to a number throws (a data error).
class ValueRange {
 public:
  // The bounds from the pair attributes (XmlNames), each only when present and not empty.
  // The host answers the templates' calls and variables (none: plain numbers only).
  void Load(const pugi::xml_node& element, TemplateHost* host = nullptr);
  bool Contains(float value) const;
  const std::optional<std::string>& lower() const { return lower_; }
  const std::optional<std::string>& upper() const { return upper_; }

 private:
  float Evaluate(const std::string& source) const;
  std::optional<std::string> lower_;
  std::optional<std::string> upper_;
  TemplateHost* host_ = nullptr;
};

// Kind 10: a counter of the side's fighter lies in the range.
class CounterRangeCondition : public DefRecord {
 public:
  CounterRangeCondition() { SetKindCode(10); }
  void Load(const pugi::xml_node& element, TemplateHost* host = nullptr);
  // An unknown counter name is simply false.
  bool Evaluate(const ConditionFighter& fighter) const;
  const std::string& counterName() const { return counter_name_; }
  const ValueRange& range() const { return range_; }

 private:
  ValueRange range_;
  std::string counter_name_;
};

// Kind 5: the side's fighter is in the named move and its frame lies in the range.
class MoveFrameCondition : public DefRecord {
 public:
  MoveFrameCondition() { SetKindCode(5); }
  void Load(const pugi::xml_node& element, TemplateHost* host = nullptr);
  bool Evaluate(const ConditionFighter& fighter) const;
  const std::string& moveName() const { return move_name_; }

 private:
  ValueRange range_;
  std::string move_name_;
};

// Base of the quest conditions: a kind and a negate flag, off at construction.
class ConditionBase {
 public:
  explicit ConditionBase(int kind) : kind_(kind) {}
  virtual ~ConditionBase() = default;
  int kind() const { return kind_; }
  bool negate() const { return negate_; }
  void set_negate(bool on) { negate_ = on; }

 private:
  int kind_;
  bool negate_ = false;
};

struct ListMatchEntry {
  std::string first;
  std::string second;
  std::string identifier;
};

struct ListMatchContext {
  bool active = false;
  std::vector<ListMatchEntry> entries;
};

// Kind 5 of the quest conditions: an entry of the context matches all three texts (an empty
// text matches anything). Inactive context: negate; a match: !negate; none: negate.
class ListMatchCondition : public ConditionBase {
 public:
  ListMatchCondition() : ConditionBase(5) {}
  void Load(const pugi::xml_node& element);
  bool Evaluate(const ListMatchContext& context) const;

  std::string first;
  std::string second;
  std::string identifier;
};

}  // namespace riposte
