#pragma once
// One combination of fight inputs: the codes pressed (oldest first), held and released. Move
// input definitions keep one with its mirrored copy; the fighter's input buffer keeps the live
// one and asks which definitions it satisfies.
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace riposte {

class InputCombo {
 public:
  // Codes 1..14; 1..8 form the direction ring that mirroring turns over.
  static constexpr int kCodeCount = 14;

  // Three values carried along with a combination.
  struct Attached {
    int values[3] = {0, 0, 0};
  };

  InputCombo() = default;
  InputCombo(const InputCombo& other) = default;
  InputCombo& operator=(const InputCombo& other) = default;
  static InputCombo Copy(const InputCombo& other) { return InputCombo(other); }
  // Reads the child elements of a move input definition into the three lists by their type
  // attribute, then sets the mode.
  static InputCombo Read(pugi::xml_node element);

  // Empties held and released, mode 0; the pressed codes stay.
  void Clear();
  // The other's codes and mode (not its flag or attached values).
  void Assign(const InputCombo& other);
  // Direction < 0 exchanges 2/8, 3/7, 4/6 in all three lists.
  void Mirror(int direction);
  // 0 when exactly one code is pressed or a pressed code is also held, else 1.
  void UpdateMode();
  // Each of this combination's lists is contained, repeats counted, in the other's.
  bool IsSatisfiedBy(const InputCombo& other) const;
  // Satisfied, and played by a press of the other's that has started no move yet (one of its
  // fresh codes is among this combination's presses): an old press within the other's pressed
  // list does not start the move again. A combination of no presses needs no fresh one.
  bool IsPlayedBy(const InputCombo& other) const;
  std::string ToDebugText() const;
  std::string ToDisplayText() const;
  static std::string GetCodeName(int code);
  static int ParseCodeName(const std::string& name);
  static int MirrorCode(int code);

  std::vector<int> pressed;
  std::vector<int> held;
  std::vector<int> released;
  // The live combination's presses that have started no move yet (a subset of `pressed`).
  std::vector<int> fresh;
  Attached attached;
  int mode = 0;
  bool flag = false;
};
using InputPattern = InputCombo;

}  // namespace riposte
