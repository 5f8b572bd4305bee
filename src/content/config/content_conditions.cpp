/*
 * Builds condition trees from XML and evaluates them against a fight context's code. The reader
 * creates a node per element, and a group's Load calls back into the reader for its children, so
 * reading recurses. Leaves keep only a name at first; Prepare turns it into a code through the
 * shared lookup, so it has to run before the first Evaluate. Reset repeats that step when the name
 * table has changed.
 */
#include "content/config/content_conditions.h"

#include <cstring>

#include <fmt/format.h>

#include "content/internal/config/entry_names.h"
#include "data/xml_ext.h"
#include "data/xml_utils.h"
#include "foundation/log.h"

namespace riposte {
namespace {

namespace nm = names::entries;

// Nested groups are read recursively: a deeper tree is refused.
constexpr int kMaxDepth = 64;

// A function-local static is built on first use, so installing a lookup does not depend on the
// order of static initialisation.
std::function<int(const std::string&)>& CodeLookup() {
  static std::function<int(const std::string&)> lookup;
  return lookup;
}

void LogUnknown(pugi::xml_node element) {
  Log::Error(std::string("Content condition: unknown element ") + element.name());
}

// Groups now under construction on this thread; CreateNode raises it around the recursive
// constructor call.
thread_local int g_depth = 0;

}  // namespace

// Trees that are already prepared keep their old codes until Prepare or Reset runs on them again.
void ContentCondition::SetCodeLookup(std::function<int(const std::string&)> lookup) {
  CodeLookup() = std::move(lookup);
}

// Without a lookup each name gives 0, which equals the default code of a ContentContext.
int ContentCondition::LookupCode(const std::string& name) {
  return CodeLookup() ? CodeLookup()(name) : 0;
}

// The invert flag is not applied here: an inverted node without its own Evaluate gives false too.
bool ContentCondition::Evaluate(const ContentContext&) const {
  Log::Error(fmt::format("Content condition of kind {} cannot be evaluated", kind_));
  return false;
}

void ContentCondition::Load(pugi::xml_node element) {
  invert_ = XmlExt::GetBool(element.attribute(nm::InvertAttribute), false);
}

CodeMatchCondition::CodeMatchCondition(pugi::xml_node element) : ContentCondition(1) {
  Load(element);
}

// Only the name is read; code_ keeps its former value until Prepare.
void CodeMatchCondition::Load(pugi::xml_node element) {
  ContentCondition::Load(element);
  name_ = XmlUtils::GetString(element.attribute(nm::TypeAttribute), "");
}

// Inverted with code 5: a context of 5 gives false, a context of 6 gives true.
bool CodeMatchCondition::Evaluate(const ContentContext& context) const {
  return ApplyInvert(context.code == code_);
}

ContentConditionGroup::ContentConditionGroup() : ContentCondition(2) {}

ContentConditionGroup::ContentConditionGroup(pugi::xml_node element) : ContentCondition(2) {
  Load(element);
}

void ContentConditionGroup::Load(pugi::xml_node element) {
  ContentCondition::Load(element);
  // The mode by its name; a group without one, or with a name that is no mode, is an all-group.
  const std::string type = XmlUtils::GetString(element.attribute(nm::TypeAttribute), "");
  mode_ = 2;
  if (type == nm::AnyWord) {
    mode_ = 1;
  } else if (!type.empty() && type != nm::AllWord) {
    Log::Error(fmt::format("Content condition group: unknown mode '{}', all children must hold", type));
  }
  children_.clear();
  for (pugi::xml_node child : element.children()) {
    if (child.type() != pugi::node_element) continue;
    // A refused child is left out, so the group is decided by the remaining ones.
    if (ContentConditionPtr node = ContentConditionReader::CreateNode(child)) {
      children_.push_back(std::move(node));
    }
  }
}

void ContentConditionGroup::Prepare() {
  for (const auto& child : children_) child->Prepare();
}

void ContentConditionGroup::Reset() {
  for (const auto& child : children_) child->Reset();
}

// Stops at the first child that settles the result. Without children an all-group is true and an
// any-group false, before inversion.
bool ContentConditionGroup::Evaluate(const ContentContext& context) const {
  for (const auto& child : children_) {
    const bool r = child->Evaluate(context);
    if (mode_ == 2 && !r) return ApplyInvert(false);
    if (mode_ == 1 && r) return ApplyInvert(true);
  }
  if (mode_ == 1) return ApplyInvert(false);
  if (mode_ == 2) return ApplyInvert(true);
  Log::Error(fmt::format("Content condition group: cannot evaluate mode {}", mode_));
  return false;
}

ContentConditionPtr ContentConditionReader::CreateNode(pugi::xml_node element) {
  if (std::strcmp(element.name(), nm::LeafElement) == 0) {
    return std::make_unique<CodeMatchCondition>(element);
  }
  if (std::strcmp(element.name(), nm::GroupElement) == 0) {
    // Checked before the increment: 64 nested groups are read, the 65th gives null.
    if (g_depth >= kMaxDepth) {
      Log::Error("Content condition: groups nest too deep");
      return nullptr;
    }
    ++g_depth;
    auto group = std::make_unique<ContentConditionGroup>(element);
    --g_depth;
    return group;
  }
  LogUnknown(element);
  return nullptr;
}

// Appends to the root without emptying it. Record elements count only directly under content;
// inside a group CreateNode reports them as unknown.
void ContentConditionReader::ReadInto(pugi::xml_node content, ContentConditionGroup& root,
                                      const std::function<void(pugi::xml_node)>& readRecord) {
  for (pugi::xml_node child : content.children()) {
    if (child.type() != pugi::node_element) continue;
    const char* name = child.name();
    if (std::strcmp(name, nm::LeafElement) == 0 || std::strcmp(name, nm::GroupElement) == 0) {
      if (ContentConditionPtr node = CreateNode(child)) root.AddChild(std::move(node));
    } else if (std::strcmp(name, nm::RecordElement) == 0) {
      if (readRecord) readRecord(child);
    } else {
      LogUnknown(child);
    }
  }
}

NamedRecord::NamedRecord(pugi::xml_node element)
    : name(XmlUtils::GetString(element.attribute(nm::RecordNameAttribute), "")) {}

void ContentConditionReader::ReadInto(pugi::xml_node content, ContentConditionGroup& root,
                                      std::vector<NamedRecord>& records) {
  ReadInto(content, root, [&records](pugi::xml_node element) { records.emplace_back(element); });
}

}  // namespace riposte
