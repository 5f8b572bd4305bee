/*
 * Shows and hides a page and keeps its callback callable: a null handler is swapped for the shared
 * no-op, so RaiseCallback needs no check.
 */
#include "ui/windows/page_panel.h"

#include <utility>

#include "platform/engine/game_object.h"

namespace riposte {

const PagePanel::Callback& PagePanel::NoOp() {
  // Built on first use, ready for the first panel's constructor.
  static const Callback noOp = [](const std::any&) {};
  return noOp;
}

void PagePanel::Show() { gameObject()->SetActive(true); }

void PagePanel::Hide() { gameObject()->SetActive(false); }

bool PagePanel::IsShown() const { return gameObject()->activeSelf(); }

void PagePanel::SetCallback(Callback callback) { callback_ = callback ? std::move(callback) : NoOp(); }

void PagePanel::RaiseCallback(const std::any& argument) { callback_(argument); }

}  // namespace riposte
