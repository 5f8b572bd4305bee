/*
 * Holds the text settings, marks the graphic dirty when one changes, and turns the generator's
 * pixel vertices into a mesh in canvas units. Setters ignore an unchanged value, so assigning the
 * same text each frame causes no rebuild. Drawing and measuring use two separate generators, so
 * that a layout query does not disturb the vertices and cache of the drawn text. Both paths build
 * their settings in GetGenerationSettings and divide the result by pixelsPerUnit.
 */
#include "platform/ui/text.h"

#include <algorithm>

#include "platform/engine/unicode.h"

namespace engine {

void Text::Changed() {
  SetVerticesDirty();
  SetLayoutDirty();
}

void Text::set_font(const Ref<Font>& font) {
  if (font_ == font) return;
  font_ = font;
  SetAllDirty();
}

void Text::set_text(const std::string& value) {
  if (value == text_) return;
  text_ = value;
  Changed();
}

void Text::set_supportRichText(bool v) {
  if (v == rich_text_) return;
  rich_text_ = v;
  Changed();
}
void Text::set_resizeTextForBestFit(bool v) {
  if (v == best_fit_) return;
  best_fit_ = v;
  Changed();
}
void Text::set_resizeTextMinSize(int v) {
  if (v == min_size_) return;
  min_size_ = v;
  Changed();
}
void Text::set_resizeTextMaxSize(int v) {
  if (v == max_size_) return;
  max_size_ = v;
  Changed();
}
void Text::set_alignment(TextAnchor v) {
  if (v == alignment_) return;
  alignment_ = v;
  Changed();
}
void Text::set_alignByGeometry(bool v) {
  if (v == align_by_geometry_) return;
  align_by_geometry_ = v;
  // Layout is left alone because the preferred sizes come from advance widths and line heights,
  // which this flag does not alter.
  SetVerticesDirty();
}
void Text::set_fontSize(int v) {
  if (v == font_size_) return;
  font_size_ = v;
  Changed();
}
void Text::set_horizontalOverflow(HorizontalWrapMode v) {
  if (v == horizontal_overflow_) return;
  horizontal_overflow_ = v;
  Changed();
}
void Text::set_verticalOverflow(VerticalWrapMode v) {
  if (v == vertical_overflow_) return;
  vertical_overflow_ = v;
  Changed();
}
void Text::set_lineSpacing(float v) {
  if (v == line_spacing_) return;
  line_spacing_ = v;
  Changed();
}
void Text::set_fontStyle(FontStyle v) {
  if (v == font_style_) return;
  font_style_ = v;
  Changed();
}

float Text::pixelsPerUnit() const {
  auto c = canvas();
  if (!c) return 1.0f;
  // A dynamic font is laid out at the real pixel size. For other fonts the ratio of sizes is used:
  // a font made at 32 shown at 16 gives 2, so the layout runs at 32 and the mesh is scaled by a
  // half.
  if (!font_ || font_->dynamic()) return c->scaleFactor();
  if (font_size_ <= 0 || font_->fontSize() <= 0) return 1.0f;
  return static_cast<float>(font_->fontSize()) / static_cast<float>(font_size_);
}

TextGenerationSettings Text::GetGenerationSettings(const Vector2& extents) {
  TextGenerationSettings s;
  s.generationExtents = extents;
  s.fontSize = font_size_;
  s.resizeTextMinSize = min_size_;
  s.resizeTextMaxSize = max_size_;
  s.textAnchor = alignment_;
  s.alignByGeometry = align_by_geometry_;
  s.scaleFactor = pixelsPerUnit();
  s.color = color_;
  s.font = font_;
  if (auto rt = rectTransform()) s.pivot = rt->pivot();
  s.richText = rich_text_;
  s.lineSpacing = line_spacing_;
  s.fontStyle = font_style_;
  s.resizeTextForBestFit = best_fit_;
  s.updateBounds = false;
  s.horizontalOverflow = horizontal_overflow_;
  s.verticalOverflow = vertical_overflow_;
  return s;
}

Vector2 Text::GetTextAnchorPivot(TextAnchor anchor) {
  const int a = static_cast<int>(anchor);
  // The anchors count row by row from the upper left, three to a row: 5 gives column 2 and row 1,
  // so (1, 0.5).
  return Vector2(static_cast<float>(a % 3) * 0.5f, 1.0f - static_cast<float>(a / 3) * 0.5f);
}

void Text::FontTextureChanged() {
  if (disableFontTextureRebuiltCallback_ || !IsActive()) return;
  // During a rebuild pass the mesh is refilled at once instead of being marked dirty for a later
  // one.
  if (CanvasUpdateRegistry::IsRebuildingGraphics() || CanvasUpdateRegistry::IsRebuildingLayout())
    UpdateGeometry();
  else
    SetAllDirty();
}

void Text::UpdateGeometry() {
  // Without a font the mesh empties (OnPopulateMesh adds nothing).
  Graphic::UpdateGeometry();
}

void Text::OnPopulateMesh(VertexHelper& vh) {
  vh.Clear();
  if (!font_) return;
  disableFontTextureRebuiltCallback_ = true;
  auto rt = rectTransform();
  const Vector2 extents = rt ? rt->rect().size() : Vector2::zero();
  const TextGenerationSettings settings = GetGenerationSettings(extents);
  generator_.PopulateWithErrors(text(), settings, this);
  const auto& verts = generator_.verts();
  const float units_per_pixel = 1.0f / pixelsPerUnit();
  // The last four vertices are the end of the text, never drawn.
  const int count = static_cast<int>(verts.size()) - 4;
  // Empty text yields just the four end vertices, so the count is 0 and there is no first glyph to
  // align by. The callback flag must be cleared on this exit too, or later font texture changes
  // would be ignored.
  if (count <= 0) {
    disableFontTextureRebuiltCallback_ = false;
    return;
  }
  const Vector2 first = Vector2(verts[0].position.x, verts[0].position.y) * units_per_pixel;
  // The shift is taken once and added to every vertex, so the spacing between glyphs stays as laid
  // out: a first corner at 10.3 that snaps to 10 moves the whole text by -0.3.
  const Vector2 offset = PixelAdjustPoint(first) - first;
  UIVertex quad[4];
  for (int i = 0; i < count; ++i) {
    const int slot = i & 3;
    quad[slot] = verts[static_cast<size_t>(i)];
    quad[slot].position = quad[slot].position * units_per_pixel + Vector3(offset.x, offset.y, 0);
    if (slot == 3) vh.AddUIVertexQuad(quad);
  }
  disableFontTextureRebuiltCallback_ = false;
}

float Text::preferredWidth() const {
  // Zero extents do no harm here, since the preferred width is measured without wrapping.
  const TextGenerationSettings s = const_cast<Text*>(this)->GetGenerationSettings(Vector2::zero());
  return layout_generator_.GetPreferredWidth(text(), s) / pixelsPerUnit();
}

float Text::preferredHeight() const {
  // The width decides where lines wrap and so how many there are; the height is not read when
  // measuring.
  const TextGenerationSettings s =
      const_cast<Text*>(this)->GetGenerationSettings(Vector2(GetPixelAdjustedRect().width, 0.0f));
  return layout_generator_.GetPreferredHeight(text(), s) / pixelsPerUnit();
}

std::string Text::DumpState() const {
  std::string t = text();
  // 57 characters and three dots make 60. The cut goes through a byte offset so that it falls
  // between characters.
  if (unicode::Length(t) > 60) t = t.substr(0, unicode::ByteOffset(t, 57)) + "...";
  std::string out = Graphic::DumpState() + " text=\"" + t + "\"";
  return out;
}

}  // namespace engine
