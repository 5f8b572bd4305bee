/*
 * Runs the behaviours' OnGUI against one shared state: each control call appends an entry to the
 * record and takes its answer from input queued before the pass. RunPass moves the queued presses
 * and typing in, resets the per-call state before each behaviour, and publishes the finished
 * record at the end. GUILayout computes a rect from a stack of layout groups and then calls the
 * matching GUI control. Layout Begin and End calls must nest: an End that does not fit the top
 * group logs an error and leaves the stack alone.
 */
#include "platform/engine/gui.h"

#include <algorithm>
#include <exception>
#include <map>
#include <optional>
#include <utility>

#include "platform/engine/behaviour.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/screen.h"
#include "platform/engine/world.h"

namespace engine {
namespace {

constexpr float kGap = 4.0f;
constexpr float kControlHeight = 20.0f;
constexpr float kCharWidth = 7.0f;
constexpr float kTextPadding = 8.0f;

// A queued press; occurrence is the number of clickables with the same caption that come before
// the target in the pass.
struct Press {
  std::string caption;
  int occurrence;
};

// One level of the layout stack. The cursor says where the next control goes, while main and cross
// add up the size that the closing call reports to the parent or stores for scrolling.
struct LayoutGroup {
  bool horizontal = false;
  Rect area;           // where the group may place controls
  Vector2 cursor;      // top-left of the next control
  float main = 0.0f;   // room used along the group's axis
  float cross = 0.0f;  // largest size across it
  bool empty = true;
  bool is_area = false;
  // Controls of a group with a known width take that width; others their text's.
  bool fixed_width = false;
  // Scroll views: the view's rect in the parent and its call index.
  bool is_scroll = false;
  Rect view;
  int scroll_index = -1;
};

// Input and output are both double-buffered. The next_ lists collect input for the coming pass
// while presses and typing serve the running one; building fills during a pass while drawn still
// holds the last finished one.
struct GuiState {
  int depth = 0;
  Color color = Color::white();
  Color background = Color::white();
  Color content = Color::white();
  bool enabled = true;
  bool changed = false;
  GUISkin skin;
  std::vector<Vector2> group_offsets;
  std::vector<LayoutGroup> layout;
  const void* owner = nullptr;
  int scroll_calls = 0;

  std::vector<GuiDrawn> drawn;
  std::vector<GuiDrawn> building;
  std::vector<Press> next_presses;
  std::vector<Press> presses;
  std::map<std::string, int> clickables_seen;
  std::vector<std::pair<std::string, std::string>> next_typing;
  std::vector<std::pair<std::string, std::string>> typing;
  // Content sizes keyed by behaviour and call index: the previous pass's sizes limit scrolling in
  // this one, because a view's content is only known once it ends.
  std::map<std::pair<const void*, int>, Vector2> scroll_content_prev;
  std::map<std::pair<const void*, int>, Vector2> scroll_content;
  bool in_pass = false;
  std::vector<Ref<MonoBehaviour>> pass;  // this pass's behaviours (storage kept between frames)
};

GuiState& S() {
  static GuiState state;
  return state;
}

Vector2 Offset() {
  Vector2 sum;
  for (const Vector2& v : S().group_offsets) sum += v;
  return sum;
}

// Also discards groups that the previous OnGUI left open, so they cannot shift the next
// behaviour's controls. The screen group pushed here is the bottom of the stack that Top relies
// on. The skin is not reset and carries over between calls.
void ResetCallState() {
  GuiState& s = S();
  s.depth = 0;
  s.color = s.background = s.content = Color::white();
  s.enabled = true;
  s.changed = false;
  s.group_offsets.clear();
  s.layout.clear();
  s.scroll_calls = 0;
  LayoutGroup screen;
  screen.area =
      Rect(0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  screen.cursor = screen.area.position();
  screen.is_area = true;
  screen.fixed_width = true;
  s.layout.push_back(screen);
}

// Adds the group offsets to the rect and copies the current state, so later colour or depth
// changes do not touch this entry. The returned reference points into building and is only good
// until the next Record, which may reallocate it.
GuiDrawn& Record(GuiDrawn::Kind kind, const Rect& r, std::string_view text, const GUIStyle* style) {
  GuiState& s = S();
  GuiDrawn d;
  d.kind = kind;
  Vector2 off = Offset();
  d.rect = Rect(r.x + off.x, r.y + off.y, r.width, r.height);
  d.text = std::string(text);
  d.depth = s.depth;
  d.color = s.color;
  d.backgroundColor = s.background;
  d.contentColor = s.content;
  d.enabled = s.enabled;
  if (style) {
    d.alignment = style->alignment;
    d.fontSize = style->fontSize;
  }
  d.owner = s.owner;
  s.building.push_back(std::move(d));
  return s.building.back();
}

// Whether this clickable control was pressed for this pass; counts it either way.
bool TakePress(std::string_view caption) {
  GuiState& s = S();
  // Buttons, repeat buttons and toggles share this count per caption. With two "OK" buttons and a
  // press of occurrence 1, the first gets 0 and does not match, the second gets 1 and does.
  int occurrence = s.clickables_seen[std::string(caption)]++;
  auto it = std::find_if(s.presses.begin(), s.presses.end(), [&](const Press& p) {
    return p.caption == caption && p.occurrence == occurrence;
  });
  if (it == s.presses.end()) return false;
  // The press is used up even if the control is disabled; it then answers false.
  s.presses.erase(it);
  return s.enabled;
}

// The first option of a type wins when a list holds several.
float OptionOr(const GUILayout::Options& options, GUILayoutOption::Type type, float fallback) {
  for (const GUILayoutOption& o : options) {
    if (o.type == type) return o.value;
  }
  return fallback;
}

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx), so a two-byte letter counts
// once. "OK" gives 8 + 2 * 7 = 22.
float TextWidth(std::string_view text) {
  size_t chars = 0;
  for (unsigned char c : text) {
    if ((c & 0xC0) != 0x80) ++chars;
  }
  return kTextPadding + kCharWidth * static_cast<float>(chars);
}

LayoutGroup& Top() {
  return S().layout.back();
}

// Reserves room for a control of the given size in the current group.
Rect Place(float width, float height) {
  LayoutGroup& g = Top();
  // The gap goes before every control but the first, so a group has none at its ends. Two controls
  // of height 20 in a vertical group start at 0 and 24 and leave main at 44.
  if (!g.empty) {
    if (g.horizontal) {
      g.cursor.x += kGap;
      g.main += kGap;
    } else {
      g.cursor.y += kGap;
      g.main += kGap;
    }
  }
  g.empty = false;
  Rect r(g.cursor.x, g.cursor.y, width, height);
  if (g.horizontal) {
    g.cursor.x += width;
    g.main += width;
    g.cross = std::max(g.cross, height);
  } else {
    g.cursor.y += height;
    g.main += height;
    g.cross = std::max(g.cross, width);
  }
  return r;
}

// Room from the cursor to the area's right edge, and 0 rather than negative once controls have run
// past it.
float AvailableWidth() {
  const LayoutGroup& g = Top();
  return std::max(g.area.x + g.area.width - g.cursor.x, 0.0f);
}

float AvailableHeight() {
  const LayoutGroup& g = Top();
  return std::max(g.area.y + g.area.height - g.cursor.y, 0.0f);
}

// The maximum is applied after the minimum and so wins: MinWidth 100 with MaxWidth 80 gives 80.
// Without a maximum the fallback is the size itself, which changes nothing.
Rect PlaceControl(std::string_view text, const GUILayout::Options& options) {
  const LayoutGroup& g = Top();
  float natural = !g.horizontal && g.fixed_width ? AvailableWidth() : TextWidth(text);
  float w = OptionOr(options, GUILayoutOption::Type::Width, natural);
  w = std::max(w, OptionOr(options, GUILayoutOption::Type::MinWidth, 0.0f));
  w = std::min(w, OptionOr(options, GUILayoutOption::Type::MaxWidth, w));
  float h = OptionOr(options, GUILayoutOption::Type::Height, kControlHeight);
  h = std::max(h, OptionOr(options, GUILayoutOption::Type::MinHeight, 0.0f));
  h = std::min(h, OptionOr(options, GUILayoutOption::Type::MaxHeight, h));
  return Place(w, h);
}

void BeginLayoutGroup(bool horizontal, const GUILayout::Options& options) {
  // The group starts where the parent's next control would; its size is known at its end.
  LayoutGroup& parent = Top();
  // The gap is added to a copy only. The parent's own cursor moves when EndLayoutGroup calls
  // Place, which adds the same gap; moving it here as well would count it twice.
  Vector2 start = parent.cursor;
  if (!parent.empty) {
    if (parent.horizontal) {
      start.x += kGap;
    } else {
      start.y += kGap;
    }
  }
  LayoutGroup g;
  g.horizontal = horizontal;
  float w = OptionOr(options, GUILayoutOption::Type::Width,
                     std::max(parent.area.x + parent.area.width - start.x, 0.0f));
  float h = OptionOr(options, GUILayoutOption::Type::Height,
                     std::max(parent.area.y + parent.area.height - start.y, 0.0f));
  g.area = Rect(start.x, start.y, w, h);
  g.cursor = start;
  for (const GUILayoutOption& o : options) {
    if (o.type == GUILayoutOption::Type::Width) g.fixed_width = true;
  }
  // This may reallocate the stack, so the parent reference must not be used after it.
  S().layout.push_back(g);
}

void EndLayoutGroup(bool horizontal) {
  GuiState& s = S();
  // The size check keeps the screen group from being popped. Areas and scroll views have closing
  // calls of their own, since they hand back their room differently.
  if (s.layout.size() < 2 || s.layout.back().is_area || s.layout.back().is_scroll ||
      s.layout.back().horizontal != horizontal) {
    Debug::LogError("GUILayout: Mismatched LayoutGroup.");
    return;
  }
  LayoutGroup g = s.layout.back();
  s.layout.pop_back();
  // Turns the group's own axes into width and height. Two 22-wide controls in a horizontal group
  // give main 22 + 4 + 22 = 48 and cross 20, so the parent places a 48 by 20 block.
  float w = g.horizontal ? g.main : g.cross;
  float h = g.horizontal ? g.cross : g.main;
  Place(w, h);
}

}  // namespace

int GUI::depth() {
  return S().depth;
}
void GUI::set_depth(int d) {
  S().depth = d;
}
Color GUI::color() {
  return S().color;
}
void GUI::set_color(const Color& c) {
  S().color = c;
}
Color GUI::backgroundColor() {
  return S().background;
}
void GUI::set_backgroundColor(const Color& c) {
  S().background = c;
}
Color GUI::contentColor() {
  return S().content;
}
void GUI::set_contentColor(const Color& c) {
  S().content = c;
}
bool GUI::enabled() {
  return S().enabled;
}
void GUI::set_enabled(bool e) {
  S().enabled = e;
}
bool GUI::changed() {
  return S().changed;
}
void GUI::set_changed(bool c) {
  S().changed = c;
}
GUISkin& GUI::skin() {
  return S().skin;
}

void GUI::Label(const Rect& r, std::string_view text) {
  Label(r, text, skin().label);
}
void GUI::Label(const Rect& r, std::string_view text, const GUIStyle& style) {
  Record(GuiDrawn::Kind::Label, r, text, &style);
}

bool GUI::Button(const Rect& r, std::string_view text) {
  return Button(r, text, skin().button);
}
bool GUI::Button(const Rect& r, std::string_view text, const GUIStyle& style) {
  Record(GuiDrawn::Kind::Button, r, text, &style);
  return TakePress(text);
}

bool GUI::RepeatButton(const Rect& r, std::string_view text) {
  Record(GuiDrawn::Kind::RepeatButton, r, text, &skin().button);
  return TakePress(text);
}

void GUI::Box(const Rect& r, std::string_view text) {
  Record(GuiDrawn::Kind::Box, r, text, &skin().box);
}

// The record keeps the value passed in, so a flip shows up only when the caller passes the new
// value in a later pass. It is written before any other Record call can invalidate the reference.
bool GUI::Toggle(const Rect& r, bool value, std::string_view text) {
  GuiDrawn& d = Record(GuiDrawn::Kind::Toggle, r, text, &skin().toggle);
  d.value = value;
  if (TakePress(text)) {
    S().changed = true;
    return !value;
  }
  return value;
}

std::string GUI::TextField(const Rect& r, std::string_view text) {
  Record(GuiDrawn::Kind::TextField, r, text, &skin().textField);
  GuiState& s = S();
  // Fields are matched by their current text, not by position: of two fields with equal text, the
  // first enabled one takes the first queued entry. A disabled field leaves the entry for a later
  // field in the same pass.
  auto it = std::find_if(s.typing.begin(), s.typing.end(),
                         [&](const auto& t) { return t.first == text; });
  if (it == s.typing.end() || !s.enabled) return std::string(text);
  std::string typed = std::move(it->second);
  s.typing.erase(it);
  s.changed = true;
  return typed;
}

void GUI::DrawTexture(const Rect& r, const Ref<Texture>& texture, ScaleMode) {
  // The entry's text is the texture's name, or empty without a texture. With no style passed,
  // alignment and font size keep their defaults.
  GuiDrawn& d = Record(GuiDrawn::Kind::Texture, r, texture ? texture->name() : "", nullptr);
  d.texture = texture;
}

void GUI::BeginGroup(const Rect& r) {
  // Only the position counts; the group's size does not clip what is drawn inside.
  S().group_offsets.push_back(r.position());
}

void GUI::EndGroup() {
  GuiState& s = S();
  if (s.group_offsets.empty()) {
    Debug::LogError("You are ending a group that has not been started.");
    return;
  }
  s.group_offsets.pop_back();
}

void GUI::RunPass() {
  GuiState& s = S();
  // A call from inside an OnGUI returns at once, since a nested pass would clear the record being
  // built.
  if (s.in_pass) return;
  s.in_pass = true;
  s.building.clear();
  // Taken over before any OnGUI runs, so input queued during this pass waits for the next one.
  s.presses = std::move(s.next_presses);
  s.next_presses.clear();
  s.typing = std::move(s.next_typing);
  s.next_typing.clear();
  s.clickables_seen.clear();
  s.scroll_content.clear();
  // The kept list, not every live object: behaviours made during the pass run from the next one.
  detail::GuiBehaviours().CopyTo(s.pass);
  for (const Ref<MonoBehaviour>& b : s.pass) {
    // Checked at each behaviour's turn, because an OnGUI earlier in this pass may have changed its
    // state since the copy was made.
    if (!b || !b->isActiveAndEnabled()) continue;
    ResetCallState();
    s.owner = b->liveness().get();
    try {
      // An exception ends only this behaviour's call: what it drew before throwing stays in the
      // record, and the loop goes on.
      b->OnGUI();
    } catch (const std::exception& e) {
      Debug::LogException(e, b.get());
    } catch (...) {
      Debug::LogException(std::current_exception(), b.get());
    }
    // A behaviour with gui_default_ set after its call leaves the kept list, so later passes do
    // not copy it from there. The loop walks the copy in s.pass, so the removal does not disturb
    // it.
    if (b && b->gui_default_) detail::GuiBehaviours().Remove(b.get());
  }
  s.pass.clear();
  s.owner = nullptr;
  ResetCallState();
  // Input that no control took is dropped here and never reaches a later pass.
  s.presses.clear();
  s.typing.clear();
  // Until this point drawn() still shows the previous pass, even to code running inside OnGUI.
  s.drawn = std::move(s.building);
  s.building.clear();
  s.scroll_content_prev = std::move(s.scroll_content);
  s.scroll_content.clear();
  s.in_pass = false;
}

const std::vector<GuiDrawn>& GUI::drawn() {
  return S().drawn;
}

std::vector<std::string> GUI::Texts(GuiDrawn::Kind kind) {
  std::vector<std::string> texts;
  for (const GuiDrawn& d : S().drawn) {
    if (d.kind == kind) texts.push_back(d.text);
  }
  return texts;
}

void GUI::PressButton(std::string_view caption, int occurrence) {
  S().next_presses.push_back({std::string(caption), occurrence});
}

bool GUI::PressAt(const Vector2& point) {
  const std::vector<GuiDrawn>& drawn = S().drawn;
  auto clickable = [](const GuiDrawn& d) {
    return d.kind == GuiDrawn::Kind::Button || d.kind == GuiDrawn::Kind::RepeatButton ||
           d.kind == GuiDrawn::Kind::Toggle;
  };
  std::optional<size_t> best;
  for (size_t i = 0; i < drawn.size(); ++i) {
    const GuiDrawn& d = drawn[i];
    if (!clickable(d) || !d.rect.Contains(point)) continue;
    // The <= lets a later draw win a tie. With depths 0, -1 and -1 under the point, the third is
    // chosen.
    if (!best || d.depth <= drawn[*best].depth) best = i;
  }
  if (!best) return false;
  // Turns the hit into the count that TakePress will make, so both must count the same kinds. For
  // a button, a label and a toggle all reading "OK", the toggle is occurrence 1, as the label is
  // not counted. The next pass must draw those clickables in the same order for the press to land
  // on the same control.
  int occurrence = 0;
  for (size_t i = 0; i < *best; ++i) {
    if (clickable(drawn[i]) && drawn[i].text == drawn[*best].text) ++occurrence;
  }
  PressButton(drawn[*best].text, occurrence);
  return true;
}

void GUI::TypeInto(std::string_view currentText, std::string typed) {
  S().next_typing.emplace_back(std::string(currentText), std::move(typed));
}

void GUI::ResetForTests() {
  // Drops queued input, the record, scroll sizes and skin changes along with the call state.
  S() = GuiState();
}

void GUILayout::Label(std::string_view text, const Options& options) {
  GUI::Label(PlaceControl(text, options), text);
}
void GUILayout::Label(std::string_view text, const GUIStyle& style, const Options& options) {
  GUI::Label(PlaceControl(text, options), text, style);
}
bool GUILayout::Button(std::string_view text, const Options& options) {
  return GUI::Button(PlaceControl(text, options), text);
}
void GUILayout::Box(std::string_view text, const Options& options) {
  GUI::Box(PlaceControl(text, options), text);
}
bool GUILayout::Toggle(bool value, std::string_view text, const Options& options) {
  return GUI::Toggle(PlaceControl(text, options), value, text);
}
std::string GUILayout::TextField(std::string_view text, const Options& options) {
  return GUI::TextField(PlaceControl(text, options), text);
}

// Leaves the empty flag alone, so a space at the start of a group brings no gap after it. Between
// two 20-high controls in a vertical group, Space(10) gives 20 + 10 + 4 + 20 = 54.
void GUILayout::Space(float pixels) {
  LayoutGroup& g = Top();
  // Room of its own; the next control still keeps its gap.
  if (g.horizontal) {
    g.cursor.x += pixels;
  } else {
    g.cursor.y += pixels;
  }
  g.main += pixels;
}

void GUILayout::FlexibleSpace() {}

void GUILayout::BeginArea(const Rect& r) {
  Vector2 off = Offset();
  LayoutGroup g;
  g.area = Rect(r.x + off.x, r.y + off.y, r.width, r.height);
  g.cursor = g.area.position();
  g.is_area = true;
  g.fixed_width = true;
  // Controls of the area are recorded in absolute coordinates: no group offset inside.
  S().group_offsets.push_back(Vector2(-off.x, -off.y));
  S().layout.push_back(g);
}

void GUILayout::EndArea() {
  GuiState& s = S();
  if (s.layout.size() < 2 || !s.layout.back().is_area) {
    Debug::LogError("GUILayout: Mismatched LayoutGroup.");
    return;
  }
  // An area takes no room from the group around it, so nothing is placed in the parent. The
  // cancelling offset from BeginArea goes with it.
  s.layout.pop_back();
  if (!s.group_offsets.empty()) s.group_offsets.pop_back();
}

void GUILayout::BeginHorizontal(const Options& options) {
  BeginLayoutGroup(true, options);
}
void GUILayout::EndHorizontal() {
  EndLayoutGroup(true);
}
void GUILayout::BeginVertical(const Options& options) {
  BeginLayoutGroup(false, options);
}
void GUILayout::EndVertical() {
  EndLayoutGroup(false);
}

Vector2 GUILayout::BeginScrollView(const Vector2& scrollPosition, const Options& options) {
  GuiState& s = S();
  int index = s.scroll_calls++;
  // Both sizes are read before Place, which moves the cursor they are measured from.
  float w = OptionOr(options, GUILayoutOption::Type::Width, AvailableWidth());
  float h = OptionOr(options, GUILayoutOption::Type::Height, AvailableHeight());
  Rect view = Place(w, h);
  Vector2 pos = scrollPosition;
  auto prev = s.scroll_content_prev.find({s.owner, index});
  if (prev != s.scroll_content_prev.end()) {
    // Content 300 high in a view 100 high allows 0 to 200. Content smaller than the view allows
    // only 0, as max keeps the upper limit from going below the lower.
    pos.x = std::clamp(pos.x, 0.0f, std::max(prev->second.x - w, 0.0f));
    pos.y = std::clamp(pos.y, 0.0f, std::max(prev->second.y - h, 0.0f));
  }
  LayoutGroup content;
  // The content starts above and left of the view by the scroll position, so scrolled controls are
  // recorded at their shifted places. The huge height leaves the content practically unlimited
  // downward.
  content.area = Rect(view.x - pos.x, view.y - pos.y, w, 1e9f);
  content.cursor = content.area.position();
  content.is_scroll = true;
  content.fixed_width = true;
  content.view = view;
  content.scroll_index = index;
  s.layout.push_back(content);
  return pos;
}

void GUILayout::EndScrollView() {
  GuiState& s = S();
  if (s.layout.size() < 2 || !s.layout.back().is_scroll) {
    Debug::LogError("GUILayout: Mismatched LayoutGroup.");
    return;
  }
  LayoutGroup g = s.layout.back();
  s.layout.pop_back();
  // Scroll content is stacked vertically, so cross is its width and main its height. The parent
  // gave up the view's room in BeginScrollView, so nothing is placed here. A view that is never
  // closed stores no size, and its position is not clamped in the next pass.
  s.scroll_content[{s.owner, g.scroll_index}] = Vector2(g.cross, g.main);
}

}  // namespace engine
