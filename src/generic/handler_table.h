#pragma once
// Priority handler tables: an event reaches only the handlers of the highest priority present.
// Lower handlers stay registered and hear again once the higher ones are removed; input routing
// relies on that ("the component that registers higher takes the input").
//
// Dispatch rules (differ on purpose from EventMap and ListenerMap):
//   - Invoke calls a copy of the top entries, taken from the last entry downwards, so a handler
//     removed by an earlier one during the same Invoke is still called, and one added is not;
//   - no order is promised among handlers of equal priority;
//   - a handler's exception ends the Invoke and reaches the caller.
// Handlers are delegates and compare as delegates do (platform/engine/event.h): one bound to
// a member function equals another with the same object and member function, a free function
// equals itself, and one made from a lambda equals only its own copies (keep the handle). A
// handler whose owner (an engine object) has been destroyed is skipped, as the engine's events do.
#include <algorithm>
#include <cstddef>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/event.h"

namespace riposte {

template <class... Args>
struct HandlerEntry {
  engine::Delegate<void(Args...)> Handler;
  int Priority = 0;
};

template <class... Args>
class HandlerTable {
 public:
  using Handler = engine::Delegate<void(Args...)>;
  using Entry = HandlerEntry<Args...>;

  HandlerTable() = default;
  virtual ~HandlerTable() = default;

  // No duplicate check: the same handler added twice is called twice.
  void Add(Handler handler, int priority) {
    entries_.push_back(Entry{std::move(handler), priority});
    Sort();
  }
  // A priority held as an enumeration value counts as its number; null as 0.
  template <class E>
  requires std::is_enum_v<E>
  void Add(Handler handler, E priority) { Add(std::move(handler), static_cast<int>(priority)); }
  void Add(Handler handler, std::nullptr_t) { Add(std::move(handler), 0); }

  // Removes every equal entry; returns how many.
  int Remove(const Handler& handler) {
    return static_cast<int>(
        std::erase_if(entries_, [&](const Entry& e) { return e.Handler == handler; }));
  }

  void Clear() { entries_.clear(); }

  bool Contains(const Handler& handler) const { return Find(handler) != nullptr; }

  // The priority of the first equal entry in sorted order; `priority` is untouched when absent.
  bool TryGetPriority(const Handler& handler, int& priority) const {
    const Entry* e = Find(handler);
    if (!e) return false;
    priority = e->Priority;
    return true;
  }

  // Moves the first equal entry (in sorted order) to the new priority; nothing when absent.
  void SetPriority(const Handler& handler, int priority) {
    Entry* e = Find(handler);
    if (!e) return;
    e->Priority = priority;
    Sort();
  }
  template <class E>
  requires std::is_enum_v<E>
  void SetPriority(const Handler& handler, E priority) {
    SetPriority(handler, static_cast<int>(priority));
  }
  void SetPriority(const Handler& handler, std::nullptr_t) { SetPriority(handler, 0); }

  void Sort() {
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const Entry& x, const Entry& y) { return ComparePriority(x, y) < 0; });
  }

  void Invoke(Args... args) const {
    const std::optional<std::vector<Entry>> top = GetTopEntries();
    if (!top) return;
    for (const Entry& e : *top) {
      if (e.Handler && e.Handler.target_alive()) e.Handler(args...);
    }
  }

  // The entries of the highest priority, from the last entry downwards; none for an empty table.
  std::optional<std::vector<Entry>> GetTopEntries() const {
    if (entries_.empty()) return std::nullopt;
    const int top = entries_.back().Priority;
    std::vector<Entry> result;
    for (std::size_t i = entries_.size(); i-- > 0;) {
      if (entries_[i].Priority < top) break;
      result.push_back(entries_[i]);
    }
    return result;
  }

  static int ComparePriority(const Entry& x, const Entry& y) {
    return x.Priority < y.Priority ? -1 : (x.Priority > y.Priority ? 1 : 0);
  }

  const std::vector<Entry>& entries() const { return entries_; }

 private:
  const Entry* Find(const Handler& handler) const {
    for (const Entry& e : entries_) {
      if (e.Handler == handler) return &e;
    }
    return nullptr;
  }
  Entry* Find(const Handler& handler) {
    return const_cast<Entry*>(std::as_const(*this).Find(handler));
  }

  std::vector<Entry> entries_;  // ascending by priority
};

}  // namespace riposte
