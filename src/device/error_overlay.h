#pragma once
// Errors and exceptions on screen in debug builds: every report is written to the engine log,
// and while BuildConfig::IsDebugMode() is on it is also added to the overlay's numbered
// history. Log::ErrorOnScreen and Log::ExceptionOnScreen come here once its Reporter() is
// installed (`FoundationHosts::onScreenErrors`).
// With the switch on, the first message makes the panel (a prefab registered by code at
// kPrefabPath: title, body, close button), named and kept across scenes; close is Hide.
#include <exception>
#include <string>
#include <string_view>

#include "foundation/foundation_hosts.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/object.h"

namespace engine {
class Text;
class Button;
}  // namespace engine

namespace riposte {

// The panel that shows the overlay's title and history.
class ErrorOverlayPanel : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Text> title;
  engine::Ref<engine::Text> body;
  engine::Ref<engine::Button> close_button;
};

class ErrorOverlay {
 public:
  static constexpr size_t kMaxHistory = 2000;

  static void ReportError(std::string_view message);
  static void ReportException(const std::exception& e);
  // The log facade's on-screen reports, routed here.
  static FoundationHosts::OnScreenReporter Reporter();

  // Adds a numbered message; Hide restarts the numbering and keeps the history.
  static void Show(std::string_view message);
  static void Hide();
  static const std::string& History();
  static std::string Title();
  static int UnseenCount();
  static int TotalCount();
  static bool Visible();

  static constexpr const char* kPrefabPath = "debug/error_overlay";
  static constexpr const char* kObjectName = "ErrorOverlay";
  // Registers the panel's prefab (Show does it when needed).
  static void RegisterPrefab();
  // The panel, made on the first message shown in debug mode; null before.
  static engine::Ref<ErrorOverlayPanel> Panel();

  // No history, no panel.
  static void ResetForTests();
};

// The name the log facade's callers know it by.
using ErrorPanel = ErrorOverlay;

}  // namespace riposte
