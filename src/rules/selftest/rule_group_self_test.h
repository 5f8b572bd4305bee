#pragma once
// The developer's check of the shared rule groups: every group names the groups it builds on
// in the reference attribute of its first child (ids joined by '|'), and each must be a group
// of the list. A group counts once as broken, at its first unknown name. Main thread.
#include <cstdint>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "core/system/debug_dialog.h"

namespace riposte {

// One shared rule group: its id and its element (valid while its document is held).
struct SharedRuleGroup {
  std::string id;
  pugi::xml_node element;
};

class RuleGroupSelfTest : public SelfTestBase {
 public:
  // Over the shipped groups of the data folder.
  std::string Run() override;
  // Over the given groups; the failure lines go to the report.
  std::string Check(const std::vector<SharedRuleGroup>& groups);
  // The groups under the document's root, in order (bounded), or none without the root.
  static bool ReadGroups(const pugi::xml_document& document, std::vector<SharedRuleGroup>& groups);

  int32_t Broken() const { return broken_; }
  const std::string& Report() const { return report_; }

 private:
  int32_t broken_ = 0;
  std::string report_;
};

}  // namespace riposte
