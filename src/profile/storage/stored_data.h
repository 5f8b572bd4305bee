#pragma once
// The base of every object whose values live in an XML save tree, and the scheduler that
// writes the marked ones together. For now the save state, the two passes and the
// registration; the clock tick and screen-leave subscriptions come with the game state.
// Main thread.
#include <vector>

#include <pugixml.hpp>

namespace riposte {

class StoredData {
 public:
  static constexpr int kClean = 0;
  static constexpr int kChanged = 1;
  static constexpr int kSaveRequested = 2;

  // Registers with the save scheduler; destruction unregisters.
  StoredData();
  virtual ~StoredData();
  StoredData(const StoredData&) = delete;
  StoredData& operator=(const StoredData&) = delete;

  int GetState() const { return state_; }
  void SetState(int state) { state_ = state; }
  void MarkChanged() {
    if (state_ == kClean) state_ = kChanged;
  }
  void MarkSaveRequested() { state_ = kSaveRequested; }
  // At once, or a deferred save (state 2).
  void RequestSave(bool saveNow) {
    if (saveNow) {
      Save();
    } else {
      state_ = kSaveRequested;
    }
  }
  void MarkClean() { state_ = kClean; }
  bool IsDirty() const { return state_ != kClean; }
  // Every implementation marks itself clean first, then writes.
  virtual void Save() = 0;

  pugi::xml_node element() const { return element_; }

 protected:
  pugi::xml_node element_;

 private:
  int state_ = kClean;
};

class SaveScheduler {
 public:
  static void Register(StoredData* data);
  static bool Unregister(StoredData* data);
  static const std::vector<StoredData*>& Objects();
  // The once-a-second pass: when any object asked for a save, every changed one is written.
  static void Tick();
  // The screen-leave pass: every object that is not clean is written, unless quitting.
  static void SaveAll(bool quitting = false);
};

}  // namespace riposte
