/*
 * Pairs template expressions with the same sums worked out in C++, so that the template evaluator
 * is tested against compiled arithmetic. In each case GenerateArguments appends the draws,
 * TemplateText refers to them by position counted from 1, and ComputeExpected reads the same
 * positions. A change to the order of draws or to a formula therefore has to be made in all the
 * methods of its case.
 */
#include "rules/selftest/expression_cases.h"

#include <cmath>
#include <memory>

#include "core/selftest/self_test_suite.h"
#include "core/util/template_text.h"
#include "fight/setup/fight_setup.h"
#include "platform/engine/number_format.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"

namespace riposte {
namespace {

int32_t PlayerLevel() {
  // Without a profile the level is 0, so the level terms drop out of the expected values.
  const auto& profile = GameData::Profile();
  return profile ? profile->GetProtectedInt() : 0;
}

}  // namespace

std::string LevelProductCase::TemplateText() {
  // The first and third draws are read here, so the arguments must exist before the text is asked
  // for. Draws 3, 4, 5, 6, 7 give "3*$2$-5*$4$-$5$*(...)", which at level 2 is 12 - 30 - 14 = -32.
  return engine::FormatInt(GetInt(1)) + "*$2$-" + engine::FormatInt(GetInt(3)) + "*$4$-$5$*(?profile[].number+0)";
}
void LevelProductCase::GenerateArguments() {
  for (int i = 0; i < 5; ++i) AddValue(RangeInt(0, 100));
}
TestValue LevelProductCase::ComputeExpected() {
  // Wrapping 32-bit arithmetic (the build wraps signed integers).
  const int32_t a = GetInt(1) * GetInt(2);
  const int32_t b = GetInt(3) * GetInt(4);
  const int32_t c = GetInt(5) * PlayerLevel();
  return a - b - c;
}

std::string EntryPowerCase::TemplateText() {
  return std::string("(?entry[") + kKeyFirst + "$1$" + kKeySecond + "$2$].count)^($3$)";
}
void EntryPowerCase::GenerateArguments() {
  AddValue(RangeInt(1, 7));
  AddValue(RangeInt(1, 24));
  AddValue(RangeInt(0, 2));
}
std::string EntryPowerCase::KeyText() const {
  return kKeyFirst + engine::FormatInt(GetInt(1)) + kKeySecond + engine::FormatInt(GetInt(2));
}
TestValue EntryPowerCase::ComputeExpected() {
  const FightSetupPtr setup = GameData::FindByKeyText(KeyText());
  // Without a set-up the count is the no-entry text, and an expression over a text stays as
  // written.
  if (!setup) return std::string("(") + kTemplateNoEntry + ")^(" + engine::FormatInt(GetInt(3)) + ")";
  // Without saved progress the base is 0: exponent 1 gives 0, but exponent 0 gives 1, as
  // std::pow(0, 0) is 1.
  const double v = setup->progress ? setup->progress->Count() : 0;
  return CheckFinite(std::pow(v, GetInt(3)));
}

std::string ProductSumCase::TemplateText() { return "($1$)*($2$)*($3$)-abs($4$)-($5$)+($6$)+($6$)"; }
void ProductSumCase::GenerateArguments() {
  for (int i = 0; i < 10; ++i) AddValue(Range(-1000, 1000));
}
TestValue ProductSumCase::ComputeExpected() {
  // The sixth value is added twice, as in the text: 2, 3, 4, -5, 6, 7 give 24 - 5 - 6 + 7 + 7 =
  // 27.
  return CheckFinite(GetValue(1) * GetValue(2) * GetValue(3) - std::fabs(GetValue(4)) - GetValue(5) + GetValue(6) +
                     GetValue(6));
}

std::string EqualityCase::TemplateText() { return "(($1$)==($2$))|(($3$)!=($4$))"; }
void EqualityCase::GenerateArguments() {
  for (int i = 0; i < 4; ++i) AddValue(Range(0, 2));
}
TestValue EqualityCase::ComputeExpected() {
  // The || binds tighter than the ?:, so the whole test picks 1 or 0: values 1, 0, 0, 0 give 0,
  // and 1, 1, 0, 0 give 1.
  return int32_t{GetValue(1) == GetValue(2) || GetValue(3) != GetValue(4) ? 1 : 0};
}

std::string MixedFunctionCase::TemplateText() {
  return "log($4$)+abs(sqrt($1$)+cos($2$)-sin($3$))-ln($5$)*($6$)^($7$)";
}
void MixedFunctionCase::GenerateArguments() {
  // Starting at 1 keeps the square root and both logarithms within their domains; the base and
  // exponent of the power are drawn afterwards as values 6 and 7.
  for (int i = 0; i < 5; ++i) AddValue(Range(1, 500));
  for (int i = 0; i < 2; ++i) AddValue(Range(1, 3));
}
TestValue MixedFunctionCase::ComputeExpected() {
  // The divisor is the logarithm of e, 1 up to rounding. In the template "ln" is this natural
  // logarithm and "log" the one to base 10.
  const double ln = std::log(GetValue(5)) / std::log(std::exp(1.0));
  return CheckFinite(std::log10(GetValue(4)) + std::fabs(std::sqrt(GetValue(1)) + std::cos(GetValue(2)) - std::sin(GetValue(3))) -
                     ln * std::pow(GetValue(6), GetValue(7)));
}

std::string AbsoluteSumCase::TemplateText() { return "abs(($1$)-($2$)*($3$)+($4$)/($5$)*($5$)-($6$))"; }
void AbsoluteSumCase::GenerateArguments() {
  for (int i = 0; i < 6; ++i) AddValue(Range(1, 255));
}
TestValue AbsoluteSumCase::ComputeExpected() {
  // Division comes before multiplication, as in the text, so both sides round alike. Values 10, 2,
  // 3, 8, 4, 5 give |10 - 6 + 8 - 5| = 7.
  return CheckFinite(std::fabs(GetValue(1) - GetValue(2) * GetValue(3) + GetValue(4) / GetValue(5) * GetValue(5) - GetValue(6)));
}

std::string LevelDifferenceCase::TemplateText() {
  return "($1$)*(?profile[].number+0)-($2$)-($3$)+($4$)*(($5$)-($6$))";
}
void LevelDifferenceCase::GenerateArguments() {
  for (int i = 0; i < 10; ++i) AddValue(Range(-1000, 1000));
}
TestValue LevelDifferenceCase::ComputeExpected() {
  // The level enters as a double, so this product does not wrap as the one in LevelProductCase
  // can.
  return CheckFinite(GetValue(1) * static_cast<double>(PlayerLevel()) - GetValue(2) - GetValue(3) +
                     GetValue(4) * (GetValue(5) - GetValue(6)));
}

void RegisterExpressionCases() {
  // The name identifies the entry, so each case needs its own; the function makes a fresh case
  // object whenever it is called.
  TemplateSelfTest::RegisterCase("levelProduct", [] { return std::make_unique<LevelProductCase>(); });
  TemplateSelfTest::RegisterCase("entryPower", [] { return std::make_unique<EntryPowerCase>(); });
  TemplateSelfTest::RegisterCase("productSum", [] { return std::make_unique<ProductSumCase>(); });
  TemplateSelfTest::RegisterCase("equality", [] { return std::make_unique<EqualityCase>(); });
  TemplateSelfTest::RegisterCase("mixedFunction", [] { return std::make_unique<MixedFunctionCase>(); });
  TemplateSelfTest::RegisterCase("absoluteSum", [] { return std::make_unique<AbsoluteSumCase>(); });
  TemplateSelfTest::RegisterCase("levelDifference", [] { return std::make_unique<LevelDifferenceCase>(); });
}

}  // namespace riposte
