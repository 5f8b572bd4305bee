#pragma once
// The steps that speak to the player over the game: a caption or a sequence of captions on the
// story overlay (5), and the two fight hints that wait for the player's attacks (89 counts three
// attacks of the counted move type, 92 waits for the hint's move). The fight hints end early
// when their time runs out; after a skipped tutorial they never finish, the skip itself ends the
// guided play.
#include <memory>
#include <string>

#include "core/util/caption_list.h"
#include "platform/engine/routine.h"
#include "quests/scripted_step.h"

namespace riposte {

// Registers kinds 5, 89 and 92.
void RegisterCaptionHintSteps();

class CaptionSequenceStep : public ScriptedStep {
 public:
  static constexpr int kKind = 5;
  static constexpr const char* kTextAttribute = "text";
  static constexpr const char* kFrameAttribute = "frame";
  std::string Text;
  // One per child element, in document order.
  CaptionList Captions;

  void Load(const pugi::xml_node& element) override;
  void Start(StepData data) override;

 protected:
  bool IsKindObject() const override { return true; }

 private:
  // The overlay's end of the run that started it finishes the step once.
  int run_ = 0;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// The common run of the two fight hints: the hub stops being busy, the hint shows, the timer and
// the skip wait, each attack start is handed to the kind; completion undoes all of it.
class FightHintStep : public ScriptedStep {
 public:
  // The hint shows on the first `widgets` hint widgets, and on the indicator when asked.
  FightHintStep(int widgets, bool indicator) : widgets_(widgets), indicator_(indicator) {}
  ~FightHintStep() override;
  void Start(StepData data) override;
  bool IsRunning() const { return running_; }
  // The scale of the hint's picture over its widget.
  static constexpr float kPictureScale = 1.33f;

 protected:
  bool IsKindObject() const override { return true; }
  // An attack start; true completes the hint.
  virtual bool OnAttack(int moveType, const std::string& moveId) = 0;
  void Complete();

 private:
  void Release();

  int widgets_ = 1;
  bool indicator_ = false;
  std::shared_ptr<FightHintView> fight_;
  int skipHandle_ = 0;
  int attackHandle_ = 0;
  bool running_ = false;
  engine::Routine timer_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// A hint that ends when attacks of one move type have been counted: an attack counts once the
// next attack starts after it.
class CountedAttackHintStep : public FightHintStep {
 public:
  static constexpr int kThreshold = 3;
  CountedAttackHintStep(int widgets, bool indicator, int countedMoveType)
      : FightHintStep(widgets, indicator), countedMoveType_(countedMoveType) {}
  void Start(StepData data) override;
  int CountedAttacks() const { return counted_; }

 protected:
  bool OnAttack(int moveType, const std::string& moveId) override;

 private:
  int countedMoveType_ = 0;
  int counted_ = 0;
  bool pending_ = false;
};

class AttackCountHintStep : public CountedAttackHintStep {
 public:
  static constexpr int kKind = 89;
  // An attack of this move type counts at the next attack start.
  static constexpr int kCountedMoveType = 2;
  AttackCountHintStep() : CountedAttackHintStep(2, false, kCountedMoveType) {}
};

class MoveHintStep : public FightHintStep {
 public:
  static constexpr int kKind = 92;
  // The move the hint asks for; its attack counts at the next attack start.
  static constexpr const char* kHintMove = "kick";
  MoveHintStep() : FightHintStep(1, true) {}
  void Start(StepData data) override;

 protected:
  bool OnAttack(int moveType, const std::string& moveId) override;

 private:
  bool pending_ = false;
};

}  // namespace riposte
