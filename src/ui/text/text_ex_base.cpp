/*
 * Builds a text's mesh in one pass: OnPopulateMesh has GenerateVertices lay out the string as
 * unit-space vertex records, splits them by line, lets ModifyVertices edit them and hands them on
 * as quads. GenerateVertices takes its settings from GetGenerationSettings, which puts in a font
 * size from ComputeFitSize when fitting is on and finds one. The passes share the cached text
 * generator, so GetLineRanges has to follow the generation of the same text. Asking for settings
 * also rewrites the fit state, even when MeasureText is the one that generates.
 */
#include "ui/text/text_ex_base.h"

#include <algorithm>
#include <array>

#include "device/build_config.h"
#include "foundation/log.h"
#include "platform/engine/application.h"
#include "platform/engine/unicode.h"
#include "ui/text/localization.h"

namespace riposte {
namespace {



}  // namespace

std::u32string ToCodePoints(std::string_view text) {
  std::u32string out;
  // The byte count is an upper bound, since each step below consumes at least one byte.
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    std::size_t length = 1;
    out.push_back(engine::unicode::DecodeAt(text, i, &length));
    // The floor of 1 keeps the loop moving should the decoder report a length of 0.
    i += std::max<std::size_t>(length, 1);
  }
  return out;
}

float TextExBase::GetSizeFactor() const {
  if (sizeFactor) return sizeFactor();
  return Localization::TextSourcesReady() ? Localization::EffectiveHeightScale() : 1.0f;
}

void TextExBase::Awake() {
  Text::Awake();
  fit_applied_ = false;
  if (BuildConfig::IsDebugMode() && engine::Application::isPlaying()) AttachDebugOverlay();
}

void TextExBase::AttachDebugOverlay() {
  if (!debug_overlay_) debug_overlay_ = TextExDebugOverlay::Create(gameObject(), engine::Ref<TextExBase>(this));
}

void TextExBase::AddDebugEntries(const Vertices& vertices, const Ranges& lines) {
  (void)lines;
  if (!debug_overlay_) return;
  using O = TextExDebugOverlay;
  if (O::GetSwitch(O::kCharacterQuads)) {
    for (std::size_t q = 0; q + 3 < vertices.size(); q += 4) {
      // Neighbouring characters alternate in colour and in the last argument, so touching quads
      // can be told apart.
      const bool even = (q / 4) % 2 == 0;
      debug_overlay_->AddQuadEntry(&vertices[q], 2.0f, even ? engine::Color::magenta() : engine::Color::red(),
                                   even ? 10.0f : 15.0f);
      const engine::Vector3 diagonal = vertices[q + 2].position - vertices[q].position;
      // Compares the squared diagonal, so no root is needed: a 0.2 x 0.2 quad gives 0.08 and gets
      // the extra black entry, a 1 x 1 quad gives 2 and does not.
      if (diagonal.x * diagonal.x + diagonal.y * diagonal.y <= 0.1f) {
        debug_overlay_->AddQuadEntry(&vertices[q], 3.0f, engine::Color::black(), -5.0f);
      }
    }
  }
  if (auto rect = rectTransform()) {
    const engine::Rect r = rect->rect();
    debug_overlay_->AddEntry(engine::Bounds({r.center().x, r.center().y, 0.0f}, {r.width, r.height, 0.0f}), 2.0f,
                             engine::Color::white(), 5.0f);
  }
}

void TextExBase::Rebuild() {
  SetLayoutDirty();
  SetVerticesDirty();
}

engine::Vector2 TextExBase::GetAvailableSize() const {
  auto rect = rectTransform();
  return rect ? rect->rect().size() : engine::Vector2::zero();
}

int TextExBase::VisibleCharCount(bool countLineBreaks) const {
  int count = 0;
  // Counts code points, not bytes: "añ", a line break and "b" take 5 bytes but count 4, or 3
  // without line breaks.
  for (char32_t c : ToCodePoints(LayoutText())) {
    if (c == U'\n' && !countLineBreaks) continue;
    ++count;
  }
  return count;
}

void TextExBase::OnPopulateMesh(engine::VertexHelper& vh) {
  // Layout can make the font rebuild its texture; the flag keeps this text from reacting to that
  // in the middle of its own pass. A return added before it is lowered would leave the callback
  // off.
  disableFontTextureRebuiltCallback_ = true;
  const std::string layoutText = LayoutText();
  auto rect = rectTransform();
  const engine::Vector2 extents = rect ? rect->rect().size() : engine::Vector2::zero();
  Vertices vertices = GenerateVertices(layoutText, extents);
  // Taken before ModifyVertices, so the ranges describe the vertices as generated; a subclass that
  // adds or removes some has to adjust them itself.
  Ranges lines = GetLineRanges(static_cast<int>(vertices.size()), layoutText);
  ModifyVertices(vertices, lines);
  if (debug_overlay_) {
    // Last pass's entries go first, and the new ones come after ModifyVertices, so the overlay
    // shows the edited quads.
    debug_overlay_->ClearEntries();
    AddDebugEntries(vertices, lines);
  }
  vh.Clear();
  // One quad buffer for every text.
  static std::array<engine::UIVertex, 4> quad;
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    quad[i % 4] = vertices[i].ToUIVertex();
    // Each fourth vertex completes a quad, which is handed over before the buffer is refilled; 10
    // vertices give two quads and the last two are not drawn.
    if (i % 4 == 3) vh.AddUIVertexQuad(quad);
  }
  disableFontTextureRebuiltCallback_ = false;
  // Raised last, so listeners find the mesh filled and the callback flag lowered.
  mesh_populated_.Invoke();
}

TextExBase::Vertices TextExBase::GenerateVertices(const std::string& text, const engine::Vector2& extents) {
  Vertices out;
  // Without a font the settings are never asked for, so the fit state keeps its earlier values.
  if (!font()) return out;
  const engine::TextGenerationSettings settings = GetGenerationSettings(extents);
  engine::TextGenerator& generator = cachedTextGenerator();
  generator.PopulateWithErrors(text, settings, gameObject().get());
  // GetGenerationSettings leaves -1 when it fitted nothing; the size the engine's best fit used
  // stands in then.
  if (fitted_font_size_ <= 0) fitted_font_size_ = generator.fontSizeUsedForBestFit();
  const auto& verts = generator.verts();
  if (verts.size() <= 4) return out;
  const std::size_t length = engine::unicode::Length(text);
  // Bounded by both counts: a length of 5 with 24 vertices keeps 20, with 16 vertices only 12.
  const std::size_t n = std::min(4 * length, verts.size() - 4);
  out.reserve(n);
  const float unitsPerPixel = 1.0f / pixelsPerUnit();
  const engine::Vector2 p(verts[0].position.x * unitsPerPixel, verts[0].position.y * unitsPerPixel);
  const engine::Vector2 adjusted = PixelAdjustPoint(p);
  // The first vertex is pixel-adjusted and its shift goes to all the others, so the glyphs keep
  // their spacing.
  const engine::Vector3 offset(adjusted.x - p.x, adjusted.y - p.y, 0.0f);
  for (std::size_t i = 0; i < n; ++i) {
    VertexRecord v(verts[i]);
    v.position = engine::Vector3(v.position.x * unitsPerPixel, v.position.y * unitsPerPixel,
                                 v.position.z * unitsPerPixel) +
                 offset;
    out.push_back(v);
  }
  return out;
}

TextExBase::Ranges TextExBase::GetLineRanges(int vertexCount, const std::string& text) {
  Ranges out;
  std::vector<engine::UILineInfo> lines;
  cachedTextGenerator().GetLines(lines);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int start = 4 * lines[i].startCharIdx;
    // A line starting at or past the last vertex has no quads, which ends the list without an
    // error.
    if (start >= vertexCount) return out;
    // A line ends one vertex before the next begins, the last at the final vertex: 40 vertices
    // with lines at characters 0 and 6 give 0..23 and 24..39.
    const int end = (i + 1 < lines.size() ? 4 * lines[i + 1].startCharIdx : vertexCount) - 1;
    if (end < start || start < 0 || end < 0) {
      std::string message = "TextEx: inverted line range " + std::to_string(start) + ".." + std::to_string(end) +
                            " of " + std::to_string(lines.size()) + " lines:";
      for (std::size_t k = 0; k < lines.size(); ++k) {
        message += " " + std::to_string(k) + "@" + std::to_string(lines[k].startCharIdx);
      }
      Log::Error(message + " in \"" + text + "\"");
      return out;
    }
    VertexRange range(start, end);
    range.set_kind(kRangeLine);
    out.push_back(range);
  }
  return out;
}

// Also hands back the available size, whose width ComputeFitSize needs. With height 30 and factor
// 1.5 the cap is 45, so font size 60 gives 45 and font size 40 stays 40.
int TextExBase::GetMaxFitSize(engine::Vector2& available) {
  available = GetAvailableSize();
  const int cap = static_cast<int>(available.y * GetSizeFactor());
  const int base = fontSize() > 0 ? fontSize() : resizeTextMaxSize();
  return std::min(base, cap);
}

std::optional<int> TextExBase::ComputeFitSize() {
  engine::Vector2 available;
  const int size = GetMaxFitSize(available);
  const std::string layoutText = LayoutText();
  // The glyphs are requested at this size before the line is measured at it.
  if (font()) font()->RequestCharactersInTexture(layoutText, size, engine::FontStyle::Normal);
  const int width = AnchorLayout::MeasureWidestLine(font(), ToCodePoints(layoutText), size,
                                                    [this](int32_t i) { return IsVisibleChar(i); });
  // Nothing measurable or no room means no fit, and the division below never meets a zero width.
  if (width <= 0 || available.x <= 0.0f) return std::nullopt;
  const float ratio = available.x / static_cast<float>(width);
  if (ratio >= 1.0f) return size;
  if (ratio <= 0.35f) return std::nullopt;
  // Width 400 at size 40 in 300 available gives ratio 0.75 and size 30. The cast rounds down, and
  // a ratio of 1 or more has already returned the size without enlarging it.
  return static_cast<int>(ratio * static_cast<float>(size));
}

engine::TextGenerationSettings TextExBase::GetGenerationSettings(const engine::Vector2& extents) {
  // Reset first, so a pass that fits nothing doesn't report the fit of an earlier one.
  fit_applied_ = false;
  fitted_font_size_ = -1;
  if (UseFitting()) {
    if (std::optional<int> s = ComputeFitSize()) {
      fitted_font_size_ = *s;
      fit_applied_ = true;
      engine::TextGenerationSettings settings;
      settings.font = font();
      settings.color = color();
      // A font that isn't dynamic gets 0 here, while fitted_font_size_ still holds the computed
      // size.
      settings.fontSize = font() && font()->dynamic() ? *s : 0;
      settings.lineSpacing = lineSpacing();
      settings.richText = supportRichText();
      settings.scaleFactor = pixelsPerUnit();
      settings.fontStyle = fontStyle();
      settings.textAnchor = alignment();
      settings.alignByGeometry = alignByGeometry();
      settings.resizeTextForBestFit = false;
      settings.resizeTextMinSize = 0;
      settings.resizeTextMaxSize = settings.fontSize;
      settings.updateBounds = false;
      // With best fit off and overflow both ways, the engine neither shrinks nor wraps the text
      // after the size is chosen.
      settings.verticalOverflow = engine::VerticalWrapMode::Overflow;
      settings.horizontalOverflow = engine::HorizontalWrapMode::Overflow;
      settings.generationExtents = extents;
      auto rect = rectTransform();
      settings.pivot = rect ? rect->pivot() : engine::Vector2(0.5f, 0.5f);
      settings.generateOutOfBounds = false;
      return settings;
    }
  }
  return Text::GetGenerationSettings(extents);
}

// Runs a real generation, so it replaces the lines held by the cached generator; generate again
// before calling GetLineRanges for another text.
engine::Vector2 TextExBase::MeasureText(const std::string& text, std::optional<engine::Vector2> extents) {
  const engine::Vector2 box = extents.value_or(engine::Vector2(5000.0f, 5000.0f));
  const Vertices vertices = GenerateVertices(text, box);
  const engine::Bounds b = AnchorLayout::GetTextBounds(vertices, ToCodePoints(text), nullptr, nullptr, nullptr, nullptr);
  const engine::Vector3 size = b.size();
  return engine::Vector2(size.x, size.y);
}

}  // namespace riposte
