#include "ui/popup_base.h"

#include <algorithm>

namespace riposte {

std::vector<std::weak_ptr<PopupBase>>& PopupBase::Entries() {
  static std::vector<std::weak_ptr<PopupBase>> entries;
  return entries;
}

void PopupBase::Register(const std::shared_ptr<PopupBase>& popup) {
  if (!popup) return;
  auto& entries = Entries();
  // Gone popups leave their place first, so the list does not grow with every fight.
  entries.erase(std::remove_if(entries.begin(), entries.end(), [](const auto& w) { return w.expired(); }),
                entries.end());
  for (const auto& entry : entries) {
    if (entry.lock() == popup) return;
  }
  entries.push_back(popup);
}

void PopupBase::Unregister(const PopupBase* popup) {
  auto& entries = Entries();
  entries.erase(std::remove_if(entries.begin(), entries.end(),
                               [popup](const auto& w) {
                                 auto p = w.lock();
                                 return !p || p.get() == popup;
                               }),
                entries.end());
}

std::shared_ptr<PopupBase> PopupBase::FindByName(const std::string& name) {
  for (const auto& entry : Entries()) {
    auto popup = entry.lock();
    if (popup && popup->GetName() == name) return popup;
  }
  return nullptr;
}

}  // namespace riposte
