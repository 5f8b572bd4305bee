/*
 * Draws lines along marked stretches of a text, splitting a stretch where the text wraps. SetText
 * parses the markup into entries holding character positions, Layout turns these into segments
 * from the laid-out vertices, Update passes the change on to the canvas, and OnPopulateMesh builds
 * the quads. Layout has to run after SetText, because the segments keep their former state until
 * then.
 */
#include "ui/internal/text/markup_line_graphic.h"

#include <cmath>

#include "core/util/markup_parser.h"
#include "core/util/transform_extensions.h"
#include "foundation/text/parse_utils.h"
#include "platform/engine/application.h"
#include "platform/engine/color_utility.h"
#include "platform/engine/game_object.h"
#include "platform/engine/unicode.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "ui/text/anchor_layout.h"
#include "ui/text/text_ex.h"

namespace riposte {
namespace {

// The fallback stands in only for a missing attribute; one that is present goes through the
// parser, starting from zero.
float FloatOr(const MarkupElement& e, const char* name, float fallback) {
  const MarkupAttribute* a = e.GetAttribute(name);
  if (!a) return fallback;
  float v = 0.0f;
  ParseUtils::TryParseFloat(NullableText(a->value()), v);
  return v;
}

std::u32string MarkupLineGraphicDecode(std::string_view text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t length = 1;
    out.push_back(engine::unicode::DecodeAt(text, i, &length));
    // Stepping by at least one byte keeps the loop moving even when the decoder reports a length
    // of zero.
    i += std::max<std::size_t>(length, 1);
  }
  return out;
}

}  // namespace

engine::Ref<MarkupLineGraphic> MarkupLineGraphic::Create(engine::Component* parent) {
  auto object = engine::GameObject::CreateWith<engine::RectTransform>(LineTagNames::kObjectName);
  object->transform()->SetParent(parent->transform(), false);
  if (!object->GetComponent<engine::CanvasRenderer>()) object->AddComponent<engine::CanvasRenderer>();
  auto graphic = object->AddComponent<MarkupLineGraphic>();
  graphic->set_color(engine::Color::white());
  graphic->set_raycastTarget(false);
  graphic->raw_.clear();
  graphic->display_.clear();
  return graphic;
}

// Layout reads an entry's start and end as quad indices of the text it is given, so the label has
// to show the string returned here.
std::string MarkupLineGraphic::SetText(const std::string& text, const engine::Color& textColour) {
  text_colour_ = textColour;
  raw_ = text;
  entries_.clear();
  if (text.empty()) {
    display_.clear();
    return text;
  }
  std::string cut = text;
  std::vector<MarkupContentElement> pairs = MarkupParser::ParseContentElements(cut);
  for (const auto& pair : pairs) {
    LineSegment entry;
    const MarkupAttribute* source = pair.GetAttribute(LineTagNames::kColourSource);
    const MarkupAttribute* colour = pair.GetAttribute(LineTagNames::kColour);
    // The text's own colour wins over an explicit one when both attributes are present.
    if (source && source->value() == LineTagNames::kTextColour) {
      entry.colour = text_colour_;
    } else if (colour) {
      engine::Color c{0.0f, 0.0f, 0.0f, 0.0f};
      // The failed parse may have touched c, so it is reset: an unreadable colour gives a fully
      // transparent line.
      if (!engine::ColorUtility::TryParseHtmlString(colour->value(), c)) c = engine::Color{0.0f, 0.0f, 0.0f, 0.0f};
      entry.colour = c;
    }
    entry.halfThickness = FloatOr(pair, LineTagNames::kHalfThickness, 4.0f);
    entry.extension = FloatOr(pair, LineTagNames::kExtension, 0.15f);
    entry.lift = FloatOr(pair, LineTagNames::kLift, 0.0f);
    entry.start = pair.content_start();
    entry.end = pair.content_end();
    entries_.push_back(entry);
  }
  display_ = cut;
  return display_;
}

void MarkupLineGraphic::Clear() {
  raw_.clear();
  display_.clear();
  entries_.clear();
  segments_.clear();
  dirty_ = true;
}

void MarkupLineGraphic::Layout(const std::vector<VertexRecord>& vertices, const std::vector<VertexRange>& lines,
                               const TextEx& text) {
  segments_.clear();
  dirty_ = true;
  const int32_t count = static_cast<int32_t>(vertices.size());
  bool outside = count <= 3;
  // Each character owns four vertices, so character n ends at vertex 4n + 3: an entry ending at
  // character 9 needs vertex 39, hence at least 40 vertices. One entry out of range drops them
  // all, and no line returns until SetText supplies new entries.
  for (const auto& e : entries_) outside = outside || 4 * e.end + 3 >= count;
  if (outside) {
    entries_.clear();
    return;
  }
  for (const auto& e : entries_) {
    const int a = AnchorLayout::IndexOfRangeAt(&lines, 4 * e.start + 3);
    const int b = AnchorLayout::IndexOfRangeAt(&lines, 4 * e.end + 3);
    if (a < 0 || b < 0) continue;
    if (a == b) {
      segments_.push_back(e);
      continue;
    }
    // The first piece runs to the end of its line, the middle ones cover whole lines, the last
    // starts with its line. Dividing by 4 turns vertices back into characters: a line end() of 39
    // gives character 9, a following start() of 40 gives character 10.
    segments_.push_back(e.Clone(e.start, lines[static_cast<std::size_t>(a)].end() / 4));
    for (int k = a + 1; k < b; ++k) {
      segments_.push_back(e.Clone(lines[static_cast<std::size_t>(k)].start() / 4, lines[static_cast<std::size_t>(k)].end() / 4));
    }
    segments_.push_back(e.Clone(lines[static_cast<std::size_t>(b)].start() / 4, e.end));
  }
  const std::u32string cps = MarkupLineGraphicDecode(text.text());
  const TextEx::Language language = TextEx::CurrentLanguage();
  for (auto& s : segments_) {
    const bool lifted = std::fabs(s.lift) >= 1e-10f;
    const engine::Bounds b = AnchorLayout::GetRangeBounds(
        vertices, 4 * s.start + 3, 4 * s.end + 3, &text.GetHiddenRanges(), true, &cps, lifted ? language.set1 : nullptr,
        lifted ? language.set2 : nullptr, lifted ? language.set3 : nullptr);
    s.from = AnchorLayout::GetAnchorOffset(3, b);
    s.to = AnchorLayout::GetAnchorOffset(5, b);
    // The shift is half the height of the bounds times the lift: 0.5 on a height of 20 moves the
    // line by 5.
    s.shift = lifted ? s.lift * b.size().y / 2.0f : 0.0f;
    const engine::Vector3 d = s.to - s.from;
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    const int visible = AnchorLayout::CountVisibleQuads(vertices, 4 * s.start + 3, 4 * s.end + 3);
    // Guards both divisions below; such a segment keeps its ends unextended.
    if (length <= 0.0f || visible <= 0) continue;
    const engine::Vector3 dir(d.x / length, d.y / length, d.z / length);
    // The overhang is a share of the average visible character width: a length of 100 over 5
    // characters with extension 0.15 adds 3 at each end.
    const float reach = length / static_cast<float>(visible) * s.extension;
    s.from = s.from - engine::Vector3(dir.x * reach, dir.y * reach, dir.z * reach);
    s.to = s.to + engine::Vector3(dir.x * reach, dir.y * reach, dir.z * reach);
  }
}

void MarkupLineGraphic::Update() {
  // Later siblings are drawn on top, so the last place is claimed again on each update.
  transform()->SetAsLastSibling();
  auto parent = transform()->parent();
  auto self = engine::RefCast<engine::RectTransform>(transform());
  auto parentRect = engine::RefCast<engine::RectTransform>(parent);
  if (self && parentRect) TransformExtensions::MatchRect(*self, *parentRect);
  if (dirty_) {
    dirty_ = false;
    SetVerticesDirty();
    SetLayoutDirty();
  }
}

void MarkupLineGraphic::OnPopulateMesh(engine::VertexHelper& vh) {
  vh.Clear();
  if (!engine::Application::isPlaying()) return;
  for (const auto& s : segments_) {
    const engine::Vector3 d = s.to - s.from;
    if (d.x * d.x + d.y * d.y + d.z * d.z <= 1e-5f) continue;
    const float t = s.halfThickness;
    const engine::Color32 c(s.colour);
    engine::UIVertex q[4];
    // The half thickness also lengthens the line: from x 10 to 50 with a value of 4, the quad
    // spans 6 to 54 and is 8 high.
    const engine::Vector3 p[4] = {{s.from.x - t, s.from.y + t + s.shift, s.from.z},
                                  {s.to.x + t, s.to.y + t + s.shift, s.to.z},
                                  {s.to.x + t, s.to.y - t + s.shift, s.to.z},
                                  {s.from.x - t, s.from.y - t + s.shift, s.from.z}};
    for (int i = 0; i < 4; ++i) {
      q[i] = engine::UIVertex{};
      q[i].position = p[i];
      q[i].color = c;
    }
    vh.AddUIVertexQuad(q);
  }
}

}  // namespace riposte
