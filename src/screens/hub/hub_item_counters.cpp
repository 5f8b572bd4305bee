/*
 * Fills the list with copies of a template, one for each tracked item to be shown, and writes into
 * them how many the player owns. The numbers are read from the profile's inventory at each refresh
 * and are not stored. Nothing here listens for inventory changes, so RefreshAll has to be called
 * after one.
 */
#include "screens/hub/hub_item_counters.h"

#include "core/screens/screen_ids.h"
#include "core/screens/screen_manager.h"
#include "core/sound/sound_cues.h"
#include "foundation/job_runner.h"
#include "foundation/log.h"
#include "online/online_session.h"
#include "platform/engine/input.h"
#include "platform/engine/number_format.h"
#include "platform/tween/dotween.h"
#include "platform/ui/image.h"
#include "platform/tween/ui/ui_shortcuts.h"
#include "profile/game_data.h"
#include "profile/inventory.h"
#include "profile/player_profile.h"
#include "screens/internal/hub/hub_objects.h"
#include "content/config/hub_settings.h"
#include "ui/text/localization.h"
#include "ui/windows/window_helpers.h"

namespace riposte {

using hub_objects::CancelJob;
using hub_objects::SetActive;

namespace tw = engine::tween;
using hub_objects::Later;
using hub_objects::StartPulse;

// --- item counters ---

int HubItemCounter::Count() const {
  if (!entry_) return 0;
  const auto& profile = GameData::Profile();
  if (!profile) return 0;
  const ItemRecordPtr owned = profile->GetInventory().FindItem(entry_->productId);
  return owned ? owned->Count() : 0;
}

void HubItemCounter::Refresh() {
  const bool on = static_cast<bool>(entry_);
  // The path is set only when it differs, while the number is written each time. An item the
  // player does not own shows 0 and stays visible; only a missing entry hides the counter.
  if (on) {
    if (icon && icon->GetPath() != entry_->iconPath) icon->SetPath(entry_->iconPath);
    if (countText) countText->SetText(engine::FormatInt(Count()));
  }
  if (gameObject()->activeSelf() != on) gameObject()->SetActive(on);
}

void HubItemCounterList::Build() {
  for (const auto& entry : TrackedItems::List()) {
    // Entries of another display kind get no counter at all.
    if (entry && entry->displayKind == 1) AddCounter(entry);
  }
}

void HubItemCounterList::AddCounter(std::shared_ptr<const TrackedItem> entry) {
  if (!counterPrefab) return;
  auto copy = engine::Object::Instantiate(counterPrefab->gameObject(), transform(), false);
  if (!copy) return;
  // Numbered by the counters kept so far, so the first copy is Counter0.
  copy->set_name("Counter" + engine::FormatInt(static_cast<std::int64_t>(counters_.size())));
  auto counter = copy->GetComponent<HubItemCounter>();
  if (!counter) return;
  // The entry must be set before Refresh, which would otherwise hide the new copy.
  counter->SetEntry(std::move(entry));
  counter->Refresh();
  counters_.push_back(counter);
}

void HubItemCounterList::RefreshAll() {
  for (const auto& counter : counters_) {
    if (counter) counter->Refresh();
  }
}

}  // namespace riposte
