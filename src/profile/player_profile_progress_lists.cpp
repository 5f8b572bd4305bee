// The profile's progress lists, bound on first use so that a profile that never reads them
// leaves its user element as it was.
#include "profile/player_profile.h"
#include "profile/saved_records.h"

namespace riposte {

ProgressLists& PlayerProfile::GetProgressLists() {
  if (!progress_lists_) {
    progress_lists_ = std::make_shared<ProgressLists>();
    progress_lists_->Bind(element_, [this] { RequestSave(false); });
  }
  return *progress_lists_;
}

}  // namespace riposte
