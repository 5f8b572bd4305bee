#pragma once
// The root view of a screen: holds the popups the screen was authored with and, when the
// screen starts, becomes the one current view of the process and creates those popups under
// its own transform. Popups that show themselves on the current screen and the full-screen
// video find the screen through Current().
//
// Eight lists are authored; lists 1 and 2 are merged into the shown-at-start list, 5 and 6 into
// the hidden-at-start list, each sorted by the popups' sibling order. Lists 3, 4, 7 and 8 are
// only cleaned of missing entries.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "ui/popup_base.h"

namespace riposte {

class ScreenServices;
class ScreenReportService;

class ActiveView : public engine::MonoBehaviour {
 public:
  using PopupList = std::vector<engine::Ref<PopupBase>>;
  static constexpr int kAuthoredLists = 8;

  const char* TypeName() const override { return "ActiveView"; }

  // The authored list n (1 to 8); the screen's author fills it.
  PopupList& AuthoredList(int n);
  const PopupList& AuthoredList(int n) const;
  const PopupList& ShownAtStart() const { return shown_at_start_; }
  const PopupList& HiddenAtStart() const { return hidden_at_start_; }

  // The current view, or null.
  static engine::Ref<ActiveView> Current();

  // Run by Activate before the popups are made; nothing by default.
  virtual void StartHook() {}
  // Asked by views that can refuse navigation; every view answers true by default.
  virtual bool AcceptsNavigation() const { return true; }
  // Runs the most derived Clear.
  virtual void Setup() { Clear(); }
  // No view is current any more, whichever view runs it.
  virtual void Clear();

  // Becomes the current view (replacing any other), cleans and merges the lists, runs
  // StartHook, then clones the shown-at-start popups (shown) and the hidden-at-start ones
  // (left hidden) under this view's transform.
  void Activate();

  engine::Ref<engine::RectTransform> RectTransform() const;
  engine::Ref<engine::Canvas> Canvas() const;
  // A created popup by object name, from the popup registry.
  engine::Ref<PopupBase> FindPopup(const std::string& name) const;
  // The shown-at-start then hidden-at-start prefabs whose objects are active in themselves.
  PopupList GetActivePrefabs() const;
  // Null or destroyed.
  static bool IsMissing(const engine::Ref<PopupBase>& popup) { return !popup; }

  void PrepareAll();
  void MergeShownLists();
  void MergeHiddenLists();
  void CreatePopups();
  static void SortBySiblingOrder(PopupList& list);

  // The screens' hooks: a screen becomes current through the ActiveView on its object (one is
  // added when the screen has none), the screen's teardown clears it, and popups find the
  // current view's rectangle: the screen services the runner installs (`GenericHosts::screen`,
  // over the core's); the popups ask `Current()` themselves.
  static std::shared_ptr<ScreenServices> MakeScreenServices();
  // The same with the problem-report service the screens' developer check asks (null: none).
  static std::shared_ptr<ScreenServices> MakeScreenServices(std::function<ScreenReportService*()> support);

 private:
  std::array<PopupList, kAuthoredLists> authored_;
  PopupList shown_at_start_;
  PopupList hidden_at_start_;
};

}  // namespace riposte
