#pragma once
// The frame windows of a move: typed interval entries with an id for the hit report, and the
// attack entry (code 4) with damage, push and labels.
#include <climits>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "base/points.h"

namespace riposte {

class AttackInterval {
 public:
  explicit AttackInterval(int code) : code_(code) {}
  virtual ~AttackInterval() = default;

  // Keeps the element until Complete; reads the id.
  void Load(pugi::xml_node element);
  void SetMoveLength(int length) { move_length_ = length; }
  // Name, special-name code, window; reports a reversed window and keeps it.
  void Complete();

  int GetId() const { return id_; }
  int GetMoveLength() const { return move_length_; }
  int GetFirstFrame() const { return first_frame_; }
  int GetLastFrame() const { return last_frame_; }
  const std::string& GetName() const { return name_; }
  bool HasName() const { return has_name_; }
  int GetCode() const { return code_; }

  // 4..7 for the type words, 0 otherwise.
  static int CodeOfType(const char* word);
  // The word of codes 1..7, empty otherwise.
  static std::string WordOfCode(int code);

 protected:
  virtual void CompleteOwn() {}
  pugi::xml_node element_;

 private:
  int id_ = -1;
  int move_length_ = INT_MAX;
  int first_frame_ = 0;
  int last_frame_ = 0;
  std::string name_;
  bool has_name_ = false;
  int code_;
};
using FrameSegment = AttackInterval;

// The per-side strength of an attack: `value` shrinks by `decay` with every hit while enabled
// and decaying. The attack record holds the loaded strength; a fight changes only its own copy
// (AttackSideFactors).
struct SideFactor {
  bool enabled = false;
  bool decaying = false;
  float value = 1.0f;
  float decay = 1.0f;
};

// A labelled frame range of an attack, both ends included.
struct IntervalLabel {
  IntervalLabel() = default;
  IntervalLabel(std::string label_, int first_, int last_)
      : label(std::move(label_)), firstFrame(first_), lastFrame(last_) {}
  std::string label;
  int firstFrame = -1;
  int lastFrame = -1;
};

struct DamageEntry {
  std::string name;
  float value = 0.0f;
  friend bool operator==(const DamageEntry&, const DamageEntry&) = default;
};

class AttackData : public AttackInterval {
 public:
  AttackData() : AttackInterval(4) {}

  // The label of the first interval holding the frame, else empty (also for -1).
  std::string FindIntervalLabel(int frame) const;
  void ReadDamageChildren(pugi::xml_node damage);

  // Entry 1 for side 1, entry 2 for any other side.
  SideFactor& GetSideFactor(int side) { return side == 1 ? sideFactor1 : sideFactor2; }
  const SideFactor& GetSideFactor(int side) const { return side == 1 ? sideFactor1 : sideFactor2; }
  // Side 1 and 2 decay their entry, 3 both (1 first), others nothing.
  void ApplySideDecay(int side);
  // 2^((a - b) / c).
  static float LevelFactor(float a, float b, float c);

  int GetSpareValue() const { return spareValue; }
  void SetSpareValue(int v) { spareValue = v; }

  bool evadeBreak = false;
  SideFactor sideFactor1;
  SideFactor sideFactor2;
  bool needsContact = false;
  int spareValue = 0;
  float baseValue = 0.0f;
  bool noCritical = false;
  std::string targetPart;
  Point3 hitOffset;
  int hitValue = 0;
  std::vector<IntervalLabel> intervals;
  bool pushBack = true;
  bool guardBreak = false;
  std::vector<std::string> guardBreakComponents;
  std::vector<std::string> evadeBreakComponents;
  std::vector<std::string> linkNames;
  std::vector<DamageEntry> damageEntries;
  std::vector<std::string> damageKinds;

 protected:
  void CompleteOwn() override;
};

// One fight's side factors of the attacks it touched: each copied from the shared attack record
// on its first change, so boosts and decays stay inside the fight that made them and the shared
// definitions never change. Looked up by the record, never walked in address order.
class AttackSideFactors {
 public:
  AttackSideFactors() { entries_.reserve(64); }
  // The fight's factor of the side (1, else 2), copied from the record when first asked.
  SideFactor& Get(const AttackData& attack, int side);
  // The fight's factor once changed, else the record's own.
  const SideFactor& Read(const AttackData& attack, int side) const;
  // The fight's copy of AttackData::ApplySideDecay: sides 1 and 2 decay their entry, 3 both.
  void ApplySideDecay(const AttackData& attack, int side);
  void Clear() { entries_.clear(); }
  std::size_t Count() const { return entries_.size(); }

 private:
  struct Entry {
    const AttackData* attack;
    SideFactor side1;
    SideFactor side2;
  };
  Entry* Find(const AttackData& attack);
  const Entry* Find(const AttackData& attack) const;
  Entry& Own(const AttackData& attack);
  std::vector<Entry> entries_;
};

// Splits at '|'; empty pieces dropped.
std::vector<std::string> SplitNames(const char* text);

}  // namespace riposte
