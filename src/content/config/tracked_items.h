#pragma once
// The items the hub counts for the player: each with its display kind (the hub's counter list
// shows kind 1) and its icon's sprite path, and the product it counts. Built-in until the
// configuration carries its own list.
#include <memory>
#include <string>
#include <vector>

namespace riposte {

struct TrackedItem {
  int displayKind = 0;
  std::string iconPath;
  std::string productId;
};

class TrackedItems {
 public:
  static const std::vector<std::shared_ptr<const TrackedItem>>& List();
  static void Set(std::vector<std::shared_ptr<const TrackedItem>> list);
  static void ResetForTests();
};

}  // namespace riposte
