/*
 * Reads reward definitions from XML and combines them into one bundle for a given level. A reward
 * set loads tables, a table loads a base bundle plus level-ranged ones, and a random group's
 * entries load whole tables again, so loading is recursive and bounded by a depth count. Lookup
 * runs the other way: matching bundles are merged into a fresh result, numbers by adding, pieces
 * by sharing pointers. Level-based money is worked out only when a piece is asked for its amount,
 * so the rule hooks must supply the level by then.
 */
#include "content/rules/reward_bundle.h"

#include <climits>
#include <cmath>
#include <string>
#include <cstring>

#include "content/internal/config/level_tables.h"
#include "content/rules/amount_math.h"
#include "content/rules/reward_names.h"
#include "content/rules/rolled_amount.h"
#include "content/rules/rule_hooks.h"
#include "content/rules/rule_state.h"
#include "data/xml_utils.h"
#include "foundation/log.h"
#include "foundation/random/random_utils.h"
#include "platform/engine/mathf.h"

namespace riposte {
namespace rn = reward_names;

namespace {

// The type test matters because processing instructions and declarations have names too.
bool RewardBundleNamed(pugi::xml_node node, const char* name) {
  return node.type() == pugi::node_element && std::strcmp(node.name(), name) == 0;
}

// 10^exponent in single precision, truncated to a whole number.
int64_t Power10(int exponent) {
  // An exponent of 3 gives 1000 and 0 gives 1, which leaves an amount as written.
  return amounts::Truncate(engine::Mathf::Pow(10.0f, static_cast<float>(exponent)), "reward power");
}

// The bundle's count: read as an unsigned number into an int, "2147483648" would become a
// negative count and "4294967295" minus one. A count below zero or past the int's range is
// refused; a text that is no number keeps the default, as every attribute does.
int ReadCount(pugi::xml_node element) {
  const pugi::xml_attribute attribute = element.attribute(rn::IntAmountAttribute);
  // A missing count is ordinary and gives 0 without a log entry, unlike one out of range.
  if (!attribute) return 0;
  const int64_t value = XmlUtils::GetLong(attribute, 0);
  if (value < 0 || value > INT_MAX) {
    Log::Error(std::string("Reward <") + element.name() + "> " + rn::IntAmountAttribute + "=\"" +
               attribute.value() + "\" is outside 0 to 2147483647; the count is left at 0");
    return 0;
  }
  return static_cast<int>(value);
}

}  // namespace

void RewardPiece::LoadBase(pugi::xml_node element) {
  flag_ = XmlUtils::ParseBool(element.attribute(rn::FlagAttribute), false);
  hidden_ = XmlUtils::ParseBool(element.attribute(rn::HiddenAttribute), false);
}

ItemRewardPiece::ItemRewardPiece(pugi::xml_node element) : RewardPiece(1) {
  LoadBase(element);
  itemId = XmlUtils::GetString(element.attribute(rn::IdAttribute), "");
  level = XmlUtils::GetInt(element.attribute(rn::PieceLevelAttribute), 0);
  // Index 0 counts as a real index in RewardTotals::AddItemPiece, so a missing one has to read as
  // -1.
  levelIndex = XmlUtils::GetInt(element.attribute(rn::LevelIndexAttribute), -1);
}

MoneyRewardPiece::MoneyRewardPiece(pugi::xml_node element) : RewardPiece(2) {
  LoadBase(element);
  const pugi::xml_attribute attribute = element.attribute(rn::PieceAmountAttribute);
  // Tells a missing or empty amount, to be derived from the level later, from a written one.
  // amount="0" is therefore fixed, and GetAmount hands it out as 1 because RoundNice lifts
  // everything below 2.
  amountPending = attribute.empty() || attribute.value()[0] == '\0';
  amount = XmlUtils::GetLong(attribute, 0);
  factor = XmlUtils::GetFloat(element.attribute(rn::FactorAttribute), 0.0f);
}

// A pending amount is factor times the level table's value, then rounded twice: factor 0.5 and
// value 250 give 125, which RoundNice turns into 100. The result is stored in the piece, which
// merged bundles share, so a later change of level does not alter it. Repeated calls are stable
// since RoundNice leaves its own results unchanged.
int64_t MoneyRewardPiece::GetAmount() {
  if (amountPending) {
    const int64_t value = LevelRangeList::Instance().Find(RuleHooks::Current().GetLevel());
    const float scaled = factor * static_cast<float>(value);
    amount = amounts::RoundHalfEven(scaled, "money piece");
    amountPending = false;
  }
  amount = NiceRound(amount);
  return amount;
}

int64_t MoneyRewardPiece::NiceRound(int64_t a) { return RolledAmount::RoundNice(a); }

NamedAmountPiece::NamedAmountPiece(int kind, pugi::xml_node element) : RewardPiece(kind) {
  LoadBase(element);
  name = XmlUtils::GetString(element.attribute(rn::IdAttribute), "");
  amount = XmlUtils::GetLong(element.attribute(rn::PieceAmountAttribute), 0);
}

namespace {

RandomRewardEntry ReadRandomEntry(pugi::xml_node element, int a, int b, int minimum, int maximum) {
  RandomRewardEntry entry;
  entry.table = std::make_shared<RewardTable>();
  // This closes the recursion: the table loads bundles, which load their random groups, which read
  // entries here again.
  entry.table->Load(element, a, b);
  entry.textA = XmlUtils::GetString(element.attribute(rn::TextAAttribute), "");
  entry.textB = XmlUtils::GetString(element.attribute(rn::TextBAttribute), "");
  entry.textC = XmlUtils::GetString(element.attribute(rn::TextCAttribute), "");
  entry.minimum = minimum;
  entry.maximum = maximum;
  // Looks at direct children only, so pieces inside a level entry do not count. Money wins when
  // both kinds are present.
  if (element.child(rn::MoneyElement)) {
    entry.contentFlag = 1;
  } else if (element.child(rn::CurrencyElement)) {
    entry.contentFlag = 2;
  }
  return entry;
}

}  // namespace

namespace {

// Random entries hold tables that hold random groups: a document may nest them without end.
constexpr int kMaxGroupDepth = 8;
// Counted per thread, so loads running at the same time do not use up each other's depth.
thread_local int groupDepth = 0;

// The destructor lowers the count on every way out of Load, the early return included.
struct DepthGuard {
  DepthGuard() { ++groupDepth; }
  ~DepthGuard() { --groupDepth; }
};

}  // namespace

void RandomRewardGroup::Load(pugi::xml_node element, int a, int b) {
  const DepthGuard guard;
  // The count already includes this group: depths 1 to 8 load, and a ninth stays without entries
  // but is still attached by its caller.
  if (groupDepth > kMaxGroupDepth) {
    Log::Error("Reward groups nested too deep: the inner ones are left out");
    return;
  }
  const std::string mode = XmlUtils::GetString(element.attribute(rn::ModeAttribute), "");
  Mode = mode == rn::ModeWord0 ? 0 : mode == rn::ModeWord1 ? 1 : 2;
  for (pugi::xml_node child : element.children()) {
    if (RewardBundleNamed(child, rn::EntryElement)) {
      // An entry outside a range element is open to all levels.
      Entries.push_back(ReadRandomEntry(child, a, b, INT_MIN, INT_MAX));
    } else if (RewardBundleNamed(child, rn::RangeElement)) {
      const auto range = XmlUtils::GetIntPair(child, INT_MIN, INT_MAX);
      // Each inner element becomes an entry whatever its name, and all of them take the range's
      // pair. Text and comments are skipped.
      for (pugi::xml_node inner : child.children()) {
        if (inner.type() != pugi::node_element) continue;
        Entries.push_back(ReadRandomEntry(inner, a, b, range.First, range.Second));
      }
    }
  }
}

// The element's name picks the piece type. An unknown name leaves Piece null, yet the choice keeps
// its weight and can still be drawn.
void RewardChoice::Load(pugi::xml_node element) {
  Weight = XmlUtils::GetFloat(element.attribute(rn::WeightAttribute), 1.0f);
  Piece.reset();
  if (RewardBundleNamed(element, rn::ItemElement)) {
    Piece = std::make_shared<ItemRewardPiece>(element);
  } else if (RewardBundleNamed(element, rn::MoneyElement)) {
    Piece = std::make_shared<MoneyRewardPiece>(element);
  } else if (RewardBundleNamed(element, rn::CurrencyElement)) {
    Piece = std::make_shared<NamedAmountPiece>(3, element);
  } else if (RewardBundleNamed(element, rn::CounterElement)) {
    Piece = std::make_shared<NamedAmountPiece>(4, element);
  } else if (RewardBundleNamed(element, rn::RandomGroupElement)) {
    auto group = std::make_shared<RandomRewardGroup>();
    // Choices do not receive the table's exponents: with 0 and 0 the scale is 10^0 = 1, so amounts
    // in this group stay as written.
    group->Load(element, 0, 0);
    Piece = group;
  }
}

void RewardChoiceList::Load(pugi::xml_node element) {
  // Every child node is a choice, comments too: they make choices without a piece.
  for (pugi::xml_node child : element.children()) {
    RewardChoice choice;
    choice.Load(child);
    Choices.push_back(std::move(choice));
  }
}

// Builds running sums and finds the interval that holds the draw: weights 1, 2, 1 give 0, 1, 3, 4,
// and a draw of 2.5 picks the second choice. The result can be null for a non-empty list as well,
// when the drawn choice has no piece.
RewardPiecePtr RewardChoiceList::Pick() const {
  if (Choices.empty()) return nullptr;
  std::vector<float> cumulative(1, 0.0f);
  for (const RewardChoice& choice : Choices) cumulative.push_back(cumulative.back() + choice.Weight);
  const float r = RandomUtils::RangeFloat(0.0f, cumulative.back());
  // The first choice is the fallback should no interval hold the draw.
  size_t index = 0;
  for (size_t i = 0; i < Choices.size(); ++i) {
    if (cumulative[i] <= r && r <= cumulative[i + 1]) {
      index = i;
      break;
    }
  }
  return Choices[index].Piece;
}

// Exponent a scales the first amount and b the factor: money="5" with a = 3 becomes 5000. Both are
// also handed down to random groups, while the second amount, the count and the single pieces are
// read unscaled. The lists are appended to and never cleared, so a second Load on the same bundle
// would add to the first.
void RewardBundle::Load(pugi::xml_node element, int a, int b) {
  Code = XmlUtils::GetInt(element.attribute(rn::CodeAttribute), 0);
  Amount = amounts::Multiply(XmlUtils::GetLong(element.attribute(rn::AmountAttribute), 0), Power10(a),
                             "bundle amount");
  SecondAmount = XmlUtils::GetLong(element.attribute(rn::SecondAmountAttribute), 0);
  IntAmount = ReadCount(element);
  Factor = XmlUtils::GetFloat(element.attribute(rn::FactorAttribute), -1.0f);
  // -1 marks a bundle without a factor and must not be scaled.
  if (Factor != -1.0f) Factor *= engine::Mathf::Pow(10.0f, static_cast<float>(b));
  for (pugi::xml_node child : element.children(rn::MoneyElement)) {
    moneyPieces.push_back(std::make_shared<MoneyRewardPiece>(child));
  }
  for (pugi::xml_node child : element.children(rn::CurrencyElement)) {
    currencyPieces.push_back(std::make_shared<NamedAmountPiece>(3, child));
  }
  for (pugi::xml_node child : element.children(rn::CounterElement)) {
    counterPieces.push_back(std::make_shared<NamedAmountPiece>(4, child));
  }
  for (pugi::xml_node child : element.children(rn::RandomGroupElement)) {
    auto group = std::make_shared<RandomRewardGroup>();
    group->Load(child, a, b);
    // A bundle holds one random group. The first one keeps its mode, and later ones only
    // contribute their entries. Moving these is fine because the group was just built here and has
    // no other owner.
    if (!randomGroup) {
      randomGroup = std::move(group);
    } else {
      for (auto& entry : group->Entries) randomGroup->Entries.push_back(std::move(entry));
    }
  }
  for (pugi::xml_node child : element.children(rn::ItemElement)) {
    itemPieces.push_back(std::make_shared<ItemRewardPiece>(child));
  }
  for (pugi::xml_node child : element.children(rn::ChoicesElement)) {
    auto list = std::make_shared<RewardChoiceList>();
    list->Load(child);
    choiceLists.push_back(std::move(list));
  }
}

// Changes only this side. Code and the merged mark are not combined and stay as they are here.
void RewardBundle::Merge(const RewardBundle& other) {
  SecondAmount = amounts::Add(SecondAmount, other.SecondAmount, "bundle merge");
  Amount = amounts::Add(Amount, other.Amount, "bundle merge");
  // Widened before adding, so two large counts cannot overflow an int on the way to the
  // conversion.
  IntAmount = amounts::ToInt(static_cast<int64_t>(IntAmount) + other.IntAmount, "bundle merge");
  // A negative factor means none and must not enter the sum: -1 with 0.5 gives 0.5, 0.5 with 0.25
  // gives 0.75, and 0.5 with -1 stays 0.5.
  if (Factor < 0.0f) {
    Factor = other.Factor;
  } else if (other.Factor > 0.0f) {
    Factor += other.Factor;
  }
  itemPieces.insert(itemPieces.end(), other.itemPieces.begin(), other.itemPieces.end());
  moneyPieces.insert(moneyPieces.end(), other.moneyPieces.begin(), other.moneyPieces.end());
  currencyPieces.insert(currencyPieces.end(), other.currencyPieces.begin(), other.currencyPieces.end());
  counterPieces.insert(counterPieces.end(), other.counterPieces.begin(), other.counterPieces.end());
  choiceLists.insert(choiceLists.end(), other.choiceLists.begin(), other.choiceLists.end());
  // Taking over the other's group shares it. If both sides already hold the same group, nothing is
  // appended, so its entries are not doubled.
  if (!randomGroup) {
    randomGroup = other.randomGroup;
  } else if (other.randomGroup && other.randomGroup != randomGroup) {
    // The kept group may be a table's own: merge into a copy so the tables stay as read.
    auto group = std::make_shared<RandomRewardGroup>(*randomGroup);
    group->Entries.insert(group->Entries.end(), other.randomGroup->Entries.begin(),
                          other.randomGroup->Entries.end());
    randomGroup = std::move(group);
  }
}

// The same element serves as base bundle and as parent of the level entries. Bundles read direct
// children only, so rewards inside a level element do not leak into the base.
void RewardTable::Load(pugi::xml_node element, int a, int b) {
  base.Load(element, a, b);
  for (pugi::xml_node child : element.children(rn::LevelElement)) {
    Entry entry;
    entry.minimum = XmlUtils::GetInt(child.attribute(rn::MinAttribute), INT_MIN);
    entry.maximum = XmlUtils::GetInt(child.attribute(rn::MaxAttribute), INT_MAX);
    entry.bundle.Load(child, a, b);
    entries.push_back(std::move(entry));
  }
}

RewardBundle RewardTable::Get(int level) const {
  RewardBundle result;
  result.merged = true;
  result.Merge(base);
  for (const Entry& entry : entries) {
    // Both bounds are inclusive and ranges may overlap: at level 5, entries for 1 to 5 and 5 to 9
    // both add their rewards.
    if (entry.minimum <= level && level <= entry.maximum) result.Merge(entry.bundle);
  }
  return result;
}

// Changes the stored parts, and so every later Get. Sums made by Get are not rounded again, and
// tables nested in random groups are left alone.
void RewardTable::RoundAmounts(int precision) {
  base.Amount = RuleState::RoundToPrecision(base.Amount, precision);
  for (Entry& entry : entries) {
    entry.bundle.Amount = RuleState::RoundToPrecision(entry.bundle.Amount, precision);
  }
}

// The main table is read from the set's own element, the variants from its first child of each
// name. An absent variant stays null.
RewardSet::RewardSet(pugi::xml_node element, int a, int b) {
  Main = std::make_shared<RewardTable>();
  Main->Load(element, a, b);
  if (pugi::xml_node child = element.child(rn::VariantAElement)) {
    VariantA = std::make_shared<RewardTable>();
    VariantA->Load(child, a, b);
  }
  if (pugi::xml_node child = element.child(rn::VariantBElement)) {
    VariantB = std::make_shared<RewardTable>();
    VariantB->Load(child, a, b);
  }
}

// The mode is asked on each call, so a switch takes effect at the next Get. There is no fallback
// to the other variant when the chosen one is null.
const RewardTable* RewardSet::ChosenVariant() const {
  return RuleHooks::Current().IsAlternateMode() ? VariantB.get() : VariantA.get();
}

RewardBundle RewardSet::Get(int level) const {
  RewardBundle result;
  if (Main) result = Main->Get(level);
  // The variant adds to the main rewards and does not replace them: amounts of 100 and 50 give
  // 150.
  if (const RewardTable* variant = ChosenVariant()) result.Merge(variant->Get(level));
  return result;
}

}  // namespace riposte
