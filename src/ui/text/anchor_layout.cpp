/*
 * Measures, moves and scales text meshes in which character n owns the quad of vertices 4n to 4n +
 * 3, in the order top left, top right, bottom right, bottom left. A quad is mostly named by its
 * last vertex, so quadEnd - 3 is its first. Lists of inclusive vertex ranges mark quads to leave
 * out, and skipLeading lets the first quad of a kRangeInline range count as text again. For a box,
 * AllCapitalsInSets and FirstMeasurableChar choose the glyph that seeds it and ExtendByQuad grows
 * it; FitRangesToWidth then scales vertices about such boxes. No state is kept between calls:
 * vertices and ranges change in the caller's own vectors.
 */
#include "ui/text/anchor_layout.h"

#include <algorithm>
#include <cmath>

#include "foundation/log.h"
#include "platform/engine/unicode.h"

namespace riposte {
namespace {

// A null set acts as an empty one, so callers may pass only the sets they have.
bool InSet(const CharSet* set, char32_t c) { return set && set->find(c) != CharSet::npos; }

// Upper-case letters of the scripts the game's languages use (Latin, Greek, Cyrillic,
// Armenian), without a locale.
bool IsUpperLetter(char32_t c) {
  if (c >= U'A' && c <= U'Z') return true;
  if (c < 0xC0) return false;
  // 0xD7 is the multiplication sign, which sits among the Latin-1 capitals.
  if (c <= 0xDE) return c != 0xD7;
  // Capital and small letter alternate in this block, the capital on the even code: 0x100 is a
  // capital, 0x101 its small form.
  if (c >= 0x100 && c <= 0x137) return (c % 2) == 0;
  // The parity turns over here: 0x139 is a capital and 0x13A its small form. From 0x14A on, the
  // capitals are on even codes again.
  if (c >= 0x139 && c <= 0x148) return (c % 2) == 1;
  if (c >= 0x14A && c <= 0x177) return (c % 2) == 0;
  if (c == 0x178 || c == 0x179 || c == 0x17B || c == 0x17D) return true;
  // 0x3A2 is an unassigned code between the Greek capitals.
  if (c >= 0x391 && c <= 0x3AB) return c != 0x3A2;
  if (c >= 0x400 && c <= 0x42F) return true;
  if (c >= 0x460 && c <= 0x4FF) return (c % 2) == 0;
  if (c >= 0x531 && c <= 0x556) return true;
  if (c >= 0x1E00 && c <= 0x1EFF) return (c % 2) == 0;
  return false;
}

void TakeIn(engine::Bounds& b, const engine::Vector3& p) { b.Encapsulate(p); }

}  // namespace

// Anchors run row by row from the top left (0) to the bottom right (8), with y pointing up. A box
// with centre (10, 5) and extents (4, 2) gives (6, 7) for anchor 0 and (14, 3) for anchor 8. An
// unknown anchor gives the origin, not the box's centre.
engine::Vector3 AnchorLayout::GetAnchorOffset(int anchor, const engine::Bounds& b) {
  const float ex = b.extents.x;
  const float ey = b.extents.y;
  const engine::Vector3 c = b.center;
  switch (anchor) {
    case 0: return {c.x - ex, c.y + ey, c.z};
    case 1: return {c.x, c.y + ey, c.z};
    case 2: return {c.x + ex, c.y + ey, c.z};
    case 3: return {c.x - ex, c.y, c.z};
    case 4: return c;
    case 5: return {c.x + ex, c.y, c.z};
    case 6: return {c.x - ex, c.y - ey, c.z};
    case 7: return {c.x, c.y - ey, c.z};
    case 8: return {c.x + ex, c.y - ey, c.z};
    default: return engine::Vector3::zero();
  }
}

engine::Vector3 AnchorLayout::GetHorizontalAnchorOffset(int anchor, const engine::Bounds& b) {
  // Checked before the remainder is taken, since 9 % 3 would pass as a left anchor and -1 % 3
  // would fall to the right edge.
  if (anchor < 0 || anchor > 8) return engine::Vector3::zero();
  const engine::Vector3 c = b.center;
  // The remainder is the column: anchor 5 gives 2, the right edge. Height is always the centre's,
  // whatever the anchor's row.
  switch (anchor % 3) {
    case 0: return {c.x - b.extents.x, c.y, c.z};
    case 1: return c;
    default: return {c.x + b.extents.x, c.y, c.z};
  }
}

bool AnchorLayout::RangeContains(const VertexRange& r, int32_t index) { return r.start() <= index && index <= r.end(); }

bool AnchorLayout::RangeCovers(const VertexRange& r, int32_t index, bool skipLeading) {
  // An inline range of 8 to 19 covers only 12 to 19 when skipLeading is set, so its quad 8 to 11
  // is handled like ordinary text.
  const int32_t lower = (skipLeading && r.kind() == kRangeInline) ? r.start() + 4 : r.start();
  return lower <= index && index <= r.end();
}

// The first match in list order wins, so the list need not be sorted. A null list gives -1 like a
// miss, which is why callers can treat "no ranges" and "not covered" alike.
int AnchorLayout::FindRange(const Ranges* ranges, int32_t index, bool skipLeading) {
  if (!ranges) return -1;
  for (std::size_t i = 0; i < ranges->size(); ++i) {
    if (RangeCovers((*ranges)[i], index, skipLeading)) return static_cast<int>(i);
  }
  return -1;
}

// Counterpart of skipLeading: finds the very quads which that flag lets through, so that
// ScaleVertices can treat them apart.
bool AnchorLayout::InLeadingQuad(const Ranges* ranges, int32_t index) {
  if (!ranges) return false;
  for (const auto& r : *ranges) {
    if (r.kind() == kRangeInline && r.start() <= index && index <= r.start() + 3) return true;
  }
  return false;
}

int AnchorLayout::IndexOfRangeAt(const Ranges* ranges, int32_t index) {
  // With fewer than two ranges the answer is 0 without looking at the index, even for a null or
  // empty list. Check the list before indexing it with the result.
  if (!ranges || ranges->size() < 2) return 0;
  for (std::size_t i = 0; i < ranges->size(); ++i) {
    if (RangeContains((*ranges)[i], index)) return static_cast<int>(i);
  }
  return -1;
}

VertexRange AnchorLayout::GetRangeAt(const Ranges* ranges, int32_t vertexIndex) {
  const int found = FindRange(ranges, vertexIndex, false);
  // A miss is logged and answered with the range 0 to 0, as -1 must not reach the indexing below.
  if (found < 0) {
    Log::Error("AnchorLayout: no range covers vertex " + std::to_string(vertexIndex));
    return VertexRange(0, 0);
  }
  return (*ranges)[static_cast<std::size_t>(found)];
}

// Stable, so ranges with the same start keep their order.
void AnchorLayout::SortRangesByStart(Ranges& ranges) {
  std::stable_sort(ranges.begin(), ranges.end(),
                   [](const VertexRange& a, const VertexRange& b) { return a.start() < b.start(); });
}

bool AnchorLayout::IsSortedByStart(const Ranges& ranges) {
  // Starting from -1 with a strict comparison, a negative start counts as unsorted, and so do two
  // equal starts. An empty list is sorted.
  int32_t previous = -1;
  for (const auto& r : ranges) {
    if (r.start() <= previous) return false;
    previous = r.start();
  }
  return true;
}

VertexRange AnchorLayout::ToCharRange(const VertexRange& r) {
  // Whole division maps each vertex of a quad to the same character: vertices 8 to 15 become
  // characters 2 to 3. The kind set below marks the numbers as characters, no longer vertices.
  VertexRange out(r.start() / 4, r.end() / 4);
  out.set_kind(kRangeChars);
  return out;
}

std::string AnchorLayout::DescribeRange(const VertexRange& r, std::string_view text) {
  const VertexRange c = ToCharRange(r);
  const std::size_t length = engine::unicode::Length(text);
  std::string part;
  // A range outside the text is still described by its numbers, with empty quotes.
  if (c.start() >= 0 && static_cast<std::size_t>(c.start()) < length && c.end() >= c.start()) {
    // Character positions must become byte offsets before cutting, since a character can take
    // several bytes. The end is inclusive, hence the + 1 below: vertices 8 to 15 over "abcdef"
    // give "cd".
    const std::size_t from = engine::unicode::ByteOffset(text, static_cast<std::size_t>(c.start()));
    const std::size_t to =
        engine::unicode::ByteOffset(text, std::min(length, static_cast<std::size_t>(c.end()) + 1));
    part = std::string(text.substr(from, to - from));
  }
  return "range chars " + std::to_string(c.start()) + " to " + std::to_string(c.end()) + " \"" + part + "\"";
}

void AnchorLayout::OffsetVertices(Vertices& v, int32_t first, int32_t last, const Ranges* ranges,
                                  const engine::Vector3& offset) {
  // Compares the squared length, so moves shorter than about 0.003 units are dropped.
  if (offset.x * offset.x + offset.y * offset.y + offset.z * offset.z <= 1e-5f) return;
  for (int32_t i = first; i <= last && i < static_cast<int32_t>(v.size()); ++i) {
    // Covered vertices stay where they are, but an inline range's leading quad moves along with
    // the text.
    if (i < 0 || FindRange(ranges, i, true) != -1) continue;
    v[static_cast<std::size_t>(i)].position = v[static_cast<std::size_t>(i)].position + offset;
  }
}

void AnchorLayout::OffsetAll(Vertices& v, const engine::Vector3& offset) {
  for (auto& vertex : v) vertex.position = vertex.position + offset;
}

void AnchorLayout::ScaleVertices(Vertices& v, int32_t quadEnd, int32_t last, const Ranges* ranges, bool keepLeadingY,
                                 float scale, const engine::Vector3& pivot) {
  // Begins at the first vertex of the quad that quadEnd closes. The loop also stops at the end of
  // the mesh, so last may lie beyond it.
  for (int32_t i = std::max(0, quadEnd - 3); i <= last && i < static_cast<int32_t>(v.size()); ++i) {
    if (FindRange(ranges, i, true) != -1) continue;
    auto& p = v[static_cast<std::size_t>(i)].position;
    // Kept before the position is overwritten, for the leading quads below.
    const float oldY = p.y;
    p = engine::Vector3((p.x - pivot.x) * scale + pivot.x, (p.y - pivot.y) * scale + pivot.y,
                        (p.z - pivot.z) * scale + pivot.z);
    // The leading quad of an inline range is then scaled in x and z only and stays at its height.
    if (keepLeadingY && InLeadingQuad(ranges, i)) p.y = oldY;
  }
}

// Indexes are not checked: quadEnd must be at least 3 and below v.size().
void AnchorLayout::ClearQuadColor(Vertices& v, int32_t quadEnd) {
  for (int32_t i = quadEnd - 3; i <= quadEnd; ++i) v[static_cast<std::size_t>(i)].color = engine::Color32{0, 0, 0, 0};
}

// Flattens the quad onto the height of its bottom-left corner and makes it transparent rather than
// erasing it. Erasing would shift the later vertices and break the rule that vertex / 4 is the
// character. The same limits on quadEnd hold as for ClearQuadColor.
void AnchorLayout::HideQuad(Vertices& v, int32_t quadEnd, float leftShift, float rightShift) {
  const std::size_t tl = static_cast<std::size_t>(quadEnd - 3), tr = tl + 1, br = tl + 2, bl = tl + 3;
  const float y = v[bl].position.y;
  v[tl].position.x += leftShift;
  v[bl].position.x += leftShift;
  v[tr].position.x += rightShift;
  v[br].position.x += rightShift;
  for (std::size_t i = tl; i <= bl; ++i) v[i].position.y = y;
  ClearQuadColor(v, quadEnd);
}

// True when the span has at least one capital and each of its capitals is in one of the sets;
// other characters are ignored. With only Q in a set, "aQ" gives true and "AQ" false. The box
// functions then measure capitals in full, as otherwise no capital would give the box its whole
// height.
bool AnchorLayout::AllCapitalsInSets(int32_t first, int32_t last, const std::u32string* text, const CharSet* set1,
                                     const CharSet* set2, const CharSet* set3) {
  if (!set1 && !set2 && !set3) return false;
  if (!text || text->empty()) return false;
  // The span may run past the text; it is cut to the last character.
  last = std::min(last, static_cast<int32_t>(text->size()) - 1);
  if (first < 0 || last < first) return false;
  bool any = false;
  for (int32_t i = first; i <= last; ++i) {
    const char32_t c = (*text)[static_cast<std::size_t>(i)];
    if (!IsUpperLetter(c)) continue;
    any = true;
    if (!InSet(set1, c) && !InSet(set2, c) && !InSet(set3, c)) return false;
  }
  return any;
}

// Returns a character index, not a vertex, or -1. With capitalsFirst the first capital wins
// without a look at ranges or sets; if there is none, the search goes on as usual for a character
// that is uncovered and in no set.
int AnchorLayout::FirstMeasurableChar(int32_t start, int32_t end, const std::u32string* text, const Ranges* ranges,
                                      bool capitalsFirst, const CharSet* set1, const CharSet* set2,
                                      const CharSet* set3) {
  if (!text || text->empty()) return -1;
  end = std::min(end, static_cast<int32_t>(text->size()) - 1);
  if (capitalsFirst) {
    for (int32_t i = std::max(0, start); i <= end; ++i) {
      if (IsUpperLetter((*text)[static_cast<std::size_t>(i)])) return i;
    }
  }
  for (int32_t i = std::max(0, start); i <= end; ++i) {
    const char32_t c = (*text)[static_cast<std::size_t>(i)];
    // 4 * i is the character's first vertex. As skipLeading is false, the leading quad of an
    // inline range counts as covered here.
    if (FindRange(ranges, 4 * i, false) != -1) continue;
    if (InSet(set1, c) || InSet(set2, c) || InSet(set3, c)) continue;
    return i;
  }
  return -1;
}

// Grows the box by as much of the glyph as its set allows: set3 adds only its width, set1 only its
// top edge, set2 only its bottom edge. A character in no set adds its whole quad, as does every
// character when there is no text.
void AnchorLayout::ExtendByQuad(const Vertices& v, int32_t first, const std::u32string* text, const CharSet* set1,
                                const CharSet* set2, const CharSet* set3, engine::Bounds& b, bool capitalsFull) {
  const std::size_t tl = static_cast<std::size_t>(first), tr = tl + 1, br = tl + 2, bl = tl + 3;
  bool full = !text || text->empty();
  char32_t c = 0;
  if (!full) {
    const std::size_t ci = static_cast<std::size_t>(first / 4);
    // A quad past the end of the text gets character 0.
    c = ci < text->size() ? (*text)[ci] : 0;
    if (capitalsFull && IsUpperLetter(c)) full = true;
  }
  if (!full) {
    // Tested first, so set3 wins for a character that is also in set1 or set2.
    if (InSet(set3, c)) {
      ExtendBoundsHorizontally(b, v[tl].position.x);
      ExtendBoundsHorizontally(b, v[tr].position.x);
      return;
    }
    if (InSet(set1, c)) {
      TakeIn(b, v[tl].position);
      TakeIn(b, v[tr].position);
      return;
    }
    if (InSet(set2, c)) {
      TakeIn(b, v[br].position);
      TakeIn(b, v[bl].position);
      return;
    }
  }
  // Two opposite corners are enough to take in the whole upright quad.
  TakeIn(b, v[tl].position);
  TakeIn(b, v[br].position);
}

engine::Bounds AnchorLayout::GetTextBounds(const Vertices& v, const std::u32string& text, const Ranges* ranges,
                                           const CharSet* set1, const CharSet* set2, const CharSet* set3) {
  const int32_t length = static_cast<int32_t>(text.size());
  const bool c = AllCapitalsInSets(0, length - 1, &text, set1, set2, set3);
  const int e = FirstMeasurableChar(0, length - 1, &text, ranges, c, set1, set2, set3);
  engine::Bounds b;
  if (v.empty()) return b;
  // The box can only grow, so its seed must be a point that belongs in it. Seeding from the
  // origin, or from a glyph whose top edge should not count, would stretch it. Without a
  // measurable character the first vertex serves.
  const std::size_t startVertex = e >= 0 && static_cast<std::size_t>(4 * e) < v.size() ? static_cast<std::size_t>(4 * e) : 0;
  b = engine::Bounds(v[startVertex].position, engine::Vector3::zero());
  // The + 3 leaves out an incomplete quad at the end.
  for (std::size_t q = 0; q + 3 < v.size(); q += 4) {
    if (FindRange(ranges, static_cast<int32_t>(q), false) != -1) continue;
    // If each character is covered or in a set, the sets are dropped and the uncovered quads count
    // whole; otherwise the box might have no proper height.
    if (e >= 0) {
      ExtendByQuad(v, static_cast<int32_t>(q), &text, set1, set2, set3, b, c);
    } else {
      ExtendByQuad(v, static_cast<int32_t>(q), &text, nullptr, nullptr, nullptr, b, c);
    }
  }
  return b;
}

engine::Bounds AnchorLayout::GetRangeBounds(const Vertices& v, int32_t firstQuadEnd, int32_t last, const Ranges* ranges,
                                            bool skipLeading, const std::u32string* text, const CharSet* set1,
                                            const CharSet* set2, const CharSet* set3) {
  // From a quad's last vertex to its character: 11 gives (11 - 3) / 4 = 2.
  const int32_t firstChar = (firstQuadEnd - 3) / 4;
  const int32_t lastChar = (last - 3) / 4;
  const bool c = AllCapitalsInSets(firstChar, lastChar, text, set1, set2, set3);
  const int e = FirstMeasurableChar(firstChar, lastChar, text, ranges, c, set1, set2, set3);
  engine::Bounds b;
  if (v.empty()) return b;
  std::size_t startVertex = static_cast<std::size_t>(std::max(0, firstQuadEnd - 3));
  if (e >= 0 && static_cast<std::size_t>(4 * e) < v.size()) startVertex = static_cast<std::size_t>(4 * e);
  // A span that begins past the mesh gives a default box. If all its quads are skipped, the result
  // is a box of no size at the seed.
  if (startVertex >= v.size()) return b;
  b = engine::Bounds(v[startVertex].position, engine::Vector3::zero());
  for (int32_t a = firstQuadEnd; a <= last && a < static_cast<int32_t>(v.size()); a += 4) {
    // The test uses the quad's last vertex. For an inline range starting at 8 that is 11, below
    // the raised limit of 12, so skipLeading lets the leading quad in.
    if (FindRange(ranges, a, skipLeading) != -1) continue;
    if (e >= 0) {
      ExtendByQuad(v, a - 3, text, set1, set2, set3, b, c);
    } else {
      ExtendByQuad(v, a - 3, nullptr, nullptr, nullptr, nullptr, b, c);
    }
  }
  return b;
}

std::vector<engine::Bounds> AnchorLayout::GetBoundsPerRange(const Ranges& ranges, const Vertices& v,
                                                            const Ranges* skipRanges, bool skipLeading) {
  std::vector<engine::Bounds> out;
  out.reserve(ranges.size());
  // One box for each range, in the same order. The + 3 turns a range's start into its first quad's
  // last vertex.
  for (const auto& r : ranges) out.push_back(GetRangeBounds(v, r.start() + 3, r.end(), skipRanges, skipLeading));
  return out;
}

float AnchorLayout::MaxRangeHeight(const Vertices& v, const Ranges& ranges, const Ranges* skipRanges,
                                   bool skipLeading) {
  if (v.size() < 4) return 0.0f;
  float best = 0.0f;
  for (const auto& r : ranges) {
    best = std::max(best, GetRangeBounds(v, r.start() + 3, r.end(), skipRanges, skipLeading).size().y);
  }
  return best;
}

float AnchorLayout::WidthRatio(const std::vector<engine::Bounds>& boundsList, float width) {
  float widest = 0.0f;
  for (const auto& b : boundsList) widest = std::max(widest, b.size().x);
  // Nothing has width: nothing to scale.
  if (widest <= 0.0f) return 1.0f;
  // Widths of 120 and 200 against a width of 150 give 0.75; below 1 means the widest box must
  // shrink.
  return width / widest;
}

// Only ever shrinks, and returns the ratio applied, or 1 when nothing was changed. All ranges
// share the ratio of the widest, so their glyphs stay equal in scale. The boxes in boundsList keep
// their old sizes and must be measured again if needed afterwards.
float AnchorLayout::FitRangesToWidth(const std::vector<engine::Bounds>& boundsList, const Ranges& ranges, Vertices& v,
                                     const Ranges* skipRanges, bool keepLeadingY, int anchor, float width,
                                     float epsilon) {
  float widest = 0.0f;
  for (const auto& b : boundsList) widest = std::max(widest, b.size().x);
  if (widest <= 0.0f) return 1.0f;
  const float ratio = WidthRatio(boundsList, width);
  if (std::fabs(ratio - 1.0f) < epsilon || ratio >= 1.0f) return 1.0f;
  for (const auto& r : ranges) {
    // Measured with skipLeading on, to match ScaleVertices, which scales the leading quads too.
    const engine::Bounds b = GetRangeBounds(v, r.start() + 3, r.end(), skipRanges, true);
    // Each range shrinks about its own anchor: with a left anchor its left edge stays and the
    // right edge moves in. Vertically it closes in on the box's middle.
    const engine::Vector3 pivot = GetHorizontalAnchorOffset(anchor, b);
    ScaleVertices(v, r.start() + 3, r.end(), skipRanges, keepLeadingY, ratio, pivot);
  }
  return ratio;
}

int AnchorLayout::CountVisibleQuads(const Vertices& v, int32_t firstQuadEnd, int32_t last) {
  if (v.size() < 4 || last < firstQuadEnd) return 0;
  int count = 0;
  for (int32_t a = firstQuadEnd; a < static_cast<int32_t>(v.size()) && a <= last; a += 4) {
    // Vertex a - 1 is read below, so a must be at least 1.
    if (a < 1) continue;
    const float br = v[static_cast<std::size_t>(a - 1)].position.x;
    const float bl = v[static_cast<std::size_t>(a)].position.x;
    // A quad counts when its bottom edge has width; colour and height play no part, so a quad
    // flattened by HideQuad can still count.
    if (std::fabs(br - bl) >= 0.001f) ++count;
  }
  return count;
}

// Adds up the glyph advances at the given size in the normal style. Returns -1 for an empty span,
// a null font or a missing glyph, so a caller must test for a negative result before using it.
int AnchorLayout::MeasureTextWidth(const engine::Ref<engine::Font>& font, int32_t first, int32_t last,
                                   const std::u32string& text, int size, const CharFilter& filter) {
  const int32_t length = static_cast<int32_t>(text.size());
  if (first >= length) return -1;
  last = std::min(last, length - 1);
  if (last < first) return -1;
  int width = 0;
  for (int32_t i = std::max(0, first); i <= last; ++i) {
    // The filter gets the character's index, not its code. A character it rejects is never looked
    // up, so a missing glyph there does no harm.
    if (filter && !filter(i)) continue;
    const char32_t c = text[static_cast<std::size_t>(i)];
    engine::CharacterInfo info;
    if (!font || !font->GetCharacterInfo(c, info, size, engine::FontStyle::Normal)) {
      // A line break may lack a glyph and adds no width; another missing glyph fails the whole
      // measurement.
      if (c == U'\n') continue;
      return -1;
    }
    width += info.advance;
  }
  return width;
}

int AnchorLayout::MeasureWidestLine(const engine::Ref<engine::Font>& font, const std::u32string& text, int size,
                                    const CharFilter& filter) {
  if (text.empty()) return 0;
  int widest = 0;
  int32_t lineStart = 0;
  const int32_t length = static_cast<int32_t>(text.size());
  // Runs one step past the text so that its end closes the last line. In "ab\ncd", i = 2 closes
  // characters 0 to 1 and i = 5 closes 3 to 4.
  for (int32_t i = 0; i <= length; ++i) {
    if (i < length && text[static_cast<std::size_t>(i)] != U'\n') continue;
    // Empty lines are passed over, as MeasureTextWidth would answer -1 for them and fail the whole
    // text.
    if (i > lineStart) {
      // The full text is passed with a span, so the filter sees indexes into the whole text, not
      // into the line.
      const int w = MeasureTextWidth(font, lineStart, i - 1, text, size, filter);
      if (w < 0) return -1;
      widest = std::max(widest, w);
    }
    lineStart = i + 1;
  }
  return widest;
}

void AnchorLayout::DrawBoundsOutline(const engine::Bounds& b, engine::VertexHelper& mesh, float r, float g, float bl,
                                     float a, float thickness) {
  const engine::Color32 colour = engine::Color32(engine::Color{r, g, bl, a});
  const engine::Vector3 mn = b.min(), mx = b.max();
  // The outline is drawn flat at z = 0, whatever the depth of the box.
  const engine::Vector3 ul(mn.x, mx.y, 0.0f), ur(mx.x, mx.y, 0.0f), lr(mx.x, mn.y, 0.0f), ll(mn.x, mn.y, 0.0f);
  AddLineQuad(mesh, colour, ul, ur, thickness);
  AddLineQuad(mesh, colour, ur, lr, thickness);
  AddLineQuad(mesh, colour, lr, ll, thickness);
  AddLineQuad(mesh, colour, ll, ul, thickness);
}

void AnchorLayout::AddLineQuad(engine::VertexHelper& mesh, const engine::Color32& colour, const engine::Vector3& from,
                               const engine::Vector3& to, float thickness) {
  const float half = thickness / 2.0f;
  engine::UIVertex quad[4];
  engine::Vector3 corners[4];
  // A mainly horizontal line is thickened up and down, another one sideways. From (0, 0) to (10,
  // 0) with thickness 2, the corners are (0, 1), (10, 1), (10, -1) and (0, -1). Half the thickness
  // lies on each side of the line.
  if (std::fabs(from.x - to.x) > std::fabs(from.y - to.y)) {
    const engine::Vector3 o(0.0f, half, 0.0f);
    corners[0] = from + o;
    corners[1] = to + o;
    corners[2] = to - o;
    corners[3] = from - o;
  } else {
    const engine::Vector3 o(half, 0.0f, 0.0f);
    corners[0] = from - o;
    corners[1] = from + o;
    corners[2] = to + o;
    corners[3] = to - o;
  }
  for (int i = 0; i < 4; ++i) {
    quad[i] = engine::UIVertex{};
    quad[i].position = corners[i];
    quad[i].color = colour;
  }
  mesh.AddUIVertexQuad(quad);
}

// The rectangle starts at the bottom-left vertex, and the absolute values keep its size from being
// negative. The quad must lie within the mesh, as no index is checked.
engine::Rect AnchorLayout::GetQuadRect(const Vertices& v, int32_t quadEnd) {
  const auto& bl = v[static_cast<std::size_t>(quadEnd)].position;
  const auto& br = v[static_cast<std::size_t>(quadEnd - 1)].position;
  const auto& tr = v[static_cast<std::size_t>(quadEnd - 2)].position;
  return engine::Rect(bl.x, bl.y, std::fabs(bl.x - br.x), std::fabs(tr.y - br.y));
}

float AnchorLayout::MaxQuadHeight(const Vertices& v, int32_t firstQuadEnd, int32_t end, const Ranges* ranges) {
  float best = 0.0f;
  // Here end is exclusive, unlike last in the other loops: from 3 with end 8 the quads closed by 3
  // and 7 are measured.
  for (int32_t a = firstQuadEnd; a < end && a < static_cast<int32_t>(v.size()); a += 4) {
    if (FindRange(ranges, a, false) != -1) continue;
    // Height along the left edge, from bottom left (a) to top left (a - 3).
    best = std::max(best, std::fabs(v[static_cast<std::size_t>(a)].position.y - v[static_cast<std::size_t>(a - 3)].position.y));
  }
  return best;
}

void AnchorLayout::ScaleQuadsAboutCenter(Vertices& v, const engine::Bounds& b, float scale) {
  if (v.size() < 4) return;
  const engine::Vector3 c = GetAnchorOffset(4, b);
  // Vertices left over after the last whole quad are not scaled: of 10, the first 8 are.
  const std::size_t whole = v.size() - v.size() % 4;
  for (std::size_t i = 0; i < whole; ++i) {
    auto& p = v[i].position;
    p = engine::Vector3((p.x - c.x) * scale + c.x, (p.y - c.y) * scale + c.y, (p.z - c.z) * scale + c.z);
  }
}

// Widens the box to reach x without touching its height or depth, which encapsulating a full point
// could change.
void AnchorLayout::ExtendBoundsHorizontally(engine::Bounds& b, float x) {
  engine::Vector3 mn = b.min(), mx = b.max();
  mn.x = std::min(mn.x, x);
  mx.x = std::max(mx.x, x);
  b.SetMinMax(mn, mx);
}

void AnchorLayout::ExtendBoundsVertically(engine::Bounds& b, float y) {
  engine::Vector3 mn = b.min(), mx = b.max();
  mn.y = std::min(mn.y, y);
  mx.y = std::max(mx.y, y);
  b.SetMinMax(mn, mx);
}

// Compares the widest box of each list, not boxes in pairs: widths 40 and 90 against 60 give 1.5.
float AnchorLayout::WidestRatio(const std::vector<engine::Bounds>& a, const std::vector<engine::Bounds>& b) {
  float wa = 0.0f, wb = 0.0f;
  for (const auto& x : a) wa = std::max(wa, x.size().x);
  for (const auto& x : b) wb = std::max(wb, x.size().x);
  return wa / wb;
}

bool AnchorLayout::HasUncoveredPart(int32_t firstQuadEnd, int32_t lastQuadEnd, const Vertices& v, Ranges* ranges) {
  // Without ranges everything is uncovered, provided that there are vertices at all.
  if (!ranges || ranges->empty()) return !v.empty();
  if (!IsSortedByStart(*ranges)) {
    Log::Error("AnchorLayout: ranges were not sorted");
    // The walk below relies on ascending starts. The caller's own list is reordered, so indexes
    // into it from before the call may no longer fit.
    SortRangesByStart(*ranges);
  }
  // Last vertex of the first quad not yet known to be covered.
  int32_t a = firstQuadEnd;
  for (const auto& r : *ranges) {
    if (r.end() < a) continue;
    // The range starts after that quad, so the quad lies in a gap. With ranges 0 to 7 and 12 to
    // 15, a moves from 3 to 11, and 12 > 11 shows the gap.
    if (r.start() > a) return true;
    if (r.end() >= lastQuadEnd) return false;
    // One quad past the range's end; the maximum keeps a from moving back.
    a = std::max(a, r.end() + 4);
  }
  return a < lastQuadEnd;
}

}  // namespace riposte
