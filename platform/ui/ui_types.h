#pragma once
// Small enumerations shared by text and layout. TextAnchor is the engine layer's own (the
// debug GUI uses it too).
#include "platform/engine/text_anchor.h"

namespace engine {

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

}  // namespace engine
