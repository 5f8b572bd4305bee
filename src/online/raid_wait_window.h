#pragma once
// The raid matcher's window under the name its first callers used.
#include "online/raids/raid_matcher_window.h"

namespace riposte {

using RaidWaitWindow = RaidMatcherWindow;

}  // namespace riposte
