#pragma once
// Lists of records that carry a 32-bit priority: the highest priority and the records that
// have it. A record's priority is read through a projection (its `priority` member by default).
#include <cstddef>
#include <cstdint>
#include <limits>

namespace riposte {

struct PriorityList {
  struct ByMember {
    template <class Record>
    std::int32_t operator()(const Record& record) const {
      if constexpr (requires { record->priority; }) {
        return record->priority;
      } else {
        return record.priority;
      }
    }
  };

  // The smallest 32-bit value for an empty list.
  template <class List, class Priority = ByMember>
  static std::int32_t Highest(const List& list, Priority priority = {}) {
    std::int32_t highest = std::numeric_limits<std::int32_t>::min();
    for (const auto& record : list) {
      const std::int32_t p = priority(record);
      if (p > highest) highest = p;
    }
    return highest;
  }

  // Appends every record of the highest priority to `out`, in list order; the number appended.
  template <class List, class Out, class Priority = ByMember>
  static std::int32_t CollectHighest(const List& list, Out& out, Priority priority = {}) {
    if (list.empty()) return 0;
    const std::int32_t highest = Highest(list, priority);
    std::int32_t added = 0;
    for (const auto& record : list) {
      if (priority(record) != highest) continue;
      out.push_back(record);
      ++added;
    }
    return added;
  }
};

}  // namespace riposte
