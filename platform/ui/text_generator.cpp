/*
 * Lays out text, with optional rich-text tags, into lines and then into four vertices per
 * character. Populate and the two preferred-size queries each keep their last text, settings and
 * result, and do the work again only when one of the inputs differs. The work runs from
 * MakeGlyphs, which decodes the text, applies tags and sets advances, through LayOut, which breaks
 * lines, to Generate, which picks the size, drops lines that do not fit and places the rest. Sizes
 * and positions are in pixels, that is, already multiplied by scaleFactor. The layouts live in
 * per-thread scratch lists that the next layout overwrites, so results are copied out before
 * another one starts.
 */
#include "platform/ui/text_generator.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ascii.h"
#include "platform/engine/debug.h"
#include "platform/engine/font_metrics.h"
#include "platform/engine/number_format.h"
#include "platform/engine/unicode.h"

namespace engine {

// This is the key of the generator's caches: a setting that affects the layout but is not compared
// here would let an old result be returned after it changed.
bool TextGenerationSettings::operator==(const TextGenerationSettings& o) const {
  return font == o.font && color.Equals(o.color) && fontSize == o.fontSize &&
         lineSpacing == o.lineSpacing && richText == o.richText && scaleFactor == o.scaleFactor &&
         fontStyle == o.fontStyle && textAnchor == o.textAnchor &&
         alignByGeometry == o.alignByGeometry && resizeTextForBestFit == o.resizeTextForBestFit &&
         resizeTextMinSize == o.resizeTextMinSize && resizeTextMaxSize == o.resizeTextMaxSize &&
         updateBounds == o.updateBounds && verticalOverflow == o.verticalOverflow &&
         horizontalOverflow == o.horizontalOverflow &&
         generationExtents.Equals(o.generationExtents) && pivot.Equals(o.pivot) &&
         generateOutOfBounds == o.generateOutOfBounds;
}

namespace {

// Slack in pixels for summed float advances, so that text measured to fill a box exactly is not
// wrapped or dropped by rounding.
constexpr float kEpsilon = 0.001f;

// --- rich text ---

struct Tag {
  enum class Kind { Open, Close, Quad };
  Kind kind = Kind::Open;
  size_t start = 0;  // first and last character
  size_t end = 0;
  std::string name;
  std::string value;
  // Set by FindTags once an opening and a closing tag have found each other, or at once for a
  // quad.
  bool valid = false;
  // quad attributes
  float size = -1.0f;
  float width = 1.0f;
  float height = 1.0f;
  Vector4 uv{0.0f, 0.0f, 1.0f, 1.0f};
};

std::string_view TrimView(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Strips one pair of matching quotes; a lone or mismatched quote stays and makes the later parse
// fail.
std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

// Accepts # with 3, 4, 6 or 8 hex digits, or a name from the table in any letter case. Without
// alpha digits the colour is opaque. On failure `out` is left unchanged.
bool ParseTagColor(std::string_view v, Color& out) {
  v = Unquote(v);
  if (!v.empty() && v.front() == '#') {
    v.remove_prefix(1);
    std::vector<int> d;
    for (char c : v) {
      const int h = engine::HexDigitValue(c);
      if (h < 0) return false;
      d.push_back(h);
    }
    // A short form doubles each digit: #f80 gives 255, 8 * 16 + 8 = 136 and 0.
    auto ch = [&](int hi, int lo) { return static_cast<float>(hi * 16 + lo) / 255.0f; };
    if (d.size() == 3 || d.size() == 4) {
      out = Color(ch(d[0], d[0]), ch(d[1], d[1]), ch(d[2], d[2]),
                  d.size() == 4 ? ch(d[3], d[3]) : 1.0f);
      return true;
    }
    if (d.size() == 6 || d.size() == 8) {
      out = Color(ch(d[0], d[1]), ch(d[2], d[3]), ch(d[4], d[5]),
                  d.size() == 8 ? ch(d[6], d[7]) : 1.0f);
      return true;
    }
    return false;
  }
  struct Named {
    std::string_view name;
    uint32_t rgb;
  };
  static constexpr Named kNames[] = {
      {"aqua", 0x00ffff},   {"black", 0x000000},     {"blue", 0x0000ff},    {"brown", 0xa52a2a},
      {"cyan", 0x00ffff},   {"darkblue", 0x0000a0},  {"fuchsia", 0xff00ff}, {"green", 0x008000},
      {"grey", 0x808080},   {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},    {"magenta", 0xff00ff},
      {"maroon", 0x800000}, {"navy", 0x000080},      {"olive", 0x808000},   {"orange", 0xffa500},
      {"purple", 0x800080}, {"red", 0xff0000},       {"silver", 0xc0c0c0},  {"teal", 0x008080},
      {"white", 0xffffff},  {"yellow", 0xffff00},
  };
  const std::string name = ToLowerAscii(v);
  for (const Named& n : kNames) {
    if (n.name == name) {
      out = Color(static_cast<float>((n.rgb >> 16) & 0xff) / 255.0f,
                  static_cast<float>((n.rgb >> 8) & 0xff) / 255.0f,
                  static_cast<float>(n.rgb & 0xff) / 255.0f, 1.0f);
      return true;
    }
  }
  return false;
}

bool ParseNumber(std::string_view v, float& out) {
  return TryParseFloat(Unquote(TrimView(v)), NumberStyles::Float, out);
}

// One tag from the text between '<' and '>' (exclusive).
bool ParseTag(std::string_view body, Tag& tag) {
  // Returning false makes the characters between the brackets, and the brackets, ordinary visible
  // text. Values are checked here, which is why MakeGlyphs can parse them again without looking at
  // the result.
  body = TrimView(body);
  if (body.empty()) return false;
  if (body.front() == '/') {
    tag.kind = Tag::Kind::Close;
    tag.name = ToLowerAscii(TrimView(body.substr(1)));
    return tag.name == "b" || tag.name == "i" || tag.name == "u" || tag.name == "size" || tag.name == "color" ||
           tag.name == "material";
  }
  const size_t eq = body.find('=');
  const size_t sp = body.find(' ');
  // The name ends at the first '=' or space, whichever comes sooner: "size=20" gives "size" and
  // "quad size=20" gives "quad". With neither, both positions are npos and substr takes the whole
  // body.
  std::string head = ToLowerAscii(body.substr(0, std::min(eq, sp)));
  if (head == "quad" || (head.size() > 4 && head.rfind("quad", 0) == 0 && head[4] == '/')) {
    tag.kind = Tag::Kind::Quad;
    tag.name = "quad";
    std::string_view rest = body.substr(4);
    if (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
    // key=value pairs separated by spaces
    size_t i = 0;
    while (i < rest.size()) {
      while (i < rest.size() && rest[i] == ' ') ++i;
      if (i >= rest.size()) break;
      size_t end = rest.find(' ', i);
      if (end == std::string_view::npos) end = rest.size();
      std::string_view pair = rest.substr(i, end - i);
      i = end;
      const size_t e = pair.find('=');
      // One word without '=' rejects the whole quad, which then shows as text.
      if (e == std::string_view::npos) return false;
      const std::string key = ToLowerAscii(pair.substr(0, e));
      const bool geometry = key == "size" || key == "width" || key == "height" || key == "x" || key == "y";
      // Keys that change no geometry may carry any value (names, colours, folders).
      if (!geometry) continue;
      float value = 0.0f;
      if (!ParseNumber(pair.substr(e + 1), value)) return false;
      if (key == "size")
        tag.size = value;
      else if (key == "width")
        tag.width = value;
      else if (key == "height")
        tag.height = value;
      else if (key == "x")
        tag.uv.x = value;
      else if (key == "y")
        tag.uv.y = value;
      // material and unknown keys change no geometry
    }
    return true;
  }
  tag.kind = Tag::Kind::Open;
  if (eq == std::string_view::npos) {
    tag.name = ToLowerAscii(body);
    // An underline (the markup text's links) is accepted and drawn as plain text.
    return tag.name == "b" || tag.name == "i" || tag.name == "u";
  }
  tag.name = ToLowerAscii(TrimView(body.substr(0, eq)));
  tag.value = std::string(TrimView(body.substr(eq + 1)));
  if (tag.name == "size") {
    float v = 0.0f;
    return ParseNumber(tag.value, v) && v > 0.0f;
  }
  if (tag.name == "color") {
    Color c;
    return ParseTagColor(tag.value, c);
  }
  // The number has to parse, but MakeGlyphs does nothing with it: the tag is hidden and the text
  // inside keeps its look.
  if (tag.name == "material") {
    float v = 0.0f;
    return ParseNumber(tag.value, v);
  }
  return false;
}

// `offsets` maps each code point index to its byte position in `text`, so tags are found by code
// point while their bodies are cut from the UTF-8 bytes. The returned tags are in text order and
// do not overlap, which MakeGlyphs relies on.
std::vector<Tag> FindTags(const std::vector<char32_t>& cps, std::string_view text,
                          const std::vector<size_t>& offsets) {
  std::vector<Tag> tags;
  for (size_t i = 0; i < cps.size(); ++i) {
    if (cps[i] != U'<') continue;
    size_t j = i + 1;
    while (j < cps.size() && cps[j] != U'>' && cps[j] != U'<') ++j;
    // The scan also stops at a second '<', and the outer loop goes on right after the first, so in
    // "1 < 2 <b>" the lone bracket stays text and the tag is still found.
    if (j >= cps.size() || cps[j] != U'>') continue;
    Tag tag;
    tag.start = i;
    tag.end = j;
    const std::string_view body = text.substr(offsets[i] + 1, offsets[j] - offsets[i] - 1);
    if (ParseTag(body, tag)) tags.push_back(std::move(tag));
    i = j;
  }
  // Pairs: a closing tag ends the innermost open tag of its name; anything unpaired is text.
  std::vector<size_t> stack;
  // Only the top of the stack is compared. In "<b><i>x</b></i>" the </b> meets an open i and is
  // not paired, then </i> pairs with <i>; both b tags remain visible text.
  for (size_t k = 0; k < tags.size(); ++k) {
    Tag& t = tags[k];
    if (t.kind == Tag::Kind::Quad) {
      t.valid = true;
    } else if (t.kind == Tag::Kind::Open) {
      stack.push_back(k);
    } else if (!stack.empty() && tags[stack.back()].name == t.name) {
      t.valid = true;
      tags[stack.back()].valid = true;
      stack.pop_back();
    }
  }
  std::erase_if(tags, [](const Tag& t) { return !t.valid; });
  return tags;
}

// --- layout ---

struct Glyph {
  // There is one glyph per code point of the source text, tags included, so glyph indices are also
  // character indices in the lines and in the generated characters.
  char32_t cp = 0;
  bool tag = false;   // a character of a rich-text tag: no geometry, no advance
  bool quad = false;  // the placeholder quad of a quad tag
  bool blank = true;  // draws nothing
  bool newline = false;
  int size = 0;  // pixels
  FontStyle style = FontStyle::Normal;
  Color color;
  float advance = 0.0f;
  float quad_width = 0.0f;
  float quad_height = 0.0f;
  Vector4 quad_uv;
};

struct Line {
  size_t first = 0;
  // A newline, or the blank a line was broken at, belongs to the line it ends.
  size_t last = 0;  // exclusive
  int height = 0;
  int max_size = 0;
  float width = 0.0f;     // advance width without trailing blanks
  float geo_left = 0.0f;  // glyph extent (align by geometry)
  float geo_right = 0.0f;
};

struct Layout {
  std::vector<Glyph> glyphs;
  std::vector<Line> lines;
  bool broke_word = false;
  float total_height = 0.0f;
};

// Tags add to the base style and cannot take from it: bold inside an italic text gives
// BoldAndItalic.
FontStyle Combine(FontStyle base, bool bold, bool italic) {
  const bool b = bold || base == FontStyle::Bold || base == FontStyle::BoldAndItalic;
  const bool i = italic || base == FontStyle::Italic || base == FontStyle::BoldAndItalic;
  return b && i ? FontStyle::BoldAndItalic
         : b    ? FontStyle::Bold
         : i    ? FontStyle::Italic
                : FontStyle::Normal;
}

// The font's metrics at a pixel size (FontMetrics is the one source of them).
float Advance(char32_t c, int size, FontStyle style) {
  if (c == U'\t') return Advance(U' ', size, style) * 4.0f;
  if (!Font::HasGlyph(c) || size <= 0) return 0.0f;
  return FontMetrics::Shared().Advance(c, style) * static_cast<float>(size);
}
float Ascent(int size) { return FontMetrics::Shared().ascender() * static_cast<float>(size); }
float Descent(int size) { return FontMetrics::Shared().descender() * static_cast<float>(size); }

// Rounds halves up: size 15 at scale 1.5 is 22.5 and becomes 23.
int ScaledSize(float size, float scale) {
  return static_cast<int>(std::floor(size * scale + 0.5f));
}

// The working lists of the layouts, kept from text to text so that a text changed every
// frame allocates nothing once they have their room. A layout calls out to nothing that lays
// out text again, so one set a thread serves every generator.
struct Scratch {
  std::vector<char32_t> cps;
  std::vector<size_t> offsets;
  std::vector<int> sizes;
  std::vector<Color> colors;
  // The layout being used, and the one best fit tries sizes in; the two are swapped when a size is
  // accepted.
  Layout layout;
  Layout trial;
};

// What is returned is shared by all generators on the thread, so a reference into it holds good
// only until the next layout.
Scratch& Kept() {
  thread_local Scratch scratch;
  return scratch;
}

void MakeGlyphs(std::string_view text, const TextGenerationSettings& s, int base_px,
                std::vector<Glyph>& glyphs) {
  Scratch& kept = Kept();
  std::vector<char32_t>& cps = kept.cps;
  std::vector<size_t>& offsets = kept.offsets;
  cps.clear();
  offsets.clear();
  for (size_t i = 0; i < text.size();) {
    size_t len = 1;
    offsets.push_back(i);
    cps.push_back(unicode::DecodeAt(text, i, &len));
    i += len;
  }
  offsets.push_back(text.size());
  std::vector<Tag> tags;
  if (s.richText) tags = FindTags(cps, text, offsets);

  glyphs.assign(cps.size(), Glyph{});
  std::vector<int>& sizes = kept.sizes;
  std::vector<Color>& colors = kept.colors;
  // The stacks start with the base size and colour, and the pops below leave that entry in place,
  // so back() is valid throughout.
  sizes.assign(1, base_px);
  colors.assign(1, s.color);
  int bold = 0;
  int italic = 0;
  size_t next_tag = 0;
  for (size_t i = 0; i < cps.size(); ++i) {
    Glyph& g = glyphs[i];
    g.cp = cps[i];
    // A single index is enough because the tags come sorted and apart from each other.
    if (next_tag < tags.size() && tags[next_tag].start == i) {
      const Tag& t = tags[next_tag++];
      for (size_t k = t.start; k <= t.end; ++k) {
        glyphs[k].cp = cps[k];
        glyphs[k].tag = true;
        glyphs[k].size = sizes.back();
        glyphs[k].color = colors.back();
      }
      // The '<' of the tag becomes the visible box and the remaining characters stay hidden. With
      // size=20 width=2 at scale 1.5 the side is 30, so the box is 60 wide and 30 high; without a
      // size the current text size is the side.
      if (t.kind == Tag::Kind::Quad) {
        Glyph& q = glyphs[t.start];
        q.tag = false;
        q.quad = true;
        q.blank = false;
        const float side =
            t.size > 0.0f ? t.size * s.scaleFactor : static_cast<float>(sizes.back());
        q.quad_width = side * t.width;
        q.quad_height = side * t.height;
        q.quad_uv = t.uv;
        q.advance = q.quad_width;
        // The height, rounded up, counts as a font size in FinishLine, so a tall quad makes its
        // line taller.
        q.size = static_cast<int>(std::ceil(q.quad_height));
      } else if (t.kind == Tag::Kind::Open) {
        if (t.name == "b") ++bold;
        if (t.name == "i") ++italic;
        if (t.name == "size") {
          float v = 0.0f;
          ParseNumber(t.value, v);
          // At least one pixel, since a small size such as 0.1 would round to 0 and lose its
          // advance.
          sizes.push_back(std::max(1, ScaledSize(v, s.scaleFactor)));
        }
        if (t.name == "color") {
          Color c;
          ParseTagColor(t.value, c);
          colors.push_back(c);
        }
      } else {
        // Bold and italic are counters, so closing an inner <b> leaves the text bold while an
        // outer one is open.
        if (t.name == "b") --bold;
        if (t.name == "i") --italic;
        if (t.name == "size" && sizes.size() > 1) sizes.pop_back();
        if (t.name == "color" && colors.size() > 1) colors.pop_back();
      }
      i = t.end;
      continue;
    }
    g.size = sizes.back();
    g.color = colors.back();
    g.style = Combine(s.fontStyle, bold > 0, italic > 0);
    g.newline = g.cp == U'\n';
    const bool has = s.font ? s.font->HasCharacter(g.cp) : Font::HasGlyph(g.cp);
    g.blank = g.newline || Font::IsBlank(g.cp) || !has;
    // Newlines and characters the font reports missing take no room. A tab skips that check and
    // gets the width of four spaces.
    g.advance = g.newline || (s.font && g.cp != U'\t' && s.font->IsMissing(g.cp)) ? 0.0f : Advance(g.cp, g.size, g.style);
  }
  // Kerning moves a glyph toward the glyph before it (tags between them take no room) when
  // both are drawn at one size and style.
  Glyph* previous = nullptr;
  for (Glyph& g : glyphs) {
    if (g.tag) continue;
    // A blank or a quad ends the run, so there is no kerning across a space.
    if (g.blank || g.quad) {
      previous = nullptr;
      continue;
    }
    // The kerning goes into the advance of the earlier glyph, so wrapping, measuring and drawing
    // all see the same positions.
    if (previous && previous->size == g.size && previous->style == g.style)
      previous->advance += FontMetrics::Shared().Kerning(previous->cp, g.cp, g.style) * static_cast<float>(g.size);
    previous = &g;
  }
}

// Measures the glyphs from `first` up to but not including `last` and appends them as a line. An
// empty range is allowed and gives a line of the base height.
void FinishLine(Layout& layout, size_t first, size_t last, int base_px) {
  Line line;
  line.first = first;
  line.last = last;
  int max_size = 0;
  float pen = 0.0f;
  float right = 0.0f;
  bool any_visible = false;
  float geo_left = 0.0f;
  float geo_right = 0.0f;
  for (size_t i = first; i < last; ++i) {
    const Glyph& g = layout.glyphs[i];
    // Blanks count as well, so a large space raises the line; the hidden characters of tags do
    // not.
    if (!g.tag) max_size = std::max(max_size, g.size);
    if (!g.blank) {
      if (!any_visible) geo_left = pen;
      any_visible = true;
      geo_right = pen + g.advance;
      // Moves on only at visible glyphs, which leaves trailing blanks out of the width: "ab " with
      // advances of 10 measures 20, not 30. Leading blanks stay in it and are left out just of the
      // geometric extent.
      right = pen + g.advance;
    }
    pen += g.advance;
  }
  if (max_size == 0) max_size = base_px;
  line.max_size = max_size;
  line.height = Font::LineHeight(max_size);
  line.width = right;
  line.geo_left = geo_left;
  line.geo_right = geo_right;
  layout.lines.push_back(line);
}

// Lays the text out into `layout`, which keeps its lists' room.
Layout& LayOut(std::string_view text, const TextGenerationSettings& s, int base_px, Layout& layout) {
  // Breaks lines greedily: each glyph goes on the current line until a visible one would pass the
  // width, then the line ends after its last blank or, without one, in front of that glyph. With
  // horizontal overflow only newlines end a line.
  layout.lines.clear();
  layout.broke_word = false;
  layout.total_height = 0.0f;
  MakeGlyphs(text, s, base_px, layout.glyphs);
  const bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;
  const float width = s.generationExtents.x * s.scaleFactor;
  auto& glyphs = layout.glyphs;
  size_t line_start = 0;
  float x = 0.0f;
  size_t last_break = SIZE_MAX;  // a blank after which the line may break
  bool line_has_visible = false;
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const Glyph& g = glyphs[i];
    if (g.newline) {
      // The newline is the last character of its line, so "a\n" gives one line with both
      // characters and a second, empty one from the final FinishLine.
      FinishLine(layout, line_start, i + 1, base_px);
      line_start = i + 1;
      x = 0.0f;
      last_break = SIZE_MAX;
      line_has_visible = false;
      continue;
    }
    // Blanks may hang over the edge without causing a break. The first visible glyph of a line is
    // accepted however wide it is, so a box narrower than one glyph still moves forward.
    if (wrap && !g.blank && !g.tag && line_has_visible && x + g.advance > width + kEpsilon) {
      if (last_break != SIZE_MAX && last_break >= line_start) {
        FinishLine(layout, line_start, last_break + 1, base_px);
        line_start = last_break + 1;
        x = 0.0f;
        line_has_visible = false;
        // The glyphs after the break were already passed, so their advances are summed again for
        // the new line. For "abc def" with advances of 10 and width 50, the 'e' would reach 60:
        // the line ends after the space, and the new one starts with 'd' and x = 10.
        for (size_t k = line_start; k < i; ++k) {
          x += glyphs[k].advance;
          if (!glyphs[k].blank) line_has_visible = true;
        }
      } else {
        FinishLine(layout, line_start, i, base_px);
        line_start = i;
        x = 0.0f;
        line_has_visible = false;
        // Makes Fits reject this size, so best fit prefers smaller text to a split word.
        layout.broke_word = true;
      }
      // The remembered blank lies on the finished line and must not be used for the next one.
      last_break = SIZE_MAX;
      // The rest of the word may itself still be too wide.
      if (line_has_visible && x + g.advance > width + kEpsilon) {
        FinishLine(layout, line_start, i, base_px);
        line_start = i;
        x = 0.0f;
        line_has_visible = false;
        layout.broke_word = true;
      }
    }
    if (g.blank && !g.tag && !g.quad) last_break = i;
    x += g.advance;
    if (!g.blank) line_has_visible = true;
  }
  FinishLine(layout, line_start, glyphs.size(), base_px);
  float h = 0.0f;
  for (size_t k = 0; k < layout.lines.size(); ++k) {
    // Line spacing scales every line but the last: two lines of 20 at spacing 1.5 make 30 + 20 =
    // 50.
    h += k + 1 < layout.lines.size() ? static_cast<float>(layout.lines[k].height) * s.lineSpacing
                                     : static_cast<float>(layout.lines[k].height);
  }
  layout.total_height = h;
  return layout;
}

float WidestLine(const Layout& layout) {
  float w = 0.0f;
  for (const Line& l : layout.lines) w = std::max(w, l.width);
  return w;
}

bool Fits(const Layout& layout, const TextGenerationSettings& s) {
  const Vector2 extents = s.generationExtents * s.scaleFactor;
  if (layout.total_height > extents.y + kEpsilon) return false;
  if (layout.broke_word) return false;
  // Still needed when wrapping is on, because a single glyph can be wider than the box, and
  // without wrapping a line can have any length.
  return WidestLine(layout) <= extents.x + kEpsilon;
}

}  // namespace

// --- TextGenerator ---

TextGenerator::TextGenerator(int initialCapacity) {
  if (initialCapacity > 0) verts_.reserve(static_cast<size_t>(initialCapacity) * 4 + 4);
}

// The caches compare text and settings only. A change behind the same font reference goes
// unnoticed until this is called.
void TextGenerator::Invalidate() {
  valid_ = false;
  preferred_width_.kept = false;
  preferred_height_.kept = false;
}

bool TextGenerator::PopulateWithErrors(std::string_view text,
                                       const TextGenerationSettings& settings,
                                       const Object* context) {
  // Populate also remembers a failure, so the error is logged on every call while the font is
  // missing.
  const bool ok = Populate(text, settings);
  if (!ok) Debug::LogError("Font not set on the text being generated.", context);
  return ok;
}

bool TextGenerator::Populate(std::string_view text, const TextGenerationSettings& settings) {
  if (valid_ && last_settings_ == settings && last_text_ == text) return last_result_;
  last_result_ = Generate(text, settings);
  last_text_ = std::string(text);
  last_settings_ = settings;
  valid_ = true;
  return last_result_;
}

bool TextGenerator::Generate(std::string_view text, const TextGenerationSettings& s) {
  verts_.clear();
  characters_.clear();
  lines_.clear();
  font_size_used_ = 0;
  const Vector2 extents = s.generationExtents * s.scaleFactor;
  // The rect is placed so that the pivot is at the origin: 200 by 100 with pivot (0.5, 0.5) spans
  // -100..100 and -50..50.
  rect_extents_ = Rect(-s.pivot.x * extents.x, -s.pivot.y * extents.y, extents.x, extents.y);
  // The lists are already cleared at this point, so a failed call leaves no vertices, not even the
  // four for the end.
  if (!s.font) return false;

  const int own = s.fontSize > 0 ? s.fontSize : s.font->fontSize();
  int px = std::max(1, ScaledSize(static_cast<float>(own), s.scaleFactor));
  Layout& layout = Kept().layout;
  if (s.resizeTextForBestFit) {
    const int min_px =
        std::max(1, ScaledSize(static_cast<float>(s.resizeTextMinSize), s.scaleFactor));
    const int max_px =
        std::max(min_px, ScaledSize(static_cast<float>(s.resizeTextMaxSize), s.scaleFactor));
    // The largest size whose layout fits the extents, else the minimum.
    px = min_px;
    // Each step is a full layout, so a wide range of sizes costs accordingly. Only the base size
    // shrinks; text in a size tag keeps its own. Since max_px is at least min_px and the minimum
    // is accepted even when it does not fit, the loop always ends with a layout chosen.
    for (int size = max_px; size >= min_px; --size) {
      Layout& trial = LayOut(text, s, size, Kept().trial);
      if (Fits(trial, s) || size == min_px) {
        px = size;
        std::swap(layout, trial);
        break;
      }
    }
  } else {
    LayOut(text, s, px, layout);
  }
  font_size_used_ = px;

  // Lines that fit (truncation drops whole lines at the end).
  size_t kept = layout.lines.size();
  const bool truncate = s.verticalOverflow == VerticalWrapMode::Truncate && !s.generateOutOfBounds;
  if (truncate) {
    // A line is kept if its own height fits, without the spacing below it. In a box 50 high with
    // lines of 20 at spacing 1.5, the bottoms are 20, 50 and 80, so two are kept. If the first
    // line is too tall, nothing is drawn.
    float used = 0.0f;
    kept = 0;
    for (size_t k = 0; k < layout.lines.size(); ++k) {
      const float bottom = used + static_cast<float>(layout.lines[k].height);
      if (bottom > extents.y + kEpsilon) break;
      used += static_cast<float>(layout.lines[k].height) * s.lineSpacing;
      kept = k + 1;
    }
  }
  float kept_height = 0.0f;
  for (size_t k = 0; k < kept; ++k) {
    kept_height += k + 1 < kept ? static_cast<float>(layout.lines[k].height) * s.lineSpacing
                                : static_cast<float>(layout.lines[k].height);
  }

  const int anchor = static_cast<int>(s.textAnchor);
  const int column = anchor % 3;
  const int row = anchor / 3;
  float top = rect_extents_.yMax();
  // The free space is halved: 40 of text in a box of 100 starts 30 below the top. With vertical
  // overflow the difference may be negative, and the text then sticks out equally above and below.
  if (row == 1) top = rect_extents_.yMax() - (extents.y - kept_height) * 0.5f;
  if (row == 2) top = rect_extents_.yMin() + kept_height;

  const size_t kept_chars = kept > 0 ? layout.lines[kept - 1].last : 0;
  verts_.reserve(kept_chars * 4 + 4);
  characters_.reserve(kept_chars + 1);
  Vector2 end_pen(rect_extents_.xMin(), top);
  Color32 end_color = s.color;
  float line_top = top;
  for (size_t k = 0; k < kept; ++k) {
    const Line& line = layout.lines[k];
    const float line_width = s.alignByGeometry ? line.geo_right - line.geo_left : line.width;
    // Moves the first visible glyph onto the aligned edge. A line with a leading blank of 10 and
    // 20 of glyphs has a geometric width of 20 and starts 10 further left.
    const float start_shift = s.alignByGeometry ? -line.geo_left : 0.0f;
    float x = rect_extents_.xMin();
    if (column == 1) x = rect_extents_.xMin() + (extents.x - line_width) * 0.5f;
    if (column == 2) x = rect_extents_.xMax() - line_width;
    x += start_shift;
    // The font's line box (ascender over descender) sits in the middle of the line's height.
    const float box = Ascent(line.max_size) + Descent(line.max_size);
    // Descent is a positive distance below the baseline. With ascent 16, descent 4 and a line
    // height of 24, the gap is 2 and the baseline lies 18 under the line's top. The line's largest
    // size is used, so mixed sizes share one baseline.
    const float gap = (static_cast<float>(line.height) - box) * 0.5f;
    const float baseline = line_top - gap - Ascent(line.max_size);
    UILineInfo info;
    info.startCharIdx = static_cast<int>(line.first);
    info.height = line.height;
    info.topY = line_top;
    info.leading = static_cast<float>(line.height) * (s.lineSpacing - 1.0f);
    lines_.push_back(info);
    for (size_t i = line.first; i < line.last; ++i) {
      const Glyph& g = layout.glyphs[i];
      const Color32 c = g.color;
      characters_.push_back({Vector2(x, line_top), g.advance});
      UIVertex v;
      v.color = c;
      // Blanks and tag characters get four vertices at one point. They draw nothing, but keep the
      // vertices of character n at index 4 * n, which code that works per character can count on.
      if (g.blank || g.tag) {
        v.position = Vector3(x, baseline, 0);
        for (int n = 0; n < 4; ++n) verts_.push_back(v);
      } else {
        float bottom, top_y;
        if (g.quad) {
          // A quad stands on the bottom of the line's font box, not on the baseline.
          bottom = baseline - Descent(line.max_size);
          top_y = bottom + g.quad_height;
        } else {
          bottom = baseline - Descent(g.size);
          top_y = baseline + Ascent(g.size);
        }
        const float right = x + g.advance;
        const Vector4 uv = g.quad ? g.quad_uv : Vector4(0, 0, 1, 1);
        // A glyph's uv names it (z the character, w its style + 1), as an atlas position
        // would: mesh effects copy it, and a picture of the frame can draw the glyph.
        const float ch = g.quad ? 0.0f : static_cast<float>(g.cp);
        const float style = g.quad ? 0.0f : static_cast<float>(static_cast<int>(g.style) + 1);
        // The corners go clockwise from the upper left, with v growing upward, so the top edge
        // takes uv.y + uv.w.
        v.position = Vector3(x, top_y, 0);
        v.uv0 = Vector4(uv.x, uv.y + uv.w, ch, style);
        verts_.push_back(v);
        v.position = Vector3(right, top_y, 0);
        v.uv0 = Vector4(uv.x + uv.z, uv.y + uv.w, ch, style);
        verts_.push_back(v);
        v.position = Vector3(right, bottom, 0);
        v.uv0 = Vector4(uv.x + uv.z, uv.y, ch, style);
        verts_.push_back(v);
        v.position = Vector3(x, bottom, 0);
        v.uv0 = Vector4(uv.x, uv.y, ch, style);
        verts_.push_back(v);
      }
      x += g.advance;
      end_color = c;
    }
    end_pen = Vector2(x, baseline);
    line_top -= static_cast<float>(line.height) * s.lineSpacing;
  }
  // The end of the text.
  characters_.push_back({Vector2(end_pen.x, line_top), 0.0f});
  // Four equal vertices mark the end; Text leaves them out of the mesh. They sit after the last
  // character on the baseline of the last kept line, or at the upper left start position when no
  // line was kept.
  UIVertex end;
  end.position = Vector3(end_pen.x, end_pen.y, 0);
  end.color = end_color;
  for (int n = 0; n < 4; ++n) verts_.push_back(end);
  return true;
}

float TextGenerator::GetPreferredWidth(std::string_view text,
                                       const TextGenerationSettings& settings) {
  if (!settings.font) return 0.0f;
  Preferred& kept = preferred_width_;
  // Width and height have separate entries because callers ask for them with different extents,
  // and a shared one would be replaced on every alternate query.
  if (kept.kept && kept.settings == settings && kept.text == text) return kept.value;
  TextGenerationSettings s = settings;
  // Without wrapping, the widest line between newlines is the answer. The size comes from fontSize
  // even when best fit is on.
  s.horizontalOverflow = HorizontalWrapMode::Overflow;
  const int own = s.fontSize > 0 ? s.fontSize : s.font->fontSize();
  const int px = std::max(1, ScaledSize(static_cast<float>(own), s.scaleFactor));
  kept.value = WidestLine(LayOut(text, s, px, Kept().layout));
  kept.text.assign(text);
  // The caller's settings are kept, not the altered copy, since the next call compares against
  // what it is given.
  kept.settings = settings;
  kept.kept = true;
  return kept.value;
}

float TextGenerator::GetPreferredHeight(std::string_view text,
                                        const TextGenerationSettings& settings) {
  if (!settings.font) return 0.0f;
  Preferred& kept = preferred_height_;
  if (kept.kept && kept.settings == settings && kept.text == text) return kept.value;
  const int own = settings.fontSize > 0 ? settings.fontSize : settings.font->fontSize();
  const int px = std::max(1, ScaledSize(static_cast<float>(own), settings.scaleFactor));
  // The text wraps at the width of the extents, but their height is not read and no line is
  // truncated, so this is the height needed to show everything.
  kept.value = LayOut(text, settings, px, Kept().layout).total_height;
  kept.text.assign(text);
  kept.settings = settings;
  kept.kept = true;
  return kept.value;
}

}  // namespace engine
