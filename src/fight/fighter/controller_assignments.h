#pragma once
// Which fighter side each input device drives. The game rules fill the table when a fight is
// set up with assigned devices, the developer console can add entries; leaving a fight clears
// it. Main thread only.
#include <vector>

namespace riposte {

class ControlInput;
class Fighter;

struct ControllerAssignment {
  int side = -1;  // 0 first fighter, 1 second fighter
  int deviceKind = 0;
  int deviceNumber = 0;
};

class ControllerAssignments {
 public:
  static constexpr int kGameControllerKind = 2;

  static int GetDefaultSide();
  static void SetDefaultSide(int side);
  static bool IsEmpty();
  static ControllerAssignment& Add(const ControllerAssignment& entry);
  // The first entry of the side takes the device; without one an entry is appended.
  static ControllerAssignment& Set(int side, int deviceKind, int deviceNumber);
  static ControllerAssignment* FindBySide(int side);
  static ControllerAssignment* FindByDevice(int deviceKind, int deviceNumber);
  // The device's side, else the default side.
  static int SideOf(int deviceKind, int deviceNumber);
  // The running fight's fighter of the input's side; null without a fight or for other sides.
  static Fighter* FighterFor(const ControlInput& input);
  // No entries, default side -1.
  static void Clear();
  static const std::vector<ControllerAssignment>& Entries();
};

}  // namespace riposte
