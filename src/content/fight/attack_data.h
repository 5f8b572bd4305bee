#pragma once
// The frame windows of a move: typed interval entries with an id for the hit report, and the
// attack entry (code 4) with damage, push and labels.
#include <climits>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "core/base/points.h"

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

struct AttackBoost {
  bool first = false;
  bool second = false;
  float multiplier = 1.0f;
  float growth = 1.0f;
};

struct IntervalLabel {
  IntervalLabel() = default;
  IntervalLabel(std::string name_, int first_, int last_)
      : name(std::move(name_)), first(first_), last(last_) {}
  std::string name;
  int first = -1;
  int last = -1;
};

class AttackData : public AttackInterval {
 public:
  AttackData() : AttackInterval(4) {}

  // The name of the first label holding the frame, else empty.
  std::string FindIntervalLabel(int frame) const;
  void ReadDamageChildren(pugi::xml_node damage);

  bool targetRestricted = false;
  AttackBoost boost1;
  AttackBoost boost2;
  bool hasDetectionNames = false;
  int fightValue = 0;
  float damage = 0.0f;
  bool damageFlag = false;
  std::string damageText;
  Point3 push;
  int pushCount = 0;
  std::vector<IntervalLabel> labels;
  bool resolve = true;
  bool hasReactionNames = false;
  std::vector<std::string> reactionNames;
  std::vector<std::string> targetNames;
  std::vector<std::string> detectionNames;
  std::vector<std::pair<std::string, float>> modifiers;
  std::vector<std::string> extraNames;

 protected:
  void CompleteOwn() override;
};

// Splits at '|'; empty pieces dropped.
std::vector<std::string> SplitNames(const char* text);

}  // namespace riposte
