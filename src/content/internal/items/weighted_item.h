#pragma once
// An item reference with a count and a weight, for the lists a window draws one item from by
// weight.
#include <cstdint>
#include <string>
#include <utility>

namespace riposte {

class WeightedItem {
 public:
  WeightedItem() = default;
  WeightedItem(std::string itemId, int32_t count, float weight)
      : itemId_(std::move(itemId)), count_(count), weight_(weight) {}

  const std::string& GetItemId() const { return itemId_; }
  void SetItemId(std::string id) { itemId_ = std::move(id); }
  int32_t GetCount() const { return count_; }
  void SetCount(int32_t count) { count_ = count; }
  float GetWeight() const { return weight_; }
  void SetWeight(float weight) { weight_ = weight; }

 private:
  std::string itemId_;
  int32_t count_ = 0;
  float weight_ = 0.0f;
};

}  // namespace riposte
