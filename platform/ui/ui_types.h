#pragma once
// Small enumerations shared by text and layout. TextAnchor is the engine layer's own (the
// debug GUI uses it too); FontStyle lives with Font, in assets.h.
#include "platform/engine/assets.h"
#include "platform/engine/text_anchor.h"

namespace engine {

enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

}  // namespace engine
