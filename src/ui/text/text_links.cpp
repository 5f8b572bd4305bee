#include "ui/text/text_links.h"

#include <cmath>

#include "platform/engine/game_object.h"
#include "ui/internal/text/markup_line_graphic.h"
#include "ui/text/text_ex.h"

namespace riposte {

std::vector<TextLinkRect> TextLinks::Rects(const TextEx& text) {
  std::vector<TextLinkRect> rects;
  const auto owner = text.gameObject();
  if (!owner) return rects;
  const auto lines = owner->GetComponentInChildren<MarkupLineGraphic>(true);
  if (!lines) return rects;
  // The bars lie over the text's own rectangle, so their ends are in its local space.
  const float height = static_cast<float>(text.fontSize()) * text.fitScale();
  int lastStart = -1;
  for (const LineSegment& s : lines->segments()) {
    // The later pieces of a link broken over lines start where no link starts.
    bool firstPiece = true;
    for (const LineSegment& e : lines->entries()) {
      if (e.start == s.start) break;
      if (e.start < s.start && s.start <= e.end) firstPiece = false;
    }
    if (!firstPiece || s.start == lastStart) continue;
    lastStart = s.start;
    TextLinkRect rect;
    rect.centre = {(s.from.x + s.to.x) / 2.0f, (s.from.y + s.to.y) / 2.0f};
    rect.size = {std::fabs(s.to.x - s.from.x), height};
    rects.push_back(rect);
  }
  return rects;
}

}  // namespace riposte
