// Text utilities of the core: a markup scan of a 500-character text (the tag ranges, then the
// standalone tags) beside a std::regex scan for the same tags as the reference; template
// evaluation through the shared builder beside a direct TextTemplate::Format.
#include <benchmark/benchmark.h>

#include <regex>
#include <string>
#include <vector>

#include "core/util/markup_parser.h"
#include "core/util/template_text.h"

namespace riposte {
namespace {

// The sentence is 79 characters long, so six copies give 474 and the seventh takes the text past
// 500. The cut keeps 26 characters of that last copy, up to "damage w", so no tag is split and 32
// whole tags remain.
std::string MarkupText() {
  std::string text;
  while (text.size() < 500) {
    text += "Deal <b>heavy</b> damage with <color=#ff0000>fire</color> and <icon name=coin> ";
  }
  return text.substr(0, 500);
}

void BM_MarkupScan500(benchmark::State& state) {
  const std::string text = MarkupText();
  std::vector<CharRange> ranges;
  for (auto _ : state) {
    // Clearing keeps the vector's capacity, so later passes can reuse the storage of the first.
    ranges.clear();
    MarkupParser::CollectTagRanges(text, ranges);
    auto tags = MarkupParser::ParseStandaloneTags(text);
    benchmark::DoNotOptimize(tags.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_MarkupScan500);

void BM_ReferenceRegexScan500(benchmark::State& state) {
  const std::string text = MarkupText();
  // Compiled once outside the loop, so the reference times matching only, not building the
  // pattern.
  const std::regex tag("<(/?b|/?i|/?u|/color|/size|color=[^>]*|size=[^>]*)>|<icon[^>]*>",
                       std::regex::icase);
  for (auto _ : state) {
    int n = 0;
    // A default-constructed iterator marks the end of the matches; n reaches 32 for this text.
    for (auto it = std::sregex_iterator(text.begin(), text.end(), tag); it != std::sregex_iterator();
         ++it) {
      ++n;
    }
    benchmark::DoNotOptimize(n);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ReferenceRegexScan500);

struct Level {
  std::string value = "12";
};

class LevelContext : public TemplateContextBase {
 public:
  void OnVariable(TemplateResolveArgs& a) override {
    // The value stays untouched when the data yields no Level or the variable has another name.
    if (const Level* level = data().As<Level>(); level && a.variable == "_level") {
      a.value.text = level->value;
    }
  }
  void OnCall(TemplateResolveArgs& a) override {
    if (a.call->name == "add") TextTemplate::ApplyMathOp(this, *a.call, a.value, 1);
  }
};

// Covers both a named call, which goes to OnCall, and a bare expression in parentheses. Read as
// arithmetic with the level at 12, the arguments of add are 36 and 2.5, and the gold is 130.
const std::string kSource = "Deals ?add[_level*3,2.5] damage, (_level+1)*10 gold";

void BM_TemplateTextExpand(benchmark::State& state) {
  // The factory has to be in place before the first expansion, since _level and add are resolved
  // by LevelContext.
  TemplateText::SetContextFactory([] { return std::make_unique<LevelContext>(); });
  const Level level;
  for (auto _ : state) {
    benchmark::DoNotOptimize(TemplateText::ExpandToString(TemplateData::Of(&level), kSource));
  }
  TemplateText::ResetForTests();
}
BENCHMARK(BM_TemplateTextExpand);

void BM_ReferenceTemplateFormat(benchmark::State& state) {
  LevelContext context;
  const Level level;
  // The data is set once here, while BM_TemplateTextExpand wraps it on every pass, so that small
  // cost is part of the difference between the two.
  context.SetData(TemplateData::Of(&level));
  TextBuilder builder;
  for (auto _ : state) {
    builder.Clear();
    TextTemplate::Format(context, kSource, builder);
    benchmark::DoNotOptimize(builder.ToString());
  }
}
BENCHMARK(BM_ReferenceTemplateFormat);

}  // namespace
}  // namespace riposte
