#pragma once
// Kind 1: the step that talks to the player through a window. It shows a title, a text, a list
// of items and up to three buttons in one of nine presentations, and runs the chain of nested
// steps that belongs to the answer: a button's, a chosen item's, or a checkbox state's. It
// finishes, once, when the answer's button or item chain completes, or at once when nothing is
// shown and nothing runs.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "quests/scripted_step.h"
#include "quests/step_chain.h"
#include "ui/windows/display_item.h"
#include "ui/windows/window_manager.h"

namespace riposte {

void RegisterDialogStep();

class DialogStep : public ScriptedStep {
 public:
  static constexpr int kKind = 1;
  static constexpr int kFirstBranchId = 5;
  // The captions of missing slots, the body suffix and the character a colour text writes for
  // the colour prefix.
  static constexpr const char* kDefaultFirstCaption = "button_ok";
  static constexpr const char* kDefaultSecondCaption = "button_cancel";
  static constexpr const char* kDefaultThirdCaption = "button_more";
  static constexpr const char* kSuffixText = "...";
  static constexpr char kColourMarker = '$';

  struct Button {
    int Number = 0;
    std::string Caption;
    std::string StyleWord;
    StepChain Chain;
  };
  struct Branch {
    int Id = 0;
    StepChain Chain;
  };
  struct Checkbox {
    bool CaptionIsAlias = false;
    std::string Mode;
    std::string State;
    std::string Caption;
    StepChain OnChain;
    StepChain OffChain;
  };
  // Which opener a presentation reaches and with what; what the window tests read back.
  struct Presentation {
    std::string Type;
    std::vector<std::string> Arguments;
  };

  std::string Title;
  std::string Text;
  std::array<std::string, 3> FurtherTexts;
  std::string OfferId;
  std::string Type = "rewards";
  bool Modal = false;
  bool AppendSuffix = false;
  float Duration = 0.0f;
  std::string WaitText = "0";
  bool BodyIsAlias = false;
  float Scale = 1.0f;
  bool ToastFlag = true;
  std::vector<DisplayItem> DisplayItems;
  std::vector<std::unique_ptr<Branch>> Branches;
  int NextBranchId = kFirstBranchId;
  std::array<std::unique_ptr<Button>, 3> Buttons;
  std::unique_ptr<Checkbox> CheckboxSlot;
  std::string FightKey;
  bool Answered = false;
  StepData StartData;

  ~DialogStep() override;
  void Load(const pugi::xml_node& element) override;
  void Start(StepData data) override;
  void Reset() override;
  const std::vector<ScriptedStep*>* GetNestedSteps() const override;
  // Loads the element's children into the chain: no completion subscription, no stage.
  void LoadChain(const pugi::xml_node& element, StepChain& chain);
  void OnAnswer(const std::optional<int>& answer);

  // The style number of a style word (0, 2, or 1 for the rest).
  static int StyleOf(std::string_view word);
  // The last presentation any dialog opened, with its arguments written out in order.
  static const Presentation& LastPresentation();
  // The window the last start opened (null when none).
  const WindowRef& Window() const { return window_; }
  bool IsWaiting() const { return started_ && !finished_; }

 protected:
  bool IsKindObject() const override { return true; }

 private:
  void LoadItem(const pugi::xml_node& element, int number);
  void LoadButton(const pugi::xml_node& element);
  void LoadCheckbox(const pugi::xml_node& element);
  void OnChainCompleted(StepData data);
  void FinishOnce();
  bool RunChain(StepChain& chain);
  WindowRef Open(bool& declined);

  std::vector<ScriptedStep*> nested_;
  WindowRef window_;
  bool started_ = false;
  bool finished_ = false;
  // An answer chain runs (its completion finishes the step).
  bool chainRunning_ = false;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace riposte
