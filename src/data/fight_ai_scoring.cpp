#include "data/fight_ai_scoring.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "data/internal/ai_profile_names.h"
#include "data/xml_ext.h"
#include "data/xml_first_match.h"
#include "data/internal/xml_walk.h"
#include "foundation/text/parse_utils.h"

namespace riposte {
namespace an = ai_names;

namespace {

// A profile holds dozens of scorings and most lists stay empty: until an entry is added they
// share one empty list each instead of allocating three per scoring. The shared empty list is
// owned by nobody (it lives as long as the program), so copying a scoring counts no references
// for it. The empty lists of both kinds live in one object, made on first use: a scoring made
// asks for three of them, and each separate one would be a check of its own.
// Inlined: every scoring made or loaded asks for these, and the call cost more than the check.
struct EmptyLists {
  std::vector<FightAiScoring::ListWeight> list_weights;
  std::vector<FightAiScoring::MoveWeight> move_weights;
  std::shared_ptr<std::vector<FightAiScoring::ListWeight>> list_weights_handle{
      std::shared_ptr<void>(), &list_weights};
  std::shared_ptr<std::vector<FightAiScoring::MoveWeight>> move_weights_handle{
      std::shared_ptr<void>(), &move_weights};
};
[[gnu::always_inline]] inline const EmptyLists& Empty() {
  static EmptyLists lists;  // not const: the handles point at its lists as writable ones
  return lists;
}
template <class T>
[[gnu::always_inline]] inline const std::shared_ptr<std::vector<T>>& EmptyList() {
  if constexpr (std::is_same_v<T, FightAiScoring::ListWeight>) {
    return Empty().list_weights_handle;
  } else {
    return Empty().move_weights_handle;
  }
}

// The fourteen floats, then the curve.
constexpr xml_first_match::Names<15> kAttributeNames([] {
  std::array<const char*, 15> names{};
  for (std::size_t i = 0; i < an::kScoringFloats.size(); ++i) names[i] = an::kScoringFloats[i];
  names[14] = an::kCurve;
  return names;
}());

template <class T>
std::vector<T>& Writable(std::shared_ptr<std::vector<T>>& list) {
  if (!list || list == EmptyList<T>()) list = std::make_shared<std::vector<T>>();
  return *list;
}

}  // namespace

FightAiScoring::FightAiScoring()
    : ListWeights(Empty().list_weights_handle),
      OwnMoveWeights(Empty().move_weights_handle),
      OpponentMoveWeights(Empty().move_weights_handle) {}

FightAiScoring::FightAiScoring(pugi::xml_node element) : FightAiScoring() { Load(element); }

void FightAiScoring::Load(pugi::xml_node element, int depth, const std::string_view* name_attribute,
                          std::string* name) {
  Base = WeightMemoryA = WeightMemoryB = WeightOwnDamage = WeightOpponentDamage =
      WeightOpponentPlayed = WeightMeterCharges = WeightSideSign = WeightMemoryC =
          WeightChildAge = WeightDistance = UpperLimit = LowerLimit = Bias = 0.0f;
  CurveMode = 1;
  // The fields of the fourteen floats, in their names' order (one table for every scoring).
  static constexpr float FightAiScoring::*kFields[14] = {
      &FightAiScoring::Base,          &FightAiScoring::WeightMemoryA,
      &FightAiScoring::WeightMemoryB, &FightAiScoring::WeightOwnDamage,
      &FightAiScoring::WeightOpponentDamage, &FightAiScoring::WeightOpponentPlayed,
      &FightAiScoring::WeightChildAge, &FightAiScoring::WeightMeterCharges,
      &FightAiScoring::WeightSideSign, &FightAiScoring::WeightMemoryC,
      &FightAiScoring::WeightDistance, &FightAiScoring::Bias,
      &FightAiScoring::UpperLimit,    &FightAiScoring::LowerLimit};
  // Scorings are the bulk of the constants document: their attributes are walked once, and the
  // first one of each name is read where it stands.
  std::uint32_t seen = 0;
  bool named = name_attribute == nullptr;
  for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute()) {
    const char* attribute_name = a.name();
    // The entry's name comes first in the data, so this is mostly one comparison.
    if (!named && xml_first_match::NameIs(attribute_name, *name_attribute)) {
      *name = a.value();
      named = true;
    }
    const std::size_t i = kAttributeNames.Find(attribute_name);
    if (i >= kAttributeNames.names.size() || (seen >> i & 1u) != 0) continue;
    seen |= std::uint32_t{1} << i;
    if (i < an::kScoringFloats.size()) {
      float value = 0.0f;
      this->*kFields[i] =
          ParseUtils::TryParseFloat(std::string_view(a.value()), value) ? value : 0.0f;
    } else {
      CurveMode = std::string_view(a.value()) == an::kExponentialWord ? 0 : 1;
    }
  }

  if (ListWeights != EmptyList<ListWeight>()) ListWeights->clear();
  for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
    // Only elements have these names (a processing instruction may too, and is passed over).
    const char* name = child.name();
    const bool list = xml_first_match::NameIs(name, an::kListWeight);
    if (!list && !xml_first_match::NameIs(name, an::kMoveWeight)) continue;
    if (child.type() != pugi::node_element) continue;
    const pugi::xml_node handle = child;
    if (list) {
      auto nested = std::make_shared<FightAiScoring>();
      if (depth < kMaxDepth) nested->Load(handle, depth + 1);
      Writable(ListWeights).emplace_back(XmlExt::GetString(handle, an::kName, ""),
                                         std::move(nested));
    } else {
      MoveWeight entry;
      entry.move = MoveLookup::FindMove(XmlExt::GetString(handle, an::kName, ""), true);
      entry.value = XmlExt::GetFloat(handle, an::kMoveValue, 0.0f);
      const std::string side = XmlExt::GetString(handle, an::kSide, an::kSelfWord);
      if (side == an::kOpponentWord) {
        Writable(OpponentMoveWeights).push_back(std::move(entry));
      } else if (side == an::kSelfWord) {
        Writable(OwnMoveWeights).push_back(std::move(entry));
      }
    }
  }
}

namespace {

float FirstWeightOf(const std::vector<FightAiScoring::MoveWeight>& list,
                    const MoveAiTarget* move) {
  for (const auto& entry : list) {
    if (entry.move.get() == move) return entry.value;
  }
  return 0.0f;
}

}  // namespace

float FightAiScoring::Evaluate(const FightAiSituation& t) const {
  float s = t.memoryA * WeightMemoryA;
  s = s + t.memoryB * WeightMemoryB;
  s = s + (1.0f - t.ownHealth) * WeightOwnDamage;
  s = s + (1.0f - t.opponentHealth) * WeightOpponentDamage;
  s = s + static_cast<float>(t.opponentPlayed) * WeightOpponentPlayed;
  s = s + static_cast<float>(t.meterCharges) * WeightMeterCharges;
  s = s + static_cast<float>(t.sideSign) * WeightSideSign;
  s = s + t.memoryC * WeightMemoryC;
  s = s + static_cast<float>(t.maxChildAge) * WeightChildAge;
  s = s + t.nodeDistance * WeightDistance;
  s = s + Bias;
  for (const auto& pair : *ListWeights) {
    std::array<float, 3> sums{0.0f, 0.0f, 0.0f};
    if (t.memory != nullptr) sums = t.memory->ListSums(pair.First);
    const FightAiScoring& nested = *pair.Second;
    s = s + sums[0] * nested.WeightMemoryA + sums[1] * nested.WeightMemoryB +
        sums[2] * nested.WeightMemoryC;
  }
  s = s + FirstWeightOf(*OwnMoveWeights, t.ownCurrent);
  s = s + FirstWeightOf(*OpponentMoveWeights, t.opponentCurrent);

  const float limit = s >= 0.0f ? UpperLimit : LowerLimit;
  const float magnitude = std::fabs(s);
  if (CurveMode == 1) return Base + (limit - Base) * std::fmin(1.0f, magnitude);
  if (CurveMode == 0) return limit + std::exp2(-magnitude) * (Base - limit);
  return 0.0f;
}

}  // namespace riposte
