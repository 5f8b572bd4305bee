/*
 * Draws two immediate-mode GUI overlays: a message box that sets the time scale to 0, and a live
 * table of joystick states. Show puts the text and the closing mode into one shared state and
 * creates the host object if there is none; OnGUI draws from that state, and Update tests finished
 * touches against the same button rectangle. Both paths end in Close, which quits the application
 * or sets the time scale to 1 and destroys the host. The joystick panel holds no state here and
 * asks JoystickInput anew at each draw.
 */
#include "device/internal/debug_overlays.h"

#include <algorithm>
#include <cmath>

#include "device/debug_log.h"
#include "device/internal/joystick_input.h"
#include "platform/engine/application.h"
#include "platform/engine/assets.h"
#include "platform/engine/game_object.h"
#include "platform/engine/gui.h"
#include "platform/engine/input.h"
#include "platform/engine/number_format.h"
#include "platform/engine/screen.h"
#include "platform/engine/text_format.h"
#include "platform/engine/time.h"

namespace riposte {

using engine::GUI;
using engine::GUILayout;
using engine::Rect;
using engine::Ref;

namespace {

// Outlives a single box: Close leaves the message and the mode here, and the next Show overwrites
// both.
struct DebugOverlaysState {
  std::string message;
  bool quit_on_close = false;
  Ref<MessageOverlay> host;
  Ref<engine::Texture2D> dim;
};

// A function-local static is built at the first call, so its use does not depend on the order in
// which globals are initialised.
DebugOverlaysState& SharedDebugOverlaysState() {
  static DebugOverlaysState state;
  return state;
}

const engine::Color kDim(0.0f, 0.0f, 0.0f, 0.8f);

float W() {
  return static_cast<float>(engine::Screen::width());
}
float H() {
  return static_cast<float>(engine::Screen::height());
}

const char* TrueFalse(bool b) {
  return b ? "True" : "False";
}

// Two decimals, halves to even, as the number formatter writes it.
std::string TwoDecimals(float v) {
  // 0.125 becomes 12.5, rounds to the even 12 and prints as 0.12, while 0.375 becomes 37.5, rounds
  // to 38 and prints as 0.38.
  return engine::FormatDouble(std::nearbyint(static_cast<double>(v) * 100.0) / 100.0);
}

}  // namespace

void MessageOverlay::Show(std::string_view message, bool quit_on_close) {
  // The texture carries no pixels here: the draw's colour is its black at 80 %.
  if (!SharedDebugOverlaysState().dim)
    SharedDebugOverlaysState().dim =
        engine::Object::New<engine::Texture2D>(std::string("MessageOverlayDim"), 1, 1);
  // Text and mode are replaced before the host check, so a Show while a box is open changes that
  // box in place.
  SharedDebugOverlaysState().message = std::string(message);
  SharedDebugOverlaysState().quit_on_close = quit_on_close;
  if (!SharedDebugOverlaysState().host)
    SharedDebugOverlaysState().host =
        engine::GameObject::Create(kObjectName)->AddComponent<MessageOverlay>();
  engine::Time::set_timeScale(0.0f);
}

void MessageOverlay::Close(MessageOverlay* host) {
  if (SharedDebugOverlaysState().quit_on_close) {
    // Quitting returns before the time scale is touched, so game time stays stopped while the
    // application ends.
    engine::Application::Quit();
    return;
  }
  engine::Time::set_timeScale(1.0f);
  // Without a host the time scale has still been set to 1; only the destruction is skipped.
  if (host) engine::Object::Destroy(host->gameObject());
}

Ref<MessageOverlay> MessageOverlay::Host() {
  return SharedDebugOverlaysState().host;
}

const std::string& MessageOverlay::Message() {
  return SharedDebugOverlaysState().message;
}

Rect MessageOverlay::TextArea() {
  return Rect(W() / 10.0f, H() / 8.0f, W() / 10.0f * 8.0f, H() / 8.0f * 8.0f);
}

Rect MessageOverlay::ButtonArea() {
  // On a 1000 by 800 screen the button starts at (100, 600) and is 800 wide and 100 high. Drawing
  // and the touch test both use this rectangle, so they agree after a change of screen size.
  return Rect(W() / 10.0f, H() / 8.0f * 6.0f, W() / 10.0f * 8.0f, H() / 8.0f);
}

int MessageOverlay::FontSize() {
  // The longer side counts, so turning the screen keeps the size: 1920 by 1080 and 1080 by 1920
  // both give 48.
  return std::max(engine::Screen::width(), engine::Screen::height()) / 40;
}

void MessageOverlay::OnGUI() {
  GUI::set_depth(kDepth);
  // This is a reference into the shared skin, so the alignment set below would leak into other
  // labels if it were not put back after drawing.
  auto& label = GUI::skin().label;
  const engine::TextAnchor alignment = label.alignment;
  label.alignment = engine::TextAnchor::UpperCenter;
  const engine::Color color = GUI::color();
  GUI::set_color(kDim);
  GUI::DrawTexture(Rect(0.0f, 0.0f, W(), H()), SharedDebugOverlaysState().dim);
  // The dim colour must be gone before the text and the button are drawn, or they would be tinted
  // with it.
  GUI::set_color(color);
  GUI::Label(TextArea(), engine::Format("<size={1}>{0}</size>", SharedDebugOverlaysState().message,
                                        FontSize()));
  label.alignment = alignment;
  if (GUI::Button(ButtonArea(), kButtonCaption)) Close(this);
}

void MessageOverlay::Update() {
  const Rect button = ButtonArea();
  for (const engine::Touch& touch : engine::Input::touches()) {
    // Only the end of a touch counts, so a finger that lands elsewhere and lifts over the button
    // closes the box too. With a height of 800, a touch at y 150 lies at GUI y 650.
    if (touch.phase() != engine::TouchPhase::Ended) continue;
    // Touches come with y up; the GUI's y is down.
    const engine::Vector2 at(touch.position().x, H() - touch.position().y);
    if (button.Contains(at)) {
      Close(this);
      // Leaves after the first hit, so two fingers lifted together do not call Close twice from
      // here.
      return;
    }
  }
}

void MessageOverlay::ResetForTests() {
  if (SharedDebugOverlaysState().host)
    engine::Object::DestroyImmediate(SharedDebugOverlaysState().host->gameObject());
  SharedDebugOverlaysState() = DebugOverlaysState();
}

void GamepadStatePanel::OnGUI() {
  GUILayout::BeginArea(Rect(0.0f, 20.0f, W(), H()));
  GUILayout::BeginHorizontal();
  GUILayout::FlexibleSpace();
  // The order of the captions is the order in which the value columns below emit their labels; a
  // row added or moved here must change there as well, or values stand beside the wrong caption.
  static const char* const kCaptions[kRows] = {
      "Controller", "Button 0", "Button 1", "Button 2", "Button 3", "Button 7", "Button 6",
      "Button 4",   "Button 5", "Pad left", "Pad right", "Pad up",  "Pad down", "Button 8",
      "Button 9",   "",         "Trigger 0", "Trigger 1", "",       "Stick 0",  "Stick 1",
      "Pad"};
  GUILayout::BeginVertical();
  GUILayout::Label(kCaptions[0], {GUILayout::Width(80.0f)});
  for (int row = 1; row < kRows; ++row) GUILayout::Label(kCaptions[row]);
  GUILayout::EndVertical();
  // The bound is inclusive and the count starts at 0, so kMaxController + 1 columns are drawn.
  for (int controller = 0; controller <= JoystickInput::kMaxController; ++controller) {
    const JoystickState s = JoystickInput::GetState(controller, false);
    GUILayout::Space(45.0f);
    GUILayout::BeginVertical();
    GUILayout::Label(engine::Format("Joystick {0}", controller));
    for (bool b : {s.button0, s.button1, s.button2, s.button3, s.button7, s.button6, s.button4,
                   s.button5, s.pad_left, s.pad_right, s.pad_up, s.pad_down, s.button8,
                   s.button9}) {
      GUILayout::Label(TrueFalse(b));
    }
    // Stands beside the empty caption between buttons and triggers and keeps the later rows level.
    GUILayout::Label("");
    GUILayout::Label(TwoDecimals(s.trigger0));
    GUILayout::Label(TwoDecimals(s.trigger1));
    GUILayout::Label("");
    GUILayout::Label(s.stick0.ToString());
    GUILayout::Label(s.stick1.ToString());
    GUILayout::Label(s.pad.ToString());
    GUILayout::EndVertical();
  }
  GUILayout::FlexibleSpace();
  GUILayout::EndHorizontal();
  GUILayout::EndArea();
}

void GamepadStatePanel::Update() {
  JoystickInput::GetButtonDown(0, 1);
  JoystickInput::GetStick(0, 1, false);
  JoystickInput::GetTrigger(1, 1, false);
  const JoystickState s = JoystickInput::GetState(1, false);
  // Writes one line per Update, also when the button has not changed.
  DebugLog::Log(std::string(kLogPrefix) + TrueFalse(s.button0));
}

}  // namespace riposte
