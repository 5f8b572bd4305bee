// Costs of the interface's template context: 10,000 renders of a text with stage variables and
// named functions, beside the same text against a bare host that answers by hand (the
// reference); and a quest-stage condition tree evaluated per trigger, beside the same checks
// written out in code.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <pugixml.hpp>

#include "foundation/text/text_template.h"
#include "ui/templates/template_context.h"
#include "ui/ui_hosts.h"

namespace riposte {
namespace {

constexpr int kRenders = 10000;
const std::string kSource = "?const[_subject].subject has ?add[_numberA,?owned[sword|x].extra] of _numberC";

class GameSource : public TemplateGameSource {};

// The reference: the same answers from a host with no tables.
class HandHost : public TemplateHost {
 public:
  void OnCall(TemplateResolveArgs& a) override {
    TemplateCall& call = *a.call;
    if (call.name == TextTemplate::kRootName) return;
    if (call.name == "add") return TextTemplate::ApplyMathOp(this, call, a.value, 1);
    if (call.name == "const") a.value.text = call.GetFirstArg();
    if (call.name == "owned") a.value.text = "x";
  }
  void OnVariable(TemplateResolveArgs& a) override {
    if (a.variable == "_subject") a.value.text = "hero";
    if (a.variable == "_numberA") a.value.text = "3";
    if (a.variable == "_numberC") a.value.text = "7";
  }
};

StageVariables Variables() {
  StageVariables v;
  v.subject = "hero";
  v.numberA = 3;
  v.numberC = 7;
  v.textA = "gold";
  return v;
}

void BM_TemplateContextRenders(benchmark::State& state) {
  UiHosts::Modify([&](UiHosts& hosts) { hosts.templateGame = std::make_shared<GameSource>(); });
  const StageVariables vars = Variables();
  TemplateContext context;
  context.SetData(&vars);
  TextBuilder result;
  for (auto _ : state) {
    for (int i = 0; i < kRenders; ++i) {
      TextTemplate::Format(context, kSource, result);
      benchmark::DoNotOptimize(result.text.data());
    }
  }
  UiHosts::Modify([&](UiHosts& hosts) { hosts.templateGame = nullptr; });
}
BENCHMARK(BM_TemplateContextRenders)->Unit(benchmark::kMillisecond);

void BM_ReferenceHostRenders(benchmark::State& state) {
  HandHost host;
  TextBuilder result;
  for (auto _ : state) {
    for (int i = 0; i < kRenders; ++i) {
      TextTemplate::Format(host, kSource, result);
      benchmark::DoNotOptimize(result.text.data());
    }
  }
}
BENCHMARK(BM_ReferenceHostRenders)->Unit(benchmark::kMillisecond);

constexpr const char* kTree = R"(<all>
  <equal left="_subject" right="hero"/>
  <greater left="_numberA" right="2"/>
  <any><equal left="_textA" right="gold"/><equal left="_textA" right="silver"/></any>
  <lessOrEqual left="?add[_numberC,1]" right="10"/>
</all>)";

void BM_ConditionTreePerTrigger(benchmark::State& state) {
  UiHosts::Modify([&](UiHosts& hosts) { hosts.templateGame = std::make_shared<GameSource>(); });
  pugi::xml_document doc;
  doc.load_string(kTree);
  TemplateContext tree;
  tree.LoadTree(doc.document_element());
  const StageVariables vars = Variables();
  for (auto _ : state) benchmark::DoNotOptimize(tree.Evaluate(&vars, nullptr));
  UiHosts::Modify([&](UiHosts& hosts) { hosts.templateGame = nullptr; });
}
BENCHMARK(BM_ConditionTreePerTrigger);

// The reference: the same four checks written out.
void BM_ReferenceConditionsInCode(benchmark::State& state) {
  const StageVariables vars = Variables();
  for (auto _ : state) {
    const bool holds = vars.subject == std::string("hero") && vars.numberA > 2 &&
                       (vars.textA == "gold" || vars.textA == "silver") && vars.numberC + 1 <= 10;
    benchmark::DoNotOptimize(holds);
  }
}
BENCHMARK(BM_ReferenceConditionsInCode);

}  // namespace
}  // namespace riposte

