#pragma once
// Steps that move between screens or open fixed windows: kind 15 opens the due news, 19 shows a
// screen by its scene name and waits for the change, 43 writes a journal entry, 45 changes the
// language, 50 shows the current screen again and waits, 106 opens the league window.
#include <memory>
#include <string>

#include "quests/scripted_step.h"

namespace riposte {

// Registers kinds 15, 19, 43, 45, 50 and 106.
void RegisterScreenSteps();

class ShowNewsStep : public ScriptedStep {
 public:
  static constexpr int kKind = 15;
  void Start(StepData data) override;

 protected:
  bool IsKindObject() const override { return true; }
};

// Waits for the first screen change after its request.
class ScreenChangeStep : public ScriptedStep {
 public:
  ~ScreenChangeStep() override;
  bool IsWaiting() const { return event_ != nullptr; }

 protected:
  bool IsKindObject() const override { return true; }
  void Listen();
  void StopListening();

 private:
  engine::Event<int>* event_ = nullptr;
  engine::Event<int>::Handler handler_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

class ShowScreenStep : public ScreenChangeStep {
 public:
  static constexpr int kKind = 19;
  std::string Screen;
  bool FireTriggers = true;
  bool Force = false;
  void Load(const pugi::xml_node& element) override;
  void Start(StepData data) override;
};

class ReloadScreenStep : public ScreenChangeStep {
 public:
  static constexpr int kKind = 50;
  void Start(StepData data) override;
};

class JournalEventStep : public ScriptedStep {
 public:
  static constexpr int kKind = 43;
  static constexpr int kJournalKind = 11;
  // The entry's field names, in the entry's order.
  std::string Product;
  std::string Second;
  std::string Third;
  std::string Fourth;
  std::string Fifth;
  void Load(const pugi::xml_node& element) override;
  void Start(StepData data) override;

 protected:
  bool IsKindObject() const override { return true; }
};

class SetLanguageStep : public ScriptedStep {
 public:
  static constexpr int kKind = 45;
  std::string Name;
  void Load(const pugi::xml_node& element) override;
  void Start(StepData data) override;

 protected:
  bool IsKindObject() const override { return true; }
};

class ShowLeagueStep : public ScriptedStep {
 public:
  static constexpr int kKind = 106;
  void Start(StepData data) override;

 protected:
  bool IsKindObject() const override { return true; }
};

}  // namespace riposte
