#include "platform/engine/frame_phases.h"

#include <algorithm>
#include <memory>

#include "platform/engine/debug.h"

namespace engine {
namespace {

struct Phase {
  FramePhases::Id id = 0;
  FramePoint point = FramePoint::BeforeUpdate;
  int order = 0;
  std::string name;
  std::function<void()> fn;
  bool removed = false;
};

struct Registry {
  FramePhases::Id next_id = 1;
  // Kept sorted by (order, id): ids grow, so equal orders stay in registration order.
  std::vector<std::shared_ptr<Phase>> phases;
  // The due lists of the runs in progress, one a nesting depth, kept so a frame allocates nothing.
  std::vector<std::vector<std::shared_ptr<Phase>>> due;
  std::size_t depth = 0;
};

Registry& registry() {
  static Registry* r = new Registry();
  return *r;
}

}  // namespace

FramePhases::Id FramePhases::Add(FramePoint point, int order, std::string name,
                                 std::function<void()> fn) {
  if (!fn) return 0;
  Registry& r = registry();
  auto phase = std::make_shared<Phase>();
  phase->id = r.next_id++;
  phase->point = point;
  phase->order = order;
  phase->name = std::move(name);
  phase->fn = std::move(fn);
  const Id id = phase->id;
  auto at = std::upper_bound(r.phases.begin(), r.phases.end(), order,
                             [](int o, const std::shared_ptr<Phase>& p) { return o < p->order; });
  r.phases.insert(at, std::move(phase));
  return id;
}

void FramePhases::Remove(Id id) {
  if (id == 0) return;
  Registry& r = registry();
  for (auto it = r.phases.begin(); it != r.phases.end(); ++it) {
    if ((*it)->id == id) {
      (*it)->removed = true;
      r.phases.erase(it);
      return;
    }
  }
}

std::vector<std::string> FramePhases::Names(FramePoint point) {
  std::vector<std::string> names;
  for (const auto& p : registry().phases) {
    if (p->point == point) names.push_back(p->name);
  }
  return names;
}

void FramePhases::Run(FramePoint point) {
  Registry& r = registry();
  if (r.due.size() <= r.depth) r.due.resize(r.depth + 1);
  // A phase may run the phases again: each depth has its own list (taken out while it runs, so a
  // nested run growing the pool cannot move it).
  std::vector<std::shared_ptr<Phase>> due = std::move(r.due[r.depth]);
  due.clear();
  ++r.depth;
  for (const auto& p : r.phases) {
    if (p->point == point) due.push_back(p);
  }
  for (const auto& p : due) {
    if (p->removed) continue;
    try {
      p->fn();
    } catch (...) {
      Debug::LogException(std::current_exception());
    }
  }
  --r.depth;
  // The phases are not held past their run; the list's room is.
  due.clear();
  r.due[r.depth] = std::move(due);
}

}  // namespace engine
