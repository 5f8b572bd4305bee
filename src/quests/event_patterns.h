#pragma once
// The event patterns of the quest triggers: each pattern carries the kind number its class gives
// it, and the pattern factory makes the class of a kind. So far kind 9 (a pattern over a text
// list) has a class of its own. Main thread.
#include <memory>

namespace riposte {

class EventPattern {
 public:
  virtual ~EventPattern() = default;
  int GetKind() const { return kind_; }

  // The pattern of a kind; none for a kind without a class.
  static std::unique_ptr<EventPattern> Create(int kind);

 protected:
  explicit EventPattern(int kind) : kind_(kind) {}

 private:
  int kind_;
};

// Kind 9.
class TextListEventPattern : public EventPattern {
 public:
  static constexpr int kKind = 9;
  TextListEventPattern() : EventPattern(kKind) {}
};

}  // namespace riposte
