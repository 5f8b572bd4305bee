#pragma once
// The engine's immediate-mode debug interface (GUI, GUILayout) as a recorder: each GUI pass
// calls OnGUI on every enabled behaviour of an active object, in creation order, and keeps
// what was drawn (kind, rect, text, texture, depth, colours, style alignment). Tests read the
// record and press a button for the next pass (by caption or at a point). Coordinates are the
// GUI's: pixels from the top-left corner, y down. Layout rules: docs/engine.md, "Debug GUI".
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/assets.h"
#include "platform/engine/color.h"
#include "platform/engine/rect.h"
#include "platform/engine/text_anchor.h"
#include "platform/engine/vector2.h"

namespace engine {

enum class ScaleMode { StretchToFill = 0, ScaleAndCrop = 1, ScaleToFit = 2 };

struct GUIStyleState {
  Color textColor = Color::white();
  Ref<Texture2D> background;
};

struct GUIStyle {
  GUIStyle() = default;
  GUIStyle(std::string n, TextAnchor a) : name(std::move(n)), alignment(a) {}

  std::string name;
  TextAnchor alignment = TextAnchor::UpperLeft;
  int fontSize = 0;  // 0: the skin's default
  bool wordWrap = false;
  bool richText = true;
  GUIStyleState normal;
};

struct GUISkin {
  GUIStyle box{"box", TextAnchor::UpperCenter};
  GUIStyle label{"label", TextAnchor::UpperLeft};
  GUIStyle button{"button", TextAnchor::MiddleCenter};
  GUIStyle toggle{"toggle", TextAnchor::UpperLeft};
  GUIStyle textField{"textfield", TextAnchor::UpperLeft};
  GUIStyle window{"window", TextAnchor::UpperCenter};
};

// What one draw call left in the record.
struct GuiDrawn {
  enum class Kind { Label, Button, RepeatButton, Box, Toggle, TextField, Texture };
  Kind kind = Kind::Label;
  Rect rect;
  std::string text;
  Ref<Texture> texture;
  int depth = 0;
  Color color = Color::white();
  Color backgroundColor = Color::white();
  Color contentColor = Color::white();
  bool enabled = true;
  TextAnchor alignment = TextAnchor::UpperLeft;
  int fontSize = 0;
  bool value = false;           // a toggle's state as drawn
  const void* owner = nullptr;  // identity of the behaviour whose OnGUI drew it
};

class GUI {
 public:
  // State of the current OnGUI call: each behaviour's call starts with depth 0, white
  // colours, enabled and no group offset.
  static int depth();
  static void set_depth(int d);
  static Color color();
  static void set_color(const Color& c);
  static Color backgroundColor();
  static void set_backgroundColor(const Color& c);
  static Color contentColor();
  static void set_contentColor(const Color& c);
  static bool enabled();
  static void set_enabled(bool e);
  // True once a control of the current call changed its value.
  static bool changed();
  static void set_changed(bool c);
  // The one skin; its styles may be changed (and must be restored by whoever changes them).
  static GUISkin& skin();

  static void Label(const Rect& r, std::string_view text);
  static void Label(const Rect& r, std::string_view text, const GUIStyle& style);
  // True in the pass after a press of this button (and only while GUI.enabled).
  static bool Button(const Rect& r, std::string_view text);
  static bool Button(const Rect& r, std::string_view text, const GUIStyle& style);
  static bool RepeatButton(const Rect& r, std::string_view text);
  static void Box(const Rect& r, std::string_view text);
  // A press flips the value.
  static bool Toggle(const Rect& r, bool value, std::string_view text);
  // Answers the text typed for this field (GUI::TypeInto), else the text given.
  static std::string TextField(const Rect& r, std::string_view text);
  static void DrawTexture(const Rect& r, const Ref<Texture>& texture,
                          ScaleMode mode = ScaleMode::StretchToFill);
  // Groups shift the controls inside by their position.
  static void BeginGroup(const Rect& r);
  static void EndGroup();

  // --- driving and reading (runner and tests) ---
  // One GUI pass: OnGUI of every enabled behaviour on an active object, in creation order,
  // each behind an exception boundary. The record of the pass replaces the previous one.
  static void RunPass();
  static const std::vector<GuiDrawn>& drawn();
  // Texts of the pass's draws of one kind, in draw order.
  static std::vector<std::string> Texts(GuiDrawn::Kind kind);
  // The next pass answers true for the occurrence-th button (0 first) with this caption.
  static void PressButton(std::string_view caption, int occurrence = 0);
  // The next pass answers true for the button under this point that is drawn on top (lowest
  // depth, then the last drawn); false when the last pass drew none there.
  static bool PressAt(const Vector2& point);
  // The next pass's text field(s) with this current text answer `typed`.
  static void TypeInto(std::string_view currentText, std::string typed);
  static void ResetForTests();
};

// Sizing options of GUILayout controls.
struct GUILayoutOption {
  enum class Type {
    Width,
    Height,
    MinWidth,
    MinHeight,
    MaxWidth,
    MaxHeight,
    ExpandWidth,
    ExpandHeight
  };
  Type type;
  float value;
};

// Automatic layout inside the current area (the whole screen by default): vertical groups stack
// their controls downward, horizontal groups rightward, with 4 pixels between controls. A
// control is 20 high; its width is its Width option, else the available width in a vertical
// group of known width (an area, a scroll view, a group with a Width option) and 8 + 7 per
// character elsewhere. A group is as large as what it holds. FlexibleSpace takes no room.
class GUILayout {
 public:
  using Options = std::vector<GUILayoutOption>;
  static GUILayoutOption Width(float w) { return {GUILayoutOption::Type::Width, w}; }
  static GUILayoutOption Height(float h) { return {GUILayoutOption::Type::Height, h}; }
  static GUILayoutOption MinWidth(float w) { return {GUILayoutOption::Type::MinWidth, w}; }
  static GUILayoutOption MinHeight(float h) { return {GUILayoutOption::Type::MinHeight, h}; }
  static GUILayoutOption MaxWidth(float w) { return {GUILayoutOption::Type::MaxWidth, w}; }
  static GUILayoutOption MaxHeight(float h) { return {GUILayoutOption::Type::MaxHeight, h}; }
  static GUILayoutOption ExpandWidth(bool e) {
    return {GUILayoutOption::Type::ExpandWidth, e ? 1.0f : 0.0f};
  }
  static GUILayoutOption ExpandHeight(bool e) {
    return {GUILayoutOption::Type::ExpandHeight, e ? 1.0f : 0.0f};
  }

  static void Label(std::string_view text, const Options& options = {});
  static void Label(std::string_view text, const GUIStyle& style, const Options& options = {});
  static bool Button(std::string_view text, const Options& options = {});
  static void Box(std::string_view text, const Options& options = {});
  static bool Toggle(bool value, std::string_view text, const Options& options = {});
  static std::string TextField(std::string_view text, const Options& options = {});
  static void Space(float pixels);
  static void FlexibleSpace();
  static void BeginArea(const Rect& screenRect);
  static void EndArea();
  static void BeginHorizontal(const Options& options = {});
  static void EndHorizontal();
  static void BeginVertical(const Options& options = {});
  static void EndVertical();
  // The position clamped to the content that the same view (by call order in its behaviour)
  // held in the previous pass; unclamped before a first pass saw its content.
  static Vector2 BeginScrollView(const Vector2& scrollPosition, const Options& options = {});
  static void EndScrollView();
};

}  // namespace engine
