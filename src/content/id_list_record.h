#pragma once
// An id (0 unless given) with a list of values, as a list screen and a definition loader pass
// them.
#include <any>
#include <vector>

namespace riposte {

struct IdListRecord {
  IdListRecord() = default;
  explicit IdListRecord(int id_) : id(id_) {}
  int id = 0;
  std::vector<std::any> items;
};

}  // namespace riposte
