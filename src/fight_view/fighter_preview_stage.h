#pragma once
// The fighter preview beside a screen's lists is the fighter showcase.
#include "fight_view/fighter_showcase.h"

namespace riposte {

using FighterPreviewStage = FighterShowcase;

}  // namespace riposte
