/*
 * Turns a base amount into six reward components and keeps their totals for one side of a fight.
 * Add and Set both run Compute, which scales and rounds each component separately; Add then
 * accumulates the terms, while Set overwrites the totals with them. Both end in Finish, which
 * derives Sum and Count, so those two are current only after it has run.
 */
#include "content/rules/side_reward_breakdown.h"

#include <cmath>

#include "content/rules/amount_math.h"
#include "content/rules/rule_state.h"

namespace riposte {
namespace {

const std::string kKindNames[6] = {"bronze", "silver", "gold", "platinum", "diamond", "master"};
const std::string kNoName;

int64_t R(int64_t x) { return RuleState::RoundToPrecision(x, 0); }

// y + 0.5 toward zero.
int64_t H(double y) { return amounts::Truncate(y + 0.5, "side reward"); }

// The product is formed in float and only then widened, and the ceiling depends on that. For 10
// and 0.1f the float product is exactly 1 and gives 1; a double product would be slightly above 1
// and give 2.
int64_t CeilTimes(float a, float f) {
  return amounts::Ceiling(static_cast<double>(a * f), "side reward");
}

struct Terms {
  int64_t c0, c1, c2, c3, c4, c5;
};

Terms Compute(const SideRewardBreakdown& r, int64_t a, int64_t b, const std::vector<float>& perKind,
              float f1, float f2, float f3, float f5, bool factorAfterRounding) {
  const float A = static_cast<float>(a);
  // A negative index, or one past the end of the list, gives factor 0 and so no amount for
  // component 4. The list's own length is the limit, not the six names.
  const float kindFactor =
      r.KindIndex >= 0 && static_cast<size_t>(r.KindIndex) < perKind.size() ? perKind[r.KindIndex]
                                                                          : 0.0f;
  Terms t{};
  t.c0 = R(b);
  t.c1 = R(H(static_cast<double>(CeilTimes(A, f1)) * r.Factor1));
  t.c2 = R(H(static_cast<double>(CeilTimes(A, f2)) * r.Factor2));
  // Adding multiplies the already rounded amount; setting rounds after the factor.
  t.c3 = factorAfterRounding
             ? R(amounts::Multiply(r.Factor3, H(static_cast<double>(CeilTimes(A, f3))), "side reward"))
             : R(H(static_cast<double>(CeilTimes(A, f3)) * r.Factor3));
  t.c4 = R(H(static_cast<double>(CeilTimes(kindFactor, A))));
  t.c5 = R(H(static_cast<double>(CeilTimes(A, f5)) * r.Factor5));
  return t;
}

void Finish(FightSideTotals& t) {
  int64_t sum = 0;
  // Sums the running components anew rather than adding to the old Sum, so repeated Adds count
  // nothing twice. BaseTotal is left out because it holds the unscaled input.
  for (int64_t part : {t.Component0, t.Component1, t.Component2, t.Component3, t.Component4,
                       t.Component5}) {
    sum = amounts::Add(sum, part, "side reward sum");
  }
  t.Sum = sum;
  t.Count = t.CountTotal;
}

}  // namespace

// The name starts out matching KindIndex, whose default is 0.
SideRewardBreakdown::SideRewardBreakdown() : KindName(kKindNames[0]) {}

const std::string& SideRewardBreakdown::GetKindName(int index) {
  return index >= 0 && index < 6 ? kKindNames[index] : kNoName;
}

void SideRewardBreakdown::Add(int64_t a, int64_t b, int64_t c, const std::vector<float>& perKind,
                              float f1, float f2, float f3, float f4, float f5) {
  (void)f4;
  const Terms terms = Compute(*this, a, b, perKind, f1, f2, f3, f5, true);
  auto add = [](int64_t& total, int64_t x) { total = amounts::Add(total, x, "side reward"); };
  add(Totals.BaseTotal, a);
  add(Totals.Component0, terms.c0);
  add(Totals.CountTotal, c);
  add(Totals.Component1, terms.c1);
  add(Totals.Component2, terms.c2);
  add(Totals.Component3, terms.c3);
  add(Totals.Component4, terms.c4);
  add(Totals.Component5, terms.c5);
  Finish(Totals);
}

void SideRewardBreakdown::Set(int64_t a, int64_t b, int64_t c, const std::vector<float>& perKind,
                              float f1, float f2, float f3, float f4, float f5) {
  (void)f4;
  const Terms terms = Compute(*this, a, b, perKind, f1, f2, f3, f5, false);
  Totals.BaseTotal = a;
  Totals.Component0 = terms.c0;
  Totals.CountTotal = c;
  Totals.Component1 = terms.c1;
  Totals.Component2 = terms.c2;
  Totals.Component3 = terms.c3;
  Totals.Component4 = terms.c4;
  Totals.Component5 = terms.c5;
  Finish(Totals);
}

}  // namespace riposte
