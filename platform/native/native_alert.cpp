/*
 * Records alerts and rating pages, and draws an alert asked for on the main thread as an overlay
 * canvas. NativeShowAlert leads to Show, which splits the button names, stores the record and then
 * builds the overlay; a click closes that overlay and posts the button's name to the message
 * queue. The records sit behind one mutex so that other threads can add and read them. The overlay
 * and the fallback font have no lock and belong to the main thread.
 */
#include "platform/native/native_alert.h"

#include <mutex>

#include "platform/engine/application.h"
#include "platform/engine/assets.h"
#include "platform/engine/game_object.h"
#include "platform/engine/native_messages.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/stretched_child.h"
#include "platform/ui/text.h"

namespace native {

namespace {

// The two lists are read and written under the mutex; the two references are not, so code that
// touches them must run on the main thread.
struct NativeAlertState {
  std::mutex mutex;
  std::vector<AlertRecord> shown;
  std::vector<std::string> rating_pages;
  // Main thread only.
  engine::Ref<engine::GameObject> overlay;
  engine::Ref<engine::Font> plain_font;
};

NativeAlertState& SharedNativeAlertState() {
  static NativeAlertState state;
  return state;
}

// Gives at least one name and keeps empty ones: "Yes|No" gives "Yes" and "No", while "Yes|" gives
// "Yes" and an empty name.
std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    std::size_t bar = text.find('|', start);
    // With no bar left, bar is npos and the length is huge; substr cuts it off at the end of the
    // text.
    out.push_back(text.substr(start, bar - start));
    if (bar == std::string::npos) return out;
    start = bar + 1;
  }
}

using engine::Color;
using engine::Ref;
using engine::Vector2;

// Above every canvas of the game, the error overlay's too: the device's alert lies over the
// whole engine view.
constexpr int kOverlayOrder = 32500;

Ref<engine::Font> OverlayFont(const Ref<engine::Font>& given) {
  if (given) return given;
  NativeAlertState& s = SharedNativeAlertState();
  // Made once and kept for later alerts; ResetForTests leaves it in place.
  if (!s.plain_font) s.plain_font = engine::Object::New<engine::Font>(std::string("NativeAlertFont"), 16);
  return s.plain_font;
}

// The texts come from the game and are shown as they stand, never as markup.
void Label(engine::GameObject& object, const std::string& text, const Ref<engine::Font>& font, int size,
           const Color& colour, engine::FontStyle style) {
  auto label = object.AddComponent<engine::Text>();
  label->set_font(font);
  label->set_fontSize(size);
  label->set_fontStyle(style);
  label->set_color(colour);
  label->set_alignment(engine::TextAnchor::MiddleCenter);
  label->set_horizontalOverflow(engine::HorizontalWrapMode::Wrap);
  label->set_verticalOverflow(engine::VerticalWrapMode::Truncate);
  label->set_supportRichText(false);
  // Clicks are left to the images, so a caption does not catch those meant for its button's plate.
  label->set_raycastTarget(false);
  label->set_text(text);
}

void CloseOverlay() {
  NativeAlertState& s = SharedNativeAlertState();
  if (s.overlay) engine::Object::Destroy(s.overlay);
  s.overlay = nullptr;
}

// A dimmed ground that takes every click under it, a light panel in the middle: the title, the
// message, and the buttons side by side along its bottom.
void OpenOverlay(const AlertRecord& alert, const Ref<engine::Font>& given_font) {
  // One overlay at a time: a new alert replaces an open one without posting an answer for it.
  CloseOverlay();
  const Ref<engine::Font> font = OverlayFont(given_font);
  auto root = engine::GameObject::CreateWith<engine::RectTransform>("NativeAlert");
  auto canvas = root->AddComponent<engine::Canvas>();
  canvas->set_renderMode(engine::RenderMode::ScreenSpaceOverlay);
  canvas->set_sortingOrder(kOverlayOrder);
  // Keeps the alert up when the game loads another scene.
  engine::Object::DontDestroyOnLoad(root);

  auto ground = engine::StretchedChild("Ground", *root, {0.0f, 0.0f}, {1.0f, 1.0f}, 0.0f);
  ground->AddComponent<engine::Image>()->set_color(Color(0.0f, 0.0f, 0.0f, 0.6f));
  // Anchors are fractions of the ground: the panel spans 60% of its width and 44% of its height,
  // centred.
  auto panel = engine::StretchedChild("Panel", *ground, {0.2f, 0.28f}, {0.8f, 0.72f}, 0.0f);
  panel->AddComponent<engine::Image>()->set_color(Color(0.95f, 0.95f, 0.96f, 1.0f));
  auto title = engine::StretchedChild("Title", *panel, {0.0f, 0.76f}, {1.0f, 1.0f}, 10.0f);
  Label(*title, alert.title, font, 26, Color(0.05f, 0.05f, 0.07f, 1.0f), engine::FontStyle::Bold);
  const float buttons_top = alert.buttons.empty() ? 0.0f : 0.26f;
  auto message = engine::StretchedChild("Message", *panel, {0.0f, buttons_top}, {1.0f, 0.76f}, 14.0f);
  Label(*message, alert.message, font, 18, Color(0.15f, 0.15f, 0.18f, 1.0f), engine::FontStyle::Normal);

  // Equal shares of the panel: three buttons get a third each, starting at 0, 1/3 and 2/3. The 1.0
  // for no buttons only avoids a division by zero.
  const float width = alert.buttons.empty() ? 1.0f : 1.0f / static_cast<float>(alert.buttons.size());
  for (std::size_t i = 0; i < alert.buttons.size(); ++i) {
    const float left = width * static_cast<float>(i);
    auto button = engine::StretchedChild("Button", *panel, {left, 0.0f}, {left + width, buttons_top}, 8.0f);
    button->set_name("Button " + alert.buttons[i]);
    auto plate = button->AddComponent<engine::Image>();
    plate->set_color(Color(0.84f, 0.86f, 0.9f, 1.0f));
    auto press = button->AddComponent<engine::Button>();
    press->set_targetGraphic(plate);
    // The listener runs after this function has returned, so it holds its own copy of the name and
    // not a reference into the alert.
    const std::string name = alert.buttons[i];
    press->onClick().AddListener([name] {
      CloseOverlay();
      engine::NativeMessageQueue::Post(kAlertObject, kAlertMethod, name);
    });
    auto caption = engine::StretchedChild("Caption", *button, {0.0f, 0.0f}, {1.0f, 1.0f}, 4.0f);
    Label(*caption, name, font, 20, Color(0.0f, 0.27f, 0.68f, 1.0f), engine::FontStyle::Bold);
  }
  SharedNativeAlertState().overlay = root;
}

}  // namespace

Ref<engine::GameObject> NativeAlerts::overlay() {
  NativeAlertState& s = SharedNativeAlertState();
  return s.overlay ? s.overlay : nullptr;
}

void NativeAlerts::Show(const AlertRequest& request) {
  AlertRecord record{request.title, request.message, request.button_list, {}};
  auto names = Split(record.button_list);
  // Four names or more leave the record without buttons, though button_list still holds the text.
  // Such an overlay stays until NativeDismissAlert, another alert or a reset removes it.
  if (names.size() >= 1 && names.size() <= 3) record.buttons = std::move(names);
  {
    std::lock_guard lock(SharedNativeAlertState().mutex);
    SharedNativeAlertState().shown.push_back(record);
  }
  // Objects are made on the main thread only; an alert from elsewhere is recorded alone.
  if (engine::Application::IsMainThread()) OpenOverlay(record, request.font);
}

std::vector<AlertRecord> NativeAlerts::shown() {
  std::lock_guard lock(SharedNativeAlertState().mutex);
  return SharedNativeAlertState().shown;
}

AlertRecord NativeAlerts::current() {
  std::lock_guard lock(SharedNativeAlertState().mutex);
  return SharedNativeAlertState().shown.empty() ? AlertRecord{} : SharedNativeAlertState().shown.back();
}

std::vector<std::string> NativeAlerts::ratingPages() {
  std::lock_guard lock(SharedNativeAlertState().mutex);
  return SharedNativeAlertState().rating_pages;
}

void NativeAlerts::ResetForTests() {
  std::lock_guard lock(SharedNativeAlertState().mutex);
  SharedNativeAlertState().shown.clear();
  SharedNativeAlertState().rating_pages.clear();
  if (engine::Application::IsMainThread()) {
    // Destroyed at once and not at the end of the frame, so that the next test does not meet it.
    if (SharedNativeAlertState().overlay) engine::Object::DestroyImmediate(SharedNativeAlertState().overlay);
    SharedNativeAlertState().overlay = nullptr;
  }
}

}  // namespace native

extern "C" void NativeShowAlert(const char* title, const char* message, const char* buttons) {
  // A std::string cannot be built from a null pointer, so null texts become empty ones; the null
  // font selects the plain one.
  native::NativeAlerts::Show({title ? title : "", message ? message : "", buttons ? buttons : "", nullptr});
}

extern "C" void NativeDismissAlert() {
  if (engine::Application::IsMainThread()) native::CloseOverlay();
}

extern "C" void NativeOpenRatingPage(const char* app_id) {
  std::lock_guard lock(native::SharedNativeAlertState().mutex);
  native::SharedNativeAlertState().rating_pages.push_back(app_id ? app_id : "");
}
