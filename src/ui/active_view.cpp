/*
 * Turns the authored popup lists into clones and keeps one process-wide reference to the view
 * activated last. Control usually arrives through the screen services object, which finds or adds
 * the view on a screen's object and activates it. Activate then works in a fixed order, because
 * merging copies the cleaned lists and cloning reads the merged ones. The merged lists hold
 * prefabs, not the clones made from them, and are empty until a first merge.
 */
#include "ui/active_view.h"

#include <algorithm>
#include <memory>

#include "core/screens/core_screen_services.h"
#include "generic/game_screen.h"

namespace riposte {
namespace {

// A function-local static, so the slot is constructed on first use, whichever source file asks
// first.
engine::Ref<ActiveView>& CurrentSlot() {
  static engine::Ref<ActiveView> current;
  return current;
}

// Turns a list number that starts at 1 into an array index: 1 gives 0 and 8 gives 7, while 0 and
// 12 are clamped to 0 and 7.
std::size_t ListIndex(int n) {
  // Out-of-range numbers are a programming error; clamp so they cannot reach past the lists.
  return static_cast<std::size_t>(std::clamp(n, 1, ActiveView::kAuthoredLists) - 1);
}

// The screens' view steps over the core's services.
class ViewScreenServices : public CoreScreenServices {
 public:
  void ActivateView(GameScreenBase& screen) override {
    auto view = screen.GetComponent<ActiveView>();
    // A view added here has empty lists, so activating it creates no popups.
    if (!view) view = screen.gameObject()->AddComponent<ActiveView>();
    if (view) view->Activate();
  }
  // The screen's teardown runs the base Clear: no view stays current.
  void ClearView() override { CurrentSlot() = nullptr; }
  ScreenReportService* SupportManager() override { return support ? support() : nullptr; }
  std::function<ScreenReportService*()> support;
};

}  // namespace

ActiveView::PopupList& ActiveView::AuthoredList(int n) { return authored_[ListIndex(n)]; }
const ActiveView::PopupList& ActiveView::AuthoredList(int n) const { return authored_[ListIndex(n)]; }

engine::Ref<ActiveView> ActiveView::Current() { return CurrentSlot(); }

void ActiveView::Clear() { CurrentSlot() = nullptr; }

void ActiveView::Activate() {
  // Set before StartHook and the cloning, so code run by either already finds this view through
  // Current().
  CurrentSlot() = engine::Ref<ActiveView>(this);
  PrepareAll();
  MergeShownLists();
  MergeHiddenLists();
  StartHook();
  CreatePopups();
}

void ActiveView::PrepareAll() {
  // The lists are cleaned independently of one another, so the order of the numbers has no effect.
  for (int n : {1, 2, 3, 4, 5, 6, 8, 7}) std::erase_if(AuthoredList(n), &ActiveView::IsMissing);
}

void ActiveView::MergeShownLists() {
  // Starting from empty keeps a repeated activation from doubling the entries.
  shown_at_start_.clear();
  shown_at_start_.insert(shown_at_start_.end(), AuthoredList(1).begin(), AuthoredList(1).end());
  shown_at_start_.insert(shown_at_start_.end(), AuthoredList(2).begin(), AuthoredList(2).end());
  SortBySiblingOrder(shown_at_start_);
}

void ActiveView::MergeHiddenLists() {
  hidden_at_start_.clear();
  hidden_at_start_.insert(hidden_at_start_.end(), AuthoredList(5).begin(), AuthoredList(5).end());
  hidden_at_start_.insert(hidden_at_start_.end(), AuthoredList(6).begin(), AuthoredList(6).end());
  SortBySiblingOrder(hidden_at_start_);
}

// Popups with equal sibling indices may end up in either order, since std::sort is not stable.
void ActiveView::SortBySiblingOrder(PopupList& list) {
  // A popup destroyed since the merge sorts first rather than being read.
  std::sort(list.begin(), list.end(), [](const engine::Ref<PopupBase>& a, const engine::Ref<PopupBase>& b) {
    const int ka = a ? a->siblingIndex() : -1;
    const int kb = b ? b->siblingIndex() : -1;
    return ka < kb;
  });
}

void ActiveView::CreatePopups() {
  // Copies of the lists: a popup's show hooks may change this view.
  const PopupList shown = shown_at_start_;
  const PopupList hidden = hidden_at_start_;
  // A show hook may destroy this view; the reference then tests false and the loop ends before
  // transform() is called.
  engine::Ref<ActiveView> self(this);
  for (const auto& prefab : shown) {
    if (!self) return;
    PopupBase::CloneUnder(prefab, transform().get(), true);
  }
  for (const auto& prefab : hidden) {
    if (!self) return;
    PopupBase::CloneUnder(prefab, transform().get(), false);
  }
}

engine::Ref<engine::RectTransform> ActiveView::RectTransform() const {
  return engine::RefCast<engine::RectTransform>(engine::Ref<engine::Transform>(transform()));
}

engine::Ref<engine::Canvas> ActiveView::Canvas() const { return GetComponent<engine::Canvas>(); }

engine::Ref<PopupBase> ActiveView::FindPopup(const std::string& name) const { return PopupBase::FindByName(name); }

ActiveView::PopupList ActiveView::GetActivePrefabs() const {
  PopupList out;
  for (const PopupList* list : {&shown_at_start_, &hidden_at_start_}) {
    for (const auto& prefab : *list) {
      if (prefab && prefab->gameObject()->activeSelf()) out.push_back(prefab);
    }
  }
  return out;
}

std::shared_ptr<ScreenServices> ActiveView::MakeScreenServices() { return std::make_shared<ViewScreenServices>(); }

std::shared_ptr<ScreenServices> ActiveView::MakeScreenServices(std::function<ScreenReportService*()> support) {
  auto services = std::make_shared<ViewScreenServices>();
  // An empty function is accepted: SupportManager then answers null.
  services->support = std::move(support);
  return services;
}

}  // namespace riposte
