// Costs of the data-text stack: template formatting with and without the compile cache,
// expression evaluation, and number parsing over a large set of texts.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "foundation/text/expression_engine.h"
#include "foundation/text/parse_utils.h"
#include "foundation/text/text_template.h"
#include "platform/engine/number_format.h"

namespace riposte {
namespace {

// Resolves one call, add, and two variables, _level and _bonus. For other names it leaves the
// value as it was passed in.
class BenchHost : public TemplateHost {
 public:
  void OnCall(TemplateResolveArgs& a) override {
    if (a.call->name == "add") TextTemplate::ApplyMathOp(this, *a.call, a.value, 1);
  }
  void OnVariable(TemplateResolveArgs& a) override {
    if (a.variable == "_level") a.value.text = "12";
    if (a.variable == "_bonus") a.value.text = "2.5";
  }
};

// Mixes plain text, a call with an expression and a variable as arguments, and an expression
// outside a call. With the host's values these read 12*3, 2.5 and (12+1)*10.
const std::string kSource = "Deals ?add[_level*3,_bonus] damage, (_level+1)*10 gold";

void BM_TemplateFormatCached(benchmark::State& state) {
  BenchHost host;
  TextBuilder result;
  // Starts from an empty cache, so the first pass compiles the template and later ones can reuse
  // it; that one compile is spread over all passes.
  TextTemplate::ClearCache();
  for (auto _ : state) {
    TextTemplate::Format(host, kSource, result);
    benchmark::DoNotOptimize(result.text.data());
  }
  TextTemplate::ClearCache();
}
BENCHMARK(BM_TemplateFormatCached);

void BM_TemplateFormatUncached(benchmark::State& state) {
  BenchHost host;
  TextBuilder result;
  for (auto _ : state) {
    // Cleared inside the loop so that each pass has to compile again. The time of the clearing
    // itself is part of the result.
    TextTemplate::ClearCache();
    TextTemplate::Format(host, kSource, result);
    benchmark::DoNotOptimize(result.text.data());
  }
  TextTemplate::ClearCache();
}
BENCHMARK(BM_TemplateFormatUncached);

void BM_ExpressionEvaluateCompiled(benchmark::State& state) {
  // Compiled once before the loop. By ordinary arithmetic, with ^ as power, the text is (36 + 2.5)
  // / 4 - 2^2 = 9.625 - 4 = 5.625.
  const CompiledExpression expression("(12*3+2.5)/4-max(1,2)^2");
  for (auto _ : state) benchmark::DoNotOptimize(expression.Evaluate());
}
BENCHMARK(BM_ExpressionEvaluateCompiled);

void BM_ExpressionCompileAndEvaluate(benchmark::State& state) {
  for (auto _ : state) {
    // Built and destroyed on each pass; the difference from the benchmark above is the price of
    // compiling.
    const CompiledExpression expression("(12*3+2.5)/4-max(1,2)^2");
    benchmark::DoNotOptimize(expression.Evaluate());
  }
}
BENCHMARK(BM_ExpressionCompileAndEvaluate);

void BM_TryParseDouble100k(benchmark::State& state) {
  // A fixed seed repeats the same texts from run to run with the same standard library.
  std::mt19937 rng(42);
  std::uniform_real_distribution<double> dist(-1e6, 1e6);
  std::vector<std::string> texts;
  texts.reserve(100000);
  for (int i = 0; i < 100000; ++i) {
    const double v = dist(rng);
    // Gives 25,000 texts of each form. The E3 ones get a space at both ends, and the last form
    // drops the fraction by truncating toward zero.
    switch (i % 4) {
      case 0:
        texts.push_back(engine::FormatDouble(v));
        break;
      case 1:
        texts.push_back(engine::FormatNumber(v, "N2"));
        break;
      case 2:
        texts.push_back(" " + engine::FormatNumber(v, "E3") + " ");
        break;
      default:
        texts.push_back(engine::FormatInt(static_cast<int64_t>(v)));
        break;
    }
  }
  for (auto _ : state) {
    double sum = 0;
    for (const std::string& t : texts) {
      double d = 0;
      ParseUtils::TryParseDouble(t, d);
      sum += d;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(texts.size()));
}
BENCHMARK(BM_TryParseDouble100k)->Unit(benchmark::kMillisecond);

void BM_FormatDouble(benchmark::State& state) {
  double v = 0.1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine::FormatDouble(v));
    // Moves on to 1.47, 2.84 and so forth, so the formatter does not get the same digits each
    // time.
    v += 1.37;
  }
}
BENCHMARK(BM_FormatDouble);

}  // namespace
}  // namespace riposte
