#pragma once
// Where the links of a markup text stand once it is laid out: a link is a line element
// (<line ...>glyphs</line>), and its rectangle is that of its glyphs on their first line, in the
// text's own local space (relative to its pivot). A text without line elements, or not laid out
// yet, has none. Main thread.
#include <vector>

#include "platform/engine/vector2.h"

namespace riposte {

class TextEx;

struct TextLinkRect {
  engine::Vector2 centre;
  engine::Vector2 size;
};

struct TextLinks {
  // The links in text order; a link over two lines gives the rectangle of its first piece.
  static std::vector<TextLinkRect> Rects(const TextEx& text);
};

}  // namespace riposte
