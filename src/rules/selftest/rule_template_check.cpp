/*
 * Renders the templates held by the actions of the item definitions' rules: duration texts, hit
 * damage and named value formulas. Run finds the templates and counts what it meets, while the
 * local Check renders one template and records a failure in the shared report and counters. A
 * failing template does not stop the walk. The full report goes to the debug dialog and optionally
 * to the caller; the returned text is a one-line summary.
 */
#include "rules/selftest/rule_template_check.h"

#include <exception>

#include "content/fight/fight_records.h"
#include "content/fight/rule_records.h"
#include "content/items/record_list.h"
#include "core/system/debug_dialog.h"
#include "foundation/text/text_template.h"
#include "platform/engine/number_format.h"
#include "rules/selftest/check_texts.h"

namespace riposte {
namespace {

namespace ct = check_texts;

// Tells Check which failure counter to raise: Kind9 goes with ModifyHit actions and Kind17 with
// SetNamedValue actions.
enum class RuleTemplateCheckSlot { Duration, Kind9, Kind17 };

std::string RuleTemplateCheckCount(int32_t n) {
  return engine::FormatInt(n);
}

// The failure count between the wrapper texts; nothing when there is none.
std::string Wrapped(int32_t failed) {
  // An empty text lets the summary append the result without a test of its own; 2 gives " (2
  // failed)".
  if (failed == 0) return {};
  return std::string(ct::kFailedOpen) + RuleTemplateCheckCount(failed) +
         std::string(ct::kFailedClose);
}

// Renders one template and returns normally whether or not it fails, as long as what is thrown
// derives from std::exception. The item serves just to name the owner in the report line.
void Check(const ItemDefinition& item, TextTemplate& text, RuleTemplateCheckSlot slot,
           std::string& report, RuleTemplateCheck::Counts& counts) {
  try {
    text.Render(true);
  } catch (const std::exception& e) {
    // Set before the marker is looked at, so a marked failure raises the dialog too.
    counts.anyFailure = true;
    const std::string& source = text.Root().argumentText;
    const bool marked = source.find(ct::kTemplateCheckMarker) != std::string::npos;
    if (marked) report += ct::kTemplateCheckMarkedPrefix;
    report += ct::kTemplateCheckLineStart;
    report += item.OwnerName();
    report += ct::kTemplateCheckSeparator;
    report += source;
    report += ct::kTemplateCheckSeparator;
    report += e.what();
    if (marked) report += ct::kTemplateCheckMarkedSuffix;
    report += '\n';
    // A marked failure keeps its bracketed line but reaches no counter: if the one failing
    // duration is marked, durationFailed stays 0 and the result mentions no failure.
    if (marked) return;
    switch (slot) {
      case RuleTemplateCheckSlot::Duration:
        ++counts.durationFailed;
        break;
      case RuleTemplateCheckSlot::Kind9:
        ++counts.kind9Failed;
        break;
      case RuleTemplateCheckSlot::Kind17:
        ++counts.kind17Failed;
        break;
    }
  }
}

}  // namespace

std::string RuleTemplateCheck::Run() {
  return Run(RecordList::Instance().GetAll(), nullptr, nullptr);
}

std::string RuleTemplateCheck::Run(const std::vector<ItemDefinitionPtr>& items, std::string* reportOut,
                                   Counts* countsOut) {
  Counts counts;
  std::string report(ct::kTemplateCheckHeader);
  report += RuleTemplateCheckCount(static_cast<int32_t>(items.size()));
  report += '\n';
  for (const ItemDefinitionPtr& item : items) {
    if (!item || item->GetRules().empty()) continue;
    for (const ItemDefinition::RulePtr& rule : item->GetRules()) {
      if (!rule) continue;
      ++counts.rules;
      for (const std::shared_ptr<NamedDefRecord>& action : rule->GetActions()) {
        if (!action) continue;
        // Durations are read whatever the action's kind, so a hit change with a duration has two
        // templates rendered and is counted under both headings.
        if (const auto& duration = action->GetDurationText()) {
          ++counts.durationChecked;
          Check(*item, *duration, RuleTemplateCheckSlot::Duration, report, counts);
        }
        if (action->GetKind() == static_cast<int>(ActionKind::ModifyHit)) {
          // Counted before the damage template is looked for, so this is the number of actions and
          // not of renderings; durationChecked, in contrast, counts templates.
          ++counts.kind9Actions;
          const auto* hit = dynamic_cast<const ModifyHit*>(action.get());
          if (hit && hit->damage)
            Check(*item, *hit->damage, RuleTemplateCheckSlot::Kind9, report, counts);
        }
        if (action->GetKind() == static_cast<int>(ActionKind::SetNamedValue)) {
          ++counts.kind17Actions;
          const auto* named = dynamic_cast<const StatFormulaAction*>(action.get());
          // An action without a formula stays in the count above but is not rendered.
          if (named && named->Formula())
            Check(*item, *named->Formula(), RuleTemplateCheckSlot::Kind17, report, counts);
        }
      }
    }
  }
  report += RuleTemplateCheckCount(counts.rules);
  report += ct::kTemplateCheckSummaryRules;
  report += RuleTemplateCheckCount(counts.durationChecked);
  report += ct::kTemplateCheckSummaryDurations;
  report += RuleTemplateCheckCount(counts.kind9Actions);
  report += ct::kTemplateCheckSummaryKind9;
  report += RuleTemplateCheckCount(counts.kind17Actions);
  report += ct::kTemplateCheckSummaryKind17;
  report += '\n';
  // The first argument is true when something failed, so the summary lines must already be in the
  // report at this point.
  DebugDialog::Assert(counts.anyFailure, std::string(ct::kTemplateCheckTitle), report);

  std::string result(ct::kTemplateCheckResultStart);
  result += RuleTemplateCheckCount(counts.durationChecked);
  result += ct::kTemplateCheckResultDurations;
  // Each failure count follows its own total, as in "Rule templates: 12 durations (1 failed), hit
  // changes 4, named values 3".
  result += Wrapped(counts.durationFailed);
  result += ct::kTemplateCheckResultKind9;
  result += RuleTemplateCheckCount(counts.kind9Actions);
  result += Wrapped(counts.kind9Failed);
  result += ct::kTemplateCheckResultKind17;
  result += RuleTemplateCheckCount(counts.kind17Actions);
  result += Wrapped(counts.kind17Failed);
  // The report is given away here, after its last use by the dialog; both out parameters may be
  // null.
  if (reportOut) *reportOut = std::move(report);
  if (countsOut) *countsOut = counts;
  return result;
}

}  // namespace riposte
