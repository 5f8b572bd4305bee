#pragma once
// A button that flips between two states (0 and 1) and shows one of two objects for the
// current one; it colours itself, greyed while not interactable. A dialog's two-tab header and
// the entry forms' two-way choices use it.
#include <cstdint>

#include "platform/engine/event.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"

namespace riposte {

class TwoStateSwitch : public engine::Button {
 public:
  static engine::Color DisabledColour() { return {150.0f / 255.0f, 150.0f / 255.0f, 150.0f / 255.0f, 200.0f / 255.0f}; }
  static engine::Color NormalColour() { return engine::Color::white(); }

  engine::Ref<engine::Graphic> graphic;
  engine::Ref<engine::GameObject> stateObject0;
  engine::Ref<engine::GameObject> stateObject1;

  int32_t get_Index() const { return index_; }
  // The same index raises nothing.
  void SetIndex(int32_t index);
  void Toggle() { SetIndex(index_ == 0 ? 1 : 0); }
  void add_Changed(const engine::Delegate<void(int32_t)>& handler) { changed_.Add(handler); }
  void remove_Changed(const engine::Delegate<void(int32_t)>& handler) { changed_.Remove(handler); }
  // Drops every subscriber (owners clear before they subscribe).
  void ClearChanged() { changed_.Clear(); }
  void SetInteractable(bool on);
  bool get_Interactable() const { return interactable(); }
  void UpdateStateObjects();

  std::string DumpState() const override;

 protected:
  void Start() override;

 private:
  int32_t index_ = 0;
  engine::Event<int32_t> changed_;
  bool clickHooked_ = false;
};

}  // namespace riposte
