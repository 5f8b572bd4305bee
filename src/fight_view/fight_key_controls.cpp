#include "fight_view/fight_key_controls.h"

#include <algorithm>

#include "core/input/handler_registry.h"
#include "fight/controller/fight_controller.h"
#include "fight/fighter/control_input.h"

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
const FightCommandBinding* Find(int command) {
  for (const FightCommandBinding& b : FightKeyControls::Bindings()) {
    if (b.command == command) return &b;
  }
  return nullptr;
}
// The held flag of a direction: right, left, up, down.
int DirectionIndex(const FightCommandBinding& b) {
  if (b.dx > 0) return 0;
  if (b.dx < 0) return 1;
  return b.dy > 0 ? 2 : 3;
}
}  // namespace

void FightKeyControls::OnEnable() {
  engine::Ref<HandlerRegistry> registry = HandlerRegistry::Instance();
  if (!registry) return;
  const auto down = HandlerRegistry::CommandHandler::Of(this, &FightKeyControls::OnCommandPressed);
  const auto up = HandlerRegistry::CommandHandler::Of(this, &FightKeyControls::OnCommandReleased);
  registry->GetTable1().Remove(down);
  registry->GetTable2().Remove(up);
  registry->GetTable1().Add(down, InputPriority::kNormal);
  registry->GetTable2().Add(up, InputPriority::kNormal);
}

void FightKeyControls::OnDisable() {
  // What is held ends with the controls, so no fighter keeps walking on a key nobody holds.
  for (DeviceState& state : devices_) {
    if (state.sector != 0) Release(state, state.sector);
    state.held = {};
    state.sector = 0;
  }
  // Taken down with the game: no registry is made just to leave it.
  engine::Ref<HandlerRegistry> registry = HandlerRegistry::Existing();
  if (!registry) return;
  registry->GetTable1().Remove(HandlerRegistry::CommandHandler::Of(this, &FightKeyControls::OnCommandPressed));
  registry->GetTable2().Remove(HandlerRegistry::CommandHandler::Of(this, &FightKeyControls::OnCommandReleased));
}

FightKeyControls::DeviceState& FightKeyControls::StateOf(int source, int device) {
  for (DeviceState& s : devices_) {
    if (s.source == source && s.device == device) return s;
  }
  devices_.push_back(DeviceState{device, source, {}, 0});
  return devices_.back();
}

int32_t FightKeyControls::HeldSector(int source, int device) const {
  for (const DeviceState& s : devices_) {
    if (s.source == source && s.device == device) return s.sector;
  }
  return 0;
}

void FightKeyControls::Press(const DeviceState& state, int32_t code) {
  if (hud) hud->OnControlPressed(DeviceControlInput(code, state.source, state.device));
}

void FightKeyControls::Release(const DeviceState& state, int32_t code) {
  if (hud) hud->OnControlReleased(DeviceControlInput(code, state.source, state.device));
}

void FightKeyControls::UpdateSector(DeviceState& state) {
  const int dx = (state.held[0] ? 1 : 0) - (state.held[1] ? 1 : 0);
  const int dy = (state.held[2] ? 1 : 0) - (state.held[3] ? 1 : 0);
  const int32_t sector = SectorOf(dx, dy);
  // As the stick does: the old sector ends before the new one is held; the same sector held
  // again (a repeating direction) is pressed again.
  if (sector != state.sector && state.sector != 0) Release(state, state.sector);
  state.sector = sector;
  if (sector != 0) Press(state, sector);
}

void FightKeyControls::OnCommandPressed(int source, int device, int command) {
  const FightCommandBinding* b = Find(command);
  if (b == nullptr) return;
  DeviceState& state = StateOf(source, device);
  if (b->pause) {
    if (FightController* c = FightController::Current()) c->OnPresenterCommand(c->IsPaused() ? 2 : 0);
  } else if (b->control != 0) {
    Press(state, b->control);
  } else {
    state.held[static_cast<size_t>(DirectionIndex(*b))] = true;
    UpdateSector(state);
  }
}

void FightKeyControls::OnCommandReleased(int source, int device, int command) {
  const FightCommandBinding* b = Find(command);
  if (b == nullptr || b->pause) return;
  DeviceState& state = StateOf(source, device);
  if (b->control != 0) {
    Release(state, b->control);
    return;
  }
  state.held[static_cast<size_t>(DirectionIndex(*b))] = false;
  UpdateSector(state);
}

}  // namespace riposte
