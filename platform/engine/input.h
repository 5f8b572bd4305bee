#pragma once
// Keys, mouse, touches and named axes, as the game polls them each frame.
//
// Nothing here reads a real device: tests and the runner inject the state through InputDriver,
// and Input::BeginFrame() (called by the player loop right after Time::BeginFrame) makes it the
// current frame's state. Between two BeginFrame calls the queries answer the same.
//   - Keys and mouse buttons stay held until released. A key went down this frame when it was
//     pressed since the previous BeginFrame while not held before; it went up when released.
//     A press and a release between two frames (InputDriver::TapKey) give down and up in the
//     same frame with the key not held.
//   - The "any joystick" codes (JoystickButton0..19, 330..349) are held while that button is
//     held on any controller (Joystick1..8, 350..509).
//   - Touches are given per frame: the touches added since the previous BeginFrame are the
//     frame's touches, phases as given. Touches do not move the mouse.
//   - Named axes come from InputSettings. Key axes move toward -1/0/+1 at their sensitivity and
//     fall back at their gravity, per second of unscaled frame time (GetAxis); GetAxisRaw is
//     the keys' -1/0/+1. A value injected with InputDriver::SetAxis (sticks, triggers) counts
//     when its magnitude beats the keys'. Mouse axes are the mouse movement of the frame times
//     the sensitivity. Unknown names throw std::invalid_argument.
// Main thread, except InputDriver, which may be used from any thread.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/event.h"
#include "platform/engine/vector2.h"
#include "platform/engine/vector3.h"

namespace engine {

// The engine's key-code numbers. Joystick buttons: 330 + 20 * controller + button, controller
// 0 meaning any controller.
enum class KeyCode : int {
  None = 0,
  Backspace = 8,
  Tab = 9,
  Clear = 12,
  Return = 13,
  Pause = 19,
  Escape = 27,
  Space = 32,
  Exclaim = 33,
  DoubleQuote = 34,
  Hash = 35,
  Dollar = 36,
  Percent = 37,
  Ampersand = 38,
  Quote = 39,
  LeftParen = 40,
  RightParen = 41,
  Asterisk = 42,
  Plus = 43,
  Comma = 44,
  Minus = 45,
  Period = 46,
  Slash = 47,
  Alpha0 = 48,
  Alpha1 = 49,
  Alpha2 = 50,
  Alpha3 = 51,
  Alpha4 = 52,
  Alpha5 = 53,
  Alpha6 = 54,
  Alpha7 = 55,
  Alpha8 = 56,
  Alpha9 = 57,
  Colon = 58,
  Semicolon = 59,
  Less = 60,
  Equals = 61,
  Greater = 62,
  Question = 63,
  At = 64,
  LeftBracket = 91,
  Backslash = 92,
  RightBracket = 93,
  Caret = 94,
  Underscore = 95,
  BackQuote = 96,
  A = 97,
  B = 98,
  C = 99,
  D = 100,
  E = 101,
  F = 102,
  G = 103,
  H = 104,
  I = 105,
  J = 106,
  K = 107,
  L = 108,
  M = 109,
  N = 110,
  O = 111,
  P = 112,
  Q = 113,
  R = 114,
  S = 115,
  T = 116,
  U = 117,
  V = 118,
  W = 119,
  X = 120,
  Y = 121,
  Z = 122,
  LeftCurlyBracket = 123,
  Pipe = 124,
  RightCurlyBracket = 125,
  Tilde = 126,
  Delete = 127,
  Keypad0 = 256,
  Keypad1 = 257,
  Keypad2 = 258,
  Keypad3 = 259,
  Keypad4 = 260,
  Keypad5 = 261,
  Keypad6 = 262,
  Keypad7 = 263,
  Keypad8 = 264,
  Keypad9 = 265,
  KeypadPeriod = 266,
  KeypadDivide = 267,
  KeypadMultiply = 268,
  KeypadMinus = 269,
  KeypadPlus = 270,
  KeypadEnter = 271,
  KeypadEquals = 272,
  UpArrow = 273,
  DownArrow = 274,
  RightArrow = 275,
  LeftArrow = 276,
  Insert = 277,
  Home = 278,
  End = 279,
  PageUp = 280,
  PageDown = 281,
  F1 = 282,
  F2 = 283,
  F3 = 284,
  F4 = 285,
  F5 = 286,
  F6 = 287,
  F7 = 288,
  F8 = 289,
  F9 = 290,
  F10 = 291,
  F11 = 292,
  F12 = 293,
  F13 = 294,
  F14 = 295,
  F15 = 296,
  Numlock = 300,
  CapsLock = 301,
  ScrollLock = 302,
  RightShift = 303,
  LeftShift = 304,
  RightControl = 305,
  LeftControl = 306,
  RightAlt = 307,
  LeftAlt = 308,
  RightCommand = 309,
  LeftCommand = 310,
  LeftWindows = 311,
  RightWindows = 312,
  AltGr = 313,
  Help = 315,
  Print = 316,
  SysReq = 317,
  Break = 318,
  Menu = 319,
  Mouse0 = 323,
  Mouse1 = 324,
  Mouse2 = 325,
  Mouse3 = 326,
  Mouse4 = 327,
  Mouse5 = 328,
  Mouse6 = 329,
  JoystickButton0 = 330,
  JoystickButton1 = 331,
  JoystickButton2 = 332,
  JoystickButton3 = 333,
  JoystickButton4 = 334,
  JoystickButton5 = 335,
  JoystickButton6 = 336,
  JoystickButton7 = 337,
  JoystickButton8 = 338,
  JoystickButton9 = 339,
  JoystickButton10 = 340,
  JoystickButton11 = 341,
  JoystickButton12 = 342,
  JoystickButton13 = 343,
  JoystickButton14 = 344,
  JoystickButton15 = 345,
  JoystickButton16 = 346,
  JoystickButton17 = 347,
  JoystickButton18 = 348,
  JoystickButton19 = 349,
  Joystick1Button0 = 350,
  Joystick1Button1 = 351,
  Joystick1Button2 = 352,
  Joystick1Button3 = 353,
  Joystick1Button4 = 354,
  Joystick1Button5 = 355,
  Joystick1Button6 = 356,
  Joystick1Button7 = 357,
  Joystick1Button8 = 358,
  Joystick1Button9 = 359,
  Joystick1Button10 = 360,
  Joystick1Button11 = 361,
  Joystick1Button12 = 362,
  Joystick1Button13 = 363,
  Joystick1Button14 = 364,
  Joystick1Button15 = 365,
  Joystick1Button16 = 366,
  Joystick1Button17 = 367,
  Joystick1Button18 = 368,
  Joystick1Button19 = 369,
  Joystick2Button0 = 370,
  Joystick2Button1 = 371,
  Joystick2Button2 = 372,
  Joystick2Button3 = 373,
  Joystick2Button4 = 374,
  Joystick2Button5 = 375,
  Joystick2Button6 = 376,
  Joystick2Button7 = 377,
  Joystick2Button8 = 378,
  Joystick2Button9 = 379,
  Joystick2Button10 = 380,
  Joystick2Button11 = 381,
  Joystick2Button12 = 382,
  Joystick2Button13 = 383,
  Joystick2Button14 = 384,
  Joystick2Button15 = 385,
  Joystick2Button16 = 386,
  Joystick2Button17 = 387,
  Joystick2Button18 = 388,
  Joystick2Button19 = 389,
  Joystick3Button0 = 390,
  Joystick3Button1 = 391,
  Joystick3Button2 = 392,
  Joystick3Button3 = 393,
  Joystick3Button4 = 394,
  Joystick3Button5 = 395,
  Joystick3Button6 = 396,
  Joystick3Button7 = 397,
  Joystick3Button8 = 398,
  Joystick3Button9 = 399,
  Joystick3Button10 = 400,
  Joystick3Button11 = 401,
  Joystick3Button12 = 402,
  Joystick3Button13 = 403,
  Joystick3Button14 = 404,
  Joystick3Button15 = 405,
  Joystick3Button16 = 406,
  Joystick3Button17 = 407,
  Joystick3Button18 = 408,
  Joystick3Button19 = 409,
  Joystick4Button0 = 410,
  Joystick4Button1 = 411,
  Joystick4Button2 = 412,
  Joystick4Button3 = 413,
  Joystick4Button4 = 414,
  Joystick4Button5 = 415,
  Joystick4Button6 = 416,
  Joystick4Button7 = 417,
  Joystick4Button8 = 418,
  Joystick4Button9 = 419,
  Joystick4Button10 = 420,
  Joystick4Button11 = 421,
  Joystick4Button12 = 422,
  Joystick4Button13 = 423,
  Joystick4Button14 = 424,
  Joystick4Button15 = 425,
  Joystick4Button16 = 426,
  Joystick4Button17 = 427,
  Joystick4Button18 = 428,
  Joystick4Button19 = 429,
  Joystick5Button0 = 430,
  Joystick5Button1 = 431,
  Joystick5Button2 = 432,
  Joystick5Button3 = 433,
  Joystick5Button4 = 434,
  Joystick5Button5 = 435,
  Joystick5Button6 = 436,
  Joystick5Button7 = 437,
  Joystick5Button8 = 438,
  Joystick5Button9 = 439,
  Joystick5Button10 = 440,
  Joystick5Button11 = 441,
  Joystick5Button12 = 442,
  Joystick5Button13 = 443,
  Joystick5Button14 = 444,
  Joystick5Button15 = 445,
  Joystick5Button16 = 446,
  Joystick5Button17 = 447,
  Joystick5Button18 = 448,
  Joystick5Button19 = 449,
  Joystick6Button0 = 450,
  Joystick6Button1 = 451,
  Joystick6Button2 = 452,
  Joystick6Button3 = 453,
  Joystick6Button4 = 454,
  Joystick6Button5 = 455,
  Joystick6Button6 = 456,
  Joystick6Button7 = 457,
  Joystick6Button8 = 458,
  Joystick6Button9 = 459,
  Joystick6Button10 = 460,
  Joystick6Button11 = 461,
  Joystick6Button12 = 462,
  Joystick6Button13 = 463,
  Joystick6Button14 = 464,
  Joystick6Button15 = 465,
  Joystick6Button16 = 466,
  Joystick6Button17 = 467,
  Joystick6Button18 = 468,
  Joystick6Button19 = 469,
  Joystick7Button0 = 470,
  Joystick7Button1 = 471,
  Joystick7Button2 = 472,
  Joystick7Button3 = 473,
  Joystick7Button4 = 474,
  Joystick7Button5 = 475,
  Joystick7Button6 = 476,
  Joystick7Button7 = 477,
  Joystick7Button8 = 478,
  Joystick7Button9 = 479,
  Joystick7Button10 = 480,
  Joystick7Button11 = 481,
  Joystick7Button12 = 482,
  Joystick7Button13 = 483,
  Joystick7Button14 = 484,
  Joystick7Button15 = 485,
  Joystick7Button16 = 486,
  Joystick7Button17 = 487,
  Joystick7Button18 = 488,
  Joystick7Button19 = 489,
  Joystick8Button0 = 490,
  Joystick8Button1 = 491,
  Joystick8Button2 = 492,
  Joystick8Button3 = 493,
  Joystick8Button4 = 494,
  Joystick8Button5 = 495,
  Joystick8Button6 = 496,
  Joystick8Button7 = 497,
  Joystick8Button8 = 498,
  Joystick8Button9 = 499,
  Joystick8Button10 = 500,
  Joystick8Button11 = 501,
  Joystick8Button12 = 502,
  Joystick8Button13 = 503,
  Joystick8Button14 = 504,
  Joystick8Button15 = 505,
  Joystick8Button16 = 506,
  Joystick8Button17 = 507,
  Joystick8Button18 = 508,
  Joystick8Button19 = 509,
};

inline constexpr int kKeyCodeLimit = 510;  // every key code is below this

constexpr KeyCode JoystickKeyCode(int controller, int button) {
  return static_cast<KeyCode>(330 + 20 * controller + button);
}

// The enumerator name ("Escape", "Joystick1Button0"); empty for a number without a name.
std::string_view ToString(KeyCode key);
// The engine's key names used by GetKey(name) and axis definitions: "a", "1", "escape",
// "left shift", "up", "[1]" (keypad), "f1", "mouse 0", "joystick button 0",
// "joystick 1 button 0". Any case.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);

enum class TouchPhase : int { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };
enum class TouchType : int { Direct = 0, Indirect = 1, Stylus = 2 };

class Touch {
 public:
  Touch() = default;
  Touch(int finger_id, Vector2 position, TouchPhase phase)
      : finger_id_(finger_id), position_(position), raw_position_(position), phase_(phase) {}

  int fingerId() const { return finger_id_; }
  void set_fingerId(int id) { finger_id_ = id; }
  Vector2 position() const { return position_; }
  void set_position(Vector2 p) { position_ = p; }
  Vector2 rawPosition() const { return raw_position_; }
  void set_rawPosition(Vector2 p) { raw_position_ = p; }
  Vector2 deltaPosition() const { return delta_position_; }
  void set_deltaPosition(Vector2 d) { delta_position_ = d; }
  float deltaTime() const { return delta_time_; }
  void set_deltaTime(float t) { delta_time_ = t; }
  int tapCount() const { return tap_count_; }
  void set_tapCount(int n) { tap_count_ = n; }
  TouchPhase phase() const { return phase_; }
  void set_phase(TouchPhase phase) { phase_ = phase; }
  float pressure() const { return pressure_; }
  void set_pressure(float p) { pressure_ = p; }
  float maximumPossiblePressure() const { return 1.0f; }
  TouchType type() const { return type_; }
  void set_type(TouchType type) { type_ = type; }

 private:
  int finger_id_ = 0;
  Vector2 position_;
  Vector2 raw_position_;
  Vector2 delta_position_;
  float delta_time_ = 0.0f;
  int tap_count_ = 1;
  TouchPhase phase_ = TouchPhase::Began;
  float pressure_ = 1.0f;
  TouchType type_ = TouchType::Direct;
};

enum class MouseAxis { None, X, Y, ScrollWheel };

// One named axis or virtual button of the input settings.
struct InputAxis {
  std::vector<KeyCode> positive;  // positive and alternative positive buttons
  std::vector<KeyCode> negative;
  float gravity = 3.0f;      // units per second back to 0 when no key is held
  float dead = 0.001f;       // smaller magnitudes read as 0
  float sensitivity = 3.0f;  // units per second toward the keys' target; factor for the mouse
  bool snap = false;         // jump to 0 first when the opposite key is pressed
  bool invert = false;
  MouseAxis mouse = MouseAxis::None;
};

class InputSettings {
 public:
  // Defines (or redefines) an axis. The defaults: "Horizontal", "Vertical", "Fire1", "Fire2",
  // "Fire3", "Jump", "Mouse X", "Mouse Y", "Mouse ScrollWheel", "Submit", "Cancel".
  static void DefineAxis(std::string name, InputAxis axis);
  static bool HasAxis(std::string_view name);
  static void RemoveAxis(std::string_view name);
  static std::vector<std::string> AxisNames();
  static void ResetToDefaults();
};

class Input {
 public:
  static bool GetKey(KeyCode key);
  static bool GetKey(int key);
  static bool GetKey(std::string_view name);  // throws std::invalid_argument for unknown names
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyDown(int key);
  static bool GetKeyDown(std::string_view name);
  static bool GetKeyUp(KeyCode key);
  static bool GetKeyUp(int key);
  static bool GetKeyUp(std::string_view name);
  static bool anyKey();      // some key or mouse button is held
  static bool anyKeyDown();  // some key or mouse button went down this frame

  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vector3 mousePosition();
  static Vector2 mouseScrollDelta();

  static int touchCount();
  static Touch GetTouch(int index);  // throws std::out_of_range
  static std::vector<Touch> touches();
  static bool touchSupported();
  static bool multiTouchEnabled();
  static void set_multiTouchEnabled(bool enabled);

  static float GetAxis(std::string_view name);
  static float GetAxisRaw(std::string_view name);
  static bool GetButton(std::string_view name);
  static bool GetButtonDown(std::string_view name);
  static bool GetButtonUp(std::string_view name);

  static std::string inputString();  // text typed this frame
  // One name per controller slot; a disconnected controller leaves an empty name in its slot
  // (trailing empty slots are dropped).
  static std::vector<std::string> GetJoystickNames();
  // Raised in BeginFrame, on the main thread, when the slots differ from the previous frame's:
  // (slot, name) of every controller that went away, then of every one that came. A slot whose
  // name changed counts as both. Handlers that throw are logged; the others still run.
  static Event<int, const std::string&>& joystickConnected();
  static Event<int, const std::string&>& joystickDisconnected();

  // Driver side.
  static void BeginFrame();
  // Nothing held, no touches, default axes; the next frame has no edges.
  static void ResetForTests();
};

// Injection of the next frame's state (tests and the runner).
class InputDriver {
 public:
  static void SetKey(int code, bool held);
  static void SetKey(KeyCode key, bool held);
  static void TapKey(KeyCode key);  // pressed and released before the next frame
  static void SetMouseButton(int button, bool held);
  static void SetMousePosition(float x, float y);
  static void AddScroll(float x, float y);
  static void AddTouch(const Touch& touch);
  static void ClearTouches();
  // The device value of an axis (stick, trigger); stays until changed. 0 removes it.
  static void SetAxis(std::string_view name, float value);
  static void TypeText(std::string_view text);
  static void SetJoystickNames(std::vector<std::string> names);
  // Puts a controller in the first free slot (or a new one) and answers the slot.
  static int ConnectJoystick(std::string name);
  // Frees the slot; unknown slots are ignored.
  static void DisconnectJoystick(int slot);
  static void ReleaseAll();
};

}  // namespace engine
