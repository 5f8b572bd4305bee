#pragma once
// Small maps for the list screen's tests: nodes by type name, open flag and kind.
#include <memory>
#include <string>
#include <vector>

#include "profile/entry_group.h"
#include "profile/map_node.h"

namespace riposte::testing {

// A node whose kind is fixed (a real node's kind comes from its fights).
class KindNode : public MapNode {
 public:
  KindNode(const std::string& type, const std::string& id, float x, float y, int kind)
      : MapNode(type, id, "node", "", "", 0, 0, x, y, id + "_title", "", "", "", "", ""), kind_(kind) {}
  int32_t GetState() override { return kind_; }

 private:
  int kind_;
};

struct NodeSpec {
  std::string type;
  std::string id;
  bool open = true;
  int kind = 2;
  float x = 0.0f, y = 0.0f;
};

inline EntryGroupPtr MakeMap(const std::string& name, const std::vector<NodeSpec>& nodes, int flag = 0,
                             int state = EntryGroup::kOpen) {
  auto map = std::make_shared<EntryGroup>(name, name + "_title", flag, state, 0, 0, 0);
  for (const auto& wanted : nodes) {
    auto node = std::make_shared<KindNode>(wanted.type, wanted.id, wanted.x, wanted.y, wanted.kind);
    node->SetGroup(map.get(), name);
    node->SetUnlocked(wanted.open);
    map->Entries.push_back(node);
  }
  return map;
}

}  // namespace riposte::testing
