/*
 * Switches the profile card between its tabs by activating the chosen tab's objects and
 * deactivating those of the others. Awake ties the buttons to SelectTab, and SetPlayer keeps the
 * player until the medals tab is selected and needs him.
 */
#include "online/lobby/player_profile_view.h"

#include "online/seasons/season_medals.h"
#include "platform/ui/graphic.h"

namespace riposte {

namespace {

void Colour(const PlayerProfileView::Tab& tab, const engine::Color& colour) {
  if (!tab.button) return;
  if (auto plate = tab.button->targetGraphic()) plate->set_color(colour);
}

}  // namespace

void PlayerProfileView::Awake() {
  if (wired_) return;
  wired_ = true;
  for (const Tab& tab : tabs) {
    if (!tab.button) continue;
    // Copied, because the listener outlives the loop's reference.
    const int index = tab.index;
    tab.button->onClick().AddListener([this, index] { SelectTab(index); });
  }
}

void PlayerProfileView::SetPlayer(std::shared_ptr<const protocol::PublicPlayer> player) {
  player_ = std::move(player);
  // A player read again while the medals are open shows his medals at once.
  if (selected_ == kMedalsTab) SelectTab(kMedalsTab);
}

void PlayerProfileView::SelectTab(int index) {
  const Tab* chosen = nullptr;
  for (const Tab& tab : tabs) {
    if (tab.index == index) chosen = &tab;
  }
  // An index without a tab keeps the present selection.
  if (!chosen) return;
  selected_ = index;
  for (const Tab& tab : tabs) {
    if (&tab == chosen) continue;
    for (const auto& object : tab.objects) {
      if (object) object->SetActive(false);
    }
    Colour(tab, unselectedColour);
  }
  // Activated after the others were hidden, so an object listed under two tabs stays visible.
  for (const auto& object : chosen->objects) {
    if (object) object->SetActive(true);
  }
  Colour(*chosen, selectedColour);
  if (index == kMedalsTab && medalsTab) {
    medalsTab->SetPlayer(player_);
    medalsTab->Refresh();
  }
}

void PlayerProfileView::Close() {
  if (medalsTab) medalsTab->HideTip();
  SelectTab(kProfileTab);
  closed_.Invoke();
}

}  // namespace riposte
