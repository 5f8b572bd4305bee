#pragma once
// Copies of a list taken for a walk that the walk itself may change (an event fired inside it
// adds or drops entries), and lists built for one event, made in buffers kept from one walk to
// the next, so that a steady walk allocates nothing. Walks nest, so each depth has its own
// buffer; a snapshot lives for the scope that took it, and snapshots end in the reverse order of
// their taking.
#include <cstddef>
#include <memory>
#include <vector>

namespace riposte {

template <class T>
class SnapshotPool {
 public:
  class Snapshot {
   public:
    explicit Snapshot(SnapshotPool& pool) : pool_(pool), list_(pool.Lend()) {}
    Snapshot(SnapshotPool& pool, const std::vector<T>& from) : Snapshot(pool) {
      list_->assign(from.begin(), from.end());
    }
    ~Snapshot() {
      list_->clear();
      pool_.Give();
    }
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;

    typename std::vector<T>::const_iterator begin() const { return list_->cbegin(); }
    typename std::vector<T>::const_iterator end() const { return list_->cend(); }
    std::size_t size() const { return list_->size(); }
    const T& operator[](std::size_t i) const { return (*list_)[i]; }
    bool empty() const { return list_->empty(); }
    // The buffer itself, for a list built in place.
    std::vector<T>& list() const { return *list_; }

   private:
    SnapshotPool& pool_;
    std::vector<T>* list_;
  };

  Snapshot Take(const std::vector<T>& from) { return Snapshot(*this, from); }
  // An empty list to build.
  Snapshot Take() { return Snapshot(*this); }

 private:
  std::vector<T>* Lend() {
    if (depth_ == buffers_.size()) buffers_.push_back(std::make_unique<std::vector<T>>());
    return buffers_[depth_++].get();
  }
  void Give() { --depth_; }

  std::vector<std::unique_ptr<std::vector<T>>> buffers_;
  std::size_t depth_ = 0;
};

}  // namespace riposte
