#pragma once
// A parameter of the fight AI that depends on the fight situation: a weighted sum of the
// situation's features passed through a saturating curve between two limits.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "data/move_lookup.h"
#include "generic/pair.h"

namespace riposte {

// What the move memory gives a scoring: three sums over the moves of a named move list.
class AiMemorySums {
 public:
  virtual ~AiMemorySums() = default;
  virtual std::array<float, 3> ListSums(std::string_view list_name) const = 0;
};

// The fight situation the AI decides on, refreshed before every decision.
struct FightAiSituation {
  float memoryA = 0.0f;
  float memoryB = 0.0f;
  float ownHealth = 0.0f;       // 0..1
  float opponentHealth = 0.0f;  // 0..1
  int opponentPlayed = 0;
  int sideSign = 0;
  int meterCharges = 0;
  float memoryC = 0.0f;
  int maxChildAge = 0;
  float nodeDistance = 0.0f;
  const MoveAiTarget* ownCurrent = nullptr;
  const MoveAiTarget* opponentCurrent = nullptr;
  const AiMemorySums* memory = nullptr;
};

class FightAiScoring {
 public:
  struct MoveWeight {
    std::shared_ptr<MoveAiTarget> move;  // null when the name did not resolve
    float value = 0.0f;
  };
  using ListWeight = Pair<std::string, std::shared_ptr<FightAiScoring>>;

  FightAiScoring();
  explicit FightAiScoring(pugi::xml_node element);
  // Copies share the three lists.
  FightAiScoring(const FightAiScoring&) = default;
  FightAiScoring& operator=(const FightAiScoring&) = default;

  // Nested list scorings deeper than this are not read.
  static constexpr int kMaxDepth = 16;
  void Load(pugi::xml_node element) { Load(element, 0); }
  // Load, and the text of the element's first attribute of that name ("" when none) into name:
  // a named list entry is read in the same walk over its attributes.
  void LoadNamed(pugi::xml_node element, std::string_view name_attribute, std::string& name) {
    name.clear();
    Load(element, 0, &name_attribute, &name);
  }
  float Evaluate(const FightAiSituation& situation) const;

  float Base = 0.0f;
  float WeightMemoryA = 0.0f;
  float WeightMemoryB = 0.0f;
  float WeightOwnDamage = 0.0f;
  float WeightOpponentDamage = 0.0f;
  float WeightOpponentPlayed = 0.0f;
  float WeightMeterCharges = 0.0f;
  float WeightSideSign = 0.0f;
  float WeightMemoryC = 0.0f;
  float WeightChildAge = 0.0f;
  float WeightDistance = 0.0f;
  float UpperLimit = 0.0f;
  float LowerLimit = 0.0f;
  float Bias = 0.0f;
  int CurveMode = 1;  // 1 linear, 0 exponential, else the result is 0
  // Never null. Empty lists are one shared empty list until Load adds an entry; add entries
  // through Load only.
  std::shared_ptr<std::vector<ListWeight>> ListWeights;
  std::shared_ptr<std::vector<MoveWeight>> OwnMoveWeights;
  std::shared_ptr<std::vector<MoveWeight>> OpponentMoveWeights;

 private:
  void Load(pugi::xml_node element, int depth, const std::string_view* name_attribute = nullptr,
            std::string* name = nullptr);
};
using AiWeightSet = FightAiScoring;
using AiScoringWeights = FightAiScoring;

}  // namespace riposte
