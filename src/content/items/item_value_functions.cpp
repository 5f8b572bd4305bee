// The value functions the templates of a definition's rules call, answered for the fighter the
// definition is bound to.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "content/config/object_registry.h"
#include "content/items/item_definition.h"
#include "content/items/item_names.h"
#include "content/rules/rule_hooks.h"
#include "foundation/log.h"
#include "foundation/random/random_utils.h"
#include "foundation/text/parse_utils.h"
#include "foundation/text/string_utils.h"
#include "foundation/text/text_template.h"
#include "platform/engine/number_format.h"

namespace riposte {
namespace {

namespace nm_items = names::items;

template <size_t N>
int IndexOf(const char* const (&table)[N], std::string_view name) {
  for (size_t i = 0; i < N; ++i) {
    if (name == table[i]) return static_cast<int>(i);
  }
  return -1;
}

const char* BoolText(bool value) {
  return value ? nm_items::TrueText : nm_items::FalseText;
}

float ArgFloat(const TemplateCall& call, size_t index, float fallback) {
  if (index >= call.args.size()) return fallback;
  float value = fallback;
  if (!ParseUtils::TryParseFloat(std::string_view(call.args[index].text), value)) return fallback;
  return value;
}

int32_t ArgInt(const TemplateCall& call, size_t index, int32_t fallback) {
  const float value = ArgFloat(call, index, static_cast<float>(fallback));
  if (!std::isfinite(value)) return fallback;
  return static_cast<int32_t>(std::clamp(std::trunc(value), -2147483648.0f, 2147483520.0f));
}

// x to n decimals by mode: 0 floor, 1 ceiling, 2 truncation, 3 away from zero.
double RoundTo(double x, int n, int mode) {
  const double scale = std::pow(10.0, n);
  const double v = x * scale;
  double r = 0.0;
  switch (mode) {
    case 0:
      r = std::floor(v);
      break;
    case 1:
      r = std::ceil(v);
      break;
    case 2:
      r = std::trunc(v);
      break;
    default:
      r = v < 0.0 ? -std::ceil(-v) : std::ceil(v);
      break;
  }
  return r / scale;
}

// x, y or z of a named anchor of the fighter (owner 1) or its opponent (owner 2); nothing when
// the anchor is not there.
std::optional<std::string> AnchorCoordinate(const TemplateCall& call, const DefinitionFighter* fighter) {
  if (call.args.size() < 2) return std::string(nm_items::Placeholder);
  const int owner = ArgInt(call, 0, 0);
  const DefinitionFighter* of = owner == 1   ? fighter
                                : owner == 2 ? (fighter ? fighter->GetOpponent() : nullptr)
                                             : nullptr;
  const AnchorSkeleton* skeleton = of != nullptr ? of->GetSkeleton() : nullptr;
  const AnchorNode* node = skeleton != nullptr ? skeleton->FindNodeByName(call.args[1].text) : nullptr;
  if (node == nullptr) return std::nullopt;
  const Point3 p = node->Position(false);
  const int axis = IndexOf(nm_items::FunctionNames, call.name) - 6;
  return engine::FormatFloat(axis == 0 ? p.x : axis == 1 ? p.y : p.z);
}

// A number drawn from [a, b] plus the registry's value for the player's level.
std::string LevelRoll(const TemplateCall& call) {
  if (call.args.size() < 2) return std::string(nm_items::FalseText);
  const int32_t a = ArgInt(call, 0, 0);
  const int32_t b = ArgInt(call, 1, 0);
  // The reseed reads the engine's clock, which deterministic runs pin: a replay draws the
  // same numbers.
  RandomUtils::SeedFromClock();
  // The shared draw may land on its upper end: r stays within [a, b].
  int32_t r = a;
  if (b > a) r = std::min(RandomUtils::Range(a, b == INT32_MAX ? b : b + 1), b);
  const int32_t bonus = ObjectRegistry::Instance().GetValueById(RuleHooks::Current().GetLevel());
  return engine::FormatInt(static_cast<int64_t>(r) + bonus);
}

// The size of the formula's value; a formula that fails counts as 0.
std::string FormulaMagnitude(const std::string& formula) {
  double value = 0.0;
  try {
    const std::string formatted = TextTemplate::Evaluate(formula);
    if (!ParseUtils::TryParseDouble(std::string_view(formatted), value)) value = 0.0;
  } catch (const std::exception& error) {
    Log::Error("Definition value: the formula '" + formula + "' failed: " + error.what());
    value = 0.0;
  }
  return engine::FormatFloat(static_cast<float>(std::fabs(value)));
}

// The first argument rounded to the second's digits, by the named mode (the third).
std::string Rounded(const TemplateCall& call) {
  const size_t count = call.args.size();
  int mode = 2;
  if (count == 3) mode = IndexOf(nm_items::RoundingModes, call.args[2].text);
  if (count == 0 || count > 3 || mode < 0) return std::string(nm_items::Placeholder);
  const float x = ArgFloat(call, 0, 0.0f);
  const int n = std::clamp(ArgInt(call, 1, 0), -30, 30);
  return engine::FormatFloat(static_cast<float>(RoundTo(x, n, mode)));
}

// A comparison named by the function, or the compare word over its operands; nothing for any
// other name.
std::optional<std::string> Comparison(const TemplateCall& call, const std::string& soFar) {
  // Numbers among the arguments leave only the last in the rendered text: compare the arguments.
  std::string operands = soFar;
  if (call.args.size() >= 2) {
    operands.clear();
    for (size_t i = 0; i < call.args.size(); ++i) {
      if (i > 0) operands += ',';
      operands += call.args[i].text;
    }
  }
  if (TextTemplate::ParseComparison(std::string_view(call.name)) != 0) {
    return BoolText(TextTemplate::EvaluateComparison(operands + "," + call.name));
  }
  if (call.name == nm_items::CompareWord)
    return BoolText(TextTemplate::EvaluateComparison(operands));
  return std::nullopt;
}

}  // namespace

void ItemDefinition::ReadValue(TemplateResolveArgs& args) const {
  TemplateCall* call = args.call;
  if (call == nullptr || call->name.empty()) {
    throw TemplateError("A definition's value was asked without a function name");
  }
  if (call->name == TextTemplate::kRootName) return;
  TextValue& out = args.value;
  const std::string soFar = out.text.value_or(std::string());
  const DefinitionFighter* fighter = fighter_;
  if (fighter != nullptr && soFar == nm_items::OpponentWord) fighter = fighter->GetOpponent();
  const DefinitionFightView* view = DefinitionFightView::Current();
  const std::string& member = call->suffix;

  switch (IndexOf(nm_items::FunctionNames, call->name)) {
    case 0:
      out.text = engine::FormatFloat(RandomUtils::Scaled(1.0f));
      return;
    case 1:
      if (fighter != nullptr) {
        if (std::optional<int32_t> stat = fighter->GetStat(member)) out.text = engine::FormatInt(*stat);
      }
      return;
    case 2: {
      const int index = IndexOf(nm_items::FighterProperties, member);
      if (fighter != nullptr && index >= 0) {
        if (std::optional<std::string> value = fighter->GetProperty(index)) out.text = *value;
      }
      return;
    }
    case 3: {
      const int index = IndexOf(nm_items::CounterNames, member);
      if (view != nullptr && index >= 0) {
        if (std::optional<int32_t> value = view->GetCounter(index)) out.text = engine::FormatInt(*value);
      }
      return;
    }
    case 4: {
      const int index = IndexOf(nm_items::HitProperties, member);
      if (view != nullptr && index >= 0) {
        if (std::optional<std::string> value = view->GetHitProperty(index, fighter)) {
          out.text = *value;
        }
      }
      return;
    }
    case 5: {
      const std::vector<std::string> pieces = StringUtils::SplitAt(soFar, ',');
      bool found = false;
      if (pieces.size() >= 2) {
        for (const std::string& part : StringUtils::SplitAt(pieces[0], '|'))
          found = found || part == pieces[1];
      }
      out.text = BoolText(found);
      return;
    }
    case 6:
    case 7:
    case 8: {
      if (std::optional<std::string> text = AnchorCoordinate(*call, fighter)) out.text = std::move(*text);
      return;
    }
    case 9: {
      out.text = LevelRoll(*call);
      return;
    }
    case 10: {
      out.text = FormulaMagnitude(soFar);
      return;
    }
    case 11:
      if (call->args.size() != 1) {
        Log::Error("Definition value: the curve takes one argument");
        out.text = nm_items::FalseText;
        return;
      }
      out.text = engine::FormatFloat(Curve(ArgFloat(*call, 0, 0.0f)));
      return;
    case 12: {
      out.text = Rounded(*call);
      return;
    }
    case 13: {
      std::optional<float> value;
      if (fighter != nullptr && !call->args.empty()) value = fighter->GetNamedValue(call->args[0].text);
      out.text = value ? engine::FormatFloat(*value) : std::string();
      return;
    }
    case 14:
      if (member == nm_items::LevelWord)
        out.text = engine::FormatInt(RuleHooks::Current().GetLevel());
      return;
    case 15:
      if (member == nm_items::RaidWord && view != nullptr)
        out.text = BoolText(view->GetFightKind() == 21);
      return;
    default:
      break;
  }
  if (std::optional<std::string> text = Comparison(*call, soFar)) out.text = std::move(*text);
}

}  // namespace riposte
