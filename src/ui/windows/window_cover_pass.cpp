/*
 * Applies, after a change of the open windows, which layers stay active. Apply drops null windows,
 * puts the covered screen at the bottom when the hosts give one, asks KeepCount how many top
 * layers stay and passes the layers below the last to SetVisible. The partial ids live in one
 * process-wide list, so a change to it counts from the next pass on.
 */
#include "ui/windows/window_cover_pass.h"

#include <algorithm>

#include "generic/object_util.h"
#include "ui/ui_hosts.h"
#include "ui/windows/window_base.h"

namespace riposte {
namespace {

std::vector<int>& PartialIds() {
  // Built on first use and never freed, so it stays usable while other statics are destroyed at
  // exit.
  static auto* ids = new std::vector<int>(WindowCoverPass::kDefaultPartialWindows.begin(),
                                          WindowCoverPass::kDefaultPartialWindows.end());
  return *ids;
}

engine::Ref<engine::GameObject> CoveredScreen() {
  const auto& source = UiHosts::Current().coveredScreen;
  return source ? source() : nullptr;
}

// A window going with its scene, or closed already, is left as it is.
WindowBase* Settled(const WindowRef& window) {
  auto* base = dynamic_cast<WindowBase*>(window.get());
  if (base == nullptr || base->get_IsClosed() || base->gameObject()->isBeingDestroyed()) return nullptr;
  return base;
}

}  // namespace

const std::vector<int>& WindowCoverPass::PartialWindows() { return PartialIds(); }

void WindowCoverPass::SetPartialWindows(std::vector<int> ids) { PartialIds() = std::move(ids); }

void WindowCoverPass::ResetForTests() {
  PartialIds().assign(kDefaultPartialWindows.begin(), kDefaultPartialWindows.end());
}

bool WindowCoverPass::IsPartialType(const std::string& typeName) {
  if (typeName.empty()) return false;
  const auto& ids = PartialIds();
  return std::any_of(ids.begin(), ids.end(), [&](int id) { return WindowManager::WindowTypeFor(id) == typeName; });
}

// The top layer alone decides. With the screen, a window and a partial window on top the result is
// 2: both windows stay and the screen is hidden.
std::size_t WindowCoverPass::KeepCount(const std::vector<Entry>& entries) {
  if (entries.size() < 2) return 1;
  const Entry& top = entries.back();
  if (!top.window) return 1;
  return IsPartialType(WindowManager::Host().TypeName(top.window)) ? 2 : 1;
}

void WindowCoverPass::SetVisible(const Entry& entry, bool visible) const {
  if (entry.window) {
    WindowBase* base = Settled(entry.window);
    if (base == nullptr || base->gameObject()->activeSelf() == visible) return;
    // The window's own show and hide (some windows start their content on show).
    if (visible) {
      base->Show();
    } else {
      base->Hide();
    }
  } else if (entry.screen) {
    ObjectUtil::SetActiveIfChanged(entry.screen, visible);
  }
}

void WindowCoverPass::Apply(const std::vector<WindowRef>& open) {
  entries_.clear();
  const engine::Ref<engine::GameObject> screen = CoveredScreen();
  std::vector<WindowRef> live;
  live.reserve(open.size());
  for (const WindowRef& window : open) {
    if (window) live.push_back(window);
  }
  // With no window left the screen is made active again, and the entry list stays empty.
  if (live.empty()) {
    if (screen) SetVisible({nullptr, screen}, true);
    return;
  }
  entries_.reserve(live.size() + 1);
  if (screen) entries_.push_back({nullptr, screen});
  for (const WindowRef& window : live) entries_.push_back({window, nullptr});
  const std::size_t keep = KeepCount(entries_);
  // Four layers with two kept give 2, so indexes 0 and 1 are hidden and 2 is shown; the top, index
  // 3, is left to the direct Show below, because SetVisible skips a window that is already active.
  const std::size_t hidden = entries_.size() > keep ? entries_.size() - keep : 0;
  const std::size_t last = entries_.size() - 1;
  for (std::size_t i = 0; i < last; ++i) SetVisible(entries_[i], i >= hidden);
  // The top window hears its show after every change, as it always has: a window that came to
  // the top again runs its show step anew.
  if (WindowBase* top = Settled(entries_[last].window)) top->Show();
}

}  // namespace riposte
