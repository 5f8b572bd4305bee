#pragma once
// Steps that steer the script or reach beyond the profile: kind 4 starts a fight, 11 downloads a
// content entry and runs its success or failure chain, 31 loads a further stage file, 37 opens
// an address, 49 plays a video, 98 branches on conditions, 99 runs another stage and waits for
// it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "quests/scripted_step.h"
#include "quests/step_chain.h"

namespace riposte {

class QuestStage;
class TemplateContext;

// Registers kinds 4, 11, 31, 37, 49, 98 and 99.
void RegisterFlowSteps();

class StartFightStep : public ScriptedStep {
 public:
  static constexpr int kKind = 4;
  std::string Id;
  void Load(const pugi::xml_node& element) override;
  void Start(StepData data) override;

 protected:
  bool IsKindObject() const override { return true; }
};

class DownloadContentStep : public ScriptedStep {
 public:
  static constexpr int kKind = 11;
  // Follows the entry's address; a random number after it passes caches on the way.
  static constexpr const char* kQuery = "?r=";
  static constexpr const char* kRestartReason = "content downloaded";
  std::string Id;
  std::string Status;
  StepChain OnSuccess;
  StepChain OnFailure;

  ~DownloadContentStep() override;
  void Load(const pugi::xml_node& element) override;
  void Start(StepData data) override;
  void Reset() override;
  // The address of the last download started (empty before).
  const std::string& LastAddress() const { return lastAddress_; }

 protected:
  bool IsKindObject() const override { return true; }

 private:
  void OnDone(bool ok);
  void OnChainDone(StepData data);
  void RunFailure();
  void DropOverlay();

  std::optional<StepHooks::ContentEntry> entry_;
  std::string lastAddress_;
  bool overlayShown_ = false;
  // A download's answer counts only for the run that started it.
  std::uint32_t run_ = 0;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

class LoadStageFileStep : public ScriptedStep {
 public:
  static constexpr int kKind = 31;
  static constexpr const char* kCaller = "script step";
  std::string File;
  void Load(const pugi::xml_node& element) override;
  void Start(StepData data) override;

 protected:
  bool IsKindObject() const override { return true; }
};

class OpenUrlStep : public ScriptedStep {
 public:
  static constexpr int kKind = 37;
  std::string Url;
  void Load(const pugi::xml_node& element) override;
  void Start(StepData data) override;

 protected:
  bool IsKindObject() const override { return true; }
};

class PlayVideoStep : public ScriptedStep {
 public:
  static constexpr int kKind = 49;
  std::string Id;

  ~PlayVideoStep() override;
  void Load(const pugi::xml_node& element) override;
  void Start(StepData data) override;
  // While the video plays: the step finishes once and the video stops.
  void Reset() override;
  bool IsPlaying() const { return playing_; }

 protected:
  bool IsKindObject() const override { return true; }

 private:
  void FinishOnce();

  bool done_ = false;
  bool playing_ = false;
  std::uint32_t run_ = 0;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

class ConditionalStep : public ScriptedStep {
 public:
  static constexpr int kKind = 98;
  std::vector<std::unique_ptr<TemplateContext>> Conditions;
  StepChain Then;
  StepChain Else;

  ConditionalStep();
  ~ConditionalStep() override;
  void Load(const pugi::xml_node& element) override;
  void Start(StepData data) override;
  void Reset() override;

 protected:
  bool IsKindObject() const override { return true; }

 private:
  void OnChainDone(StepData data);
};

class RunScriptStep : public ScriptedStep {
 public:
  static constexpr int kKind = 99;
  std::string Id;

  ~RunScriptStep() override;
  void Load(const pugi::xml_node& element) override;
  void Start(StepData data) override;
  void Reset() override;
  QuestStage* Running() const { return stage_; }

 protected:
  bool IsKindObject() const override { return true; }

 private:
  void OnStageCompleted(QuestStage* stage);

  QuestStage* stage_ = nullptr;
  EventMap<QuestStage*>::Callback handler_;
  // The stage may outlive the step; its handler then does nothing.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace riposte
