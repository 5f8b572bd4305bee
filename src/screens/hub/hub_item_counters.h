/*
 * A list makes its counters from a template and keeps them in the order they were added; a counter
 * pairs a picture and a number with one shared, read-only entry.
 */
#pragma once
// The hub's sliding list of tracked-item counters.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/routine.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "rules/current_offer.h"
#include "ui/images/frame_animator.h"
#include "ui/images/resolution_image.h"
#include "ui/text/label_alias.h"
#include "ui/widgets/value_bar.h"

namespace riposte {

class HubItemCounter : public engine::MonoBehaviour {
 public:
  const char* TypeName() const override { return "HubItemCounter"; }
  engine::Ref<ResolutionImage> icon;
  engine::Ref<LabelAlias> countText;

  // Takes the pointer by value and moves it in, so the counter shares ownership of the entry. Call
  // Refresh afterwards to show it.
  void SetEntry(std::shared_ptr<const TrackedItem> entry) { entry_ = std::move(entry); }
  const std::shared_ptr<const TrackedItem>& Entry() const { return entry_; }
  void Refresh();
  // Looked up anew at each call; 0 without an entry, a profile or an owned item.
  int Count() const;

 private:
  std::shared_ptr<const TrackedItem> entry_;
};

class HubItemCounterList : public engine::MonoBehaviour {
 public:
  const char* TypeName() const override { return "HubItemCounterList"; }
  // The counter template the list copies.
  engine::Ref<HubItemCounter> counterPrefab;

  // Meant to run once per list, since it adds to the counters already there.
  void Build();
  void AddCounter(std::shared_ptr<const TrackedItem> entry);
  void RefreshAll();
  const std::vector<engine::Ref<HubItemCounter>>& Counters() const { return counters_; }

 private:
  std::vector<engine::Ref<HubItemCounter>> counters_;
};

}  // namespace riposte
