#pragma once
// The input settings' axis names of the game controllers, one format per axis with the
// controller number (0 any controller, 1 to 4 one controller) in place of {0}. The runner
// defines these axes for every controller number; JoystickInput reads them.
#include <array>
#include <string>

namespace riposte::joystick_axis_names {

inline constexpr int kControllers = 5;  // 0 (any) to 4

// Horizontal and vertical axis of stick kinds 0 (left stick), 1 (right stick), 2 (d-pad).
inline constexpr std::array<const char*, 3> kStickX = {
    "Joystick {0} Left X", "Joystick {0} Right X", "Joystick {0} Pad X"};
inline constexpr std::array<const char*, 3> kStickY = {
    "Joystick {0} Left Y", "Joystick {0} Right Y", "Joystick {0} Pad Y"};
// Trigger kinds 0 (left) and 1 (right).
inline constexpr std::array<const char*, 2> kTrigger = {"Joystick {0} Left Trigger",
                                                        "Joystick {0} Right Trigger"};

// Every format, in one list for whoever defines the axes.
inline constexpr std::array<const char*, 8> kAll = {kStickX[0], kStickY[0], kStickX[1],
                                                    kStickY[1], kStickX[2], kStickY[2],
                                                    kTrigger[0], kTrigger[1]};

}  // namespace riposte::joystick_axis_names
