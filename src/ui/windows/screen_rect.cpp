/*
 * Keeps the screen's safe area in one cached value, read on first use, replaced by a refresh at
 * once or after a delay, and emptied for tests.
 */
#include "ui/internal/windows/screen_rect.h"

#include <optional>

#include "platform/engine/screen.h"

namespace riposte {
namespace {

std::optional<engine::Rect>& Cached() {
  static std::optional<engine::Rect> rect;
  return rect;
}

}  // namespace

const engine::Rect& ScreenRect::Get() {
  if (!Cached()) Refresh();
  return *Cached();
}

void ScreenRect::Refresh() { Cached() = engine::Screen::safeArea(); }

engine::Routine ScreenRect::RefreshLater() {
  co_yield engine::WaitForSeconds{kRefreshDelaySeconds};
  Refresh();
}

void ScreenRect::ResetForTests() { Cached().reset(); }

}  // namespace riposte
