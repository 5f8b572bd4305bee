/*
 * Refills a popup from a count list while it is nearly transparent, then hands a timed reveal to
 * the shared job runner. The popup keeps the routine's handle, through which Show and OnDestroy
 * stop a reveal that is still waiting.
 */
#include "screens/lists/fade_list_popup.h"

#include "foundation/job_runner.h"
#include "platform/engine/number_format.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/text.h"
#include "ui/text/label_alias.h"

namespace riposte {

// Static, with the group passed by value, so the waiting routine holds its own reference and reads
// nothing from the popup.
engine::Routine FadeListPopup::RevealOn(engine::Ref<engine::CanvasGroup> group) {
  if (group) group->set_alpha(kHiddenAlpha);
  int counter = 0;
  // With two waits, counter reaches 1 and waits once more, then 2 and ends: about 0.02 s in all.
  co_yield engine::WaitForSecondsRealtime{kRevealWait};
  while (++counter < kRevealWaits) co_yield engine::WaitForSecondsRealtime{kRevealWait};
  if (group) group->set_alpha(1.0f);
}

engine::Routine FadeListPopup::Reveal() { return RevealOn(group); }

void FadeListPopup::Show(const std::vector<FadeListRecord>& records) {
  if (group) group->set_alpha(kHiddenAlpha);
  ClearEntries();
  const auto parent = container ? engine::Ref<engine::Transform>(container) : transform();
  for (const auto& record : records) {
    if (record.count <= 0 || !entryTemplate) continue;
    auto entry = engine::Object::Instantiate(entryTemplate, parent, false);
    entry->SetActive(true);
    if (auto label = entry->GetComponentInChildren<LabelAlias>(true)) label->SetAlias(record.alias);
    for (const auto& text : entry->GetComponentsInChildren<engine::Text>(true)) {
      if (text->gameObject()->name() == "Count") text->set_text(engine::FormatInt(record.count));
    }
    entries_.push_back(entry);
  }
  if (container) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(container);
  // An earlier reveal left running would raise the alpha before this one's waits are over.
  StopReveal();
  // The first step runs now: the popup never shows a frame at full alpha before its waits.
  reveal_ = JobRunner::Instance()->Add(Reveal(), false);
}

void FadeListPopup::StopReveal() {
  if (!reveal_) return;
  if (auto runner = JobRunner::Instance()) runner->Remove(reveal_);
  reveal_ = engine::Routine();
}

// The handle stays set after the routine ends, so the runner's jobs are checked too.
bool FadeListPopup::IsRevealing() const { return reveal_ && RunnerJob::Find(reveal_) != nullptr; }

void FadeListPopup::ClearEntries() {
  for (const auto& entry : entries_) {
    if (entry) engine::Object::Destroy(entry);
  }
  entries_.clear();
}

void FadeListPopup::OnDestroy() { StopReveal(); }

}  // namespace riposte
