/*
 * Turns injected input into per-frame answers for keys, mouse, touches, axes, text and
 * controllers. Driver calls write into one pending record under its mutex, and BeginFrame moves or
 * copies that record into the current one, which the queries read without a lock. Injected input
 * is therefore invisible until the next BeginFrame, and the answers stay the same for the whole
 * frame. BeginFrame and the queries belong on the main thread, while the driver setters may run on
 * other threads. Keys, mouse buttons and controller buttons share one flag array indexed by key
 * code, so one set of rules serves them all.
 */
#include "platform/engine/input.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <map>
#include <mutex>
#include <stdexcept>
#include <unordered_map>

#include "platform/engine/ascii.h"
#include "platform/engine/debug.h"
#include "platform/engine/engine_settings.h"
#include "platform/engine/time.h"

namespace engine {
namespace {

// One row ties a key code to its two spellings: ToString reads the enumerator name,
// KeyCodeFromName reads the input name.
struct KeyName {
  int code;
  const char* name;        // enumerator name
  const char* input_name;  // the engine's key name; null when the key has none
};

// Input names must be written in lower case here, because KeyCodeFromName lowers the text it is
// given before looking it up. A new row with a capital in its input name could not be found.
constexpr KeyName kKeyNames[] = {
    {0, "None", nullptr},
    {8, "Backspace", "backspace"},
    {9, "Tab", "tab"},
    {12, "Clear", "clear"},
    {13, "Return", "return"},
    {19, "Pause", "pause"},
    {27, "Escape", "escape"},
    {32, "Space", "space"},
    {33, "Exclaim", "!"},
    {34, "DoubleQuote", "\""},
    {35, "Hash", "#"},
    {36, "Dollar", "$"},
    {37, "Percent", "%"},
    {38, "Ampersand", "&"},
    {39, "Quote", "'"},
    {40, "LeftParen", "("},
    {41, "RightParen", ")"},
    {42, "Asterisk", "*"},
    {43, "Plus", "+"},
    {44, "Comma", ","},
    {45, "Minus", "-"},
    {46, "Period", "."},
    {47, "Slash", "/"},
    {48, "Alpha0", "0"},
    {49, "Alpha1", "1"},
    {50, "Alpha2", "2"},
    {51, "Alpha3", "3"},
    {52, "Alpha4", "4"},
    {53, "Alpha5", "5"},
    {54, "Alpha6", "6"},
    {55, "Alpha7", "7"},
    {56, "Alpha8", "8"},
    {57, "Alpha9", "9"},
    {58, "Colon", ":"},
    {59, "Semicolon", ";"},
    {60, "Less", "<"},
    {61, "Equals", "="},
    {62, "Greater", ">"},
    {63, "Question", "?"},
    {64, "At", "@"},
    {91, "LeftBracket", "["},
    {92, "Backslash", "\\"},
    {93, "RightBracket", "]"},
    {94, "Caret", "^"},
    {95, "Underscore", "_"},
    {96, "BackQuote", "`"},
    {97, "A", "a"},
    {98, "B", "b"},
    {99, "C", "c"},
    {100, "D", "d"},
    {101, "E", "e"},
    {102, "F", "f"},
    {103, "G", "g"},
    {104, "H", "h"},
    {105, "I", "i"},
    {106, "J", "j"},
    {107, "K", "k"},
    {108, "L", "l"},
    {109, "M", "m"},
    {110, "N", "n"},
    {111, "O", "o"},
    {112, "P", "p"},
    {113, "Q", "q"},
    {114, "R", "r"},
    {115, "S", "s"},
    {116, "T", "t"},
    {117, "U", "u"},
    {118, "V", "v"},
    {119, "W", "w"},
    {120, "X", "x"},
    {121, "Y", "y"},
    {122, "Z", "z"},
    {123, "LeftCurlyBracket", "{"},
    {124, "Pipe", "|"},
    {125, "RightCurlyBracket", "}"},
    {126, "Tilde", "~"},
    {127, "Delete", "delete"},
    {256, "Keypad0", "[0]"},
    {257, "Keypad1", "[1]"},
    {258, "Keypad2", "[2]"},
    {259, "Keypad3", "[3]"},
    {260, "Keypad4", "[4]"},
    {261, "Keypad5", "[5]"},
    {262, "Keypad6", "[6]"},
    {263, "Keypad7", "[7]"},
    {264, "Keypad8", "[8]"},
    {265, "Keypad9", "[9]"},
    {266, "KeypadPeriod", "[.]"},
    {267, "KeypadDivide", "[/]"},
    {268, "KeypadMultiply", "[*]"},
    {269, "KeypadMinus", "[-]"},
    {270, "KeypadPlus", "[+]"},
    {271, "KeypadEnter", "enter"},
    {272, "KeypadEquals", "equals"},
    {273, "UpArrow", "up"},
    {274, "DownArrow", "down"},
    {275, "RightArrow", "right"},
    {276, "LeftArrow", "left"},
    {277, "Insert", "insert"},
    {278, "Home", "home"},
    {279, "End", "end"},
    {280, "PageUp", "page up"},
    {281, "PageDown", "page down"},
    {282, "F1", "f1"},
    {283, "F2", "f2"},
    {284, "F3", "f3"},
    {285, "F4", "f4"},
    {286, "F5", "f5"},
    {287, "F6", "f6"},
    {288, "F7", "f7"},
    {289, "F8", "f8"},
    {290, "F9", "f9"},
    {291, "F10", "f10"},
    {292, "F11", "f11"},
    {293, "F12", "f12"},
    {294, "F13", "f13"},
    {295, "F14", "f14"},
    {296, "F15", "f15"},
    {300, "Numlock", "numlock"},
    {301, "CapsLock", "caps lock"},
    {302, "ScrollLock", "scroll lock"},
    {303, "RightShift", "right shift"},
    {304, "LeftShift", "left shift"},
    {305, "RightControl", "right ctrl"},
    {306, "LeftControl", "left ctrl"},
    {307, "RightAlt", "right alt"},
    {308, "LeftAlt", "left alt"},
    {309, "RightCommand", "right cmd"},
    {310, "LeftCommand", "left cmd"},
    {311, "LeftWindows", "left super"},
    {312, "RightWindows", "right super"},
    {313, "AltGr", "alt gr"},
    {315, "Help", "help"},
    {316, "Print", "print screen"},
    {317, "SysReq", "sys req"},
    {318, "Break", "break"},
    {319, "Menu", "menu"},
    {323, "Mouse0", "mouse 0"},
    {324, "Mouse1", "mouse 1"},
    {325, "Mouse2", "mouse 2"},
    {326, "Mouse3", "mouse 3"},
    {327, "Mouse4", "mouse 4"},
    {328, "Mouse5", "mouse 5"},
    {329, "Mouse6", "mouse 6"},
    {330, "JoystickButton0", "joystick button 0"},
    {331, "JoystickButton1", "joystick button 1"},
    {332, "JoystickButton2", "joystick button 2"},
    {333, "JoystickButton3", "joystick button 3"},
    {334, "JoystickButton4", "joystick button 4"},
    {335, "JoystickButton5", "joystick button 5"},
    {336, "JoystickButton6", "joystick button 6"},
    {337, "JoystickButton7", "joystick button 7"},
    {338, "JoystickButton8", "joystick button 8"},
    {339, "JoystickButton9", "joystick button 9"},
    {340, "JoystickButton10", "joystick button 10"},
    {341, "JoystickButton11", "joystick button 11"},
    {342, "JoystickButton12", "joystick button 12"},
    {343, "JoystickButton13", "joystick button 13"},
    {344, "JoystickButton14", "joystick button 14"},
    {345, "JoystickButton15", "joystick button 15"},
    {346, "JoystickButton16", "joystick button 16"},
    {347, "JoystickButton17", "joystick button 17"},
    {348, "JoystickButton18", "joystick button 18"},
    {349, "JoystickButton19", "joystick button 19"},
    {350, "Joystick1Button0", "joystick 1 button 0"},
    {351, "Joystick1Button1", "joystick 1 button 1"},
    {352, "Joystick1Button2", "joystick 1 button 2"},
    {353, "Joystick1Button3", "joystick 1 button 3"},
    {354, "Joystick1Button4", "joystick 1 button 4"},
    {355, "Joystick1Button5", "joystick 1 button 5"},
    {356, "Joystick1Button6", "joystick 1 button 6"},
    {357, "Joystick1Button7", "joystick 1 button 7"},
    {358, "Joystick1Button8", "joystick 1 button 8"},
    {359, "Joystick1Button9", "joystick 1 button 9"},
    {360, "Joystick1Button10", "joystick 1 button 10"},
    {361, "Joystick1Button11", "joystick 1 button 11"},
    {362, "Joystick1Button12", "joystick 1 button 12"},
    {363, "Joystick1Button13", "joystick 1 button 13"},
    {364, "Joystick1Button14", "joystick 1 button 14"},
    {365, "Joystick1Button15", "joystick 1 button 15"},
    {366, "Joystick1Button16", "joystick 1 button 16"},
    {367, "Joystick1Button17", "joystick 1 button 17"},
    {368, "Joystick1Button18", "joystick 1 button 18"},
    {369, "Joystick1Button19", "joystick 1 button 19"},
    {370, "Joystick2Button0", "joystick 2 button 0"},
    {371, "Joystick2Button1", "joystick 2 button 1"},
    {372, "Joystick2Button2", "joystick 2 button 2"},
    {373, "Joystick2Button3", "joystick 2 button 3"},
    {374, "Joystick2Button4", "joystick 2 button 4"},
    {375, "Joystick2Button5", "joystick 2 button 5"},
    {376, "Joystick2Button6", "joystick 2 button 6"},
    {377, "Joystick2Button7", "joystick 2 button 7"},
    {378, "Joystick2Button8", "joystick 2 button 8"},
    {379, "Joystick2Button9", "joystick 2 button 9"},
    {380, "Joystick2Button10", "joystick 2 button 10"},
    {381, "Joystick2Button11", "joystick 2 button 11"},
    {382, "Joystick2Button12", "joystick 2 button 12"},
    {383, "Joystick2Button13", "joystick 2 button 13"},
    {384, "Joystick2Button14", "joystick 2 button 14"},
    {385, "Joystick2Button15", "joystick 2 button 15"},
    {386, "Joystick2Button16", "joystick 2 button 16"},
    {387, "Joystick2Button17", "joystick 2 button 17"},
    {388, "Joystick2Button18", "joystick 2 button 18"},
    {389, "Joystick2Button19", "joystick 2 button 19"},
    {390, "Joystick3Button0", "joystick 3 button 0"},
    {391, "Joystick3Button1", "joystick 3 button 1"},
    {392, "Joystick3Button2", "joystick 3 button 2"},
    {393, "Joystick3Button3", "joystick 3 button 3"},
    {394, "Joystick3Button4", "joystick 3 button 4"},
    {395, "Joystick3Button5", "joystick 3 button 5"},
    {396, "Joystick3Button6", "joystick 3 button 6"},
    {397, "Joystick3Button7", "joystick 3 button 7"},
    {398, "Joystick3Button8", "joystick 3 button 8"},
    {399, "Joystick3Button9", "joystick 3 button 9"},
    {400, "Joystick3Button10", "joystick 3 button 10"},
    {401, "Joystick3Button11", "joystick 3 button 11"},
    {402, "Joystick3Button12", "joystick 3 button 12"},
    {403, "Joystick3Button13", "joystick 3 button 13"},
    {404, "Joystick3Button14", "joystick 3 button 14"},
    {405, "Joystick3Button15", "joystick 3 button 15"},
    {406, "Joystick3Button16", "joystick 3 button 16"},
    {407, "Joystick3Button17", "joystick 3 button 17"},
    {408, "Joystick3Button18", "joystick 3 button 18"},
    {409, "Joystick3Button19", "joystick 3 button 19"},
    {410, "Joystick4Button0", "joystick 4 button 0"},
    {411, "Joystick4Button1", "joystick 4 button 1"},
    {412, "Joystick4Button2", "joystick 4 button 2"},
    {413, "Joystick4Button3", "joystick 4 button 3"},
    {414, "Joystick4Button4", "joystick 4 button 4"},
    {415, "Joystick4Button5", "joystick 4 button 5"},
    {416, "Joystick4Button6", "joystick 4 button 6"},
    {417, "Joystick4Button7", "joystick 4 button 7"},
    {418, "Joystick4Button8", "joystick 4 button 8"},
    {419, "Joystick4Button9", "joystick 4 button 9"},
    {420, "Joystick4Button10", "joystick 4 button 10"},
    {421, "Joystick4Button11", "joystick 4 button 11"},
    {422, "Joystick4Button12", "joystick 4 button 12"},
    {423, "Joystick4Button13", "joystick 4 button 13"},
    {424, "Joystick4Button14", "joystick 4 button 14"},
    {425, "Joystick4Button15", "joystick 4 button 15"},
    {426, "Joystick4Button16", "joystick 4 button 16"},
    {427, "Joystick4Button17", "joystick 4 button 17"},
    {428, "Joystick4Button18", "joystick 4 button 18"},
    {429, "Joystick4Button19", "joystick 4 button 19"},
    {430, "Joystick5Button0", "joystick 5 button 0"},
    {431, "Joystick5Button1", "joystick 5 button 1"},
    {432, "Joystick5Button2", "joystick 5 button 2"},
    {433, "Joystick5Button3", "joystick 5 button 3"},
    {434, "Joystick5Button4", "joystick 5 button 4"},
    {435, "Joystick5Button5", "joystick 5 button 5"},
    {436, "Joystick5Button6", "joystick 5 button 6"},
    {437, "Joystick5Button7", "joystick 5 button 7"},
    {438, "Joystick5Button8", "joystick 5 button 8"},
    {439, "Joystick5Button9", "joystick 5 button 9"},
    {440, "Joystick5Button10", "joystick 5 button 10"},
    {441, "Joystick5Button11", "joystick 5 button 11"},
    {442, "Joystick5Button12", "joystick 5 button 12"},
    {443, "Joystick5Button13", "joystick 5 button 13"},
    {444, "Joystick5Button14", "joystick 5 button 14"},
    {445, "Joystick5Button15", "joystick 5 button 15"},
    {446, "Joystick5Button16", "joystick 5 button 16"},
    {447, "Joystick5Button17", "joystick 5 button 17"},
    {448, "Joystick5Button18", "joystick 5 button 18"},
    {449, "Joystick5Button19", "joystick 5 button 19"},
    {450, "Joystick6Button0", "joystick 6 button 0"},
    {451, "Joystick6Button1", "joystick 6 button 1"},
    {452, "Joystick6Button2", "joystick 6 button 2"},
    {453, "Joystick6Button3", "joystick 6 button 3"},
    {454, "Joystick6Button4", "joystick 6 button 4"},
    {455, "Joystick6Button5", "joystick 6 button 5"},
    {456, "Joystick6Button6", "joystick 6 button 6"},
    {457, "Joystick6Button7", "joystick 6 button 7"},
    {458, "Joystick6Button8", "joystick 6 button 8"},
    {459, "Joystick6Button9", "joystick 6 button 9"},
    {460, "Joystick6Button10", "joystick 6 button 10"},
    {461, "Joystick6Button11", "joystick 6 button 11"},
    {462, "Joystick6Button12", "joystick 6 button 12"},
    {463, "Joystick6Button13", "joystick 6 button 13"},
    {464, "Joystick6Button14", "joystick 6 button 14"},
    {465, "Joystick6Button15", "joystick 6 button 15"},
    {466, "Joystick6Button16", "joystick 6 button 16"},
    {467, "Joystick6Button17", "joystick 6 button 17"},
    {468, "Joystick6Button18", "joystick 6 button 18"},
    {469, "Joystick6Button19", "joystick 6 button 19"},
    {470, "Joystick7Button0", "joystick 7 button 0"},
    {471, "Joystick7Button1", "joystick 7 button 1"},
    {472, "Joystick7Button2", "joystick 7 button 2"},
    {473, "Joystick7Button3", "joystick 7 button 3"},
    {474, "Joystick7Button4", "joystick 7 button 4"},
    {475, "Joystick7Button5", "joystick 7 button 5"},
    {476, "Joystick7Button6", "joystick 7 button 6"},
    {477, "Joystick7Button7", "joystick 7 button 7"},
    {478, "Joystick7Button8", "joystick 7 button 8"},
    {479, "Joystick7Button9", "joystick 7 button 9"},
    {480, "Joystick7Button10", "joystick 7 button 10"},
    {481, "Joystick7Button11", "joystick 7 button 11"},
    {482, "Joystick7Button12", "joystick 7 button 12"},
    {483, "Joystick7Button13", "joystick 7 button 13"},
    {484, "Joystick7Button14", "joystick 7 button 14"},
    {485, "Joystick7Button15", "joystick 7 button 15"},
    {486, "Joystick7Button16", "joystick 7 button 16"},
    {487, "Joystick7Button17", "joystick 7 button 17"},
    {488, "Joystick7Button18", "joystick 7 button 18"},
    {489, "Joystick7Button19", "joystick 7 button 19"},
    {490, "Joystick8Button0", "joystick 8 button 0"},
    {491, "Joystick8Button1", "joystick 8 button 1"},
    {492, "Joystick8Button2", "joystick 8 button 2"},
    {493, "Joystick8Button3", "joystick 8 button 3"},
    {494, "Joystick8Button4", "joystick 8 button 4"},
    {495, "Joystick8Button5", "joystick 8 button 5"},
    {496, "Joystick8Button6", "joystick 8 button 6"},
    {497, "Joystick8Button7", "joystick 8 button 7"},
    {498, "Joystick8Button8", "joystick 8 button 8"},
    {499, "Joystick8Button9", "joystick 8 button 9"},
    {500, "Joystick8Button10", "joystick 8 button 10"},
    {501, "Joystick8Button11", "joystick 8 button 11"},
    {502, "Joystick8Button12", "joystick 8 button 12"},
    {503, "Joystick8Button13", "joystick 8 button 13"},
    {504, "Joystick8Button14", "joystick 8 button 14"},
    {505, "Joystick8Button15", "joystick 8 button 15"},
    {506, "Joystick8Button16", "joystick 8 button 16"},
    {507, "Joystick8Button17", "joystick 8 button 17"},
    {508, "Joystick8Button18", "joystick 8 button 18"},
    {509, "Joystick8Button19", "joystick 8 button 19"},
};

// Works on a copy, so the caller's view is left alone. Only ASCII letters change, which is enough
// for the names in the table.
std::string InputLower(std::string_view text) {
  std::string s(text);
  for (char& c : s) c = ToLowerAscii(c);
  return s;
}

// The mouse and controller codes are reached by arithmetic from these bases, so the enumerators
// must stay contiguous. Mouse buttons 0 to 6 are codes 323 to 329.
constexpr int kMouseBase = static_cast<int>(KeyCode::Mouse0);
constexpr int kMouseButtons = 7;
// Controller j (from 1) has its button b at this base + 20 * j + b: controller 2, button 3 is 330
// + 40 + 3 = 373. The block at the base itself stands for any controller.
constexpr int kAnyJoystickBase = static_cast<int>(KeyCode::JoystickButton0);
constexpr int kButtonsPerJoystick = 20;
constexpr int kJoysticks = 8;

using KeyFlags = std::array<bool, kKeyCodeLimit>;

// Injected state for the next frame.
struct Pending {
  // Guards every other field of this record; each driver setter and BeginFrame take it before
  // touching them.
  std::mutex mutex;
  // The held state lives on from frame to frame and changes only when a setter changes it.
  KeyFlags held{};
  // Presses and releases are latched here until the next BeginFrame, so a key that goes down and
  // up between two frames is still noticed.
  KeyFlags pressed{};
  KeyFlags released{};
  Vector3 mouse;
  // Stays false until a position is injected, so BeginFrame leaves the mouse alone for a run that
  // has none.
  bool mouse_set = false;
  Vector2 scroll;
  std::vector<Touch> touches;
  // Keyed by axis name and kept until changed; std::less<> allows lookups by string_view without
  // building a string.
  std::map<std::string, float, std::less<>> axis_values;
  std::string text;
  // The index is the controller's slot, and an empty string marks a free slot.
  std::vector<std::string> joystick_names;
};

// The current frame's state (main thread).
struct Current {
  // Also serves as the previous frame's state at the start of BeginFrame, before it is
  // overwritten.
  KeyFlags held{};
  KeyFlags down{};
  KeyFlags up{};
  // Worked out once per frame, so anyKey and anyKeyDown need not scan the whole array on each
  // call.
  bool any_held = false;
  bool any_down = false;
  Vector3 mouse;
  // False until the first position arrives; it keeps that first position from counting as a
  // movement.
  bool mouse_known = false;
  Vector2 mouse_delta;
  Vector2 scroll;
  std::vector<Touch> touches;
  std::map<std::string, float, std::less<>> axis_values;
  // Carries over between frames, since each new value is a step away from the last one. Axes
  // without keys get no entry.
  std::map<std::string, float, std::less<>> smoothed;  // key axes' GetAxis values
  std::string text;
  std::vector<std::string> joystick_names;
};

// Built on first use, so it is ready even when another static object's constructor injects input.
Pending& pending() {
  static Pending p;
  return p;
}

// Has no lock of its own, so callers on other threads must go through the driver instead.
Current& current() {
  static Current c;
  return c;
}

using AxisMap = std::map<std::string, InputAxis, std::less<>>;

// Builds a fresh map on each call, which lets ResetToDefaults discard any changes made to the
// axes.
AxisMap DefaultAxes() {
  AxisMap axes;
  // At 3 units per second a held key takes about a third of a second to reach full deflection, and
  // the same time to fall back.
  auto keys = [](InputAxis a) {
    a.gravity = 3.0f;
    a.sensitivity = 3.0f;
    a.snap = true;
    return a;
  };
  // The huge rates make the value jump to its end at once: a 0.016 second frame allows a step of
  // 16, which is cut off at 1.
  auto button = [](std::vector<KeyCode> positive) {
    InputAxis a;
    a.positive = std::move(positive);
    a.gravity = 1000.0f;
    a.sensitivity = 1000.0f;
    return a;
  };
  // The sensitivity scales movement directly and frame time plays no part: a move of 30 units
  // gives 3.0.
  auto mouse = [](MouseAxis m) {
    InputAxis a;
    a.mouse = m;
    a.gravity = 0.0f;
    a.dead = 0.0f;
    a.sensitivity = 0.1f;
    return a;
  };
  // The first list pushes towards +1 and the second towards -1, so arrows and letters drive the
  // same axis.
  axes["Horizontal"] = keys({{KeyCode::RightArrow, KeyCode::D}, {KeyCode::LeftArrow, KeyCode::A}});
  axes["Vertical"] = keys({{KeyCode::UpArrow, KeyCode::W}, {KeyCode::DownArrow, KeyCode::S}});
  axes["Fire1"] = button({KeyCode::LeftControl, KeyCode::Mouse0});
  axes["Fire2"] = button({KeyCode::LeftAlt, KeyCode::Mouse1});
  axes["Fire3"] = button({KeyCode::LeftShift, KeyCode::Mouse2});
  axes["Jump"] = button({KeyCode::Space});
  axes["Mouse X"] = mouse(MouseAxis::X);
  axes["Mouse Y"] = mouse(MouseAxis::Y);
  axes["Mouse ScrollWheel"] = mouse(MouseAxis::ScrollWheel);
  axes["Submit"] = button({KeyCode::Return, KeyCode::KeypadEnter, KeyCode::JoystickButton0});
  axes["Cancel"] = button({KeyCode::Escape, KeyCode::JoystickButton1});
  return axes;
}

// The axis table is shared by the queries and the settings calls and has no lock, so it should be
// changed on the thread that runs the queries.
AxisMap& axes() {
  static AxisMap map = DefaultAxes();
  return map;
}

// The reference points into the map, so it must not be kept past a removal or a reset of the axes.
// The second argument only chooses the word in the error text, such as Axis or Button.
const InputAxis& FindAxis(std::string_view name, const char* what) {
  auto it = axes().find(name);
  if (it == axes().end()) {
    throw std::invalid_argument(std::string("Input ") + what + " " + std::string(name) +
                                " is not setup.");
  }
  return it->second;
}

// Turns an unknown name into an exception, so a misspelt key name shows up at once instead of
// reading as a key that is not pressed.
KeyCode NamedKey(std::string_view name) {
  auto key = KeyCodeFromName(name);
  if (!key) throw std::invalid_argument("Input Key named: " + std::string(name) + " is unknown");
  return *key;
}

// Must be checked before a code is used as an index into the flag arrays, because callers may pass
// any integer.
bool InRange(int code) {
  return code >= 0 && code < kKeyCodeLimit;
}

// Gives -1, 0 or 1. Several held keys on one side count once, and keys held on both sides cancel:
// 1 - 1 = 0.
float KeysRaw(const InputAxis& axis) {
  const auto& c = current();
  auto any = [&](const std::vector<KeyCode>& keys) {
    return std::any_of(keys.begin(), keys.end(), [&](KeyCode k) {
      int code = static_cast<int>(k);
      // An axis can be defined with any key codes, so those outside the array are skipped here.
      return InRange(code) && c.held[code];
    });
  };
  return (any(axis.positive) ? 1.0f : 0.0f) - (any(axis.negative) ? 1.0f : 0.0f);
}

// Reads this frame's movement or scroll, so the result drops back to 0 once the mouse rests. It is
// not limited to the range -1 to 1.
float MouseValue(const InputAxis& axis) {
  const auto& c = current();
  switch (axis.mouse) {
    case MouseAxis::X:
      return c.mouse_delta.x * axis.sensitivity;
    case MouseAxis::Y:
      return c.mouse_delta.y * axis.sensitivity;
    case MouseAxis::ScrollWheel:
      return c.scroll.y * axis.sensitivity;
    // An axis without a mouse source yields 0, which can never beat another source in AxisValue.
    case MouseAxis::None:
      break;
  }
  return 0.0f;
}

// Combines keys, mouse and the injected value by taking the one with the largest magnitude, not
// their sum. With smoothed keys at 0.3 and an injected -0.8 outside the dead zone the result is
// -0.8, or 0.8 when the axis is inverted. An unknown name throws.
float AxisValue(std::string_view name, bool raw) {
  const InputAxis& axis = FindAxis(name, "Axis");
  const auto& c = current();
  // Applied to smoothed key values and injected values; raw keys and mouse movement go past it.
  auto dead = [&](float v) { return std::fabs(v) < axis.dead ? 0.0f : v; };
  float value = 0.0f;
  if (!axis.positive.empty() || !axis.negative.empty()) {
    if (raw) {
      value = KeysRaw(axis);
    } else {
      // No entry exists before the first BeginFrame that sees the axis, and such an axis reads as
      // 0.
      auto it = c.smoothed.find(name);
      value = dead(it == c.smoothed.end() ? 0.0f : it->second);
    }
  }
  // The comparison is strict, so on equal magnitudes the earlier source wins: keys, then mouse,
  // then the injected value.
  auto stronger = [&value](float v) {
    if (std::fabs(v) > std::fabs(value)) value = v;
  };
  stronger(MouseValue(axis));
  // The injected value counts in both the raw and the smoothed reading, since it does not pass
  // through key smoothing.
  if (auto it = c.axis_values.find(name); it != c.axis_values.end()) stronger(dead(it->second));
  return axis.invert ? -value : value;
}

// Never goes past the target: from 0.9 towards 1 with a step of 0.3 the result is 1. A value
// already at the target stays there.
float MoveToward(float value, float target, float step) {
  if (value < target) return std::min(value + step, target);
  return std::max(value - step, target);
}

// Moves each key axis one step per frame, so it must run once per BeginFrame and after the held
// flags are updated. A second run in the same frame would double the speed.
void SmoothKeyAxes() {
  auto& c = current();
  // The unscaled frame time keeps the axes responding at their usual rate when game time is slowed
  // or stopped.
  float dt = Time::unscaledDeltaTime();
  for (const auto& [name, axis] : axes()) {
    if (axis.positive.empty() && axis.negative.empty()) continue;
    float target = KeysRaw(axis);
    // Creates the entry at 0 on first sight, so a new axis starts from rest.
    float& value = c.smoothed[name];
    if (target != 0.0f) {
      // Snapping drops the old direction before the step. From 0.6 with target -1, sensitivity 3
      // and a 0.1 second frame, the value becomes -0.3; without snapping it would be 0.3.
      if (axis.snap && value * target < 0.0f) value = 0.0f;
      value = MoveToward(value, target, axis.sensitivity * dt);
    } else {
      // With no key held, or opposite keys cancelling, gravity pulls the value back to 0.
      value = MoveToward(value, 0.0f, axis.gravity * dt);
    }
  }
}

// Looks only at the positive keys; negative keys do not make a button. Each key counts on its own,
// so a second key of the same button gives another down while the first is held.
bool ButtonKeys(std::string_view name, const KeyFlags& flags) {
  const InputAxis& axis = FindAxis(name, "Button");
  return std::any_of(axis.positive.begin(), axis.positive.end(), [&](KeyCode k) {
    int code = static_cast<int>(k);
    return InRange(code) && flags[code];
  });
}

}  // namespace

// Searches the table row by row and returns an empty view for a code without a row. The views
// point at string literals, so they stay valid for the whole run.
std::string_view ToString(KeyCode key) {
  int code = static_cast<int>(key);
  for (const auto& k : kKeyNames) {
    if (k.code == code) return k.name;
  }
  return {};
}

// Accepts the input name in any ASCII case: "Left Shift" finds code 304, while the enumerator
// spelling "LeftShift" finds nothing because the space is missing.
std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
  // Built once, on the first call, and never freed, so lookups still work while other static
  // objects are being destroyed.
  static const auto* by_name = [] {
    auto* map = new std::unordered_map<std::string, int>();
    for (const auto& k : kKeyNames) {
      // Rows without an input name, such as None, are left out and so cannot be found by name.
      if (k.input_name) map->emplace(k.input_name, k.code);
    }
    return map;
  }();
  auto it = by_name->find(InputLower(name));
  if (it == by_name->end()) return std::nullopt;
  return static_cast<KeyCode>(it->second);
}

// Input queries.

bool Input::GetKey(int key) {
  // A code outside the array reads as not held; only the overload taking a name throws.
  return InRange(key) && current().held[key];
}
bool Input::GetKey(KeyCode key) {
  return GetKey(static_cast<int>(key));
}
bool Input::GetKey(std::string_view name) {
  return GetKey(NamedKey(name));
}
bool Input::GetKeyDown(int key) {
  // True for the single frame after the press was injected, even when the key was released again
  // before that frame began.
  return InRange(key) && current().down[key];
}
bool Input::GetKeyDown(KeyCode key) {
  return GetKeyDown(static_cast<int>(key));
}
bool Input::GetKeyDown(std::string_view name) {
  return GetKeyDown(NamedKey(name));
}
bool Input::GetKeyUp(int key) {
  // Can be true together with GetKeyDown for the same key when both changes fell between two
  // frames.
  return InRange(key) && current().up[key];
}
bool Input::GetKeyUp(KeyCode key) {
  return GetKeyUp(static_cast<int>(key));
}
bool Input::GetKeyUp(std::string_view name) {
  return GetKeyUp(NamedKey(name));
}
// Covers mouse and controller buttons too, because they share the key flags.
bool Input::anyKey() {
  return current().any_held;
}
bool Input::anyKeyDown() {
  return current().any_down;
}

// The upper bound matters: button 7 would give code 330, which is the first any-controller button.
bool Input::GetMouseButton(int button) {
  return button >= 0 && button < kMouseButtons && GetKey(kMouseBase + button);
}
bool Input::GetMouseButtonDown(int button) {
  return button >= 0 && button < kMouseButtons && GetKeyDown(kMouseBase + button);
}
bool Input::GetMouseButtonUp(int button) {
  return button >= 0 && button < kMouseButtons && GetKeyUp(kMouseBase + button);
}
Vector3 Input::mousePosition() {
  return current().mouse;
}
// Holds the sum of the scrolling injected since the previous frame began, and returns to 0 when
// there was none.
Vector2 Input::mouseScrollDelta() {
  return current().scroll;
}

int Input::touchCount() {
  return static_cast<int>(current().touches.size());
}

// Valid indices run from 0 to touchCount() - 1; anything else throws, so check the count first.
Touch Input::GetTouch(int index) {
  const auto& t = current().touches;
  if (index < 0 || index >= static_cast<int>(t.size())) {
    throw std::out_of_range("Index out of bounds.");
  }
  return t[static_cast<std::size_t>(index)];
}

// Returns a copy, so callers may keep or change the list without affecting the frame's state.
std::vector<Touch> Input::touches() {
  return current().touches;
}
// Read straight from the engine settings, so unlike the input state a change shows at once, not at
// the next frame.
bool Input::touchSupported() {
  return EngineSettings::Current().touch_supported;
}
bool Input::multiTouchEnabled() {
  return EngineSettings::Current().multi_touch_enabled;
}
void Input::set_multiTouchEnabled(bool enabled) {
  EngineSettings::Current().multi_touch_enabled = enabled;
}

// Key input ramps up and down over several frames here; GetAxisRaw jumps straight to -1, 0 or 1
// for keys.
float Input::GetAxis(std::string_view name) {
  return AxisValue(name, false);
}
float Input::GetAxisRaw(std::string_view name) {
  return AxisValue(name, true);
}
// Throws for a name that is not a defined axis, as do the down and up variants.
bool Input::GetButton(std::string_view name) {
  return ButtonKeys(name, current().held);
}
bool Input::GetButtonDown(std::string_view name) {
  return ButtonKeys(name, current().down);
}
bool Input::GetButtonUp(std::string_view name) {
  return ButtonKeys(name, current().up);
}

// Text typed between two frames arrives as one string, in order, and lasts for a single frame.
std::string Input::inputString() {
  return current().text;
}
std::vector<std::string> Input::GetJoystickNames() {
  return current().joystick_names;
}

namespace {
// Allocated once and never freed, so code that runs during static destruction can still reach the
// event.
Event<int, const std::string&>& ConnectedEvent() {
  static auto* e = new Event<int, const std::string&>();
  return *e;
}
Event<int, const std::string&>& DisconnectedEvent() {
  static auto* e = new Event<int, const std::string&>();
  return *e;
}

// Each handler on its own: one that throws is logged and the others still hear the news.
void RaiseJoystick(const Event<int, const std::string&>& event, int slot,
                   const std::string& name) {
  // Whether the target is alive is tested just before its call, because an earlier handler may
  // have destroyed it.
  for (const auto& handler : event.GetInvocationList()) {
    if (!handler.target_alive()) continue;
    try {
      handler(slot, name);
    } catch (...) {
      Debug::LogException(std::current_exception());
    }
  }
}
}  // namespace

Event<int, const std::string&>& Input::joystickConnected() {
  return ConnectedEvent();
}
Event<int, const std::string&>& Input::joystickDisconnected() {
  return DisconnectedEvent();
}

// Starts a frame in a fixed order: take over the pending state under the lock, smooth the key
// axes, then announce controller changes. Handlers and game code that run afterwards see the
// finished state of the new frame.
void Input::BeginFrame() {
  auto& p = pending();
  auto& c = current();
  // Copied before the names are replaced below; it is what the slot comparison at the end works
  // from.
  const std::vector<std::string> previous_joysticks = c.joystick_names;
  {
    // The lock covers only the handover. It is released before handlers run, since a handler that
    // calls the driver would otherwise lock the same mutex again and hang.
    std::lock_guard lock(p.mutex);
    // Taken before the overwrite and needed below to tell whether an any-joystick code was already
    // held.
    KeyFlags previous = c.held;
    c.held = p.held;
    c.down = p.pressed;
    c.up = p.released;
    // Presses and releases are handed over once and cleared, while the held flags stay as they are
    // until a setter changes them.
    p.pressed.fill(false);
    p.released.fill(false);

    // The any-joystick codes follow every controller's button of the same number.
    for (int b = 0; b < kButtonsPerJoystick; ++b) {
      int any = kAnyJoystickBase + b;
      bool held = c.held[any], down = c.down[any], up = c.up[any];
      for (int j = 1; j <= kJoysticks; ++j) {
        // Starts at j = 1 because j = 0 would be the any-joystick block itself: j = 1 with b = 0
        // is 350, and j = 8 with b = 19 is 509.
        int code = kAnyJoystickBase + kButtonsPerJoystick * j + b;
        held = held || c.held[code];
        down = down || c.down[code];
        up = up || c.up[code];
      }
      c.held[any] = held;
      // Only the first controller to press counts. If controller 1 already holds button 0 and
      // controller 2 presses its own, the any-joystick code stays held and gives no new down.
      c.down[any] = down && !previous[any];
      // Likewise the release counts only when no controller holds that button any longer.
      c.up[any] = up && !held;
    }
    // Comes after the loop so that the merged any-joystick codes are final. A quick tap sets
    // any_down while any_held can stay false.
    c.any_held = std::find(c.held.begin(), c.held.end(), true) != c.held.end();
    c.any_down = std::find(c.down.begin(), c.down.end(), true) != c.down.end();

    if (p.mouse_set) {
      // Movement is the difference from the last frame's position: from x 100 to 130 gives 30. The
      // first known position gives zero, so there is no jump from the origin. This must run before
      // the stored position is replaced.
      c.mouse_delta =
          c.mouse_known ? Vector2{p.mouse.x - c.mouse.x, p.mouse.y - c.mouse.y} : Vector2{};
      c.mouse = p.mouse;
      c.mouse_known = true;
    }
    c.scroll = p.scroll;
    // Consumed, so the same scrolling is not reported again next frame.
    p.scroll = {};
    c.touches = std::move(p.touches);
    // A moved-from container has no guaranteed content, so it is cleared explicitly before new
    // touches are added.
    p.touches.clear();
    // Copied, not moved, because an injected axis value holds until it is changed.
    c.axis_values = p.axis_values;
    c.text = std::move(p.text);
    p.text.clear();
    c.joystick_names = p.joystick_names;
  }
  // Needs the new held flags, and runs before the handlers so that they read up-to-date axis
  // values.
  SmoothKeyAxes();
  // A slot whose name changed lost one controller and gained another; an empty name is a
  // free slot.
  const std::vector<std::string>& now = c.joystick_names;
  // The longer list sets the range; a slot missing from the shorter one counts as empty.
  const size_t slots = std::max(previous_joysticks.size(), now.size());
  // Changes are collected with their own copies of the names first, so a handler that alters the
  // state cannot disturb the comparison.
  std::vector<std::pair<int, std::string>> gone, came;
  for (size_t i = 0; i < slots; ++i) {
    const std::string before = i < previous_joysticks.size() ? previous_joysticks[i] : "";
    const std::string after = i < now.size() ? now[i] : "";
    // Only the state at the two frame starts is compared, so a controller that came and went in
    // between raises nothing.
    if (before == after) continue;
    if (!before.empty()) gone.emplace_back(static_cast<int>(i), before);
    if (!after.empty()) came.emplace_back(static_cast<int>(i), after);
  }
  // All disconnections go out before any connection. A slot that changes from "Pad A" to "Pad B"
  // reports the loss of the first name, then the arrival of the second.
  for (const auto& [slot, name] : gone) RaiseJoystick(DisconnectedEvent(), slot, name);
  for (const auto& [slot, name] : came) RaiseJoystick(ConnectedEvent(), slot, name);
}

// Clears the pending and current state, the axes and the event handlers without raising disconnect
// events. Engine settings such as the multi-touch flag are not touched.
void Input::ResetForTests() {
  auto& p = pending();
  {
    std::lock_guard lock(p.mutex);
    p.held.fill(false);
    p.pressed.fill(false);
    p.released.fill(false);
    p.mouse = {};
    p.mouse_set = false;
    p.scroll = {};
    p.touches.clear();
    p.axis_values.clear();
    p.text.clear();
    p.joystick_names.clear();
  }
  // Also forgets the mouse position, so the first position of the next test gives no movement.
  current() = Current();
  InputSettings::ResetToDefaults();
  ConnectedEvent().Clear();
  DisconnectedEvent().Clear();
}

// Settings.

void InputSettings::DefineAxis(std::string name, InputAxis axis) {
  // Replaces an axis of the same name. Its smoothed value is kept and moves on at the new rates.
  axes()[std::move(name)] = std::move(axis);
}

bool InputSettings::HasAxis(std::string_view name) {
  return axes().find(name) != axes().end();
}

// Removing an unknown name does nothing. Once an axis is gone, reading it throws, so callers that
// are unsure can ask HasAxis first.
void InputSettings::RemoveAxis(std::string_view name) {
  auto it = axes().find(name);
  // Erases by iterator because the lookup used a string_view, while the map's keys are strings.
  if (it != axes().end()) axes().erase(it);
}

// The names come out in the map's sorted order, not in the order they were defined.
std::vector<std::string> InputSettings::AxisNames() {
  std::vector<std::string> names;
  for (const auto& [name, axis] : axes()) names.push_back(name);
  return names;
}

void InputSettings::ResetToDefaults() {
  axes() = DefaultAxes();
  // Old smoothed values would otherwise let a restored axis start somewhere other than 0.
  current().smoothed.clear();
}

// Driver.

void InputDriver::SetKey(int code, bool held) {
  // A code outside the array is ignored without an error, matching the queries, which read it as
  // not held.
  if (!InRange(code)) return;
  auto& p = pending();
  std::lock_guard lock(p.mutex);
  // Only a real change is latched, so repeating the same held state each frame gives no further
  // presses. The old held flag must be read before it is overwritten below.
  if (held && !p.held[code]) p.pressed[code] = true;
  if (!held && p.held[code]) p.released[code] = true;
  p.held[code] = held;
}

void InputDriver::SetKey(KeyCode key, bool held) {
  SetKey(static_cast<int>(key), held);
}

// Both changes normally land in one frame, which then shows the key as down and up but not held.
// For a key already held, only the release is recorded.
void InputDriver::TapKey(KeyCode key) {
  SetKey(key, true);
  SetKey(key, false);
}

void InputDriver::SetMouseButton(int button, bool held) {
  // Without this check a larger number would run on into the controller codes.
  if (button < 0 || button >= kMouseButtons) return;
  SetKey(kMouseBase + button, held);
}

void InputDriver::SetMousePosition(float x, float y) {
  auto& p = pending();
  std::lock_guard lock(p.mutex);
  // Several positions before one frame overwrite each other, so only the last one counts towards
  // the movement.
  p.mouse = Vector3{x, y, 0.0f};
  p.mouse_set = true;
}

void InputDriver::AddScroll(float x, float y) {
  auto& p = pending();
  std::lock_guard lock(p.mutex);
  // Adds up instead of replacing, so scroll steps sent between two frames are not lost.
  p.scroll.x += x;
  p.scroll.y += y;
}

// A touch lasts one frame, because BeginFrame takes the list away; a finger that stays down must
// be added again for each frame.
void InputDriver::AddTouch(const Touch& touch) {
  auto& p = pending();
  std::lock_guard lock(p.mutex);
  p.touches.push_back(touch);
}

// Drops only touches that no frame has picked up yet; those of the current frame stay readable.
void InputDriver::ClearTouches() {
  auto& p = pending();
  std::lock_guard lock(p.mutex);
  p.touches.clear();
}

// The name is not checked against the defined axes, and the value is stored without a limit. It
// holds over frames until it is set again.
void InputDriver::SetAxis(std::string_view name, float value) {
  auto& p = pending();
  std::lock_guard lock(p.mutex);
  auto it = p.axis_values.find(name);
  if (value == 0.0f) {
    // Zero means no injection, so the entry is removed and keys or mouse alone decide the axis.
    if (it != p.axis_values.end()) p.axis_values.erase(it);
  } else if (it == p.axis_values.end()) {
    p.axis_values.emplace(std::string(name), value);
  } else {
    it->second = value;
  }
}

void InputDriver::TypeText(std::string_view text) {
  auto& p = pending();
  std::lock_guard lock(p.mutex);
  p.text += text;
}

// Replaces all slots at once; the next BeginFrame works out from the differences which controllers
// came and went.
void InputDriver::SetJoystickNames(std::vector<std::string> names) {
  auto& p = pending();
  std::lock_guard lock(p.mutex);
  p.joystick_names = std::move(names);
}

// Fills the first free slot, or adds one at the end, and returns its index. With "Pad A", an empty
// slot and "Pad C" the new controller gets slot 1.
int InputDriver::ConnectJoystick(std::string name) {
  auto& p = pending();
  std::lock_guard lock(p.mutex);
  auto& names = p.joystick_names;
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i].empty()) {
      names[i] = std::move(name);
      return static_cast<int>(i);
    }
  }
  names.push_back(std::move(name));
  return static_cast<int>(names.size() - 1);
}

void InputDriver::DisconnectJoystick(int slot) {
  auto& p = pending();
  std::lock_guard lock(p.mutex);
  auto& names = p.joystick_names;
  if (slot < 0 || slot >= static_cast<int>(names.size())) return;
  // The slot is emptied, not erased, so that later controllers keep their numbers. Empty slots are
  // then trimmed from the end: with two controllers, removing slot 0 leaves two slots, and
  // removing slot 1 as well leaves none.
  names[static_cast<size_t>(slot)].clear();
  while (!names.empty() && names.back().empty()) names.pop_back();
}

// Lets go of keys, buttons, touches and injected axes. Mouse position, pending scroll, typed text
// and connected controllers stay.
void InputDriver::ReleaseAll() {
  auto& p = pending();
  std::lock_guard lock(p.mutex);
  for (int code = 0; code < kKeyCodeLimit; ++code) {
    // Must come before the held flags are cleared, so that each held key still reports its release
    // in the next frame.
    if (p.held[code]) p.released[code] = true;
  }
  p.held.fill(false);
  p.touches.clear();
  p.axis_values.clear();
}

}  // namespace engine
