#pragma once
// A row of the online player cache. Rows compare by their order number; the cache fills the
// other fields after construction.
#include <cstdint>
#include <memory>
#include <string>

namespace riposte {

struct CachedPlayerRow {
  std::string id;
  std::string name;
  std::string tag;
  int32_t status = -1;
  bool online = false;
  bool friendRow = false;
  std::shared_ptr<void> payload;
  int32_t score = 0;
  int32_t order = 0;
  int32_t last = 1;

  // 1 against none; else other's order against this one's (negative when other's is smaller).
  int CompareTo(const CachedPlayerRow* other) const {
    if (other == nullptr) return 1;
    return other->order < order ? -1 : (other->order == order ? 0 : 1);
  }
  bool Equals(const CachedPlayerRow* other) const { return other != nullptr && other->order == order; }
};

}  // namespace riposte
