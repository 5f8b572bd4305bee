#pragma once
// The base of the pages a window shows and hides (profile tabs, clan and raid pages, panels):
// one callback to its owner, a do-nothing handler until the owner sets one, and two hooks the
// pages override. Main thread.
#include <any>
#include <functional>

#include "ui/ui_behaviour_base.h"

namespace riposte {

class PagePanel : public UiBehaviourBase {
 public:
  using Callback = std::function<void(const std::any&)>;

  // Activates or deactivates the page's own object.
  void Show();
  void Hide();
  // The page's own active flag, whatever its parents.
  bool IsShown() const;

  // Null restores the do-nothing handler.
  void SetCallback(Callback callback);
  void RaiseCallback(const std::any& argument = {});

  // A page's data from its owner (a record of the page's own kind); ignored here.
  virtual void SetData(const std::any& data) { (void)data; }
  // Run by a page right after it stored new data; empty here.
  virtual void OnDataSet() {}
  // The pages' second hook; empty here.
  virtual void OnPageHook() {}

 private:
  static const Callback& NoOp();
  Callback callback_ = NoOp();
};

}  // namespace riposte
