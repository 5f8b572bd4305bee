/*
 * Reads the shared rule groups from the data folder into a flat list, then looks up every
 * referenced id in that list. Run goes through ReadGroups and Check; Check can also be given a
 * list directly. The broken count and report belong to the last Check, so a Run that cannot read
 * the data leaves them as they were.
 */
#include "rules/selftest/rule_group_self_test.h"

#include <string_view>

#include "base/file_paths.h"
#include "data/xml_utils.h"
#include "platform/engine/number_format.h"
#include "rules/selftest/check_texts.h"

namespace riposte {

namespace ct = check_texts;

bool RuleGroupSelfTest::ReadGroups(const pugi::xml_document& document, std::vector<SharedRuleGroup>& groups) {
  const pugi::xml_node root = document.child(ct::kRuleGroupRoot);
  if (!root) return false;
  for (pugi::xml_node group : root.children(ct::kRuleGroupElement)) {
    // The limit applies to the list's whole size, including groups the caller had already put in.
    if (static_cast<int>(groups.size()) >= ct::kRuleGroupMax) break;
    // The id is copied, but the element is a handle into the document, which must outlive the
    // list; Run holds it until Check returns.
    groups.push_back({group.attribute(ct::kRuleGroupId).value(), group});
  }
  return true;
}

std::string RuleGroupSelfTest::Check(const std::vector<SharedRuleGroup>& groups) {
  broken_ = 0;
  report_.clear();
  report_.append(ct::kRuleGroupCountLine).append(engine::FormatInt(static_cast<int64_t>(groups.size()))).append("\n");
  // Searches the full list, so a group may refer to a later one or to itself.
  const auto known = [&groups](std::string_view id) {
    for (const SharedRuleGroup& g : groups) {
      if (g.id == id) return true;
    }
    return false;
  };
  for (const SharedRuleGroup& group : groups) {
    const pugi::xml_node first = group.element.first_child();
    // If the first child is text or a comment, the group counts as having no references.
    const std::string_view uses = first.type() == pugi::node_element ? first.attribute(ct::kRuleGroupReference).value() : "";
    if (uses.empty()) continue;
    size_t start = 0;
    // The <= lets an empty last part through: "a|" yields "a" and then "", which is unknown unless
    // a group has an empty id. For "a|b" start goes 0, 2, 4 and the loop ends.
    while (start <= uses.size()) {
      const size_t end = std::min(uses.find(ct::kRuleGroupSeparator, start), uses.size());
      const std::string_view part = uses.substr(start, end - start);
      if (!known(part)) {
        ++broken_;
        report_.append(ct::kRuleGroupBrokenLine).append(group.id).append(ct::kRuleGroupUnknown).append(part).append("\n");
        // Leaves the remaining names unread, so broken_ counts groups and not names.
        break;
      }
      start = end + 1;
    }
  }
  DebugDialog::Assert(broken_ > 0 || SelfTest::ShowAllDialogs, std::string(ct::kRuleGroupTitle), report_);
  std::string result(ct::kRuleGroupResult);
  result.append(engine::FormatInt(static_cast<int64_t>(groups.size()))).append(ct::kRuleGroupResultGroups);
  if (broken_ > 0) {
    result.append(ct::kRuleGroupBrokenOpen).append(engine::FormatInt(broken_)).append(ct::kRuleGroupBrokenClose);
  }
  return result;
}

std::string RuleGroupSelfTest::Run() {
  XmlDocumentPtr document =
      XmlUtils::Load(FilePaths::GetDataPath(), ct::kRuleGroupFile, XmlSourceKind::Auto, true, false);
  std::vector<SharedRuleGroup> groups;
  if (!document || !ReadGroups(*document, groups)) return std::string(ct::kRuleGroupNoData);
  return Check(groups);
}

}  // namespace riposte
