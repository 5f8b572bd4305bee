#pragma once
// The deterministic text generator: lays a text out with the stand-in font's metrics.
//
// The vertex contract (docs/engine.md, "UI text"):
// - characters are code points of the UTF-8 text; character i owns vertices 4i .. 4i+3, in
//   the order top-left, top-right, bottom-right, bottom-left;
// - every character gets its quad, visible or not: whitespace, line breaks, characters the
//   font lacks and the characters of recognised rich-text tags get an invisible quad (all
//   four vertices at the pen position on the baseline);
// - after the last character come 4 more vertices (the end of the text, also invisible), so
//   a text of n characters gives 4n + 4 vertices when nothing is truncated;
// - vertical truncation drops whole lines at the end: their characters get no vertices.
// - a visible glyph's uv0 is (u, v, character, style + 1) with u, v its corners 0..1; a
//   quad tag's is (its uv rect's corners, 0, 0).
// Positions are in pixels (units x scaleFactor) relative to the pivot of the
// generationExtents rectangle, y up.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/assets.h"
#include "platform/engine/color.h"
#include "platform/engine/rect.h"
#include "platform/engine/vector2.h"
#include "platform/ui/ui_types.h"
#include "platform/ui/ui_vertex.h"

namespace engine {

struct TextGenerationSettings {
  Ref<Font> font;
  Color color = Color::white();
  int fontSize = 0;  // 0: the font's own size
  float lineSpacing = 1.0f;
  bool richText = true;
  float scaleFactor = 1.0f;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor textAnchor = TextAnchor::UpperLeft;
  bool alignByGeometry = false;
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;
  bool updateBounds = false;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  Vector2 generationExtents = Vector2::zero();
  Vector2 pivot = Vector2(0.5f, 0.5f);
  bool generateOutOfBounds = false;

  bool operator==(const TextGenerationSettings& o) const;
};

struct UICharInfo {
  // Left end of the character on the top of its line, in pixels.
  Vector2 cursorPos = Vector2::zero();
  float charWidth = 0.0f;
};

struct UILineInfo {
  int startCharIdx = 0;
  int height = 0;
  float topY = 0.0f;
  float leading = 0.0f;
};

class TextGenerator {
 public:
  explicit TextGenerator(int initialCapacity = 50);

  // Lays the text out; a second call with the same text and settings reuses the result.
  // False without a font.
  bool Populate(std::string_view text, const TextGenerationSettings& settings);
  // The same, logging the failure with the context object.
  bool PopulateWithErrors(std::string_view text, const TextGenerationSettings& settings,
                          const Object* context = nullptr);
  // Forgets the cached result.
  void Invalidate();

  // Width of the widest line without wrapping, in pixels (best fit off).
  float GetPreferredWidth(std::string_view text, const TextGenerationSettings& settings);
  // Height of all lines wrapped to the extents' width, no truncation, in pixels.
  float GetPreferredHeight(std::string_view text, const TextGenerationSettings& settings);

  const std::vector<UIVertex>& verts() const { return verts_; }
  const std::vector<UICharInfo>& characters() const { return characters_; }
  const std::vector<UILineInfo>& lines() const { return lines_; }
  int vertexCount() const { return static_cast<int>(verts_.size()); }
  // Characters with vertices, plus the end of the text.
  int characterCount() const { return static_cast<int>(characters_.size()); }
  int characterCountVisible() const { return characterCount() - 1; }
  int lineCount() const { return static_cast<int>(lines_.size()); }
  void GetVertices(std::vector<UIVertex>& out) const { out = verts_; }
  void GetCharacters(std::vector<UICharInfo>& out) const { out = characters_; }
  void GetLines(std::vector<UILineInfo>& out) const { out = lines_; }
  // The pixel size best fit chose (the plain size when best fit is off).
  int fontSizeUsedForBestFit() const { return font_size_used_; }
  // The generation rectangle (pixels).
  Rect rectExtents() const { return rect_extents_; }
  // The text of the last layout, which characters() and verts() follow.
  const std::string& lastText() const { return last_text_; }

 private:
  bool Generate(std::string_view text, const TextGenerationSettings& settings);

  std::vector<UIVertex> verts_;
  std::vector<UICharInfo> characters_;
  std::vector<UILineInfo> lines_;
  int font_size_used_ = 0;
  Rect rect_extents_;
  bool valid_ = false;
  std::string last_text_;
  TextGenerationSettings last_settings_;
  bool last_result_ = false;
  // The last preferred size asked for and its answer: layout passes ask again and again for
  // the same text in the same settings (font included).
  struct Preferred {
    std::string text;
    TextGenerationSettings settings;
    float value = 0.0f;
    bool kept = false;
  };
  Preferred preferred_width_;
  Preferred preferred_height_;
};

}  // namespace engine
