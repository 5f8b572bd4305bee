#include "fight_view/fight_key_controls.h"

#include <algorithm>

#include "core/input/gamepad_input.h"
#include "core/input/handler_registry.h"
#include "core/input/key_input.h"
#include "fight/controller/fight_controller.h"
#include "fight/fighter/control_input.h"
#include "fight/fighter/fighter.h"
#include "platform/engine/time.h"

namespace riposte {

const std::vector<FightCommandBinding>& FightKeyControls::Bindings() {
  static const std::vector<FightCommandBinding> bindings = {
      {4, 0, 1, 0, false, "stick right"},   {5, 0, -1, 0, false, "stick left"},
      {6, 0, 0, 1, false, "stick up"},      {7, 0, 0, -1, false, "stick down"},
      {8, 0, 1, 0, false, "stick right"},   {9, 0, -1, 0, false, "stick left"},
      {10, 0, 0, 1, false, "stick up"},     {11, 0, 0, -1, false, "stick down"},
      {0, 9, 0, 0, false, "punch"},         {1, 10, 0, 0, false, "kick"},
      {2, 11, 0, 0, false, "block"},        {3, 12, 0, 0, false, "evade"},
      {20, 13, 0, 0, false, "special"},     {23, 0, 0, 0, true, "pause and resume"},
  };
  return bindings;
}

int32_t FightKeyControls::SectorOf(int dx, int dy) {
  // Up first, then clockwise, as the stick numbers its sectors.
  static constexpr int32_t kSectors[3][3] = {
      // dx = -1, 0, +1
      {6, 5, 4},  // dy = -1
      {7, 0, 3},  // dy = 0
      {8, 1, 2},  // dy = +1
  };
  dx = std::clamp(dx, -1, 1);
  dy = std::clamp(dy, -1, 1);
  return kSectors[dy + 1][dx + 1];
}

namespace {

// The held flag of a direction: right, left, up, down.
int DirectionIndex(const FightCommandBinding& b) {
  if (b.dx > 0) return 0;
  if (b.dx < 0) return 1;
  return b.dy > 0 ? 2 : 3;
}

constexpr int kKeyboard = 1;
constexpr int kController = 2;

FightKeyControls::CommandState KeyState(const HandlerRegistry& registry, int command) {
  FightKeyControls::CommandState s;
  for (const KeyBinding& b : registry.KeyBindings()) {
    if (b.command != command) continue;
    for (int key : b.keys) {
      s.held = s.held || KeyInput::GetKey(key);
      s.down = s.down || KeyInput::GetKeyDown(key);
      s.up = s.up || KeyInput::GetKeyUp(key);
    }
  }
  return s;
}

FightKeyControls::CommandState PadState(const HandlerRegistry& registry, int command, int device) {
  FightKeyControls::CommandState s;
  for (const PadBinding& b : registry.PadBindings()) {
    if (b.command != command) continue;
    s.held = s.held || GamepadInput::IsPressed(device, b.button);
    s.down = s.down || GamepadInput::WasPressed(device, b.button);
    s.up = s.up || GamepadInput::WasReleased(device, b.button);
  }
  return s;
}

// A popup that blocks input sits above the normal priority and takes the keys from the fight.
bool Receiving(HandlerRegistry& registry) {
  const auto& entries = registry.GetTable1().entries();
  return entries.empty() || entries.back().Priority <= InputPriority::kNormal;
}

}  // namespace

void FightKeyControls::OnDisable() {
  // What is held ends with the controls, so no fighter keeps walking on a key nobody holds.
  for (DeviceState& state : devices_) ReleaseAll(state);
}

FightKeyControls::DeviceState& FightKeyControls::StateOf(int source, int device) {
  for (DeviceState& s : devices_) {
    if (s.source == source && s.device == device) return s;
  }
  devices_.push_back(DeviceState{device, source, {}, 0, {}});
  return devices_.back();
}

int32_t FightKeyControls::HeldSector(int source, int device) const {
  for (const DeviceState& s : devices_) {
    if (s.source == source && s.device == device) return s.sector;
  }
  return 0;
}

bool FightKeyControls::ToFightsSecondSide(int32_t code, bool pressed) {
  FightController* c = FightController::Current();
  Fighter* second = c && c->GetKind() == 18 ? c->GetInputFighter(1) : nullptr;
  if (!second || !second->GetLoadout() || !second->GetLoadout()->inputControl) return false;
  if (pressed) {
    c->PressDirection(1, code);
  } else {
    c->ReleaseDirection(1, code);
  }
  return true;
}


// Through the stick's and the buttons' own events, the way a touch goes.
void FightKeyControls::Press(const DeviceState& state, int32_t code) {
  // A second controller plays the other side straight to its fighter when a side takes it.
  if (state.source == kController && state.device >= 1 &&
      (secondSide ? secondSide(code, true) : ToFightsSecondSide(code, true))) {
    return;
  }
  if (!hud) return;
  const DeviceControlInput input(code, state.source, state.device);
  if (code <= 8 && hud->stick) {
    hud->stick->Pressed.Invoke(input);
  } else if (code >= 9 && hud->panel) {
    hud->panel->Pressed.Invoke(input);
  } else {
    hud->OnControlPressed(input);
  }
}

void FightKeyControls::Release(const DeviceState& state, int32_t code) {
  if (state.source == kController && state.device >= 1 &&
      (secondSide ? secondSide(code, false) : ToFightsSecondSide(code, false))) {
    return;
  }
  if (!hud) return;
  const DeviceControlInput input(code, state.source, state.device);
  if (code <= 8 && hud->stick) {
    hud->stick->Released.Invoke(input);
  } else if (code >= 9 && hud->panel) {
    hud->panel->Released.Invoke(input);
  } else {
    hud->OnControlReleased(input);
  }
}

void FightKeyControls::SetSector(DeviceState& state, int32_t sector) {
  // As the stick does: the old sector ends before the new one is held.
  if (sector == state.sector) return;
  if (state.sector != 0) Release(state, state.sector);
  state.sector = sector;
  state.heldFor = 0.0f;
  if (sector != 0) Press(state, sector);
  // The on-screen stick shows the first player's direction, as it shows a finger's.
  const bool firstPlayer = state.source == kKeyboard || state.device < 1;
  if (firstPlayer && hud && hud->stick) hud->stick->ShowSector(sector);
}

void FightKeyControls::ReleaseAll(DeviceState& state) {
  SetSector(state, 0);
  state.held = {};
  for (size_t i = 0; i < state.buttons.size(); ++i) {
    if (!state.buttons[i]) continue;
    state.buttons[i] = false;
    Release(state, static_cast<int32_t>(9 + i));
  }
}

void FightKeyControls::Update() {
  engine::Ref<HandlerRegistry> registry = HandlerRegistry::Instance();
  if (!registry) return;
  const bool receiving = Receiving(*registry);
  // A controller that went away lets go of what it held.
  const int pads = GamepadInput::DeviceCount();
  for (DeviceState& state : devices_) {
    if (state.source == kController && state.device >= pads) ReleaseAll(state);
  }
  for (int device = -1; device < pads; ++device) {
    DeviceState& state = device < 0 ? StateOf(kKeyboard, 0) : StateOf(kController, device);
    Commands commands{};
    if (receiving) {
      for (const FightCommandBinding& b : Bindings()) {
        commands[static_cast<size_t>(b.command)] =
            device < 0 ? KeyState(*registry, b.command) : PadState(*registry, b.command, device);
      }
    }
    Play(state, commands, receiving);
  }
}

void FightKeyControls::Play(DeviceState& state, const Commands& commands, bool receiving) {
  if (!receiving) {
    ReleaseAll(state);
    return;
  }
  // Directions: the sector of what is held; a direction tapped inside the frame is held for
  // that moment, and one let go and taken again inside the frame is pressed again.
  std::array<bool, 4> held{}, tapped{};
  bool again = false;
  bool anyTapped = false;
  for (const FightCommandBinding& b : Bindings()) {
    if (b.control != 0 || b.pause) continue;
    const CommandState& c = commands[static_cast<size_t>(b.command)];
    const size_t i = static_cast<size_t>(DirectionIndex(b));
    held[i] = held[i] || c.held;
    if (c.down && !c.held) tapped[i] = anyTapped = true;
    again = again || (c.down && c.up && c.held);
  }
  const auto sectorOf = [](const std::array<bool, 4>& h) {
    return SectorOf((h[0] ? 1 : 0) - (h[1] ? 1 : 0), (h[2] ? 1 : 0) - (h[3] ? 1 : 0));
  };
  const int32_t target = sectorOf(held);
  if (again && target == state.sector) SetSector(state, 0);
  if (anyTapped) {
    std::array<bool, 4> moment = held;
    for (size_t i = 0; i < moment.size(); ++i) moment[i] = moment[i] || tapped[i];
    const int32_t brief = sectorOf(moment);
    if (brief == state.sector) SetSector(state, 0);
    SetSector(state, brief);
  }
  const int32_t before = state.sector;
  SetSector(state, target);
  state.held = held;
  if (target != 0 && target == before) {
    state.heldFor += engine::Time::deltaTime();
    if (state.heldFor >= kHeldRepeatSeconds && hud && hud->stick) {
      state.heldFor = 0.0f;
      hud->stick->Held.Invoke(DeviceControlInput(target, state.source, state.device));
    }
  }
  // The action buttons: each press once, in its own frame.
  for (const FightCommandBinding& b : Bindings()) {
    if (b.control < 9 || b.control > 13) continue;
    const CommandState& c = commands[static_cast<size_t>(b.command)];
    const size_t i = static_cast<size_t>(b.control - 9);
    bool& on = state.buttons[i];
    if (c.down) {
      if (on) Release(state, b.control);
      Press(state, b.control);
      on = c.held;
      if (!on) Release(state, b.control);
    } else if (on && !c.held) {
      Release(state, b.control);
      on = false;
    }
  }
  for (const FightCommandBinding& b : Bindings()) {
    if (!b.pause || !commands[static_cast<size_t>(b.command)].down) continue;
    if (FightController* c = FightController::Current()) c->OnPresenterCommand(c->IsPaused() ? 2 : 0);
  }
}

}  // namespace riposte
