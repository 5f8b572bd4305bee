#pragma once
// Answers window 3 as its buttons do, for tests that open it through a RecordedWindowHost: the
// record of the open window, and its close with a result (1 confirms, 0 cancels). Header-only.
#include <any>
#include <functional>

#include "tests/support/recorded_window_host.h"
#include "ui/windows/window_helpers.h"
#include "ui/windows/window_manager.h"

namespace riposte::testing {

// The record of the top window when it is window 3; null otherwise.
inline const PurchaseConfirmArgs* OpenConfirmation() {
  auto top = engine::RefCast<RecordedWindow>(WindowManager::Instance().TopWindow());
  if (!top || top->type != WindowManager::WindowTypeFor(3)) return nullptr;
  return std::any_cast<PurchaseConfirmArgs>(&top->args);
}

// Closes the open window 3 and hands its callback the result; false when none is open.
inline bool AnswerConfirmation(int result) {
  const PurchaseConfirmArgs* open = OpenConfirmation();
  if (!open) return false;
  const std::function<void(const WindowResult&)> callback = open->callback;
  WindowManager::Instance().CloseAll();
  if (callback) callback(result);
  return true;
}

}  // namespace riposte::testing
