#pragma once
// The object through which at-sign templates ask the game for values (variables from the stage
// variables, else the profile; functions by name), and the node of quest-stage condition trees:
// a comparison of two expressions, a one-expression test, or an any/all group of children, each
// optionally negated.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "core/util/stage_variables.h"
#include "core/util/template_text.h"
#include "foundation/text/text_template.h"
#include "ui/templates/template_game_source.h"
#include "ui/text/text_formatter.h"

namespace riposte {

class TemplateContext : public TemplateContextBase {
 public:
  // Condition types.
  static constexpr int32_t kNone = 0;
  static constexpr int32_t kEqual = 1;
  static constexpr int32_t kGreater = 2;
  static constexpr int32_t kGreaterOrEqual = 3;
  static constexpr int32_t kLess = 4;
  static constexpr int32_t kLessOrEqual = 5;
  static constexpr int32_t kGroup = 6;
  static constexpr int32_t kTest = 7;
  // Group modes.
  static constexpr int32_t kModeNone = 0;
  static constexpr int32_t kModeAny = 1;
  static constexpr int32_t kModeAll = 2;
  // Bounds of condition trees read from data: the stage loader refuses deeper trees, more
  // children or longer expressions; rendering nested templates stops at kMaxRenderDepth.
  static constexpr int32_t kMaxTreeDepth = 32;
  static constexpr size_t kMaxChildren = 1024;
  static constexpr size_t kMaxExpressionLength = 4096;
  static constexpr int32_t kMaxRenderDepth = 8;

  TemplateContext() = default;
  ~TemplateContext() override = default;

  int32_t Type = kNone;
  int32_t GroupMode = kModeNone;
  std::string Left;
  std::string Right;
  bool LeftIsNull = false;  // a test node without an expression
  std::vector<std::unique_ptr<TemplateContext>> Children;
  bool Negate = false;
  const StageVariables* Data = nullptr;

  // Sets the variables and returns this context.
  TemplateContext& SetData(const StageVariables* data);
  // The core template helper hands its data object; stage variables are taken, others clear.
  void SetData(TemplateData data) override;

  // Fills this node from its element; child elements are the tree builder's.
  virtual void Load(const pugi::xml_node& node);
  bool Evaluate(const StageVariables* data, const void* stage);
  bool EvaluateCondition(const StageVariables* data, const void* stage);
  bool CompareResults(const TextBuilder& left, const TextBuilder& right) const;

  // The template hooks (TemplateHost).
  void OnCall(TemplateResolveArgs& args) override;
  void OnVariable(TemplateResolveArgs& args) override;
  void CallFunction(TemplateResolveArgs& args) { OnCall(args); }
  void ResolveVariable(TemplateResolveArgs& args) { OnVariable(args); }

  // Builds a whole tree from a stage element: this node from the element, children from its
  // child elements when it is a group. Fails (false, error logged, tree left partly filled) on
  // a tree deeper than kMaxTreeDepth, more than kMaxChildren children or an expression longer
  // than kMaxExpressionLength.
  bool LoadTree(const pugi::xml_node& node, int32_t depth = 0);

  // Table look-ups (exact, case-sensitive); 0 when unknown.
  static int32_t ConditionType(std::string_view elementName);
  static int32_t ModeOfWord(std::string_view word);
  static int32_t VariableIndex(std::string_view name);  // 1..30, without the '_'
  static int32_t FunctionIndex(std::string_view name);  // 1..40

  // Variables 10 and 23.
  std::string SubjectWithKind() const;
  std::string OfferSummary() const;

  // The game's values (`UiHosts::templateGame`); none installed: every function writes nothing
  // (one info line).
  static TemplateGameSource* GameSource();
  // Installs this class as core's template helper context.
  static void InstallAsTemplateContext();

  // Number forms of template output: integers in decimal, other numbers in the invariant
  // general format.
  static std::string FormatInt(int64_t value);
  static std::string FormatNumber(double value);
  // Runs of white space shrink to their first character; trimmed.
  static std::string Normalize(const char* text);

 private:
  friend struct TemplateFunctions;
  int32_t render_depth_ = 0;
};

// The functions of the template context, one per behaviour of its function table.
struct TemplateFunctions {
  static void FightValue(TemplateCall& call, TextValue& out);
  static void ProfileValue(TemplateCall& call, TextValue& out);
  static void ProductValue(TemplateContext& context, TemplateCall& call, TextValue& out);
  static void PlayerValue(TemplateCall& call, TextValue& out);
  static void OwnedItemValue(TemplateCall& call, TextValue& out);
  static void InventoryCount(TemplateCall& call, TextValue& out);
  static void EntryValue(TemplateCall& call, TextValue& out);
  static void OptionsVersion(TemplateCall& call, TextValue& out);
  static void SettingsVersion(TemplateCall& call, TextValue& out);
  static void AppValue(TemplateCall& call, TextValue& out);
  static void ProfileNumber(TemplateCall& call, TextValue& out);
  static void ServiceValue(TemplateCall& call, TextValue& out);
  static void TimerValue(TemplateCall& call, TextValue& out);
  static void StubFlag(TemplateCall& call, TextValue& out);
  static void RegistryValue(TemplateContext& context, TemplateCall& call, TextValue& out);
  static void RequirementSum(TemplateCall& call, TextValue& out);
  static void ProfileSetValue(TemplateCall& call, TextValue& out);
  static void EmptyValue(TemplateCall& call, TextValue& out);
  static void TutorialValue(TemplateCall& call, TextValue& out);
  static void ItemViewValue(TemplateCall& call, TextValue& out);
  static void GiftValue(TemplateCall& call, TextValue& out);
  static void HintValue(TemplateCall& call, TextValue& out);
  static void ContentItemValue(TemplateCall& call, TextValue& out);
  static void InputValue(int32_t which, TemplateCall& call, TextValue& out);
  static void ConstantValue(TemplateCall& call, TextValue& out);

  // Next-level helpers of the product function; 2147483647 stands for none.
  static std::optional<TemplateItemDef> FindUpgrade(const TemplateItemDef& definition);
  static int64_t UpgradePrice(const std::optional<TemplateItemDef>& next, int32_t currency);
  static int64_t UpgradeAmount(const std::optional<TemplateItemDef>& next);
  static int64_t UpgradeLevel(const std::optional<TemplateItemDef>& next);
};

}  // namespace riposte
