#pragma once
// A modal full-screen message in the debug GUI: the screen dimmed, the text large and centred,
// game time stopped, one button that resumes the game or quits it. One per process. Main thread.
#include <string>
#include <string_view>

#include "platform/engine/behaviour.h"
#include "platform/engine/rect.h"

namespace riposte {

class MessageOverlay : public engine::MonoBehaviour {
 public:
  static constexpr const char* kObjectName = "MessageOverlay";
  static constexpr const char* kButtonCaption = "OK";
  static constexpr int kDepth = -100000;  // above every other debug GUI

  // Shows (or, while shown, replaces) the message; stops game time.
  static void Show(std::string_view message, bool quit_on_close);
  // Quits when asked to on close; otherwise game time runs at 1 again and the host goes.
  static void Close(MessageOverlay* host);
  static engine::Ref<MessageOverlay> Host();
  static const std::string& Message();

  // The geometry on the current screen (GUI coordinates: top left, y down).
  static engine::Rect TextArea();
  static engine::Rect ButtonArea();
  static int FontSize();

  void OnGUI() override;
  void Update() override;

  static void ResetForTests();
};

// The live state of controllers 0 (any) to 4 side by side, in the debug GUI.
class GamepadStatePanel : public engine::MonoBehaviour {
 public:
  static constexpr const char* kLogPrefix = "Controller 1 button 0: ";
  static constexpr int kRows = 22;

  void OnGUI() override;
  // Polls controller 1 every frame; the line goes to the developer log.
  void Update() override;
};

}  // namespace riposte
