#pragma once
// One start-up step, and at the same time a composite that steps its children one per call.
// A finished child costs one further call: the next child starts only on the call after the one
// that found its predecessor done. Main thread.
#include <memory>
#include <string_view>
#include <vector>

namespace riposte {

class StartupTask {
 public:
  virtual ~StartupTask() = default;

  virtual void Start();
  virtual void Stop() { started_ = false; }
  virtual bool IsDone() const { return done_; }
  virtual bool IsStarted() const { return started_; }
  virtual bool IsEmpty() const { return children_.empty(); }
  virtual void Update();
  // What a failure of this task is called by, for the line that ends the start-up.
  virtual std::string_view Name() const { return "a start-up task"; }

  // Appends unless already there (same object); the child's index either way.
  virtual int AddTask(std::shared_ptr<StartupTask> task);
  // Appends every element; returns how many.
  virtual int AddTasks(const std::vector<std::shared_ptr<StartupTask>>& tasks);
  // The flag has no effect.
  virtual void Clear(bool flag);

  const std::vector<std::shared_ptr<StartupTask>>& children() const { return children_; }
  int index() const { return index_; }

 protected:
  void SetDone(bool done = true) { done_ = done; }

 private:
  std::vector<std::shared_ptr<StartupTask>> children_;
  int index_ = 0;
  bool done_ = false;
  bool started_ = false;
};

}  // namespace riposte
