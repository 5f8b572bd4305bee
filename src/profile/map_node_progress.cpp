// The parts of the map nodes that read and write the saved state of a node.
#include "profile/map_node.h"
#include "profile/progress_record.h"
#include "profile/sequential_map_node.h"

namespace riposte {

bool MapNode::IsProgressFirstFlag() const { return progress_ && progress_->IsLocked(); }

bool MapNode::IsProgressSecondFlag() const { return progress_ && progress_->IsMarked(); }

int32_t SequentialMapNode::GetProgress() const {
  const auto& state = MapNode::GetProgress();
  return state ? state->GetPosition() : 1;
}

void SequentialMapNode::SetProgress(int32_t n) {
  if (const auto& state = MapNode::GetProgress()) state->SetPosition(n);
  MapNodeHost::Current().RequestSave();
}

}  // namespace riposte
