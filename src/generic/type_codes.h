#pragma once
// The small integer codes by which the controller-binding views name input actions: which exist,
// which are special, the control code each is shown as, and its label, icon and icon rotation.
// Codes 102 to 105 share one arrow icon, turned by the rotation.
#include <string>
#include <vector>

namespace riposte {

class TypeCodes {
 public:
  // 0 to 3, 9 to 14 and 100 to 105.
  static bool IsKnown(int code);
  // 500 and 501.
  static bool IsSpecial(int code);
  // 0 to 3 and 102 to 105.
  static bool IsDirectional(int code);
  // -1 when the code has no control.
  static int ToControlCode(int code);
  static int ToAction(int code) { return ToControlCode(code); }
  // Empty for every code but 0 to 3.
  static std::string GetLabel(int code);
  static std::string GetIconName(int code);
  // Degrees.
  static float GetIconRotation(int code);
  // Every code the binding views walk; filled on the first call, the same list afterwards.
  static const std::vector<int>& GetAll();
  static const std::vector<int>& AllCodes() { return GetAll(); }
};

}  // namespace riposte
