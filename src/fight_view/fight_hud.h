#pragma once
// The fight screen's touch controls: the stick and the five action buttons. Presses and
// releases become control events for the current fight controller, except those of controls
// switched off for the fight. The buttons' bars show the player fighter's indicator values.
#include <cstdint>
#include <vector>

#include "fight/controller/fight_hosts.h"
#include "fight/fighter/control_input.h"
#include "fight_view/touch_stick.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/event.h"
#include "ui/text/label_alias.h"
#include "ui/widgets/value_bar.h"

namespace riposte {

class FightButtonPanel : public engine::MonoBehaviour {
 public:
  engine::Event<const ControlEvent&> Clicked;
  engine::Event<const ControlEvent&> Pressed;
  engine::Event<const ControlEvent&> Released;

  engine::Ref<LabelAlias> countLabel;
  engine::Ref<ValueBar> button10;
  engine::Ref<ValueBar> button9;
  engine::Ref<ValueBar> button11;
  engine::Ref<ValueBar> button12;
  engine::Ref<ValueBar> button13;

  void Setup();
  engine::Ref<ValueBar> GetButton10() const { return button10; }
  engine::Ref<ValueBar> GetButton9() const { return button9; }
  engine::Ref<ValueBar> GetButton13() const { return button13; }
  std::vector<engine::Ref<ValueBar>> GetMainButtons() const { return {button10, button9}; }
  // The button of a control code 9..13 (null for others).
  engine::Ref<ValueBar> ButtonOf(int32_t code) const;
  void SetButton9Visible(bool v) { Show(button9, v); }
  void SetButton10Visible(bool v) { Show(button10, v); }
  void SetButton11Visible(bool v) { Show(button11, v); }
  void SetButton12Visible(bool v) { Show(button12, v); }
  void SetButton13Visible(bool v);
  void SetVisible(bool v) { gameObject()->SetActive(v); }
  void PlaceButton13(float x, float y);
  void SetProgress(int32_t code, float percent, int32_t ticks);
  void SetCount(int32_t code, int32_t count);
  void ResetButton12();
  void ResetButton13();
  // A pointer went down, up, or clicked on the button of the code (interactable buttons only).
  void PointerDown(int32_t code);
  void PointerUp(int32_t code);
  void Click(int32_t code);

 private:
  static void Show(const engine::Ref<ValueBar>& bar, bool visible);
  bool Interactable(int32_t code) const;
};

class FightHud : public engine::MonoBehaviour {
 public:
  engine::Ref<TouchStick> stick;
  engine::Ref<engine::GameObject> stickArea;
  engine::Ref<FightButtonPanel> panel;

  static FightHud* Instance();
  // The saved large-controls setting (scale 1.0, else 0.75).
  static void SetLargeControls(bool on);
  static bool IsLargeControls();

  void Awake() override;
  void OnDestroy() override;

  engine::Ref<TouchStick> GetStick() const { return stick; }
  engine::Ref<FightButtonPanel> GetPanel() const { return panel; }
  void SetButton9Enabled(bool on);
  void SetButton10Enabled(bool on);
  void SetStickEnabled(bool on);
  void SetButton12Enabled(bool on);
  void SetButton11Enabled(bool on);
  void SetButton13Enabled(bool on);
  bool IsButton9Enabled() const { return button9Enabled_; }
  bool IsButton10Enabled() const { return button10Enabled_; }
  bool IsStickEnabled() const { return stickEnabled_; }
  bool IsButton12Enabled() const { return button12Enabled_; }
  bool IsButton11Enabled() const { return button11Enabled_; }
  bool IsButton13Enabled() const { return button13Enabled_; }
  void SetVisible(bool visible) { gameObject()->SetActive(visible); }
  bool IsVisible() const { return gameObject()->activeSelf(); }
  void SetFightingFlag(bool on) { fighting_ = on; }
  bool GetFightingFlag() const { return fighting_; }
  void PrepareForFight(bool button12, bool button11, bool button13);
  void SetControlsEnabled(bool button12, bool button11, bool button13);
  void ApplyControlScale();
  bool IsControlEnabled(int32_t code) const;
  void OnControlPressed(const ControlEvent& e);
  void OnControlReleased(const ControlEvent& e);
  // The tutorial hint on the stick.
  void SetHintShown(bool shown);

 private:
  bool button9Enabled_ = true;
  bool button10Enabled_ = true;
  bool stickEnabled_ = true;
  bool button12Enabled_ = true;
  bool button11Enabled_ = true;
  bool button13Enabled_ = true;
  bool fighting_ = false;

 public:
  // a HUD taken down without its destroy callback (an engine reset) is no longer the instance
  ~FightHud() override;
};

// The fight's HUD calls, answered by the fight screen's HUD (FightHud::Instance); without one
// they do nothing. The game state's host derives from it or forwards to it.
class HudStateHost : public FightStateHost {
 public:
  // At fight start: buttons 12, 11 and 13 as the fight makes them available.
  void SetupHud(bool button12, bool button11, bool button13) override;
  // At every round start: the same three again, buttons 9, 10 and the stick on.
  void ResetHudIndicators() override;
  void SetFightingFlag(bool on) override;
  void SetIndicator(int32_t kind, float percent, float count) override;
  void SetIndicatorCount(int32_t kind, int32_t count) override;
  // Every live canvas.
  std::vector<engine::Ref<engine::Behaviour>> InterfaceCanvases() const override;

 private:
  bool button12_ = true;
  bool button11_ = true;
  bool button13_ = true;
};

}  // namespace riposte
