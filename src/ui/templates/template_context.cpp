/*
 * Turns quest-stage condition elements into a tree and evaluates it, and answers the variables
 * that templates ask for by name. Loading fills one node from its element and recurses through
 * group children under fixed bounds. Evaluation walks the same tree, points each leaf at the stage
 * variables, renders its expressions through the text engine and compares the results. The engine
 * calls back into the same object while rendering, so the variables must be set before any
 * expression is formatted. Word tables give 1-based positions that the switches rely on, so table
 * order and case numbers have to change together.
 */
#include "ui/templates/template_context.h"

#include <cmath>
#include <limits>
#include <unordered_map>

#include "foundation/log.h"
#include "foundation/text/parse_utils.h"
#include "platform/engine/ascii.h"
#include "platform/engine/number_format.h"
#include "platform/engine/text_format.h"
#include "ui/internal/templates/template_word_index.h"
#include "ui/internal/templates/template_words.h"

namespace riposte {

namespace tw_template_words = template_words;

namespace {

// Holds a default-built source that stands in when the game has installed none, so variable
// look-ups have an object to ask.
struct SourceSlot {
  TemplateGameSource absent;
};

// A function-local static is built on first use, which avoids depending on the initialization
// order of other translation units.
SourceSlot& TemplateContextSlot() {
  static SourceSlot slot;
  return slot;
}

// Toward zero, saturating at the 64-bit bounds; NaN gives 0.
int64_t TruncateToInt64(double value) {
  // NaN has to be caught first: it fails both bound checks below, and casting it to an integer is
  // undefined behaviour.
  if (std::isnan(value)) return 0;
  const double t = std::trunc(value);
  // The literal rounds up to 2^63 as a double, the first value the cast cannot hold, so >= is
  // needed here rather than >.
  if (t >= 9223372036854775807.0) return std::numeric_limits<int64_t>::max();
  if (t <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(t);
}

// Types that are not comparisons (none, group, test) fall to the default and give false, even for
// equal operands.
template <class T>
bool CompareByType(int32_t type, const T& a, const T& b) {
  switch (type) {
    case TemplateContext::kEqual:
      return a == b;
    case TemplateContext::kGreater:
      return a > b;
    case TemplateContext::kGreaterOrEqual:
      return a >= b;
    case TemplateContext::kLess:
      return a < b;
    case TemplateContext::kLessOrEqual:
      return a <= b;
    default:
      return false;
  }
}

// Texts: equality for equal and for unknown nodes, ordinal order for the ordering types.
bool CompareTexts(int32_t type, std::string_view a, std::string_view b) {
  // The range test relies on the four ordering constants being contiguous, 2 to 5. Order is by
  // character, not by numeric value: "10" is less than "9".
  if (type >= TemplateContext::kGreater && type <= TemplateContext::kLessOrEqual) {
    return CompareByType(type, a, b);
  }
  return a == b;
}

// The data files' flag rule: true or false in any case (trimmed), else an integer above 0.
bool ReadFlag(const pugi::xml_attribute& attribute, bool fallback) {
  // The fallback serves both an absent attribute and a text that is neither a flag word nor an
  // integer. For example " TRUE " and "2" give true, "0" and "-1" give false, and "abc" gives the
  // fallback.
  if (!attribute) return fallback;
  std::string_view text = attribute.value();
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\n' ||
                           text.front() == '\r')) {
    text.remove_prefix(1);
  }
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n' ||
                           text.back() == '\r')) {
    text.remove_suffix(1);
  }
  const std::string lower = engine::ToLowerAscii(text);
  if (lower == "true") return true;
  if (lower == "false") return false;
  int32_t value = 0;
  if (!engine::TryParseInt32(text, engine::NumberStyles::Integer, value)) return fallback;
  return value > 0;
}

// Returns a reference, so an absent text needs a static empty string that outlives the call.
const std::string& TemplateContextText(const std::optional<std::string>& text) {
  static const std::string kEmpty;
  return text ? *text : kEmpty;
}

}  // namespace

// The pointer is kept, not the variables themselves, so they must outlive their use by this
// context. A null pointer hands the base an empty data object, and OnVariable then writes nothing.
TemplateContext& TemplateContext::SetData(const StageVariables* data) {
  Data = data;
  TemplateContextBase::SetData(data ? TemplateData::Of(data) : TemplateData());
  return *this;
}

// Keeps the typed pointer in step with the base's data object, since the variable code reads only
// Data.
void TemplateContext::SetData(TemplateData data) {
  TemplateContextBase::SetData(data);
  Data = data.As<StageVariables>();
}

// The factory builds a fresh context per call, so contexts made through it share no node state or
// render depth.
void TemplateContext::InstallAsTemplateContext() {
  TemplateText::SetContextFactory([] { return std::make_unique<TemplateContext>(); });
}

std::string TemplateContext::FormatInt(int64_t value) { return engine::FormatInt(value); }

std::string TemplateContext::FormatNumber(double value) { return engine::FormatDouble(value); }

std::string TemplateContext::Normalize(const char* text) {
  if (!text) return {};
  return TextTemplate::CollapseWhitespace(std::string_view(text));
}

// Positions 1 to 5 are returned as they are, so the first five table names must stay in the order
// of the constants kEqual to kLessOrEqual. Positions 6 to 8 are all groups and everything from 9
// on is a test: position 7 gives kGroup, position 10 gives kTest.
int32_t TemplateContext::ConditionType(std::string_view elementName) {
  static const TemplateWordIndex index(tw_template_words::kConditionNames);
  const int32_t position = index.Find(elementName);
  if (position >= 1 && position <= 5) return position;
  if (position >= 6 && position <= 8) return kGroup;
  if (position >= 9) return kTest;
  return kNone;
}

int32_t TemplateContext::ModeOfWord(std::string_view word) {
  if (word == tw_template_words::kAnyWord) return kModeAny;
  if (word == tw_template_words::kAllWord) return kModeAll;
  return kModeNone;
}

int32_t TemplateContext::VariableIndex(std::string_view name) {
  static const TemplateWordIndex index(tw_template_words::kVariableNames);
  return index.Find(name);
}

int32_t TemplateContext::FunctionIndex(std::string_view name) {
  static const TemplateWordIndex index(tw_template_words::kFunctionNames);
  return index.Find(name);
}

// Sets this node's own fields and leaves Children alone. A null node is accepted: pugixml's empty
// handles yield empty attributes, so the type becomes kNone and both expressions become empty.
void TemplateContext::Load(const pugi::xml_node& node) {
  const std::string negate(tw_template_words::kNegateAttribute);
  Negate = ReadFlag(node.attribute(negate.c_str()), false);
  Type = node ? ConditionType(node.name()) : kNone;
  const std::string mode(tw_template_words::kGroupModeAttribute);
  const pugi::xml_attribute mode_attribute = node.attribute(mode.c_str());
  GroupMode = mode_attribute ? ModeOfWord(mode_attribute.value()) : kModeNone;
  // The mode attribute wins; the element's own name is tried only when the attribute is missing or
  // holds neither mode word.
  if (GroupMode == kModeNone && node) GroupMode = ModeOfWord(node.name());
  LeftIsNull = false;
  if (Type == kTest) {
    const std::string expression(tw_template_words::kExpressionAttribute);
    const pugi::xml_attribute attribute = node.attribute(expression.c_str());
    const pugi::xml_node only = node.first_child();
    // The attribute takes precedence over the element's content. Content counts only when it is a
    // single text or CDATA child; mixed content is treated as no expression.
    if (attribute) {
      Left = Normalize(attribute.value());
    } else if (only && !only.next_sibling() &&
               (only.type() == pugi::node_pcdata || only.type() == pugi::node_cdata)) {
      Left = Normalize(only.value());
    } else {
      Left.clear();
      // Keeps a missing expression apart from an empty one, because evaluation passes the first to
      // the engine as a null text.
      LeftIsNull = true;
    }
    Right.clear();
    return;
  }
  const std::string left(tw_template_words::kLeftAttribute);
  const std::string right(tw_template_words::kRightAttribute);
  Left = Normalize(node.attribute(left.c_str()).value());
  Right = Normalize(node.attribute(right.c_str()).value());
}

// The root is depth 0, so depths 0 to 31 load and a node at depth 32 fails. A failure anywhere is
// passed up through every level and stops the loading of later siblings.
bool TemplateContext::LoadTree(const pugi::xml_node& node, int32_t depth) {
  if (depth >= kMaxTreeDepth) {
    Log::Error(engine::Format("Condition tree deeper than {0} levels", kMaxTreeDepth));
    return false;
  }
  Load(node);
  // Checked after white space has been collapsed, so padding in the data does not count towards
  // the limit.
  if (Left.size() > kMaxExpressionLength || Right.size() > kMaxExpressionLength) {
    Log::Error(engine::Format("Condition expression longer than {0} characters",
                              kMaxExpressionLength));
    Left.clear();
    Right.clear();
    LeftIsNull = Type == kTest;
    return false;
  }
  Children.clear();
  if (Type != kGroup) return true;
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    // Tested before the child is built: the 1024th child element is still taken and the next one
    // fails the load. Nodes that are not elements are skipped above and do not count.
    if (Children.size() >= kMaxChildren) {
      Log::Error(engine::Format("Condition group with more than {0} children", kMaxChildren));
      return false;
    }
    auto node_context = std::make_unique<TemplateContext>();
    const bool ok = node_context->LoadTree(child, depth + 1);
    // Added before the result is checked, so a failed child stays in the partly filled tree.
    Children.push_back(std::move(node_context));
    if (!ok) return false;
  }
  return true;
}

// Comparing with Negate by != flips the result when the flag is set. Groups stop at the first
// child that decides them, so later children may not be rendered at all.
bool TemplateContext::Evaluate(const StageVariables* data, const void* stage) {
  if (Type != kGroup) return EvaluateCondition(data, stage) != Negate;
  for (const std::unique_ptr<TemplateContext>& child : Children) {
    const bool holds = child->Evaluate(data, stage);
    if (GroupMode == kModeAll && !holds) return false != Negate;
    if (GroupMode == kModeAny && holds) return true != Negate;
  }
  // Reached when no child decided the group. An empty all-group therefore holds and an empty
  // any-group does not; a group without a mode evaluates its children and is false. Negate is
  // applied last.
  if (GroupMode == kModeAll) return true != Negate;
  return false != Negate;
}

bool TemplateContext::EvaluateCondition(const StageVariables* data, const void* stage) {
  (void)stage;
  // Must come before formatting, since the engine calls back into OnVariable, which reads Data.
  SetData(data);
  if (Type == kTest) {
    TextBuilder result;
    TextTemplate::Format(*this, LeftIsNull ? NullableText() : NullableText(Left), result);
    // A test holds only for a purely numeric result of exactly 1; any text in the builder makes it
    // false.
    return result.IsEmpty() && result.number == 1.0;
  }
  TextBuilder left;
  TextBuilder right;
  TextTemplate::Format(*this, Left, left);
  TextTemplate::Format(*this, Right, right);
  return CompareResults(left, right);
}

// Two texts compare as texts and two numbers as whole numbers, so 3.9 equals 3. In the mixed case
// the numeric side is rendered and both compare as texts.
bool TemplateContext::CompareResults(const TextBuilder& left, const TextBuilder& right) const {
  if (!left.IsEmpty() && !right.IsEmpty()) return CompareTexts(Type, left.text, right.text);
  if (left.IsEmpty() && right.IsEmpty()) {
    // Whole parts as 64-bit integers: large balances compare right, fractions drop.
    return CompareByType(Type, TruncateToInt64(left.number), TruncateToInt64(right.number));
  }
  return CompareTexts(Type, left.ToString(), right.ToString());
}

std::string TemplateContext::SubjectWithKind() const {
  if (!Data || !Data->subject) return {};
  std::string out = *Data->subject;
  if (!Data->kindName.empty()) {
    out.append(tw_template_words::kSeparator);
    out.append(Data->kindName);
  }
  return out;
}

std::string TemplateContext::OfferSummary() const {
  if (!Data || Data->offer.title.empty()) return {};
  std::string out = Data->offer.title;
  out.append(tw_template_words::kSeparator);
  out.append(Data->offer.text);
  out.append(tw_template_words::kSeparator);
  // The separator before this is written even when there is no end time, so the summary keeps its
  // three fields. With end 500 and clock 460 the last field is "40"; at clock 520 the difference
  // clamps to 0 and the field stays empty.
  if (Data->offer.end >= 1) {
    TemplateGameSource* source = GameSource();
    const int64_t clock = source ? source->Clock() : TemplateContextSlot().absent.Clock();
    const int64_t left = std::max<int64_t>(0, Data->offer.end - clock);
    if (left != 0) out.append(FormatInt(left));
  }
  return out;
}

void TemplateContext::OnVariable(TemplateResolveArgs& args) {
  if (!Data) return;
  std::string_view name = args.variable;
  // Strips a single leading underscore, because the table holds the names without it.
  if (!name.empty() && name.front() == '_') name.remove_prefix(1);
  const StageVariables& d = *Data;
  TemplateGameSource* installed = GameSource();
  TemplateGameSource& source = installed ? *installed : TemplateContextSlot().absent;
  std::optional<std::string>& out = args.value.text;
  switch (VariableIndex(name)) {
    case 1:
      out = source.EntryKeyText(d.entryKey).value_or(std::string());
      return;
    case 2: out = d.keySecondPart; return;
    case 3: out = d.resultText; return;
    case 4: out = d.detailText; return;
    case 5: out = FormatInt(d.resultNumber); return;
    case 6:
      out = TemplateContextText(d.secondSubject);
      return;
    case 7: out = d.previousScreen; return;
    case 8: out = d.screenDetail; return;
    case 9:
    case 11:
      out = TemplateContextText(d.subject);
      return;
    case 10: out = SubjectWithKind(); return;
    case 12: out = FormatInt(d.numberA); return;
    case 13: out = d.textA; return;
    case 14:
      out = TemplateContextText(d.thirdSubject);
      return;
    case 15: out = d.textB; return;
    case 16: out = d.itemKeyB; return;
    case 17: out = d.itemKeyA; return;
    case 18: out = FormatNumber(d.resultFloat); return;
    case 19:
      out = TemplateContextText(d.timerName);
      return;
    case 20: out = d.entryName; return;
    case 21: out = d.offerName; return;
    case 22: out = FormatInt(d.offerNumber); return;
    case 23: out = OfferSummary(); return;
    case 24: out = d.sourceText; return;
    case 25: out = FormatInt(d.numberC); return;
    case 26: out = d.flag ? "True" : "False"; return;
    case 27: out = d.extraText; return;
    case 28: out = source.TutorialText(); return;
    case 29: out = d.nodeText; return;
    case 30: out = d.hintName; return;
    default:
      // Names outside the table arrive here as index 0 and are looked up by the source; one it
      // does not know yields the false word instead of staying unwritten.
      out = source.NamedValue(name).value_or(std::string(tw_template_words::kFalseText));
      return;
  }
}

}  // namespace riposte
