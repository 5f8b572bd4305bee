/*
 * Rolls a random whole amount around a base value and rounds it to an even-looking figure. The
 * base is either written in the element or taken from a level table on first use, so both Roll and
 * GetMinimum settle it through EnsureValue first. Roll then chooses a side of the value and a
 * distance on that side.
 */
#include "content/rules/rolled_amount.h"

#include <algorithm>
#include <cmath>

#include "content/internal/config/level_tables.h"
#include "content/rules/amount_math.h"
#include "content/rules/reward_names.h"
#include "content/rules/rule_hooks.h"
#include "data/xml_utils.h"
#include "foundation/log.h"
#include "foundation/random/random_utils.h"

namespace riposte {
namespace rn = reward_names;

namespace {

// The reach of the spread in whole steps, the product in single precision as the data means it.
double Reach(float value, float spread) {
  const float product = value * spread;
  return std::floor(static_cast<double>(product) + 0.5);
}

// The decaying spread's numbers: the ratio of one step and its logarithm.
struct Decay {
  double r = 1.0;
  double L = 0.0;
  // The mean distance of a side reaching n steps.
  double Mean(double n) const { return (1.0 - std::pow(r, -n) * (n * L + 1.0)) / (L * L); }
  double Steps(double n, double u) const {
    // Inverts a cut-off exponential: u = 0 gives 0 and u = 1 gives n.
    const double t = -std::log(1.0 - (1.0 - std::pow(r, -n)) * u) / L;
    const double w = std::floor(t);
    const double v = -std::log((2.0 * L - r + 1.0) / (r * L)) / L;
    return t - w < v ? w : w + 1.0;
  }
};

}  // namespace

RolledAmount::RolledAmount(pugi::xml_node element) : KindCodedRecord(kKind) {
  Name = XmlUtils::GetString(element.attribute(rn::RolledTableAttribute), "");
  const pugi::xml_attribute base = element.attribute(rn::RolledBaseAttribute);
  Deferred = base.empty() || base.value()[0] == '\0';
  Value = XmlUtils::GetFloat(base, 0.0f);
  Spread = XmlUtils::GetFloat(element.attribute(rn::RolledSpreadAttribute), 0.0f);
  Shape = XmlUtils::GetFloat(element.attribute(rn::RolledShapeAttribute), 0.0f);
  Scale = XmlUtils::GetFloat(element.attribute(rn::RolledScaleAttribute), 0.0f);
}

// Without a player it fails and stays deferred, so a later call tries again. An unknown table
// settles the value at 0 for good.
bool RolledAmount::EnsureValue() {
  if (!Deferred) return true;
  const LevelTable* table = LevelTableSet::Instance().Find(Name);
  float tableValue = 0.0f;
  if (table) {
    const RuleHooks& hooks = RuleHooks::Current();
    if (!hooks.HasPlayer()) {
      Log::Error("A rolled amount's table '" + Name + "' needs a player");
      return false;
    }
    tableValue = table->GetValue(hooks.GetLevel());
  }
  Value = tableValue * Scale;
  Deferred = false;
  return true;
}

std::int64_t RolledAmount::Roll() {
  if (!EnsureValue()) return 0;
  const double a = Value;
  const double b = std::floor(a);
  // Without a shape there is no spread, and no random number is drawn.
  if (!(Shape > 0.0f)) return RoundNice(amounts::Truncate(b, "rolled amount"));
  const double c = Reach(Value, Spread);
  // The downward side stops at b steps, so a roll cannot fall below 0.
  const double d = std::min(c, b);
  const bool even = Shape >= 1.0f;
  Decay decay;
  double E, H;
  if (even) {
    H = b + 1.0 + c / 2.0;
    E = d / 2.0;
  } else {
    // Chosen so that the weight falls to Shape at the full reach: Shape 0.25 and c = 2 give r = 2,
    // and 2^-2 = 0.25. Shape below 1 keeps r above 1 and its logarithm above 0; the lower limit of
    // 1 avoids dividing by a reach of 0.
    decay.r = std::pow(static_cast<double>(Shape), -1.0 / std::max(c, 1.0));
    decay.L = std::log(decay.r);
    E = decay.Mean(d);
    H = b + 1.0 + decay.Mean(c);
  }
  // P is the chance of the lower side, weighted to balance the two sides' means around a. Even
  // spread with a = 10.5 and reach 2: means 9 and 12, Q = 1, P = 0.5.
  const double Q = (a - (b - E)) / (H - a);
  const double P = 1.0 / (Q + 1.0);
  const double u1 = RandomUtils::RangeFloat(0.0f, 1.0f);
  const double u2 = RandomUtils::RangeFloat(0.0f, 1.0f);
  auto steps = [&](double n) { return even ? std::floor(n * u1 + 0.5) : decay.Steps(n, u1); };
  const double result = P >= u2 ? b - steps(d) : b + 1.0 + steps(c);
  return RoundNice(amounts::Truncate(result, "rolled amount"));
}

// For value 10.5 and reach 2 this is floor(8.5) = 8. The result is not passed through RoundNice.
std::int64_t RolledAmount::GetMinimum() {
  if (!EnsureValue()) return 0;
  const double lowest = std::floor(static_cast<double>(Value) - Reach(Value, Spread));
  return amounts::Truncate(std::max(lowest, 0.0), "rolled minimum");
}

// Cuts to the two leading digits, then moves them to the nearest multiple of 5: 1234 becomes 12,
// then 10, giving 1000; 1380 gives 1500. Values 2 to 9 stay, and anything lower becomes 1.
std::int64_t RolledAmount::RoundNice(std::int64_t x) {
  if (x < 2) return 1;
  if (x < 10) return x;
  int digits = 0;
  for (std::int64_t rest = x; rest > 0; rest /= 10) ++digits;
  std::int64_t m = 1;
  for (int i = 2; i < digits; ++i) m *= 10;
  std::int64_t y = x / m;
  const std::int64_t s = y % 5;
  if (s == 1 || s == 2) y -= s;
  if (s == 3 || s == 4) y += 5 - s;
  return amounts::Multiply(y, m, "rounded amount");
}

}  // namespace riposte
