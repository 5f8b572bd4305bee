#pragma once
// Template test cases: each checks one at-sign template text against a computation in code over
// drawn arguments. Every case object owns a subtractive generator seeded with 42, so a run
// draws the same arguments in the same order on every machine. The formula functions draw
// their values from the same base (RandomSource). Main thread.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/util/template_text.h"

namespace riposte {

// Knuth's subtractive generator with a 55-entry table (entries 1..55 used).
class SubtractiveGenerator {
 public:
  static constexpr int32_t kBound = 2147483647;
  static constexpr int32_t kSeedConstant = 161803398;

  explicit SubtractiveGenerator(int32_t seed);
  // A non-negative 31-bit integer below kBound.
  int32_t Next();

 private:
  int32_t table_[56] = {};
  int32_t p_ = 0;
  int32_t q_ = 21;
};

// A value that is neither finite nor within the float range, from CheckFinite.
class NotFiniteError : public std::runtime_error {
 public:
  NotFiniteError() : std::runtime_error("") {}
};

// A value read as the wrong kind (or an index outside the list).
class InvalidValueCast : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One argument or result: nothing (a null text), a double, a 32-bit integer or a text.
using TestValue = std::variant<std::monostate, double, int32_t, std::string>;
// The invariant text form: doubles and integers by the engine's formatter, nothing as "".
std::string TestValueText(const TestValue& value);

struct TemplateTestTexts {
  static constexpr std::string_view kPlaceholderOpen = "$";
  static constexpr std::string_view kPlaceholderClose = "$";
  static constexpr std::string_view kAlphabet =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  static constexpr std::string_view kFailedLine = "Template failed: ";
  static constexpr std::string_view kMismatchLine = "Template mismatch: ";
  static constexpr std::string_view kTextPart = " | text: ";
  static constexpr std::string_view kErrorPart = " | error: ";
  static constexpr std::string_view kExpectedPart = " | expected: ";
  static constexpr std::string_view kActualPart = " | actual: ";
  static constexpr std::string_view kLineEnd = "\n";
  static constexpr std::string_view kTooManyDraws =
      "Too many invalid argument draws: the run stopped.\n";
  static constexpr std::string_view kTwoIntBefore = "Round ";
  static constexpr std::string_view kTwoIntMiddle = " of ";
};

class TemplateTestCase {
 public:
  // Where the rendering reads its data: the game's script context (CoreHosts::scriptContext);
  // without one templates see no data.
  using ScriptContextSource = std::function<TemplateData()>;
  static TemplateData ScriptContext();

  TemplateTestCase();
  virtual ~TemplateTestCase() = default;

  // Rendered text -> value; default: the text itself.
  virtual TestValue PostProcess(const std::string& rendered) { return rendered; }
  // The template text with its placeholders ($1$, $2$, ...).
  virtual std::string TemplateText() { return {}; }
  virtual TestValue ComputeExpected() { return {}; }
  virtual void GenerateArguments() {}
  // Value -> text; default: its text form.
  virtual std::string ConvertResult(const TestValue& value) { return TestValueText(value); }

  void AddValue(TestValue v) { values_.push_back(std::move(v)); }
  void ClearValues() { values_.clear(); }
  // 1-based; a value of another kind throws InvalidValueCast.
  double GetValue(int32_t i) const;
  int32_t GetInt(int32_t i) const;
  // Empty for a null entry.
  std::optional<std::string> GetString(int32_t i) const;

  int32_t Next() { return generator_.Next(); }
  // min + Next() mod (max - min); max must exceed min (std::invalid_argument otherwise).
  double Range(int32_t min, int32_t max);
  int32_t RangeInt(int32_t min, int32_t max);
  std::string RandomString(int32_t n);
  template <class T>
  const T& PickElement(std::span<const T> array) {
    if (array.empty()) throw std::invalid_argument("PickElement of an empty array");
    return array[static_cast<size_t>(Next()) % array.size()];
  }
  // One character (code point) of the text, as a text.
  std::string PickChar(std::string_view text);
  // x when finite and within the float range; else NotFiniteError.
  static double CheckFinite(double x);

  void ExpandPlaceholders();
  static bool ResultsMatch(std::string_view actual, std::string_view expected);
  void Run(int32_t n, std::string& report, int32_t& failures, int32_t& passes);

  const std::string& text() const { return text_; }
  const std::vector<TestValue>& values() const { return values_; }

 private:
  const TestValue& At(int32_t i) const;

  std::string text_;
  SubtractiveGenerator generator_;
  std::vector<TestValue> values_;
};

// The formula functions' name for the same base.
using RandomSource = TemplateTestCase;

// a1 / a2 + (a3 mod a4) over four draws in [1, 255).
class DivModTemplateCase : public TemplateTestCase {
 public:
  std::string TemplateText() override;
  TestValue ComputeExpected() override;
  void GenerateArguments() override;
};

// ((-a3 - a1*a2) - a4) + a5 over ten draws in [-1000, 1000); the last five are unused.
class MixedSumTemplateCase : public TemplateTestCase {
 public:
  std::string TemplateText() override;
  TestValue ComputeExpected() override;
  void GenerateArguments() override;
};

// a1 + a2 + |a3| + a5^(a5 - a5) over five draws in [-1000, 1000); a4 is drawn and unused.
class PowSumTemplateCase : public TemplateTestCase {
 public:
  std::string TemplateText() override;
  TestValue ComputeExpected() override;
  void GenerateArguments() override;
};

// Two integers, 1..6 and 1..23, joined with fixed texts.
class TwoIntTemplateCase : public TemplateTestCase {
 public:
  std::string TemplateText() override;
  TestValue ComputeExpected() override;
  void GenerateArguments() override;
};

// x1 * x2 + x3 - (x4 * x4) / x4 over four draws in [1, 255).
class ArithmeticTemplateTest : public TemplateTestCase {
 public:
  std::string TemplateText() override;
  TestValue ComputeExpected() override;
  void GenerateArguments() override;
};

// 1 when |x1| > |x2|, else 1 when the root of |x3| is below that of |x4|, else 0; ten draws in
// [-1000, 1000), the first four used.
class AbsoluteCompareTemplateTest : public TemplateTestCase {
 public:
  std::string TemplateText() override;
  TestValue ComputeExpected() override;
  void GenerateArguments() override;
};

// One of fifteen texts, in turn: the template names the text, which renders as itself.
class TextCycleTemplateTest : public TemplateTestCase {
 public:
  static constexpr int32_t kTextCount = 15;
  static const std::array<std::string_view, kTextCount> Texts;
  int32_t TextIndex = 0;
  std::string TemplateText() override;
  TestValue ComputeExpected() override;
  void GenerateArguments() override;
};

// A random name of ten characters and a score: "<name> scores <4 (a + b)> points", a and b
// in [0, 255).
class MixedTemplateTest : public TemplateTestCase {
 public:
  std::string TemplateText() override;
  TestValue ComputeExpected() override;
  void GenerateArguments() override;
};

}  // namespace riposte
