#pragma once
// The stored frames of a move: one array of body points per frame, in skeleton node order,
// y already pointing down. Moves naming the same frames file share one.
#include <vector>

#include "core/base/points.h"

namespace riposte {

using FramePoints = std::vector<Point3>;
using FrameArray = std::vector<FramePoints>;

}  // namespace riposte
