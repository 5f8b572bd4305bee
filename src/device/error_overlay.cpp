/*
 * Records reported messages in one shared state and shows them on a panel built in code.
 * ReportError and ReportException write to the engine log first, then call Show while debug mode
 * is on. Show updates the counters and the trimmed history before it touches the panel, which it
 * makes on first need and refreshes afterwards. Hide deactivates that panel but does not destroy
 * it, so the next Show reuses it. Nothing here takes a lock, so calls must come from one thread at
 * a time.
 */
#include "device/error_overlay.h"

#include "device/build_config.h"
#include "foundation/log.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/prefabs.h"
#include "platform/engine/resources.h"
#include "platform/engine/unicode.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/stretched_child.h"
#include "platform/ui/text.h"

namespace riposte {

namespace {

struct OverlayState {
  // Each entry starts with a newline, so an untrimmed history begins with an empty line.
  std::string history;
  int total = 0;
  // Messages since the last Hide; also the number written before the newest entry.
  int unseen = 0;
  bool visible = false;
  engine::Ref<ErrorOverlayPanel> panel;
};

OverlayState& ErrorOverlayState() {
  static OverlayState state;
  return state;
}

// Keeps the last `count` characters (code points) of a UTF-8 text.
void TrimToLastCharacters(std::string& text, size_t count) {
  // Walks back from the end so a multi-byte character is never split: "aéb" is 4 bytes, and with
  // count 2 pos goes 4, 3, 1, which leaves "éb". A text within the limit ends at pos 0 and loses
  // nothing.
  size_t kept = 0;
  size_t pos = text.size();
  while (pos > 0 && kept < count) {
    pos = engine::unicode::PreviousStart(text, pos);
    ++kept;
  }
  text.erase(0, pos);
}

using engine::Ref;
using engine::Vector2;

// The panel's own font: it must show while the game's fonts are what failed to load.
Ref<engine::Font> PanelFont() {
  static Ref<engine::Font> font;
  if (!font) font = engine::Object::New<engine::Font>(std::string("ErrorOverlayFont"), 16);
  return font;
}

Ref<engine::Text> Label(engine::GameObject& object, int size, const engine::Color& colour,
                        engine::TextAnchor alignment) {
  auto text = object.AddComponent<engine::Text>();
  text->set_font(PanelFont());
  text->set_fontSize(size);
  text->set_color(colour);
  text->set_alignment(alignment);
  text->set_horizontalOverflow(engine::HorizontalWrapMode::Wrap);
  text->set_verticalOverflow(engine::VerticalWrapMode::Truncate);
  // The caption covers the whole close button, so it must not take the pointer hits meant for the
  // plate beneath it.
  text->set_raycastTarget(false);
  return text;
}

// A dark panel over the screen's upper part, above every other canvas: the title, the latest
// messages, and a close button in the bottom right corner.
void BuildPanel(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>();
  auto canvas = root.AddComponent<engine::Canvas>();
  canvas->set_renderMode(engine::RenderMode::ScreenSpaceOverlay);
  canvas->set_sortingOrder(32000);
  auto panel = root.AddComponent<ErrorOverlayPanel>();

  // Anchors are fractions of the parent: this spans the top 60% of the screen, and the title, body
  // and button below divide this area, not the screen.
  auto back = engine::StretchedChild("Back", root, {0.0f, 0.4f}, {1.0f, 1.0f}, 8.0f);
  back->AddComponent<engine::Image>()->set_color(engine::Color(0.08f, 0.02f, 0.02f, 0.9f));
  auto title = engine::StretchedChild("Title", *back, {0.0f, 0.85f}, {1.0f, 1.0f}, 8.0f);
  panel->title = Label(*title, 24, engine::Color(1.0f, 0.75f, 0.3f, 1.0f),
                       engine::TextAnchor::MiddleLeft);
  auto body = engine::StretchedChild("Body", *back, {0.0f, 0.18f}, {1.0f, 0.85f}, 8.0f);
  panel->body = Label(*body, 16, engine::Color(0.95f, 0.95f, 0.95f, 1.0f),
                      engine::TextAnchor::LowerLeft);

  auto close = engine::StretchedChild("Close", *back, {0.8f, 0.0f}, {1.0f, 0.18f}, 6.0f);
  auto plate = close->AddComponent<engine::Image>();
  plate->set_color(engine::Color(0.55f, 0.12f, 0.1f, 1.0f));
  panel->close_button = close->AddComponent<engine::Button>();
  panel->close_button->set_targetGraphic(plate);
  auto caption = engine::StretchedChild("Caption", *close, {0.0f, 0.0f}, {1.0f, 1.0f}, 0.0f);
  Label(*caption, 18, engine::Color::white(), engine::TextAnchor::MiddleCenter)->set_text("Close");
}

// Makes the panel from its prefab, names it, keeps it across scenes and wires its close button.
Ref<ErrorOverlayPanel> MakePanel() {
  if (!engine::Prefabs::IsRegistered(ErrorOverlay::kPrefabPath)) ErrorOverlay::RegisterPrefab();
  auto object =
      engine::Object::Instantiate(engine::Resources::Load<engine::GameObject>(ErrorOverlay::kPrefabPath));
  auto panel = object ? object->GetComponent<ErrorOverlayPanel>() : nullptr;
  // Thrown before Show stores a panel, so the next message tries again; the current one is already
  // in the history and counts.
  if (!panel) throw std::runtime_error("the error overlay's prefab has no panel");
  object->set_name(ErrorOverlay::kObjectName);
  engine::Object::DontDestroyOnLoad(object);
  panel->close_button->onClick().AddListener([] { ErrorOverlay::Hide(); });
  return panel;
}

}  // namespace

void ErrorOverlay::RegisterPrefab() {
  engine::Prefabs::Register(kPrefabPath, kObjectName, BuildPanel);
}

Ref<ErrorOverlayPanel> ErrorOverlay::Panel() {
  return ErrorOverlayState().panel;
}

void ErrorOverlay::ResetForTests() {
  // The object goes first, because the assignment below drops the reference needed to reach it.
  // The prefab's registration and the font stay.
  if (ErrorOverlayState().panel)
    engine::Object::DestroyImmediate(ErrorOverlayState().panel->gameObject());
  ErrorOverlayState() = OverlayState();
}

void ErrorOverlay::ReportError(std::string_view message) {
  std::string line(Log::kOnScreenErrorPrefix);
  line.append(message);
  engine::Debug::LogError(line);
  if (BuildConfig::IsDebugMode()) Show(message);
}

void ErrorOverlay::ReportException(const std::exception& e) {
  engine::Debug::LogException(e);
  if (BuildConfig::IsDebugMode()) Show(e.what());
}

FoundationHosts::OnScreenReporter ErrorOverlay::Reporter() { return {&ReportError, &ReportException}; }

void ErrorOverlay::Show(std::string_view message) {
  OverlayState& s = ErrorOverlayState();
  ++s.total;
  ++s.unseen;
  s.history += "\n";
  s.history += std::to_string(s.unseen);
  s.history += ". ";
  s.history.append(message);
  // The cut counts characters, not entries, so the oldest entry left may start in mid-message.
  TrimToLastCharacters(s.history, kMaxHistory);
  s.visible = true;
  // With debug mode off a direct call still counts, records and sets visible, but leaves the panel
  // untouched.
  if (!BuildConfig::IsDebugMode()) return;
  if (!s.panel) s.panel = MakePanel();
  s.panel->body->set_text(s.history);
  s.panel->title->set_text(Title());
  s.panel->gameObject()->SetActive(true);
}

void ErrorOverlay::Hide() {
  ErrorOverlayState().visible = false;
  // Three messages, a Hide and one more give an entry numbered 1 and the title "Errors: 1 new, 4
  // in all".
  ErrorOverlayState().unseen = 0;
  if (ErrorOverlayState().panel) ErrorOverlayState().panel->gameObject()->SetActive(false);
}

// A reference to the live text: later Show calls change it, so copy it to keep a snapshot.
const std::string& ErrorOverlay::History() {
  return ErrorOverlayState().history;
}

std::string ErrorOverlay::Title() {
  return "Errors: " + std::to_string(ErrorOverlayState().unseen) + " new, " +
         std::to_string(ErrorOverlayState().total) + " in all";
}

int ErrorOverlay::UnseenCount() {
  return ErrorOverlayState().unseen;
}
int ErrorOverlay::TotalCount() {
  return ErrorOverlayState().total;
}
bool ErrorOverlay::Visible() {
  return ErrorOverlayState().visible;
}

}  // namespace riposte
