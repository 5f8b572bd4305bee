#pragma once
// How a fighter is controlled (player input or the fight AI) and, for the AI, its parameters:
// every parameter is a scoring evaluated on the fight situation.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "data/fight_ai_scoring.h"
#include "generic/pair.h"

namespace riposte {

// The move memory's decay: halfLifeA is the half-life in received hits, halfLifeB the factor
// applied to every value when a round ends.
struct DecaySettings {
  float halfLifeA = 10.0f;
  float halfLifeB = 10.0f;
};

class ControlProfile {
 public:
  using NamedScore = Pair<std::string, FightAiScoring>;
  using ScoreRange = Pair<FightAiScoring, FightAiScoring>;

  ControlProfile() = default;
  // Read from a profile element (as Load on a new profile).
  explicit ControlProfile(pugi::xml_node element) { Read(element); }

  // Replaces everything with what the element says.
  void Load(pugi::xml_node element);
  // 1 input, 2 AI; anything else logs and gives 0.
  static int ParseKind(std::string_view text);

  int GetKind() const { return kind; }
  const std::string& GetName() const { return name; }
  const std::vector<NamedScore>& GetListsA() const { return listsA; }
  const std::vector<NamedScore>& GetListsB() const { return listsB; }
  const DecaySettings& GetDecay() const { return decay; }

  float StanceScore2(const FightAiSituation& t) const { return stanceScore2.Evaluate(t); }
  float StanceScore3(const FightAiSituation& t) const { return stanceScore3.Evaluate(t); }
  float StanceScore4(const FightAiSituation& t) const { return stanceScore4.Evaluate(t); }
  float ScoreCounter(const FightAiSituation& t) const { return counterScore.Evaluate(t); }
  float ScorePunish(const FightAiSituation& t) const { return punishScore.Evaluate(t); }
  float ScoreOpen(const FightAiSituation& t) const { return openScore.Evaluate(t); }
  float ScoreProjectileA(const FightAiSituation& t) const { return projectileAScore.Evaluate(t); }
  float ScoreProjectileB(const FightAiSituation& t) const { return projectileBScore.Evaluate(t); }

  // One draw each between the range's low and high scores (ints truncated toward zero).
  float DistanceOffset(const FightAiSituation& t) const;
  int OpponentTickOffset(const FightAiSituation& t) const;
  int ReactionTicks(const FightAiSituation& t) const;
  int PunishWindow(const FightAiSituation& t) const;

  // The first patience entry for the move (an empty name for every move); 1.0 and an error log
  // when none.
  float Patience(const MoveAiTarget* own_move, const FightAiSituation& t) const;
  // The first weight entry whose name is empty or matches the move; 0 when none.
  float MoveWeight(const MoveAiTarget* move, const FightAiSituation& t) const;
  // A weighted draw over the moves (a null entry weighs the fallback); -1 when there is nothing
  // to pick.
  int PickWeighted(const std::vector<const MoveAiTarget*>& moves, const MoveAiTarget* fallback,
                   const FightAiSituation& t) const;

  // The text of an attribute of the profile's element after template inheritance, or the
  // fallback.
  std::string_view Attribute(std::string_view attribute, std::string_view fallback = {}) const;

  int kind = 0;
  DecaySettings decay;
  std::string name;
  FightAiScoring stanceScore2;
  FightAiScoring stanceScore3;
  FightAiScoring stanceScore4;
  FightAiScoring counterScore;
  FightAiScoring punishScore;
  std::vector<NamedScore> listsA;
  std::vector<NamedScore> listsB;
  FightAiScoring openScore;
  FightAiScoring projectileAScore;
  FightAiScoring projectileBScore;
  ScoreRange distanceRange;
  ScoreRange tickOffsetRange;
  ScoreRange reactionRange;
  ScoreRange punishRange;
  std::vector<NamedScore> moveWeights;
  std::vector<NamedScore> patience;
  std::vector<std::pair<std::string, std::string>> attributes;

 private:
  // Fills a profile that holds nothing yet.
  void Read(pugi::xml_node element);
};
using AiParameters = ControlProfile;

}  // namespace riposte
