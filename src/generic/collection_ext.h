#pragma once
// Generic helpers over the growable list (std::vector), maps and two variables. Stateless.
// A missing list is a caller error except where a helper says it tests for one; reading or
// removing outside a list throws std::out_of_range, after the logging helpers have logged.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/log.h"
#include "platform/engine/random.h"

namespace riposte {

namespace collection_detail {
template <class T>
struct IsSharedPtr : std::false_type {};
template <class U>
struct IsSharedPtr<std::shared_ptr<U>> : std::true_type {};

// A new element: zero for numbers, a new instance for object types.
template <class T>
T MakeDefault() {
  if constexpr (IsSharedPtr<T>::value) {
    return std::make_shared<typename T::element_type>();
  } else {
    return T{};
  }
}

void LogFirstOfEmpty();
void LogLastOfEmpty();
[[noreturn]] void ThrowIndex();
}  // namespace collection_detail

class CollectionExt {
 public:
  template <class T>
  static bool IsNullOrEmpty(const std::vector<T>* list) {
    return list == nullptr || list->empty();
  }
  template <class T>
  static bool IsNullOrEmpty(const std::vector<T>& list) {
    return list.empty();
  }

  // Multiset inclusion: each element of list serves at most one element of items.
  template <class T>
  static bool ContainsAll(const std::vector<T>& list, const std::vector<T>& items) {
    if (list.size() < items.size()) return false;
    std::vector<bool> used(list.size(), false);
    for (const T& x : items) {
      bool placed = false;
      for (size_t i = 0; i < list.size(); ++i) {
        if (!used[i] && x == list[i]) {
          used[i] = true;
          placed = true;
          break;
        }
      }
      if (!placed) return false;
    }
    return true;
  }

  template <class T>
  static T& FirstOrLog(std::vector<T>& list) {
    if (list.empty()) {
      collection_detail::LogFirstOfEmpty();
      collection_detail::ThrowIndex();
    }
    return list.front();
  }
  template <class T>
  static T& LastOrLog(std::vector<T>& list) {
    if (list.empty()) {
      collection_detail::LogLastOfEmpty();
      collection_detail::ThrowIndex();
    }
    return list.back();
  }
  template <class T>
  static const T& FirstOrLog(const std::vector<T>& list) {
    return FirstOrLog(const_cast<std::vector<T>&>(list));
  }
  template <class T>
  static const T& LastOrLog(const std::vector<T>& list) {
    return LastOrLog(const_cast<std::vector<T>&>(list));
  }
  template <class T>
  static T& Peek(std::vector<T>& list) {
    return LastOrLog(list);
  }

  template <class T>
  static T PopLast(std::vector<T>& list) {
    T value = std::move(LastOrLog(list));
    list.pop_back();
    return value;
  }
  template <class T>
  static T PopLastOrDefault(std::vector<T>& list) {
    if (list.empty()) return T{};
    return PopLast(list);
  }

  // Removes from the end, or appends factory() results in call order.
  template <class T>
  static void Resize(std::vector<T>& list, int count, const std::function<T()>& factory) {
    const int current = static_cast<int>(list.size());
    if (current == count) return;
    if (count < current) {
      for (int i = current - 1; i >= std::max(count, 0); --i) list.erase(list.begin() + i);
      return;
    }
    for (int i = current; i < count; ++i) list.push_back(factory());
  }
  template <class T>
  static void Resize(std::vector<T>& list, int count) {
    Resize<T>(list, count, [] { return collection_detail::MakeDefault<T>(); });
  }

  // The first occurrence of each distinct element, in order.
  template <class T>
  static std::vector<T> Distinct(const std::vector<T>& list) {
    std::vector<T> out;
    for (const T& x : list) {
      if (std::find(out.begin(), out.end(), x) == out.end()) out.push_back(x);
    }
    return out;
  }
  // A new list of the first n elements (all when n >= Count); a negative n throws
  // std::invalid_argument.
  template <class T>
  static std::vector<T> Take(const std::vector<T>& list, int n) {
    if (n < 0) throw std::invalid_argument("Take: a negative count");
    if (static_cast<size_t>(n) >= list.size()) return list;
    return std::vector<T>(list.begin(), list.begin() + n);
  }
  template <class T>
  static std::vector<T> Copy(const std::vector<T>& list) {
    return list;
  }
  template <class T>
  static std::vector<T> Where(const std::vector<T>& list,
                              const std::function<bool(const T&)>& predicate) {
    std::vector<T> out;
    out.reserve(list.size());
    for (const T& x : list) {
      if (predicate(x)) out.push_back(x);
    }
    return out;
  }
  template <class T>
  static void ReplaceContents(std::vector<T>& list, const std::vector<T>& items) {
    if (&list == &items) return;
    list.clear();
    list.insert(list.end(), items.begin(), items.end());
  }
  template <class T>
  static void AddItems(std::vector<T>& list, std::initializer_list<T> items) {
    list.insert(list.end(), items.begin(), items.end());
  }
  template <class T>
  static void AddItems(std::vector<T>& list, const std::vector<T>& items) {
    list.insert(list.end(), items.begin(), items.end());
  }
  template <class T>
  static void SwapItems(std::vector<T>& list, int i, int j) {
    std::swap(list.at(static_cast<size_t>(i)), list.at(static_cast<size_t>(j)));
  }
  template <class T>
  static int LastIndex(const std::vector<T>& list) {
    return static_cast<int>(list.size()) - 1;
  }

  // The index of the first equal element, else the new element's index after appending it.
  template <class T>
  static int AddUnique(std::vector<T>& list, const T& item) {
    const auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) return static_cast<int>(it - list.begin());
    list.push_back(item);
    return static_cast<int>(list.size()) - 1;
  }
  // The number of elements actually appended.
  template <class T>
  static int AddAllUnique(std::vector<T>& list, const std::vector<T>& items) {
    const size_t before = list.size();
    for (const T& x : items) AddUnique(list, x);
    return static_cast<int>(list.size() - before);
  }

  // The default for an empty list; else an element drawn by the engine's global random.
  template <class T>
  static T RandomElement(const std::vector<T>& list) {
    if (list.empty()) return T{};
    return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
  }

  template <class T>
  static void Swap(T& a, T& b) {
    std::swap(a, b);
  }
};

class DictionaryExt {
 public:
  template <class Map>
  static bool IsNullOrEmpty(const Map* map) {
    return map == nullptr || map->empty();
  }
  template <class Map>
  static bool IsNullOrEmpty(const Map& map) {
    return map.empty();
  }
  // The map ends with exactly one entry for the key, holding the new value.
  template <class Map, class K, class V>
  static void Put(Map& map, K&& key, V&& value) {
    map.erase(key);
    map.emplace(std::forward<K>(key), std::forward<V>(value));
  }
  // The first entry in the map's order, or a default pair for an empty map.
  template <class Map>
  static std::pair<typename Map::key_type, typename Map::mapped_type> FirstOrDefault(
      const Map& map) {
    if (map.empty()) return {};
    return *map.begin();
  }
};

}  // namespace riposte
