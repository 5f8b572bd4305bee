/*
 * Maps input devices to fighter sides through one process-wide table and resolves an input to a
 * fighter of the current fight. An input's device kind and number select a side, with the default
 * side standing in for unlisted devices, and the side then selects the fighter. Nothing here locks
 * the table.
 */
#include "fight/fighter/controller_assignments.h"

#include "fight/fighter/control_input.h"
#include "fight/fighter/fight_context.h"

namespace riposte {

namespace {
struct Table {
  std::vector<ControllerAssignment> entries;
  int defaultSide = -1;
};
Table& table() {
  static Table t;
  return t;
}
}  // namespace

int ControllerAssignments::GetDefaultSide() { return table().defaultSide; }
void ControllerAssignments::SetDefaultSide(int side) { table().defaultSide = side; }
bool ControllerAssignments::IsEmpty() { return table().entries.empty(); }

ControllerAssignment& ControllerAssignments::Add(const ControllerAssignment& entry) {
  return Set(entry.side, entry.deviceKind, entry.deviceNumber);
}

// Keeps one entry per side but does not check whether another side already holds the device. The
// returned reference points into the vector, so a later append or Clear can invalidate it.
ControllerAssignment& ControllerAssignments::Set(int side, int deviceKind, int deviceNumber) {
  ControllerAssignment* entry = FindBySide(side);
  if (entry == nullptr) {
    table().entries.push_back(ControllerAssignment{side, deviceKind, deviceNumber});
    return table().entries.back();
  }
  entry->deviceKind = deviceKind;
  entry->deviceNumber = deviceNumber;
  return *entry;
}

ControllerAssignment* ControllerAssignments::FindBySide(int side) {
  for (ControllerAssignment& entry : table().entries) {
    if (entry.side == side) return &entry;
  }
  return nullptr;
}

// If two sides hold the same device, the entry added first wins.
ControllerAssignment* ControllerAssignments::FindByDevice(int deviceKind, int deviceNumber) {
  for (ControllerAssignment& entry : table().entries) {
    if (entry.deviceKind == deviceKind && entry.deviceNumber == deviceNumber) return &entry;
  }
  return nullptr;
}

int ControllerAssignments::SideOf(int deviceKind, int deviceNumber) {
  const ControllerAssignment* entry = FindByDevice(deviceKind, deviceNumber);
  return entry != nullptr ? entry->side : table().defaultSide;
}

// With the default side at -1 an unlisted device reaches no fighter; with it at 0 the same device
// drives the player's fighter.
Fighter* ControllerAssignments::FighterFor(const ControlInput& input) {
  const FightContext* fight = FightContext::Current();
  if (fight == nullptr) return nullptr;
  switch (SideOf(input.DeviceKind(), input.DeviceNumber())) {
    case 0: return fight->GetPlayerFighter();
    case 1: return fight->GetOpponentFighter();
    default: return nullptr;
  }
}

void ControllerAssignments::Clear() {
  table().entries.clear();
  table().defaultSide = -1;
}

const std::vector<ControllerAssignment>& ControllerAssignments::Entries() {
  return table().entries;
}

}  // namespace riposte
