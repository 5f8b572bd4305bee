#pragma once
// The one registry of open numbered windows (ids 2 to 41): turns an id into a fresh window
// from the interface root's template, keeps the open list oldest first (the last is the top
// window), shows the shared background blocker exactly when every open window wants it, keeps
// the root's window layer active while any window is open, hides the windows under the top one
// and raises TopWindowChanged after every open and close and WindowClosed after a close. A window
// destroyed without its close leaves the list as a close does (the window base tells it; the
// entries of other destroyed windows go at the next change), and the queries never answer one.
// Lives for the process. Main thread (only adding and removing handlers is thread-safe).
#include <any>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "generic/event_map.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/event.h"
#include "platform/engine/object.h"

namespace riposte {

// Windows are the window base's components; the manager holds them as behaviours, so it needs
// nothing of their class (FindWindow-style look-ups cast).
using WindowRef = engine::Ref<engine::MonoBehaviour>;

// What the manager needs of the windows and of the interface root (their owner installs it).
// The default opens nothing.
class WindowHost {
 public:
  virtual ~WindowHost() = default;
  // A new window of the type, under the root's window container; null (logged by the root)
  // for a type without a template.
  virtual WindowRef CreateWindow(const std::string& typeName) {
    (void)typeName;
    return nullptr;
  }
  // The window's own open operation with the argument object.
  virtual void OpenWindow(const WindowRef& window, const std::any& args) {
    (void)window;
    (void)args;
  }
  // The window's close with an integer result; it ends in WindowManager::OnWindowClosed.
  virtual void CloseWindow(const WindowRef& window, int result) {
    (void)window;
    (void)result;
  }
  virtual bool StaysOpen(const WindowRef& window) {
    (void)window;
    return false;
  }
  virtual std::string TypeName(const WindowRef& window) {
    (void)window;
    return {};
  }
  virtual void SetWindowLayerActive(bool active) { (void)active; }
  virtual void SetBlocker(bool shown) { (void)shown; }
  // Which open windows stay active (the cover pass); the default leaves them as they are.
  virtual void ApplyVisibility(const std::vector<WindowRef>& open) { (void)open; }
};

class WindowManager : public EventMap<std::any> {
 public:
  struct BlockerEntry {
    WindowRef window;
    bool wantsBlocker = true;
  };
  using WindowEvent = engine::Event<const WindowRef&>;
  static constexpr int kMinId = 2;
  static constexpr int kMaxId = 41;

  static WindowManager& Instance();
  // The manager without making one (null when none is up).
  static WindowManager* Existing();
  static WindowRef Open(int id, const std::any& args = {});
  // The window type an id yields; empty for an id without a window.
  static std::string WindowTypeFor(int id);
  // A new window for the id, or null (logged).
  static WindowRef GetWindow(int id);

  WindowRef OpenWindow(int id, const std::any& args = {});
  // Opens a window of the requested id; the window, or null.
  WindowRef ShowWindow(const std::any& args);
  void SetWantsBlocker(bool wants, const WindowRef& window);
  void RefreshBlocker();
  // The window, closed or destroyed, leaves the list; nothing happens for one not listed (its
  // leaving was reported already).
  void OnWindowClosed(const WindowRef& window);
  // Close from the top (result 0), each window open at the call once; a window that stays
  // open after its close is logged and ends the walk. The first stops at a stay-open window.
  void CloseUntilPinned();
  void CloseAll();

  // The last live window, or null.
  WindowRef TopWindow() const;
  WindowRef CurrentWindow() const { return TopWindow(); }
  // The live windows, oldest first.
  std::vector<WindowRef> OpenWindows() const;
  std::vector<BlockerEntry> BlockerEntries() const;
  bool BlockerShown() const { return blocker_shown_; }
  int RequestedId() const { return requested_id_; }

  WindowEvent& WindowClosed() { return window_closed_; }
  WindowEvent& TopWindowChanged() { return top_changed_; }

  // Runs the cover pass again (a window opened or closed, or the raid battle screen set itself up).
  void UpdateVisibility();

  // "open=[A, B] top=B blocker=on".
  std::string Describe() const;

  // The hosts' (`UiHosts::windows`).
  static WindowHost& Host();
  static void ResetForTests();

 private:
  void CloseFromTop(bool stopAtPinned);
  // Drops the entries of windows destroyed without telling; true when any went.
  bool DropDestroyed();
  // What follows windows leaving the list: the layer, the blocker, the two events, the cover pass.
  void AfterLeaving(const WindowRef& window);
  // Windows destroyed unseen leave as closed ones do.
  void Settle();

  WindowEvent window_closed_;
  WindowEvent top_changed_;
  std::vector<BlockerEntry> entries_;
  std::vector<WindowRef> open_;
  int requested_id_ = 0;
  bool blocker_shown_ = false;

  // Open windows by type: oldest (bottom) first, subclasses count.
 public:
  template <class T>
  engine::Ref<T> FindWindow() const {
    for (const WindowRef& window : open_) {
      if (auto* typed = dynamic_cast<T*>(window.get())) return engine::Ref<T>(typed);
    }
    return nullptr;
  }
  template <class T>
  std::vector<engine::Ref<T>> FindWindows() const {
    std::vector<engine::Ref<T>> found;
    for (const WindowRef& window : open_) {
      if (auto* typed = dynamic_cast<T*>(window.get())) found.emplace_back(typed);
    }
    return found;
  }
};

}  // namespace riposte
