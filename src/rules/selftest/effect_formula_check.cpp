/*
 * Walks the item definitions' effects, renders the template of each formula condition among them
 * and turns every standard exception thrown by a rendering into a line of the report. One set of
 * counters is filled on the way and feeds both the report's last line and the short result. The
 * report goes to the debug dialog and then to the caller, if asked for; the result text is
 * returned.
 */
#include "rules/selftest/effect_formula_check.h"

#include <exception>
#include <stdexcept>

#include "content/fight/rule_conditions.h"
#include "content/fight/rule_records.h"
#include "content/items/record_list.h"
#include "core/system/debug_dialog.h"
#include "foundation/text/text_template.h"
#include "platform/engine/number_format.h"
#include "rules/selftest/check_texts.h"

namespace riposte {
namespace {
namespace ct = check_texts;
std::string Count(int32_t n) { return engine::FormatInt(n); }
}  // namespace

std::string EffectFormulaCheck::Run() { return Run(RecordList::Instance().GetAll(), nullptr, nullptr); }

std::string EffectFormulaCheck::Run(const std::vector<ItemDefinitionPtr>& items, std::string* reportOut,
                                    Counts* countsOut) {
  Counts counts;
  std::string report(ct::kFormulaHeader);
  report += Count(static_cast<int32_t>(items.size()));
  report += '\n';
  for (const ItemDefinitionPtr& item : items) {
    // Null and effect-free definitions are skipped here, yet the header line has already counted
    // them through the size of the list.
    if (!item || item->GetEffects().empty()) continue;
    for (const ItemDefinition::RulePtr& effect : item->GetEffects()) {
      if (!effect) continue;
      ++counts.effects;
      for (const std::shared_ptr<RuleCondition>& condition : effect->GetConditions()) {
        ++counts.conditions;
        const auto* formula = dynamic_cast<const FormulaCondition*>(condition.get());
        // Other kinds of condition and null ones end here after being counted, so five conditions
        // with two formulas among them give 5 conditions and 2 checked.
        if (!formula) continue;
        ++counts.checked;
        // Thrown outside the try below, so it leaves Run at once: no dialog comes up and neither
        // out parameter is written.
        if (!formula->GetDebugTemplate()) throw std::runtime_error(std::string(ct::kFormulaNoTemplate));
        TextTemplate* text = formula->Formula().get();
        try {
          text->Render(true);
        } catch (const std::exception& e) {
          // The line names the formula's source: a failed rendering has no output.
          const std::string& source = text->Root().argumentText;
          // A marked failure is bracketed and counts as a failed line but not as missing. Three
          // failures with one marked give failedLines 3 and missing 2, and the result ends in ", 2
          // failed".
          const bool marked = source.find(ct::kFormulaMarker) != std::string::npos;
          if (marked) report += ct::kFormulaHighlightOpen;
          report += ct::kFormulaLabel;
          report += item->GetId();
          report += ct::kFormulaSeparator;
          report += source;
          report += ct::kFormulaSeparator;
          report += e.what();
          if (marked) report += ct::kFormulaHighlightClose;
          report += '\n';
          ++counts.failedLines;
          if (!marked) ++counts.missing;
        }
      }
    }
  }
  report += Count(counts.effects);
  report += ct::kFormulaEffects;
  report += Count(counts.conditions);
  report += ct::kFormulaConditions;
  report += Count(counts.checked);
  report += ct::kFormulaChecked;
  report += '\n';
  // The condition is true on failure, and marked failures alone are enough for it.
  DebugDialog::Assert(counts.failedLines > 0, std::string(ct::kFormulaTitle), report);

  std::string result(ct::kFormulaResultStart);
  result += Count(counts.checked);
  result += ct::kFormulaResultChecked;
  if (counts.missing > 0) {
    result += ct::kFormulaMissingOpen;
    result += Count(counts.missing);
    result += ct::kFormulaMissingClose;
  }
  // Moved from last, since the dialog above still needs the text.
  if (reportOut) *reportOut = std::move(report);
  if (countsOut) *countsOut = counts;
  return result;
}

}  // namespace riposte
