#pragma once
// The fixed texts of the rule layer's developer checks: report lines, summaries and dialog
// titles, in one place for the checks, the developer commands and the tests.
#include <array>
#include <string_view>

namespace riposte::check_texts {

using T = std::string_view;

// ---- Rule template check.
inline constexpr T kTemplateCheckHeader = "Rule templates of item definitions: ";
inline constexpr T kTemplateCheckLineStart = "template failed in ";
inline constexpr T kTemplateCheckSeparator = " | ";
// A template whose source holds this is known to fail (a work in progress of the data).
inline constexpr T kTemplateCheckMarker = "#wip";
inline constexpr T kTemplateCheckMarkedPrefix = "[";
inline constexpr T kTemplateCheckMarkedSuffix = "]";
inline constexpr T kTemplateCheckSummaryRules = " rules, ";
inline constexpr T kTemplateCheckSummaryDurations = " duration templates, ";
inline constexpr T kTemplateCheckSummaryKind9 = " hit changes, ";
inline constexpr T kTemplateCheckSummaryKind17 = " named values";
inline constexpr T kTemplateCheckResultStart = "Rule templates: ";
inline constexpr T kTemplateCheckResultDurations = " durations";
inline constexpr T kTemplateCheckResultKind9 = ", hit changes ";
inline constexpr T kTemplateCheckResultKind17 = ", named values ";
inline constexpr T kFailedOpen = " (";
inline constexpr T kFailedClose = " failed)";
inline constexpr T kTemplateCheckTitle = "Rule template check";

// ---- Effect formula check.
inline constexpr T kFormulaHeader = "Item definitions: ";
inline constexpr T kFormulaMarker = "#wip";
inline constexpr T kFormulaHighlightOpen = "[";
inline constexpr T kFormulaHighlightClose = "]";
inline constexpr T kFormulaLabel = "formula failed in ";
inline constexpr T kFormulaSeparator = " | ";
inline constexpr T kFormulaEffects = " effects, ";
inline constexpr T kFormulaConditions = " conditions, ";
inline constexpr T kFormulaChecked = " formulas checked";
inline constexpr T kFormulaResultStart = "Effect formulas: ";
inline constexpr T kFormulaResultChecked = " checked";
inline constexpr T kFormulaMissingOpen = ", ";
inline constexpr T kFormulaMissingClose = " failed";
inline constexpr T kFormulaTitle = "Effect formula check";
inline constexpr T kFormulaNoTemplate = "the formula templates are kept only in debug mode";

// ---- Template value-path test.
inline constexpr std::array<T, 8> kValuePathSamples = {
    "plain", "two words", "12", "-3.5", "a|b", "mixed 42 text", "x", "under_score",
};
// The templates read the current value through the static value, the test object's field and
// its property.
inline constexpr T kValuePathStatic = "?valuePath[].static";
inline constexpr T kValuePathField = "?valuePath[].field";
inline constexpr T kValuePathProperty = "?valuePath[].property";
inline constexpr T kValuePathFunction = "valuePath";
inline constexpr T kValuePathLabel = "value path failed for ";
inline constexpr T kValuePathSeparator = ": ";
inline constexpr T kValuePathResult = "Template value paths checked";
inline constexpr T kValuePathErrorsOpen = " (";
inline constexpr T kValuePathErrorsClose = " errors)";
inline constexpr T kValuePathTitle = "Template value paths";

// ---- Value template self-test: fighter values read through the definitions' value functions.
inline constexpr std::array<T, 8> kValueTemplateExpressions = {
    "?fighter[].health",
    "(?fighter[].health)+(?fighter[].stagger)*2",
    "?fighter[].charges",
    "?fighter[].meter",
    "(?fighter[].meter)+(?fighter[].charges)",
    "(?fighter[].meter)*(?fighter[].flagB)+(?fighter[].charges)*(?fighter[].flagA)",
    "(?fighter[].health)*(?fighter[].numberB)-(?fighter[].stagger)*(?fighter[].numberC)",
    "(?fighter[].number)*(?fighter[].numberC)-(?fighter[].charges)-(?fighter[].health)",
};
inline constexpr T kValueTemplateMismatch = "value template ";
inline constexpr T kValueTemplateGave = " gave ";
inline constexpr T kValueTemplateExpected = ", expected ";
inline constexpr T kValueTemplateFailed = " failed: ";
inline constexpr T kValueTemplateLineEnd = "\r\n";
inline constexpr T kValueTemplateResult = "Value templates of fighter values: ";
inline constexpr T kValueTemplatePassed = "passed";
inline constexpr T kValueTemplateFailedWord = "failed";
inline constexpr T kValueTemplateTitle = "Value template self-test";

// ---- Rule formula self-test: a built-in definition whose first rule runs a second one, whose
// clamped value must come out as fifteen times the player's level.
inline constexpr T kRuleFormulaXml =
    "<selftest><items><item name='ruleFormulaSelfTest'>"
    "<rule id='start'><actions><perk name='clamped'/></actions></rule>"
    "<rule id='clamped'><actions><triple value='15*?level[].player'/></actions></rule>"
    "</item></items></selftest>";
inline constexpr T kRuleFormulaSourceName = "rule formula self-test";
inline constexpr const char* kRuleFormulaItemsPath = "items";
inline constexpr const char* kRuleFormulaItemPath = "item";
inline constexpr int kRuleFormulaFactor = 15;
inline constexpr T kRuleFormulaResult = "Rule formula self-test: ";
inline constexpr T kRuleFormulaPassed = "passed";
inline constexpr T kRuleFormulaFailed = "failed";


// ---- Setting sum case: twelve named settings of the configuration's text pairs, each read by
// the template as a variable and summed. The data ships eight of them; the other four read as
// the default.
inline constexpr std::array<T, 12> kSettingSumNames = {
    "sumBase",  "sumBonus", "sumRate",  "sumScale", "sumStep",  "sumShift",
    "sumRound", "sumTrim",  "sumExtraA", "sumExtraB", "sumExtraC", "sumExtraD",
};
inline constexpr T kSettingSumSeparator = "+";
inline constexpr T kSettingSumOpen = "(_";
inline constexpr T kSettingSumClose = ")";
inline constexpr T kSettingSumDefault = "0";

// ---- Shop text case: the fourth shop text of one catalogue product, set to each word in turn
// and read back through the product function.
inline constexpr std::array<T, 15> kShopTextWords = {
    "ember", "frost", "gale", "stone", "ember", "tide", "spark", "thorn",
    "dusk", "dawn", "ridge", "hollow", "crest", "marsh", "flint",
};
inline constexpr T kShopTextProduct = "potion";
inline constexpr T kShopTextTemplate = "?product[potion].text4";
// Removed from the rendering before it is split at spaces.
inline constexpr T kShopTextStripped = "\"'`";

// ---- Rule group reference check: the shared rule groups of the data (rule_groups.xml), each
// naming the groups it builds on in its first child's reference attribute.
inline constexpr T kRuleGroupFile = "rule_groups.xml";
inline constexpr const char* kRuleGroupRoot = "ruleGroups";
inline constexpr const char* kRuleGroupElement = "group";
inline constexpr const char* kRuleGroupId = "id";
inline constexpr const char* kRuleGroupReference = "uses";
inline constexpr char kRuleGroupSeparator = '|';
// The data is outside input: at most this many groups are read.
inline constexpr int kRuleGroupMax = 4096;
inline constexpr T kRuleGroupCountLine = "Shared rule groups: ";
inline constexpr T kRuleGroupBrokenLine = "broken rule group ";
inline constexpr T kRuleGroupUnknown = ": no group ";
inline constexpr T kRuleGroupResult = "Rule group references: ";
inline constexpr T kRuleGroupResultGroups = " groups";
inline constexpr T kRuleGroupBrokenOpen = " (";
inline constexpr T kRuleGroupBrokenClose = " broken)";
inline constexpr T kRuleGroupNoData = "Rule group references: the shared rule groups could not be read";
inline constexpr T kRuleGroupTitle = "Rule group check";

}  // namespace riposte::check_texts
