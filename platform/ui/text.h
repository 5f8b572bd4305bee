#pragma once
// Text: a graphic that lays its text out with the text generator and draws one quad per
// character (see text_generator.h for the vertex contract).
//
// The mesh: the cached generator is populated with GetGenerationSettings(rect size); its
// vertices but the last four become the mesh, scaled by 1 / pixelsPerUnit and moved by the
// pixel adjustment of the first vertex, one quad per four vertices.
#include <string>

#include "platform/engine/assets.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/text_generator.h"
#include "platform/ui/ui_types.h"

namespace engine {

class Text : public MaskableGraphic, public ILayoutElement {
 public:
  Text() = default;

  Ref<Font> font() const { return font_; }
  void set_font(const Ref<Font>& font);
  // The text the generator lays out; subclasses may answer another text than the field.
  virtual const std::string& text() const { return text_; }
  virtual void set_text(const std::string& value);
  bool supportRichText() const { return rich_text_; }
  void set_supportRichText(bool v);
  bool resizeTextForBestFit() const { return best_fit_; }
  void set_resizeTextForBestFit(bool v);
  int resizeTextMinSize() const { return min_size_; }
  void set_resizeTextMinSize(int v);
  int resizeTextMaxSize() const { return max_size_; }
  void set_resizeTextMaxSize(int v);
  TextAnchor alignment() const { return alignment_; }
  void set_alignment(TextAnchor v);
  bool alignByGeometry() const { return align_by_geometry_; }
  void set_alignByGeometry(bool v);
  int fontSize() const { return font_size_; }
  void set_fontSize(int v);
  HorizontalWrapMode horizontalOverflow() const { return horizontal_overflow_; }
  void set_horizontalOverflow(HorizontalWrapMode v);
  VerticalWrapMode verticalOverflow() const { return vertical_overflow_; }
  void set_verticalOverflow(VerticalWrapMode v);
  float lineSpacing() const { return line_spacing_; }
  void set_lineSpacing(float v);
  FontStyle fontStyle() const { return font_style_; }
  void set_fontStyle(FontStyle v);

  // The canvas scale factor (1 without a canvas).
  float pixelsPerUnit() const;
  TextGenerator& cachedTextGenerator() { return generator_; }
  TextGenerator& cachedTextGeneratorForLayout() { return layout_generator_; }
  // Not const: a subclass may record what it chose (its own fitting) while building them.
  virtual TextGenerationSettings GetGenerationSettings(const Vector2& extents);
  // The anchor's point in a rect: (0,1) upper left ... (1,0) lower right.
  static Vector2 GetTextAnchorPivot(TextAnchor anchor);
  void FontTextureChanged();

  // ILayoutElement: min 0, preferred from the generator, flexible -1, priority 0.
  void CalculateLayoutInputHorizontal() override {}
  void CalculateLayoutInputVertical() override {}
  float minWidth() const override { return 0.0f; }
  float preferredWidth() const override;
  float flexibleWidth() const override { return -1.0f; }
  float minHeight() const override { return 0.0f; }
  float preferredHeight() const override;
  float flexibleHeight() const override { return -1.0f; }
  int layoutPriority() const override { return 0; }

  std::string DumpState() const override;

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;
  void UpdateGeometry() override;

  std::string text_;
  // Set while the mesh is built, so a font texture rebuild does not re-dirty the text.
  bool disableFontTextureRebuiltCallback_ = false;

 private:
  void Changed();
  Ref<Font> font_;
  bool rich_text_ = true;
  bool best_fit_ = false;
  int min_size_ = 10;
  int max_size_ = 40;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool align_by_geometry_ = false;
  int font_size_ = 14;
  HorizontalWrapMode horizontal_overflow_ = HorizontalWrapMode::Wrap;
  VerticalWrapMode vertical_overflow_ = VerticalWrapMode::Truncate;
  float line_spacing_ = 1.0f;
  FontStyle font_style_ = FontStyle::Normal;
  mutable TextGenerator generator_;
  mutable TextGenerator layout_generator_;
};

}  // namespace engine
