#pragma once
// Records under three integer keys, searched in the order they were added (the service
// settings fill one from a section; the platform services search it), and the service settings
// reader's holder of a map by integer key.
#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include <pugixml.hpp>

namespace riposte {

struct IntKeyRecord {
  int first = 0;
  int second = 0;
  int third = -1;
  // The three keys from their attributes (the third -1 when absent).
  static IntKeyRecord Read(pugi::xml_node element, const char* first_name, const char* second_name,
                           const char* third_name);
};

template <class T = IntKeyRecord>
class IntKeyRegistry {
 public:
  void Add(T record) { records_.push_back(std::move(record)); }
  void Clear() { records_.clear(); }
  const std::vector<T>& Records() const { return records_; }
  // The first record whose key is the value; none otherwise.
  const T* FindByFirstKey(int value) const { return Find(&T::first, value); }
  const T* FindBySecondKey(int value) const { return Find(&T::second, value); }
  const T* FindByThirdKey(int value) const { return Find(&T::third, value); }

 private:
  const T* Find(int T::*key, int value) const {
    auto it = std::find_if(records_.begin(), records_.end(), [&](const T& r) { return r.*key == value; });
    return it == records_.end() ? nullptr : &*it;
  }
  std::vector<T> records_;
};

template <class V>
struct IntMapHolder {
  std::map<int, V> map;
};

}  // namespace riposte
