#pragma once
// Operations the deferred-operation queue runs one after another: a kind, a number and a
// completion callback shared by the operations of a class. Each run ends exactly once in
// Complete.
#include <cstdint>
#include <functional>
#include <memory>

namespace riposte {

class DeferredOperation {
 public:
  using Completion = std::function<void(DeferredOperation& operation)>;

  DeferredOperation(std::int32_t kind, std::int32_t number, std::shared_ptr<Completion> completion)
      : kind_(kind), number_(number), completion_(std::move(completion)) {}
  virtual ~DeferredOperation() = default;

  std::int32_t GetKind() const { return kind_; }
  std::int32_t GetNumber() const { return number_; }
  bool IsCompleted() const { return completed_; }
  virtual bool Flag() const { return false; }
  virtual void Run() = 0;

 protected:
  // The completion callback runs once; a second signal is ignored.
  void Complete();

 private:
  std::int32_t kind_;
  std::int32_t number_;
  std::shared_ptr<Completion> completion_;
  bool completed_ = false;
};

// Kind 1: the fight exit queues one (when none of kind 1 is queued) so that the set-ups of
// the second groups are built again from their data.
class GroupResetOperation : public DeferredOperation {
 public:
  static constexpr std::int32_t kKind = 1;
  // Every operation of the class shares one completion callback (empty until the queue sets it).
  static const std::shared_ptr<Completion>& SharedCompletion();

  GroupResetOperation() : DeferredOperation(kKind, 0, SharedCompletion()) {}
  bool Flag() const override { return true; }
  // Each entry of each second group drops its fight set-ups and leaves the entry list (every
  // occurrence); then the second group list is emptied (rebuilt by its next use).
  void Run() override;
};

}  // namespace riposte
