/*
 * Maps action codes to control codes, labels, icons and rotations through fixed ranges and
 * switches. Codes 0 to 3 index the label and icon tables directly, while 102 to 105 are the arrow
 * forms of the same four directions in another order.
 */
#include "generic/type_codes.h"

#include <algorithm>
#include <array>

namespace riposte {
namespace {

// The binding views' code collection; -1 stands for "no action" and is left out of GetAll.
constexpr std::array<int, 19> kCodeCollection = {-1, 0,   1,   2,   3,   9,   10,  11,  12, 13,
                                                 14, 100, 101, 102, 103, 104, 105, 500, 501};

// The order is fixed by the codes: 0 is left, 1 down, 2 right and 3 up. kIcons must keep the same
// order.
constexpr std::array<const char*, 4> kLabels = {"Left", "Down", "Right", "Up"};
constexpr std::array<const char*, 4> kIcons = {"button_left", "button_down", "button_right",
                                               "button_up"};
constexpr const char* kArrowIcon = "button_arrow";
constexpr const char* kFallbackIcon = "button_generic";

}  // namespace

bool TypeCodes::IsKnown(int code) {
  return (code >= 0 && code <= 3) || (code >= 9 && code <= 14) || (code >= 100 && code <= 105);
}

bool TypeCodes::IsSpecial(int code) {
  return code == 500 || code == 501;
}

bool TypeCodes::IsDirectional(int code) {
  return (code >= 0 && code <= 3) || (code >= 102 && code <= 105);
}

// Several codes share a control, so the mapping cannot be reversed: 12 and 100 both give 19. The
// arrows fold onto the plain directions, for example 102 to 3, up.
int TypeCodes::ToControlCode(int code) {
  switch (code) {
    case 0:
    case 1:
    case 2:
    case 3:
      return code;
    case 9:
      return 22;
    case 10:
      return 23;
    case 11:
      return 18;
    case 12:
    case 100:
      return 19;
    case 13:
      return 20;
    case 14:
    case 101:
      return 21;
    case 102:
      return 3;
    case 103:
      return 1;
    case 104:
      return 0;
    case 105:
      return 2;
    default:
      return -1;
  }
}

std::string TypeCodes::GetLabel(int code) {
  if (code >= 0 && code <= 3) return kLabels[static_cast<std::size_t>(code)];
  return {};
}

std::string TypeCodes::GetIconName(int code) {
  if (code >= 0 && code <= 3) return kIcons[static_cast<std::size_t>(code)];
  if (code >= 102 && code <= 105) return kArrowIcon;
  return kFallbackIcon;
}

// The shared arrow points up unturned, as for 102; 104, left, turns it by 90.
float TypeCodes::GetIconRotation(int code) {
  switch (code) {
    case 103:
      return 180.0f;
    case 104:
      return 90.0f;
    case 105:
      return 270.0f;
    default:
      return 0.0f;
  }
}

const std::vector<int>& TypeCodes::GetAll() {
  static std::vector<int> all;
  if (all.empty()) {
    all.assign(kCodeCollection.begin(), kCodeCollection.end());
    // Leaves 18 of the 19 entries, 500 and 501 included, although IsKnown rejects those two.
    std::erase(all, -1);
  }
  return all;
}

}  // namespace riposte
