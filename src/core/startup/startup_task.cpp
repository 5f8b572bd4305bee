/*
 * Runs child tasks in turn, with each Update either stepping the current child or, once that child
 * is done, moving the index past it. Two children that finish in one Update each take five calls:
 * step, advance, step, advance, and a last one that marks the parent done.
 */
#include "core/startup/startup_task.h"

#include <algorithm>

namespace riposte {

void StartupTask::Start() {
  index_ = 0;
  done_ = false;
  started_ = true;
}

void StartupTask::Update() {
  if (!started_) return;
  if (index_ >= static_cast<int>(children_.size())) {
    done_ = true;
    return;
  }
  // Held by value: a child may clear this task's list while it runs.
  std::shared_ptr<StartupTask> child = children_[static_cast<size_t>(index_)];
  if (!child->IsStarted()) child->Start();
  // A child that completes inside its Start() is passed here without ever getting an Update.
  if (child->IsDone()) {
    ++index_;
    return;
  }
  child->Update();
}

int StartupTask::AddTask(std::shared_ptr<StartupTask> task) {
  auto found = std::find(children_.begin(), children_.end(), task);
  if (found != children_.end()) return static_cast<int>(found - children_.begin());
  children_.push_back(std::move(task));
  return static_cast<int>(children_.size()) - 1;
}

// Unlike AddTask, makes no check for duplicates.
int StartupTask::AddTasks(const std::vector<std::shared_ptr<StartupTask>>& tasks) {
  for (const auto& task : tasks) children_.push_back(task);
  return static_cast<int>(tasks.size());
}

void StartupTask::Clear(bool flag) {
  (void)flag;
  children_.clear();
}

}  // namespace riposte
