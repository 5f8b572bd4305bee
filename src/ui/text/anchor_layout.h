#pragma once
// Geometry over the character quads of the text generator: tight bounds, range look-ups,
// moving, hiding and scaling quads, fitting lines into a width, width measurement. Pure
// functions of their arguments but for the lists they edit in place. Main thread.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/assets.h"
#include "platform/engine/bounds.h"
#include "platform/engine/rect.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_vertex.h"
#include "ui/text/vertex_record.h"

namespace riposte {

// A set of characters (code points) of the current language; a null pointer is no set.
using CharSet = std::u32string;
using CharFilter = std::function<bool(int32_t charIndex)>;

class AnchorLayout {
 public:
  using Vertices = std::vector<VertexRecord>;
  using Ranges = std::vector<VertexRange>;

  // Anchor presets 0..8 in the engine's text-anchor order; anything else gives zero.
  static engine::Vector3 GetAnchorOffset(int anchor, const engine::Bounds& b);
  static engine::Vector3 GetHorizontalAnchorOffset(int anchor, const engine::Bounds& b);

  static bool RangeContains(const VertexRange& r, int32_t index);
  static bool RangeCovers(const VertexRange& r, int32_t index, bool skipLeading);
  static int FindRange(const Ranges* ranges, int32_t index, bool skipLeading);
  static bool InLeadingQuad(const Ranges* ranges, int32_t index);
  static int IndexOfRangeAt(const Ranges* ranges, int32_t index);
  static VertexRange GetRangeAt(const Ranges* ranges, int32_t vertexIndex);
  static void SortRangesByStart(Ranges& ranges);
  static bool IsSortedByStart(const Ranges& ranges);
  static VertexRange ToCharRange(const VertexRange& r);
  // The text is UTF-8; character indexes count code points.
  static std::string DescribeRange(const VertexRange& r, std::string_view text);

  static void OffsetVertices(Vertices& v, int32_t first, int32_t last, const Ranges* ranges,
                             const engine::Vector3& offset);
  static void OffsetAll(Vertices& v, const engine::Vector3& offset);
  static void ScaleVertices(Vertices& v, int32_t quadEnd, int32_t last, const Ranges* ranges,
                            bool keepLeadingY, float scale, const engine::Vector3& pivot);
  static void ClearQuadColor(Vertices& v, int32_t quadEnd);
  static void HideQuad(Vertices& v, int32_t quadEnd, float leftShift, float rightShift);

  // The text as code points (empty for none) and the three sets (each may be null).
  static engine::Bounds GetTextBounds(const Vertices& v, const std::u32string& text, const Ranges* ranges,
                                      const CharSet* set1, const CharSet* set2, const CharSet* set3);
  static engine::Bounds GetRangeBounds(const Vertices& v, int32_t firstQuadEnd, int32_t last,
                                       const Ranges* ranges, bool skipLeading,
                                       const std::u32string* text = nullptr, const CharSet* set1 = nullptr,
                                       const CharSet* set2 = nullptr, const CharSet* set3 = nullptr);
  static std::vector<engine::Bounds> GetBoundsPerRange(const Ranges& ranges, const Vertices& v,
                                                       const Ranges* skipRanges, bool skipLeading);
  static float MaxRangeHeight(const Vertices& v, const Ranges& ranges, const Ranges* skipRanges,
                              bool skipLeading);
  // Width over the widest bounds; 1 when every width is zero.
  static float WidthRatio(const std::vector<engine::Bounds>& boundsList, float width);
  static float FitRangesToWidth(const std::vector<engine::Bounds>& boundsList, const Ranges& ranges,
                                Vertices& v, const Ranges* skipRanges, bool keepLeadingY, int anchor,
                                float width, float epsilon);
  static int CountVisibleQuads(const Vertices& v, int32_t firstQuadEnd, int32_t last);

  // Sum of glyph advances over text[first..last] at the size; -1 for a missing glyph.
  static int MeasureTextWidth(const engine::Ref<engine::Font>& font, int32_t first, int32_t last,
                              const std::u32string& text, int size, const CharFilter& filter);
  static int MeasureWidestLine(const engine::Ref<engine::Font>& font, const std::u32string& text, int size,
                               const CharFilter& filter);

  static void DrawBoundsOutline(const engine::Bounds& b, engine::VertexHelper& mesh, float r, float g,
                                float bl, float a, float thickness);
  static void AddLineQuad(engine::VertexHelper& mesh, const engine::Color32& colour,
                          const engine::Vector3& from, const engine::Vector3& to, float thickness);

  static engine::Rect GetQuadRect(const Vertices& v, int32_t quadEnd);
  static float MaxQuadHeight(const Vertices& v, int32_t firstQuadEnd, int32_t end, const Ranges* ranges);
  static void ScaleQuadsAboutCenter(Vertices& v, const engine::Bounds& b, float scale);
  static void ExtendBoundsHorizontally(engine::Bounds& b, float x);
  static void ExtendBoundsVertically(engine::Bounds& b, float y);
  static float WidestRatio(const std::vector<engine::Bounds>& a, const std::vector<engine::Bounds>& b);
  static bool HasUncoveredPart(int32_t firstQuadEnd, int32_t lastQuadEnd, const Vertices& v, Ranges* ranges);

  // Helpers of the bounds passes.
  static void ExtendByQuad(const Vertices& v, int32_t first, const std::u32string* text, const CharSet* set1,
                           const CharSet* set2, const CharSet* set3, engine::Bounds& b, bool capitalsFull);
  static int FirstMeasurableChar(int32_t start, int32_t end, const std::u32string* text, const Ranges* ranges,
                                 bool capitalsFirst, const CharSet* set1, const CharSet* set2,
                                 const CharSet* set3);
  static bool AllCapitalsInSets(int32_t first, int32_t last, const std::u32string* text, const CharSet* set1,
                                const CharSet* set2, const CharSet* set3);
};

}  // namespace riposte
