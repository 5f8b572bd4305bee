/*
 * A click goes through the base bar first and then switches the live screen's tab, when there is a
 * screen; badge numbers come from the profile counters.
 */
#include "screens/collection/collection_tab_bar.h"

#include "profile/profile_badge_counts.h"
#include "screens/collection/collection_screen.h"
#include "ui/collection_ui_settings.h"

namespace riposte {

int32_t CollectionTabBar::GetBadgeCount(const int& tab) {
  return ProfileBadgeCounts::Count(tab, CollectionUiSettings::OwnedKind());
}

void CollectionTabBar::OnKeyClicked(const int& tab) {
  KeyedButtonBar<int>::OnKeyClicked(tab);
  if (auto screen = CollectionScreen::Instance()) screen->SelectTab(tab);
}

void CollectionTabBar::MarkShown(int tab) {
  // Enabling everything first frees the previously shown tab's button.
  EnableAll();
  Disable(tab);
}

}  // namespace riposte
