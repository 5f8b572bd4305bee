/*
 * Fills a ControlProfile from its XML element and answers the fight AI's queries from what was
 * read. Loading only stores scorings; each query evaluates them afresh against the
 * FightAiSituation it is given, so one loaded profile serves changing situations. The range
 * queries and PickWeighted take their random numbers from the shared FightRandom::GameGenerator,
 * so the order in which they are called affects the results.
 */
#include "data/control_profile.h"

#include <optional>

#include <fmt/format.h>

#include "data/internal/ai_profile_names.h"
#include "data/xml_ext.h"
#include "data/xml_first_match.h"
#include "data/internal/xml_walk.h"
#include "foundation/log.h"
#include "foundation/random/fight_random.h"

namespace riposte {
namespace an = ai_names;

namespace {

// A missing element keeps the score as it is.
void LoadScore(FightAiScoring& score, pugi::xml_node element) {
  if (element) score.Load(element);
}

// Appends to the list without clearing it. Entry order matters: Patience and MoveWeight stop at
// the first entry that fits.
void LoadNamedScores(std::vector<ControlProfile::NamedScore>& list, pugi::xml_node parent,
                     std::string_view entry_name, std::string_view name_attribute) {
  // Filled in place: a scoring built aside would be copied in whole.
  xml_walk::ReadCountedChildren<16>(parent, entry_name, list, [&](pugi::xml_node child) {
    // The reference holds only until the list next grows, so it is used up within this one
    // callback.
    ControlProfile::NamedScore& named = list.emplace_back();
    named.Second.LoadNamed(child, name_attribute, named.First);
  });
}

// Index 0 is the low end and index 1 the high end; LoadRange reads the result by these positions.
constexpr xml_first_match::Names<2> kRangeNames(std::array<const char*, 2>{an::kRangeLow,
                                                                            an::kRangeHigh});

void LoadRange(ControlProfile::ScoreRange& range, pugi::xml_node element) {
  if (!element) return;
  // Both ends found in one walk.
  const auto end = xml_first_match::Children(element, kRangeNames);
  LoadScore(range.First, end[0]);
  LoadScore(range.Second, end[1]);
}

// Both ends are scored again for each draw, so the range itself moves with the situation.
float Draw(const ControlProfile::ScoreRange& range, const FightAiSituation& t) {
  const float low = range.First.Evaluate(t);
  const float high = range.Second.Evaluate(t);
  return FightRandom::GameGenerator().RangeFloat(low, high);
}

// Truncated toward zero; values outside the int range saturate.
int TruncateDraw(float x) {
  // Only NaN differs from itself; casting it to int would be undefined.
  if (!(x == x)) return 0;
  // As a float this literal rounds up to 2147483648. The next float below it is 2147483520, which
  // still fits an int, so the cast below stays in range.
  if (x >= 2147483647.0f) return 2147483647;
  if (x <= -2147483648.0f) return -2147483647 - 1;
  return static_cast<int>(x);
}

// An empty name is a wildcard that fits even a null move; a non-empty name never fits null.
bool NameMatches(const std::string& name, const MoveAiTarget* move) {
  return name.empty() || (move != nullptr && move->AnswersTo(name));
}

}  // namespace

int ControlProfile::ParseKind(std::string_view text) {
  if (text == an::kInputKind) return 1;
  if (text == an::kAiKind) return 2;
  Log::Error(fmt::format("Unknown control kind '{}'", text));
  return 0;
}

namespace {

// These are positions in kChildNames and in the lookup result Read gets from it, so both lists
// must keep the same order. kDecayChild is 0 and kPatienceChild is 14, which makes kChildCount 15;
// it must stay last because it sizes the array.
enum ChildSlot : std::size_t {
  kDecayChild, kStanceChild, kCounterChild, kPunishChild, kListsAChild, kListsBChild, kOpenChild,
  kProjectileAChild, kProjectileBChild, kDistanceChild, kTickOffsetChild, kReactionChild,
  kPunishRangeChild, kWeightsChild, kPatienceChild, kChildCount
};
// Swapping two names here would still compile, but would load one element's scores into the
// other's field.
constexpr xml_first_match::Names<kChildCount> kChildNames(std::array<const char*, kChildCount>{
    an::kDecay, an::kStance, an::kCounter, an::kPunish, an::kListsA, an::kListsB, an::kOpen,
    an::kProjectileA, an::kProjectileB, an::kDistanceRange, an::kTickOffsetRange,
    an::kReactionRange, an::kPunishRange, an::kWeights, an::kPatience});
constexpr xml_first_match::Names<2> kDecayNames(std::array<const char*, 2>{an::kHalfLifeA,
                                                                           an::kHalfLifeB});
constexpr xml_first_match::Names<3> kStanceNames(an::kStanceScores);

}  // namespace

// The reset is needed because Read appends to the lists and leaves fields without an element
// untouched; without it the old profile would mix with the new one.
void ControlProfile::Load(pugi::xml_node element) {
  *this = ControlProfile();
  Read(element);
}

void ControlProfile::Read(pugi::xml_node element) {
  // One walk keeps every attribute and finds the first name and control kind among them.
  std::optional<std::string_view> kind_text;
  // A flag rather than a test for an empty name, so that a first name attribute with an empty
  // value still counts as the first.
  bool named = false;
  // Counted first: a profile with templates has many, and a growing list would move them all.
  pugi::xml_attribute first = element.first_attribute();
  std::size_t count = 0;
  for (pugi::xml_attribute a = first; a; a = a.next_attribute()) ++count;
  attributes.reserve(count);
  for (pugi::xml_attribute a = first; a; a = a.next_attribute()) {
    // Both views point into the XML document. The profile keeps copies; kind_text stays a view and
    // is used up before Read returns.
    const std::string_view key = a.name();
    const std::string_view value = a.value();
    attributes.emplace_back(key, value);
    if (!named && key == an::kName) {
      name = value;
      named = true;
    } else if (!kind_text && key == an::kKind) {
      kind_text = value;
    }
  }
  // A missing kind goes to ParseKind as empty text. The kind does not limit what follows: the
  // child elements are read for every kind.
  kind = ParseKind(kind_text.value_or(std::string_view()));
  // The first child of each name, found in one walk over the profile.
  const auto child = xml_first_match::Children(element, kChildNames);
  // Without this element the decay keeps its defaults of 10; with it, the fallback for each
  // attribute is 0.
  if (pugi::xml_node d = child[kDecayChild]; d) {
    const auto half_life = xml_first_match::Attributes(d, kDecayNames);
    decay.halfLifeA = XmlExt::GetFloat(half_life[0], 0.0f);
    decay.halfLifeB = XmlExt::GetFloat(half_life[1], 0.0f);
  }
  if (pugi::xml_node stance = child[kStanceChild]; stance) {
    const auto score = xml_first_match::Children(stance, kStanceNames);
    LoadScore(stanceScore2, score[0]);
    LoadScore(stanceScore3, score[1]);
    LoadScore(stanceScore4, score[2]);
  }
  LoadScore(counterScore, child[kCounterChild]);
  LoadScore(punishScore, child[kPunishChild]);
  LoadNamedScores(listsA, child[kListsAChild], an::kListEntryA, an::kListName);
  LoadNamedScores(listsB, child[kListsBChild], an::kListEntryB, an::kListName);
  LoadScore(openScore, child[kOpenChild]);
  LoadScore(projectileAScore, child[kProjectileAChild]);
  LoadScore(projectileBScore, child[kProjectileBChild]);
  LoadRange(distanceRange, child[kDistanceChild]);
  LoadRange(tickOffsetRange, child[kTickOffsetChild]);
  LoadRange(reactionRange, child[kReactionChild]);
  LoadRange(punishRange, child[kPunishRangeChild]);
  LoadNamedScores(moveWeights, child[kWeightsChild], an::kWeightEntry, an::kName);
  LoadNamedScores(patience, child[kPatienceChild], an::kPatienceEntry, an::kName);
}

// The first match wins. The view points into this profile's own strings, so it must not be used
// after a reload or after the profile is gone.
std::string_view ControlProfile::Attribute(std::string_view attribute,
                                           std::string_view fallback) const {
  for (const auto& [key, value] : attributes) {
    if (key == attribute) return value;
  }
  return fallback;
}

float ControlProfile::DistanceOffset(const FightAiSituation& t) const {
  return Draw(distanceRange, t);
}
// Truncation drops the fraction: a draw of 4.9 gives 4, and anything between -1 and 1 gives 0.
int ControlProfile::OpponentTickOffset(const FightAiSituation& t) const {
  return TruncateDraw(Draw(tickOffsetRange, t));
}
int ControlProfile::ReactionTicks(const FightAiSituation& t) const {
  return TruncateDraw(Draw(reactionRange, t));
}
int ControlProfile::PunishWindow(const FightAiSituation& t) const {
  return TruncateDraw(Draw(punishRange, t));
}

float ControlProfile::Patience(const MoveAiTarget* own_move, const FightAiSituation& t) const {
  for (const auto& entry : patience) {
    // Without a move of its own, the fighter can only use an entry for every move.
    const bool fits = own_move != nullptr ? NameMatches(entry.First, own_move)
                                          : entry.First.empty();
    if (fits) return entry.Second.Evaluate(t);
  }
  Log::Error(fmt::format("Control profile '{}' has no patience for move '{}'", name,
                         own_move != nullptr ? own_move->name() : std::string()));
  return 1.0f;
}

float ControlProfile::MoveWeight(const MoveAiTarget* move, const FightAiSituation& t) const {
  for (const auto& entry : moveWeights) {
    if (NameMatches(entry.First, move)) return entry.Second.Evaluate(t);
  }
  return 0.0f;
}

int ControlProfile::PickWeighted(const std::vector<const MoveAiTarget*>& moves,
                                 const MoveAiTarget* fallback, const FightAiSituation& t) const {
  if (moves.empty()) return -1;
  // Called in both passes below, which agree only while the same situation gives the same weight.
  const auto weight_at = [&](std::size_t j) {
    const MoveAiTarget* move = moves[j] != nullptr ? moves[j] : fallback;
    return move != nullptr ? MoveWeight(move, t) : 0.0f;
  };
  float sum = 0.0f;
  for (std::size_t j = 0; j < moves.size(); ++j) sum = sum + weight_at(j);
  // Written as a negation so that a NaN sum is refused too; no random number is taken in that
  // case.
  if (!(sum > 0.0f)) return -1;
  float x = FightRandom::GameGenerator().Scaled(sum);
  for (std::size_t j = 0; j < moves.size(); ++j) {
    x = x - weight_at(j);
    // Strictly below zero, so an entry of weight 0 is not picked even when x is exactly 0 on
    // reaching it.
    if (x < 0.0f) return static_cast<int>(j);
  }
  return -1;
}

}  // namespace riposte
