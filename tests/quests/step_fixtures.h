#pragma once
// Small steps for the chain and runtime tests: one that finishes inside its Start, and one that
// waits until the test finishes it. Both record what happened to them.
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "quests/scripted_step.h"

namespace riposte::testing {

struct StepLog {
  std::vector<std::string> lines;
  void Add(std::string line) { lines.push_back(std::move(line)); }
};

class ImmediateStep : public ScriptedStep {
 public:
  explicit ImmediateStep(std::shared_ptr<StepLog> log = nullptr) : log_(std::move(log)) {}
  void Start(StepData data) override {
    ScriptedStep::Start(std::move(data));
    if (log_) log_->Add("start " + StepName);
    Finish();
  }
  int resets = 0;
  void Reset() override { ++resets; }

 protected:
  bool IsKindObject() const override { return true; }

 private:
  std::shared_ptr<StepLog> log_;
};

class WaitingStep : public ScriptedStep {
 public:
  explicit WaitingStep(std::shared_ptr<StepLog> log = nullptr) : log_(std::move(log)) {}
  void Start(StepData data) override {
    ScriptedStep::Start(std::move(data));
    ++starts;
    if (log_) log_->Add("start " + StepName);
  }
  int starts = 0;

 protected:
  bool IsKindObject() const override { return true; }

 private:
  std::shared_ptr<StepLog> log_;
};

// A nested step that writes its `tag` attribute to the log and finishes.
class TaggedStep : public ScriptedStep {
 public:
  explicit TaggedStep(std::shared_ptr<StepLog> log) : log_(std::move(log)) {}
  void Load(const pugi::xml_node& element) override {
    ScriptedStep::Load(element);
    tag_ = element.attribute("tag").as_string("");
  }
  void Start(StepData data) override {
    ScriptedStep::Start(std::move(data));
    log_->Add(tag_);
    Finish();
  }

 protected:
  bool IsKindObject() const override { return true; }

 private:
  std::shared_ptr<StepLog> log_;
  std::string tag_;
};

// The kind numbers the tests give their steps (unregistered afterwards). Every kind has its
// built step, so a test that registers the built-in kinds (or installs the quest services) after
// its stand-in registers the stand-in again.
inline constexpr int kImmediateKind = 86;  // element name "noOp"
inline constexpr int kWaitingKind = 14;    // element name "inventoryTab"

}  // namespace riposte::testing
