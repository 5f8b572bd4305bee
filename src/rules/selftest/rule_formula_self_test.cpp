/*
 * Loads a small definition from XML text, follows its first rule's action by name to a second rule
 * and renders that rule's value template. The rendered text is compared with the factor times the
 * level from the current rule hooks. Any missing link on the way returns the failed report early,
 * and the rendered text is kept for LastRendered.
 */
#include "rules/selftest/rule_formula_self_test.h"

#include <memory>

#include "content/fight/rule_actions.h"
#include "content/fight/rule_records.h"
#include "content/items/item_definition.h"
#include "content/rules/rule_hooks.h"
#include "data/xml_utils.h"
#include "foundation/text/text_template.h"
#include "platform/engine/number_format.h"
#include "rules/selftest/check_texts.h"

namespace riposte {
namespace {

namespace ct = check_texts;

std::string& Rendered() {
  // One text shared by all runs; a reference from LastRendered shows the next run's text once that
  // run has started.
  static std::string text;
  return text;
}

std::string Report(bool passed) {
  return std::string(ct::kRuleFormulaResult) + std::string(passed ? ct::kRuleFormulaPassed : ct::kRuleFormulaFailed);
}

}  // namespace

const std::string& RuleFormulaSelfTest::LastRendered() { return Rendered(); }

std::string RuleFormulaSelfTest::Run() { return RunOver(ct::kRuleFormulaXml); }

std::string RuleFormulaSelfTest::RunOver(std::string_view xml) {
  // Cleared before the first early return, so a run that fails before rendering does not show the
  // previous text.
  Rendered().clear();
  XmlDocumentPtr doc = XmlUtils::LoadText(xml, true, false, false, ct::kRuleFormulaSourceName);
  if (!doc) return Report(false);
  const pugi::xml_node element =
      doc->document_element().child(ct::kRuleFormulaItemsPath).child(ct::kRuleFormulaItemPath);
  if (!element) return Report(false);
  ItemDefinition definition;
  definition.Load(element);
  const auto& rules = definition.GetRules();
  if (rules.empty() || !rules[0] || rules[0]->GetActions().empty()) return Report(false);
  const auto* run = dynamic_cast<const NamedTargetAction*>(rules[0]->GetActions()[0].get());
  // The class alone does not settle it: the action must also be of kind 10.
  if (run == nullptr || run->GetKind() != 10) return Report(false);
  const TripleTemplateAction* clamped = nullptr;
  for (const auto& rule : rules) {
    if (!rule || rule->GetId() != run->name) continue;
    if (!rule->GetActions().empty()) clamped = dynamic_cast<const TripleTemplateAction*>(rule->GetActions()[0].get());
    // The first rule with the name decides, even if it has no actions or its first action is of
    // another class; a later rule of the same id is not tried.
    break;
  }
  if (clamped == nullptr || !clamped->valueTemplate) return Report(false);
  TextValue& value = clamped->valueTemplate->Render(false);
  Rendered() = value.text.value_or(std::string());
  // Widened before multiplying, so a high level cannot overflow 32 bits. The comparison is between
  // texts: level 7 expects exactly "105", and "105.0" would fail.
  const std::string expected = engine::FormatInt(static_cast<int64_t>(ct::kRuleFormulaFactor) *
                                                 RuleHooks::Current().GetLevel());
  return Report(Rendered() == expected);
}

}  // namespace riposte
