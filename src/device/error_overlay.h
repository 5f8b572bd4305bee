#pragma once
// Errors and exceptions on screen in debug builds: every report is written to the engine log,
// and while BuildConfig::IsDebugMode() is on it is also added to the overlay's numbered
// history. Log::ErrorOnScreen and Log::ExceptionOnScreen come here once Install() has run.
// The overlay keeps its text here; the panel object that shows it joins with the UI layer.
#include <exception>
#include <string>
#include <string_view>

namespace riposte {

class ErrorOverlay {
 public:
  static constexpr size_t kMaxHistory = 2000;

  static void ReportError(std::string_view message);
  static void ReportException(const std::exception& e);
  // Routes the log facade's on-screen reports here.
  static void Install();

  // Adds a numbered message; Hide restarts the numbering and keeps the history.
  static void Show(std::string_view message);
  static void Hide();
  static const std::string& History();
  static std::string Title();
  static int UnseenCount();
  static int TotalCount();
  static bool Visible();
};

}  // namespace riposte
