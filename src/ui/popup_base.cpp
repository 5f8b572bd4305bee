/*
 * Shows and hides popups through their object's active flag and keeps one process-wide list of
 * those that have woken. Awake appends to the list, OnDestroy removes from it, and the searches
 * and HideAll read it through Registry, which first drops dead references. Show and Hide run their
 * hooks at once but leave the class-wide event to a routine on the job runner.
 */
#include "ui/popup_base.h"

#include <algorithm>

#include "foundation/job_runner.h"
#include "foundation/log.h"
#include "ui/active_view.h"

namespace riposte {
std::vector<engine::Ref<PopupBase>>& PopupBase::MutableRegistry() {
  static std::vector<engine::Ref<PopupBase>> registry;
  return registry;
}

// The vector handed out is the live one and each call may erase from it, so a caller must not keep
// iterators across another call.
const std::vector<engine::Ref<PopupBase>>& PopupBase::Registry() {
  auto& registry = MutableRegistry();
  // Popups destroyed without their destroy callback (never awake) leave no dead entries.
  std::erase_if(registry, [](const engine::Ref<PopupBase>& p) { return !p; });
  return registry;
}

PopupBase::PopupEvent& PopupBase::Shown() {
  static PopupEvent event;
  return event;
}

PopupBase::PopupEvent& PopupBase::Hidden() {
  static PopupEvent event;
  return event;
}

void PopupBase::Awake() { MutableRegistry().push_back(engine::Ref<PopupBase>(this)); }

void PopupBase::OnDestroy() {
  // The flag lets OnRelease run at most once, even if the destroy callback comes again.
  if (!released_) {
    released_ = true;
    OnRelease();
  }
  auto& registry = MutableRegistry();
  std::erase_if(registry, [this](const engine::Ref<PopupBase>& p) { return !p || p.get() == this; });
}

// Both parameters are taken by value because the routine outlives the call that queued it. The
// copied event fixes the list of handlers at the time of the show or hide.
engine::Routine PopupBase::EventAtEndOfFrame(PopupEvent event, engine::Ref<PopupBase> popup) {
  co_yield engine::WaitForEndOfFrame{};
  event.Invoke(popup);
}

void PopupBase::Show() {
  gameObject()->SetActive(true);
  transform()->SetSiblingIndex(sibling_index_);
  // The flag is set before the hook, so a Show from inside OnFirstShow does not enter it again.
  if (!first_show_done_) {
    first_show_done_ = true;
    OnFirstShow();
  }
  OnShown();
  // Without a runner the hooks have still run, but no event is raised.
  if (auto runner = JobRunner::Instance()) {
    // The handlers as they stand now; the first step runs here, so the event comes at the end
    // of this frame.
    runner->Add(EventAtEndOfFrame(Shown(), engine::Ref<PopupBase>(this)), false);
  }
}

// Nothing tests whether the popup is already hidden: each call runs the hook and queues an event.
// HideAll does that test itself.
void PopupBase::Hide() {
  gameObject()->SetActive(false);
  OnHidden();
  if (auto runner = JobRunner::Instance()) {
    runner->Add(EventAtEndOfFrame(Hidden(), engine::Ref<PopupBase>(this)), false);
  }
}

// A popup under an inactive parent still counts as shown, since the parents' flags are not looked
// at.
bool PopupBase::IsShown() const { return gameObject()->activeSelf(); }

void PopupBase::ShowInActiveView() {
  // Under the current screen's view, when there is one.
  const engine::Ref<ActiveView> active = ActiveView::Current();
  engine::RectTransform* view = active ? active->RectTransform().get() : nullptr;
  // Without a view the popup stays under its present parent and is shown there.
  if (view) transform()->SetParent(engine::Ref<engine::Transform>(view), false);
  Show();
}

engine::Ref<engine::RectTransform> PopupBase::RectTransform() const {
  return engine::RefCast<engine::RectTransform>(engine::Ref<engine::Transform>(transform()));
}

engine::Ref<PopupBase> PopupBase::CloneUnder(const engine::Ref<PopupBase>& popupTemplate,
                                             engine::Transform* parent, bool show) {
  if (!popupTemplate) return nullptr;
  auto copy = engine::Object::Instantiate(engine::Ref<engine::GameObject>(popupTemplate->gameObject()));
  if (!copy) return nullptr;
  // FindByName compares whole names, so the copy must carry the template's name to be found by it.
  copy->set_name(popupTemplate->gameObject()->name());
  copy->transform()->SetParent(engine::Ref<engine::Transform>(parent), false);
  copy->transform()->set_localScale(engine::Vector3::one());
  // The copy is switched off even when the template was active, so that Show is what activates it
  // and runs the hooks.
  copy->SetActive(false);
  auto popup = copy->GetComponent<PopupBase>();
  if (popup && show) popup->Show();
  return popup;
}

engine::Ref<PopupBase> PopupBase::FindByName(const std::string& name) {
  for (const auto& popup : Registry()) {
    if (popup->gameObject()->name() == name) return popup;
  }
  return nullptr;
}

void PopupBase::HideAll() {
  // A copy is walked because a hook run by Hide may wake or destroy popups and so change the
  // registry. The null test below skips popups destroyed by an earlier hook.
  const auto snapshot = Registry();
  for (const auto& popup : snapshot) {
    if (popup && popup->IsShown()) popup->Hide();
  }
}

// Popups still alive are not listed again afterwards, as only Awake adds them.
void PopupBase::ClearForTests() {
  MutableRegistry().clear();
  Shown().Clear();
  Hidden().Clear();
}

}  // namespace riposte
