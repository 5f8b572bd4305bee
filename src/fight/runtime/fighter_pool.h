#pragma once
// Released spawned fighters kept by pool name for reuse by the next spawn under that name,
// last in, first out. The pool owns what it holds; the owner says how a pooled fighter is
// hidden, shown again and finally released.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace riposte {

template <class Handle>
class FighterPoolOf {
 public:
  struct Hooks {
    std::function<void(const Handle&)> hide;                // its view root deactivated
    std::function<void(const Handle&)> show;                // activated again when taken
    std::function<void(const Handle&)> releaseForGood;      // destroyed by Clear
  };

  FighterPoolOf() = default;
  explicit FighterPoolOf(Hooks hooks) : hooks_(std::move(hooks)) {}
  FighterPoolOf(const FighterPoolOf&) = delete;
  FighterPoolOf& operator=(const FighterPoolOf&) = delete;
  ~FighterPoolOf() { Clear(); }

  void SetHooks(Hooks hooks) { hooks_ = std::move(hooks); }

  // A list once made stays (it may become empty).
  void Put(const std::string& name, Handle fighter) {
    std::vector<Handle>& list = lists_[name];
    if (hooks_.hide) hooks_.hide(fighter);
    list.push_back(std::move(fighter));
  }

  // The fighter put last under the name, or an empty handle.
  Handle Take(const std::string& name) {
    auto it = lists_.find(name);
    if (it == lists_.end() || it->second.empty()) return Handle{};
    Handle fighter = std::move(it->second.back());
    it->second.pop_back();
    if (hooks_.show) hooks_.show(fighter);
    return fighter;
  }

  // Releases every pooled fighter for good, then forgets every list.
  void Clear() {
    // Taken out first: a release may reach back into this pool.
    auto lists = std::move(lists_);
    lists_.clear();
    for (auto& [name, list] : lists) {
      for (const Handle& fighter : list)
        if (hooks_.releaseForGood) hooks_.releaseForGood(fighter);
      list.clear();
    }
  }

  bool HasList(const std::string& name) const { return lists_.contains(name); }
  std::size_t CountOf(const std::string& name) const {
    auto it = lists_.find(name);
    return it == lists_.end() ? 0 : it->second.size();
  }

 private:
  Hooks hooks_;
  std::map<std::string, std::vector<Handle>, std::less<>> lists_;
};

}  // namespace riposte
