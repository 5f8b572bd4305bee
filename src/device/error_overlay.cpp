#include "device/error_overlay.h"

#include "device/build_config.h"
#include "foundation/log.h"
#include "platform/engine/debug.h"
#include "platform/engine/unicode.h"

namespace riposte {

namespace {

struct OverlayState {
  std::string history;
  int total = 0;
  int unseen = 0;
  bool visible = false;
};

OverlayState& State() {
  static OverlayState state;
  return state;
}

// Keeps the last `count` characters (code points) of a UTF-8 text.
void TrimToLastCharacters(std::string& text, size_t count) {
  size_t kept = 0;
  size_t pos = text.size();
  while (pos > 0 && kept < count) {
    pos = engine::unicode::PreviousStart(text, pos);
    ++kept;
  }
  text.erase(0, pos);
}

}  // namespace

void ErrorOverlay::ReportError(std::string_view message) {
  std::string line(Log::kOnScreenErrorPrefix);
  line.append(message);
  engine::Debug::LogError(line);
  if (BuildConfig::IsDebugMode()) Show(message);
}

void ErrorOverlay::ReportException(const std::exception& e) {
  engine::Debug::LogException(e);
  if (BuildConfig::IsDebugMode()) Show(e.what());
}

void ErrorOverlay::Install() {
  Log::SetOnScreenReporter({&ReportError, &ReportException});
}

void ErrorOverlay::Show(std::string_view message) {
  OverlayState& s = State();
  ++s.total;
  ++s.unseen;
  s.history += "\n";
  s.history += std::to_string(s.unseen);
  s.history += ". ";
  s.history.append(message);
  TrimToLastCharacters(s.history, kMaxHistory);
  s.visible = true;
}

void ErrorOverlay::Hide() {
  State().visible = false;
  State().unseen = 0;
}

const std::string& ErrorOverlay::History() {
  return State().history;
}

std::string ErrorOverlay::Title() {
  return "Errors: " + std::to_string(State().unseen) + " new, " + std::to_string(State().total) +
         " in all";
}

int ErrorOverlay::UnseenCount() {
  return State().unseen;
}
int ErrorOverlay::TotalCount() {
  return State().total;
}
bool ErrorOverlay::Visible() {
  return State().visible;
}

}  // namespace riposte
