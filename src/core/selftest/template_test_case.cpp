/*
 * Runs template texts against answers computed in C++. For each iteration Run lets the case draw
 * its arguments, asks it for the expected value, puts the arguments into the template text,
 * renders that text and compares the two results. A case supplies the template, the draws and the
 * computation; the base class owns the value list, the filled text and the random generator. The
 * generator runs on through all iterations of an object, so the number and order of draws in one
 * iteration decide the arguments of the next.
 */
#include "core/selftest/template_test_case.h"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "core/core_hosts.h"
#include "core/util/name_map.h"
#include "foundation/text/string_utils.h"
#include "platform/engine/number_format.h"

namespace riposte {
namespace {

void ReplaceAllInPlace(std::string& text, std::string_view from, std::string_view to) {
  // An empty search text is found at every position, so the loop below would not end.
  if (from.empty()) return;
  size_t at = 0;
  while ((at = text.find(from, at)) != std::string::npos) {
    text.replace(at, from.size(), to);
    // Steps over the inserted text, so a replacement that contains the searched text is not
    // replaced again.
    at += to.size();
  }
}

}  // namespace

SubtractiveGenerator::SubtractiveGenerator(int32_t seed) {
  // In 64 bits: the magnitude of the lowest seed does not fit 32.
  const int64_t magnitude = std::llabs(static_cast<int64_t>(seed));
  // For seed 42 this is 161803398 - 42 = 161803356.
  int32_t a = static_cast<int32_t>(kSeedConstant - magnitude);
  table_[55] = a;
  int32_t c = 1;
  for (int32_t i = 1; i <= 54; ++i) {
    // 21 and 55 share no factor, so i from 1 to 54 reaches each of the entries 1 to 54 once: 21,
    // 42, 8 and so on. Entry 55 was set above.
    const int32_t m = (21 * i) % 55;
    table_[m] = c;
    c = a - c;
    // Brings a negative difference back into range. With seed 42 the second step gives 1 -
    // 161803355 = -161803354, which becomes 1985680293.
    if (c < 0) c += kBound;
    a = table_[m];
  }
  for (int32_t pass = 0; pass < 4; ++pass) {
    for (int32_t k = 1; k <= 55; ++k) {
      // Works in place, so later entries subtract ones already changed in the same pass. The order
      // of k is part of the result.
      table_[k] -= table_[1 + (k + 30) % 55];
      if (table_[k] < 0) table_[k] += kBound;
    }
  }
  p_ = 0;
  q_ = 21;
}

int32_t SubtractiveGenerator::Next() {
  // Both positions wrap from 55 to 1, because entry 0 is not part of the sequence.
  if (++p_ >= 56) p_ = 1;
  if (++q_ >= 56) q_ = 1;
  int32_t v = table_[p_] - table_[q_];
  // Keeps the result below kBound, as callers that take a remainder or an index expect of a draw.
  if (v == kBound) v = kBound - 1;
  if (v < 0) v += kBound;
  // The draw replaces the entry it came from, so each call changes the later ones.
  table_[p_] = v;
  return v;
}

std::string TestValueText(const TestValue& value) {
  if (const auto* d = std::get_if<double>(&value)) return engine::FormatDouble(*d);
  if (const auto* i = std::get_if<int32_t>(&value)) return engine::FormatInt(*i);
  if (const auto* s = std::get_if<std::string>(&value)) return *s;
  return {};
}

TemplateData TemplateTestCase::ScriptContext() {
  const ScriptContextSource& source = CoreHosts::Current().scriptContext;
  return source ? source() : TemplateData();
}

// The fixed seed makes every new case object repeat the same sequence.
TemplateTestCase::TemplateTestCase() : generator_(42) {}

const TestValue& TemplateTestCase::At(int32_t i) const {
  if (i < 1 || static_cast<size_t>(i) > values_.size()) {
    throw InvalidValueCast("no value " + engine::FormatInt(i));
  }
  return values_[static_cast<size_t>(i) - 1];
}

// Kinds are not converted: a value drawn with RangeInt must be read with GetInt, one drawn with
// Range with GetValue. Inside ComputeExpected a wrong getter does not show as its own error, since
// Run takes the exception for a bad draw and tries again until its limit.
double TemplateTestCase::GetValue(int32_t i) const {
  const auto* d = std::get_if<double>(&At(i));
  if (!d) throw InvalidValueCast("value " + engine::FormatInt(i) + " is not a double");
  return *d;
}

int32_t TemplateTestCase::GetInt(int32_t i) const {
  const auto* v = std::get_if<int32_t>(&At(i));
  if (!v) throw InvalidValueCast("value " + engine::FormatInt(i) + " is not an integer");
  return *v;
}

std::optional<std::string> TemplateTestCase::GetString(int32_t i) const {
  const TestValue& value = At(i);
  if (std::holds_alternative<std::monostate>(value)) return std::nullopt;
  const auto* s = std::get_if<std::string>(&value);
  if (!s) throw InvalidValueCast("value " + engine::FormatInt(i) + " is not a text");
  return *s;
}

int32_t TemplateTestCase::RangeInt(int32_t min, int32_t max) {
  if (max <= min) throw std::invalid_argument("Range needs max above min");
  // In 64 bits, since the distance between two 32-bit limits may not fit 32. The upper limit is
  // never drawn: for -1000 and 1000 the span is 2000, and a draw of 4321 gives -1000 + 321 = -679.
  const int64_t span = static_cast<int64_t>(max) - min;
  return static_cast<int32_t>(min + Next() % span);
}

double TemplateTestCase::Range(int32_t min, int32_t max) {
  return static_cast<double>(RangeInt(min, max));
}

std::string TemplateTestCase::RandomString(int32_t n) {
  std::string out;
  const std::string_view alphabet = TemplateTestTexts::kAlphabet;
  for (int32_t i = 0; i < n; ++i) {
    // Takes one draw per character, so changing a length shifts all later arguments of the case.
    out += alphabet[static_cast<size_t>(Next()) % alphabet.size()];
  }
  return out;
}

std::string TemplateTestCase::PickChar(std::string_view text) {
  // Splits into code points first, so a character of several bytes is picked whole.
  const std::vector<char32_t> chars = StringUtils::ToCharList(std::string(text));
  if (chars.empty()) throw std::invalid_argument("PickChar of an empty text");
  const char32_t c = chars[static_cast<size_t>(Next()) % chars.size()];
  return StringUtils::FromCharList(std::span<const char32_t>(&c, 1));
}

double TemplateTestCase::CheckFinite(double x) {
  constexpr double kFloatMax = 3.4028234663852886e38;
  // NaN needs its own test because both comparisons are false for it; infinities fail the range
  // check.
  if (std::isnan(x) || x < -kFloatMax || x > kFloatMax) throw NotFiniteError();
  return x;
}

// Fills the text in order of the value numbers: "Round $1$ of $2$" with 3 and 17 becomes "Round 3
// of 17". The closing sign keeps $1$ apart from $10$. A value that itself held a later placeholder
// would be filled too; RandomString cannot cause this, as its alphabet has no dollar sign.
void TemplateTestCase::ExpandPlaceholders() {
  text_ = TemplateText();
  if (text_.empty() || values_.empty()) return;
  for (size_t i = 1; i <= values_.size(); ++i) {
    std::string placeholder(TemplateTestTexts::kPlaceholderOpen);
    placeholder += engine::FormatInt(static_cast<int64_t>(i));
    placeholder += TemplateTestTexts::kPlaceholderClose;
    ReplaceAllInPlace(text_, placeholder, TestValueText(values_[i - 1]));
  }
}

// Tries equal text, then equal integers, then doubles less than 0.001 apart. So "007" matches "7",
// and "4.4999" matches "4.5", but "1.000" does not match "1.002". Texts that are not numbers must
// be identical.
bool TemplateTestCase::ResultsMatch(std::string_view actual, std::string_view expected) {
  if (actual == expected) return true;
  int64_t la = 0;
  int64_t lb = 0;
  if (engine::TryParseInt64(actual, engine::NumberStyles::Integer, la) &&
      engine::TryParseInt64(expected, engine::NumberStyles::Integer, lb) && la == lb) {
    return true;
  }
  double da = 0;
  double db = 0;
  if (engine::TryParseDouble(actual, engine::NumberStyles::Any, da) &&
      engine::TryParseDouble(expected, engine::NumberStyles::Any, db)) {
    return std::fabs(da - db) < 0.001;
  }
  return false;
}

void TemplateTestCase::Run(int32_t n, std::string& report, int32_t& failures, int32_t& passes) {
  int32_t redraws = 0;
  for (int32_t iteration = 0; iteration < n; ++iteration) {
    std::string expected;
    for (;;) {
      // Every attempt starts from an empty list, otherwise a redraw would add its values behind
      // the rejected ones and the numbering would still point to the old ones.
      text_.clear();
      values_.clear();
      // Failures while drawing are not this run's to catch.
      GenerateArguments();
      try {
        expected = TestValueText(ComputeExpected());
        break;
      } catch (...) {
        // The limit covers all iterations together: with n = 1000 the 1001st rejected draw ends
        // the run. The generator is not reset, so each new attempt gets other values. Counts from
        // finished iterations stay.
        if (++redraws > n) {
          report += TemplateTestTexts::kTooManyDraws;
          return;
        }
      }
    }
    ExpandPlaceholders();
    std::string actual;
    try {
      const TemplateData data = ScriptContext();
      std::unique_ptr<TemplateContextBase> context = TemplateText::NewContext();
      context->SetData(data);
      TextBuilder builder;
      TextTemplate::Format(*context, text_, builder, true);
      // Braces are expanded last, on the converted result, with the same data the rendering used.
      actual = TextUtils::ExpandBraces(ConvertResult(PostProcess(builder.ToString())), data);
    } catch (const std::exception& e) {
      ++failures;
      report.append(TemplateTestTexts::kFailedLine).append(TemplateText());
      report.append(TemplateTestTexts::kTextPart).append(text_);
      report.append(TemplateTestTexts::kErrorPart).append(e.what());
      report.append(TemplateTestTexts::kLineEnd);
      // A failed rendering is reported and counted, and the next iteration follows.
      continue;
    }
    if (ResultsMatch(actual, expected)) {
      ++passes;
      continue;
    }
    ++failures;
    report.append(TemplateTestTexts::kMismatchLine).append(TemplateText());
    report.append(TemplateTestTexts::kTextPart).append(text_);
    report.append(TemplateTestTexts::kExpectedPart).append(expected);
    report.append(TemplateTestTexts::kActualPart).append(actual);
    report.append(TemplateTestTexts::kLineEnd);
  }
}

// ---- The four cases.

std::string DivModTemplateCase::TemplateText() { return "$1$/$2$+($3$%$4$)"; }
void DivModTemplateCase::GenerateArguments() {
  // Draws run from 1 to 254, so neither the division nor the remainder meets a zero.
  for (int32_t i = 0; i < 4; ++i) AddValue(Range(1, 255));
}
TestValue DivModTemplateCase::ComputeExpected() {
  // For 7, 2, 9 and 4 this is 3.5 + 1 = 4.5.
  return CheckFinite(GetValue(1) / GetValue(2) + std::fmod(GetValue(3), GetValue(4)));
}

std::string MixedSumTemplateCase::TemplateText() {
  // The brackets keep a negative argument apart from the sign before it: -5 gives 0-(-5).
  return "0-($3$)-($1$)*($2$)-($4$)+($5$)";
}
void MixedSumTemplateCase::GenerateArguments() {
  // The surplus draws still advance the generator; dropping them would change the arguments from
  // the second iteration on.
  for (int32_t i = 0; i < 10; ++i) AddValue(Range(-1000, 1000));
}
TestValue MixedSumTemplateCase::ComputeExpected() {
  return CheckFinite(((-GetValue(3) - GetValue(1) * GetValue(2)) - GetValue(4)) + GetValue(5));
}

std::string PowSumTemplateCase::TemplateText() {
  return "($1$)+($2$)+abs($3$)+($5$)^(($5$)-($5$))";
}
void PowSumTemplateCase::GenerateArguments() {
  for (int32_t i = 0; i < 5; ++i) AddValue(Range(-1000, 1000));
}
TestValue PowSumTemplateCase::ComputeExpected() {
  const double a5 = GetValue(5);
  // The exponent is always 0 and std::pow returns 1 for it, even with base 0. For 3, -5 and -7 the
  // sum is 3 - 5 + 7 + 1 = 6.
  return CheckFinite(((GetValue(1) + GetValue(2)) + std::fabs(GetValue(3))) + std::pow(a5, a5 - a5));
}

std::string TwoIntTemplateCase::TemplateText() { return "Round $1$ of $2$"; }
void TwoIntTemplateCase::GenerateArguments() {
  // The remainder is 0 to 5, so adding 1 gives 1 to 6. The values are stored as integers, as
  // GetInt requires.
  AddValue(Next() % 6 + 1);
  AddValue(Next() % 23 + 1);
}
TestValue TwoIntTemplateCase::ComputeExpected() {
  std::string out(TemplateTestTexts::kTwoIntBefore);
  out += engine::FormatInt(GetInt(1));
  out += TemplateTestTexts::kTwoIntMiddle;
  out += engine::FormatInt(GetInt(2));
  return out;
}

std::string ArithmeticTemplateTest::TemplateText() { return "($1$)*($2$)+($3$)-(($4$)*($4$))/($4$)"; }
void ArithmeticTemplateTest::GenerateArguments() {
  for (int32_t i = 0; i < 4; ++i) AddValue(Range(1, 255));
}
TestValue ArithmeticTemplateTest::ComputeExpected() {
  const double x4 = GetValue(4);
  // The divisor is at least 1. For 2, 3, 4 and 5 the result is 6 + 4 - 5 = 5.
  return CheckFinite(GetValue(1) * GetValue(2) + GetValue(3) - (x4 * x4) / x4);
}

std::string AbsoluteCompareTemplateTest::TemplateText() {
  return "(abs($1$)>abs($2$))|(sqrt(abs($3$))<sqrt(abs($4$)))";
}
void AbsoluteCompareTemplateTest::GenerateArguments() {
  for (int32_t i = 0; i < 10; ++i) AddValue(Range(-1000, 1000));
}
TestValue AbsoluteCompareTemplateTest::ComputeExpected() {
  // The first comparison decides alone when true. For 3, -8, 4 and 9 it is false, and the roots 2
  // < 3 then give 1.
  if (std::abs(GetValue(1)) > std::abs(GetValue(2))) return int32_t{1};
  return int32_t{std::sqrt(std::abs(GetValue(3))) < std::sqrt(std::abs(GetValue(4))) ? 1 : 0};
}

// The first text comes again at the fifth place.
const std::array<std::string_view, TextCycleTemplateTest::kTextCount> TextCycleTemplateTest::Texts = {
    "north", "east", "south", "west", "north", "arena", "camp", "tower", "gate", "hall",
    "bridge", "river", "forest", "cave", "peak"};

std::string TextCycleTemplateTest::TemplateText() { return "$1$"; }
void TextCycleTemplateTest::GenerateArguments() {
  AddValue(std::string(Texts[static_cast<std::size_t>(TextIndex)]));
  // The position belongs to the object and uses no random draw, so a new case object starts again
  // at the first text.
  TextIndex = (TextIndex + 1) % kTextCount;
}
TestValue TextCycleTemplateTest::ComputeExpected() { return GetString(1).value_or(""); }

// The call's argument is worked out whatever its name: the score stands in the text.
std::string MixedTemplateTest::TemplateText() { return "$1$ scores ?score[4*($2$+$3$)] points"; }
void MixedTemplateTest::GenerateArguments() {
  // The name takes ten draws before the two numbers, so this order fixes which draws become the
  // score.
  AddValue(RandomString(10));
  AddValue(RangeInt(0, 255));
  AddValue(RangeInt(0, 255));
}
TestValue MixedTemplateTest::ComputeExpected() {
  std::string out = GetString(1).value_or("");
  out += " scores ";
  // For 3 and 5 the score is 4 * 8 = 32, written without a decimal part.
  out += engine::FormatInt(4 * (int64_t{GetInt(2)} + GetInt(3)));
  out += " points";
  return out;
}

}  // namespace riposte
