#pragma once
// After every change of the open windows: which of them, and whether the screen that lies under
// them like a window of its own (the raid battle screen), stay active. Only what can be seen is
// drawn: the top layer alone, or the top two when the top window is of a partial kind (one that
// leaves the layer below visible). Windows are shown and hidden by their own Show and Hide; the
// top window hears its Show after every pass. A window going with its scene is neither shown nor
// hidden.
// Main thread.
#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "ui/windows/window_manager.h"

namespace riposte {

class WindowCoverPass {
 public:
  // The object of the screen under the windows; null while there is none (`UiHosts::coveredScreen`).
  using ScreenSource = std::function<engine::Ref<engine::GameObject>()>;
  // The dialogs: small boxes that leave what lies under them in view.
  static constexpr std::array<int, 7> kDefaultPartialWindows = {3, 8, 13, 14, 15, 40, 41};

  // One layer of a pass: the screen (no window) or an open window.
  struct Entry {
    WindowRef window;
    engine::Ref<engine::GameObject> screen;
  };

  // The window ids whose windows are partial (a setting; the dialogs by default).
  static const std::vector<int>& PartialWindows();
  static void SetPartialWindows(std::vector<int> ids);
  static void ResetForTests();
  // Whether a window of that type name is of a partial kind.
  static bool IsPartialType(const std::string& typeName);

  // The pass over the open windows, bottom first.
  void Apply(const std::vector<WindowRef>& open);
  // The layers of the last pass, bottom first.
  const std::vector<Entry>& Entries() const { return entries_; }
  void SetVisible(const Entry& entry, bool visible) const;
  // How many top layers of the entries stay active.
  static std::size_t KeepCount(const std::vector<Entry>& entries);

 private:
  std::vector<Entry> entries_;
};

}  // namespace riposte
