#pragma once
// The views that bring the two fighters on before a fight: the intro banner (both portraits
// slide in, the centre mark and the two further marks fade up, then three callbacks) and the
// versus panel (each side's name, controller badge and description), and the small relays
// that raise an event from a click or a hook.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/behaviour.h"
#include "platform/engine/event.h"
#include "platform/engine/game_object.h"
#include "platform/engine/vector2.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas.h"
#include "ui/images/resolution_image.h"
#include "ui/text/label_alias.h"

namespace riposte {

struct ControllerAssignment;
class FighterLoadout;

// What the intro views show of a fighter.
struct VersusFighter {
  std::string portrait;   // the portrait's name in the portraits' folder
  std::string nameAlias;  // the fighter's name as a text alias
  bool computer = false;  // played by the computer
  bool plainName = false;  // the name is shown as it stands, not looked up as an alias

  // The name as the fight screen's side panel picks it: the loadout's own name, its alias, its
  // definition's display name, its definition's id.
  static VersusFighter Of(const FighterLoadout& loadout);
  // Shows the name on the label, as an alias or as it stands.
  void ShowName(LabelAlias& label) const;
};

class FightIntroBanner : public engine::MonoBehaviour {
 public:
  static constexpr float kCallbackGap = 0.1f;

  engine::Ref<ResolutionImage> leftPortrait;
  engine::Ref<ResolutionImage> rightPortrait;
  engine::Ref<LabelAlias> leftName;
  engine::Ref<LabelAlias> rightName;
  engine::Ref<engine::CanvasGroup> centre;
  engine::Ref<engine::CanvasGroup> firstMark;
  engine::Ref<engine::CanvasGroup> secondMark;
  engine::Vector2 leftTarget{-200.0f, 0.0f};
  engine::Vector2 rightTarget{200.0f, 0.0f};
  engine::Vector2 centreTarget{0.0f, 0.0f};
  float centreAlpha = 1.0f;
  float markAlpha = 1.0f;
  std::array<float, 7> durations{0.3f, 0.2f, 0.3f, 0.2f, 0.4f, 0.8f, 0.5f};

  engine::Event<> FirstEvent;
  engine::Event<> SecondEvent;

  void Setup(const VersusFighter& left, const VersusFighter& right);
  void Build();
  // The seven durations; the short gap between the first two callbacks is not counted.
  float GetTotalDuration() const { return totalDuration_; }
  bool IsAnimated() const { return sequence_ != nullptr; }
  bool IsFinished() const { return finished_; }
  const VersusFighter& GetLeft() const { return left_; }
  const VersusFighter& GetRight() const { return right_; }
  void OnDestroy() override;

 private:
  void ShowFighter(const engine::Ref<ResolutionImage>& portrait, const engine::Ref<LabelAlias>& name,
                   const VersusFighter& fighter);
  VersusFighter left_, right_;
  float totalDuration_ = 0.0f;
  bool finished_ = false;
  std::shared_ptr<engine::tween::Sequence> sequence_;
};

class VersusPanel : public engine::MonoBehaviour {
 public:
  // One side: its panel, name, controller badge and description.
  struct Side {
    engine::Ref<engine::GameObject> panel;
    engine::Ref<LabelAlias> nameLabel;
    engine::Ref<ResolutionImage> badge;
    engine::Ref<LabelAlias> extraLabel;
    engine::Ref<engine::GameObject> nameObject;
  };
  // Joy-Con halves show the first badge, every other recognised controller the second.
  static constexpr const char* kFirstBadge = "badge_joycon";
  static constexpr const char* kSecondBadge = "badge_pad";
  // A described fighter played by a person moves up to make room for the text.
  static constexpr float kDescribedY = 25.0f;

  // The fighters' descriptions by portrait name (an empty text: none).
  using DescriptionSource = std::function<std::string(const std::string& portrait)>;

  // None: no fighter is described.
  DescriptionSource descriptions;
  Side left;
  Side right;
  engine::Ref<engine::GameObject> computerMark;  // shown when the right side is the computer's
  std::array<float, 7> timings{0.3f, 0.2f, 0.3f, 0.2f, 0.4f, 0.8f, 0.5f};

  engine::Event<> FirstEvent;
  engine::Event<> SecondEvent;
  engine::Event<>& GetFirstEvent() { return FirstEvent; }
  engine::Event<>& GetSecondEvent() { return SecondEvent; }
  void RaiseFirst() { FirstEvent.Invoke(); }
  void RaiseSecond() { SecondEvent.Invoke(); }

  // Keeps the fighters, shows them and plays the sequence whose callbacks raise the two events.
  void Setup(const VersusFighter& leftFighter, const VersusFighter& rightFighter);
  virtual void Show();
  void Replay() { Show(); }
  void FillSide(Side& side, const VersusFighter& fighter, const ControllerAssignment* record);
  float GetDuration() const;
  void OnDestroy() override;

 private:
  void PlaySequence();
  VersusFighter left_, right_;
  std::shared_ptr<engine::tween::Sequence> sequence_;
};

// The fight screen's own versus panel: the same panel under a type of its own.
class FightVersusPanel : public VersusPanel {};

// A component that raises its event from its hook.
class EventRelay : public engine::MonoBehaviour {
 public:
  engine::Event<> Raised;
  void Raise() { Raised.Invoke(); }
};

// Raises its event on a click; ids below 2 play the interface cue first.
class ClickRelay : public EventRelay {
 public:
  int32_t id = -1;
  void OnClick();
};

}  // namespace riposte
