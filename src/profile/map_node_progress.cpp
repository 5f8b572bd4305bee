// The parts of the map nodes that read and write the saved state of a node.
#include "profile/map_node.h"
#include "profile/sequential_map_node.h"

namespace riposte {

bool MapNode::IsProgressFirstFlag() const { return false; }

bool MapNode::IsProgressSecondFlag() const { return false; }

int32_t SequentialMapNode::GetProgress() const { return 1; }

void SequentialMapNode::SetProgress(int32_t n) {
  (void)n;
  MapNodeHost::Current().RequestSave();
}

}  // namespace riposte
