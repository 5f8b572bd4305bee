/*
 * Keeps one process-wide table from exact runtime type to execution order. Orders of 0 are never
 * stored, so a missing entry and a default order read the same.
 */
#include "platform/engine/execution_order.h"

#include <unordered_map>

#include "platform/engine/world.h"

namespace engine {
namespace {

std::unordered_map<std::type_index, int>& orders() {
  // Allocated once and never freed, so the map outlives static destruction.
  static auto* map = new std::unordered_map<std::type_index, int>();
  return *map;
}

}  // namespace

namespace detail {
int ExecutionOrderOf(const MonoBehaviour& b) {
  auto& map = orders();
  if (map.empty()) return 0;
  auto it = map.find(std::type_index(typeid(b)));
  return it == map.end() ? 0 : it->second;
}
}  // namespace detail

void ExecutionOrder::Set(std::type_index type, int order) {
  auto& map = orders();
  if (order == 0)
    map.erase(type);
  else
    map[type] = order;
  detail::Lifecycle::RefreshExecutionOrders();
}

int ExecutionOrder::Get(std::type_index type) {
  auto& map = orders();
  auto it = map.find(type);
  return it == map.end() ? 0 : it->second;
}

}  // namespace engine
