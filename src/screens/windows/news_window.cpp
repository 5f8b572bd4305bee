/*
 * Shows a queue of news entries in one window, replacing the content on each close request until
 * the queue is empty. OpenFromArgs fills the queue and Refresh shows the first entry;
 * CloseWithResult then either moves on or really closes and may open the shop. The front of the
 * queue is the coming entry, not the shown one: LayOutButtons reads its buttons there and
 * ShowNextEntry takes it out, so the buttons have to be laid out first. The link, web address and
 * picture path members describe the shown entry and are overwritten with each new one.
 */
#include "screens/windows/news_window.h"

#include <utility>

#include "platform/engine/number_format.h"
#include "platform/engine/prefabs.h"
#include "platform/engine/time.h"
#include "profile/item_queries.h"
#include "screens/internal/windows/window_prefab.h"
#include "ui/text/localization.h"
#include "ui/windows/news_pictures.h"
#include "ui/windows/ui_root.h"
#include "ui/windows/window_helpers.h"

namespace riposte {
namespace {

namespace wp = window_prefab;
using engine::GameObject;
using engine::Ref;

// Laid out at the window framework's scale: the row of up to three buttons fits the panel.
constexpr float kPanelWidth = 2000.0f;
constexpr float kNewsWindowPanelHeight = 1400.0f;
constexpr float kPictureWidth = 1600.0f;
constexpr float kPictureHeight = 660.0f;
constexpr float kPictureY = 120.0f;
constexpr float kBodyY = -320.0f;
const engine::Color kPictureFrame(0.20f, 0.24f, 0.38f, 1.0f);
const engine::Color kSideColour(0.55f, 0.62f, 0.85f, 1.0f);
const engine::Color kBandColour(0.17f, 0.21f, 0.36f, 1.0f);
const engine::Color kIndicatorColour(0.96f, 0.80f, 0.35f, 1.0f);

// A text-only string may be an alias: translated when the dictionary knows it.
std::string NewsWindowShown(const std::string& text) {
  // Text that is no dictionary key comes through unchanged, so entries may carry either an alias
  // or finished wording.
  return !text.empty() && Localization::Contains(text) ? Localization::Get(text) : text;
}

// Changes only the height and keeps x and z. A null transform is ignored, which PlaceTitle relies
// on when there is no title label.
void NewsWindowSetLocalY(const Ref<engine::Transform>& t, float y) {
  if (!t) return;
  engine::Vector3 p = t->localPosition();
  p.y = y;
  t->set_localPosition(p);
}

// The button is 80 narrower than the row's kButtonWidth, which leaves a gap between neighbours,
// and the caption is 40 narrower again, 20 on either side. The position is only a start;
// PlaceButtons sets the height later.
Ref<WindowButton> NewsWindowMakeButton(GameObject& root, const char* name,
                                       const engine::Color& colour) {
  auto go = wp::Child(name, root, {NewsButtonRow::kButtonWidth - 80.0f, 150.0f}, {0.0f, 0.0f});
  auto image = wp::Picture(*go, wp::kButtonSprite, colour, true);
  auto button = go->AddComponent<WindowButton>();
  button->set_targetGraphic(image);
  button->caption = wp::Label(*wp::Child("Caption", *go, {NewsButtonRow::kButtonWidth - 120.0f, 120.0f}, {0.0f, 0.0f}), 60);
  return button;
}

void NewsWindowBuildWindow(GameObject& root) {
  auto window = root.AddComponent<NewsWindow>();
  root.AddComponent<engine::RectTransform>()->set_sizeDelta({kPanelWidth, kNewsWindowPanelHeight});
  root.transform()->set_localScale({WindowBase::kLayoutScale, WindowBase::kLayoutScale, 1.0f});
  window->scale = WindowBase::kLayoutScale;
  // The root is scaled by kLayoutScale, so the size is divided by it to come out at 1280 by 720
  // again. With a scale of 0.5, for example, 2560 by 1440 is drawn at half size.
  auto dim = wp::Child(WindowBase::kBackgroundName, root,
                       {1280.0f / WindowBase::kLayoutScale, 720.0f / WindowBase::kLayoutScale}, {0.0f, 0.0f});
  dim->AddComponent<engine::Image>()->set_color(engine::Color(0.0f, 0.0f, 0.0f, 0.6f));
  window->background = dim;
  wp::Picture(*wp::Child("Panel", root, {kPanelWidth, kNewsWindowPanelHeight}, {0.0f, 0.0f}),
              wp::kPanelSprite, wp::kPanel);
  // The upper side object is the band the title stands on, the lower a rule under the buttons.
  for (auto* slot : {&window->topObject, &window->bottomObject}) {
    const bool upper = slot == &window->topObject;
    auto go = wp::Child(upper ? "UpperSide" : "LowerSide", root, upper ? engine::Vector2(kPanelWidth - 80.0f, 190.0f)
                                                                     : engine::Vector2(1600.0f, 10.0f),
                        {0.0f, 0.0f});
    go->AddComponent<engine::Image>()->set_color(upper ? kBandColour : kSideColour);
    *slot = go->GetComponent<engine::RectTransform>();
  }
  window->titleLabel = wp::Label(*wp::Child("Title", root, {kPanelWidth - 100.0f, 200.0f}, {0.0f, 0.0f}), 120);
  auto body = wp::Child("Body", root, {kPanelWidth - 100.0f, kPictureHeight}, {0.0f, kPictureY});
  window->body = body;
  // 40 larger than the picture both ways, which leaves a border of 20 on each side.
  wp::Child("PictureFrame", *body, {kPictureWidth + 40.0f, kPictureHeight + 40.0f}, {0.0f, 0.0f})
      ->AddComponent<engine::Image>()
      ->set_color(kPictureFrame);
  auto picture = wp::Child("Picture", *body, {kPictureWidth, kPictureHeight}, {0.0f, 0.0f});
  window->picture = picture->AddComponent<engine::Image>();
  window->picture->set_preserveAspect(true);
  window->pictureTouch = picture->AddComponent<UiElement>();
  window->pictureTouch->set_targetGraphic(window->picture);
  // No transition, so a press does not tint the picture the way it would a button.
  window->pictureTouch->set_transition(engine::Selectable::Transition::None);
  // Stays hidden until ShowNextEntry has an entry to put in it.
  picture->SetActive(false);
  auto indicator = wp::Child("Loading", *body, {160.0f, 160.0f}, {0.0f, 0.0f});
  indicator->AddComponent<engine::Image>()->set_color(kIndicatorColour);
  indicator->SetActive(false);
  window->loadingIndicator = indicator;
  window->bodyText = wp::Label(*wp::Child("BodyText", root, {kPanelWidth - 200.0f, 200.0f}, {0.0f, kBodyY}), 72);
  window->bodyText->set_horizontalOverflow(engine::HorizontalWrapMode::Wrap);
  window->firstButton = NewsWindowMakeButton(root, "FirstButton", wp::kFirst);
  window->secondButton = NewsWindowMakeButton(root, "SecondButton", wp::kSecond);
  // Registered while the window is built, so the row's prefab is there before LayOutButtons first
  // sets up a row.
  NewsButtonRow::RegisterPrefab();
}

}  // namespace

void NewsWindow::OpenFromArgs(const std::any& args) {
  // A record of another type leaves the queue as it was and the window opens all the same;
  // ShowNextEntry does nothing on an empty queue.
  if (const auto* a = std::any_cast<NewsArgs>(&args)) queue.assign(a->entries.begin(), a->entries.end());
  // The scripts' closing of windows stops here.
  scriptOpened = true;
  Open("", kConfirmCaption, "", 1);
  // The handler is added once, however often the window is opened; a second one would open the
  // address twice for one tap. It reads webAddress at the time of the tap, so the same handler
  // serves each entry in turn.
  if (pictureTouch && !tapWired_) {
    tapWired_ = true;
    const Ref<NewsWindow> self(this);
    pictureTouch->AddHandler(UiElement::kPointerDown, UiElement::Handler(this, [self](const std::any&) {
                               // The feed names the address: it opens only through the one link check.
                               if (self && !self->webAddress.empty()) WindowHelpers::OpenConfiguredUrl(self->webAddress);
                             }));
  }
}

// Every call takes an entry off the queue, so this is no plain repaint: calling it twice moves on
// to the second entry.
void NewsWindow::Refresh() {
  WindowBase::Refresh();
  ShowNextEntry();
}

void NewsWindow::SetButtonMode(int mode) {
  WindowBase::SetButtonMode(mode);
  // Follows the base step, because it hides the window's own first button where the coming entry
  // brings buttons.
  LayOutButtons();
}

void NewsWindow::PlaceSideObjects() {
  WindowBase::PlaceSideObjects();
  NewsWindowSetLocalY(topObject, kUpperSideY);
  NewsWindowSetLocalY(bottomObject, kLowerSideY);
}

void NewsWindow::PlaceButtons() {
  for (const auto& button : shownButtons) {
    if (button) NewsWindowSetLocalY(button->transform(), NewsButtonRow::kRowY);
  }
}

void NewsWindow::SetTitle(const std::string& text) {
  if (titleLabel) {
    titleLabel->SetText("");
    titleLabel->SetBaseFontSize(120);
    // An entry's own title is shown; without one the window's.
    if (text.empty()) {
      titleLabel->SetAlias(kDefaultTitle);
    } else {
      titleLabel->SetText(NewsWindowShown(text));
    }
  }
  PlaceTitle();
}

// The title hangs 25 below the upper side object: with that at 600 it stands at 575.
// PlaceSideObjects should therefore have run before this; without the object, kUpperSideY is used.
void NewsWindow::PlaceTitle() {
  const float side = topObject ? topObject->localPosition().y : kUpperSideY;
  NewsWindowSetLocalY(titleLabel ? titleLabel->transform() : nullptr, side - kTitleBelowSide);
}

void NewsWindow::LayOutButtons() {
  // Cleared before the early return, so an entry without buttons does not keep the row of the one
  // before.
  buttonRow.Clear();
  const std::size_t count = queue.empty() ? 0 : queue.front().buttons.size();
  if (count == 0 || !firstButton) return;
  firstButton->gameObject()->SetActive(false);
  float startX = 0.0f;
  float spacing = 0.0f;
  NewsButtonRow::RowFor(static_cast<int>(count), startX, spacing);
  // A single button takes the x of the window's own button, whose place it fills, instead of the
  // start RowFor worked out.
  if (count == 1) startX = firstButton->transform()->localPosition().x;
  const Ref<NewsWindow> self(this);
  buttonRow.Setup(gameObject(), [self](const std::any& index) {
    const int32_t* i = std::any_cast<int32_t>(&index);
    // A press in the row goes the same way as any close request, so it shows the next entry while
    // some are queued.
    if (self && !self->get_IsClosed() && i) self->CloseWithResult(*i);
  }, Ref<WindowBase>(this), startX, NewsButtonRow::kRowY, spacing);
  for (const NewsButton& descriptor : queue.front().buttons) buttonRow.AddButton(descriptor);
}

void NewsWindow::ShowNextEntry() {
  if (queue.empty()) return;
  if (picture) picture->gameObject()->SetActive(true);
  // Moved out before pop_front, which destroys the element; a reference to the front would dangle
  // from there on.
  NewsEntry entry = std::move(queue.front());
  queue.pop_front();
  title = entry.text2;
  SetTitle(entry.text2);
  if (bodyText) bodyText->SetText(NewsWindowShown(entry.text5));
  picturePath = entry.imagePath;
  webAddress = entry.pageAddress;
  // The link is the shown entry's: an entry without one leaves no earlier entry's behind.
  hasLink = entry.HasShopTarget();
  linkTarget = hasLink ? *entry.shopTarget : std::string();
  linkKind = entry.shopTab;
  // One texture is created at 2 by 2 and reused for all entries. The size is read only after Load
  // has filled it, so that the sprite's rectangle covers the loaded picture.
  if (!texture_) texture_ = engine::Object::New<engine::Texture2D>("NewsPicture", 2, 2);
  if (!picturePath.empty() && NewsPictures::Load(picturePath, *texture_)) {
    const float w = static_cast<float>(texture_->width());
    const float h = static_cast<float>(texture_->height());
    if (picture) picture->set_sprite(engine::Sprite::Create(texture_, engine::Rect(0.0f, 0.0f, w, h), {0.5f, 0.5f}));
    SetLoading(false);
  } else {
    // A missing, refused or damaged picture: the indicator instead.
    if (picture) picture->set_sprite(nullptr);
    SetLoading(true);
  }
}

void NewsWindow::SetLoading(bool on) {
  loadingOn = on;
  if (loadingIndicator) loadingIndicator->SetActive(on);
}

void NewsWindow::Update() {
  if (!loadingOn || !loadingIndicator) return;
  const Ref<engine::Transform> t = loadingIndicator->transform();
  // Scaled by the frame time, so a full turn takes 360 / 20 = 18 seconds at any frame rate.
  t->Rotate(engine::Vector3(0.0f, kSpinDegreesPerSecond * engine::Time::deltaTime(), 0.0f));
}

void NewsWindow::CloseWithResult(const WindowResult& result) {
  if (get_IsClosed()) return;
  buttonRow.Clear();
  // While entries remain the window stays open and the result is dropped; only the close after the
  // last entry passes one on. With three entries, the first two calls show the second and third,
  // and the third call closes.
  if (!queue.empty()) {
    // Must come before ShowNextEntry, which removes the entry whose buttons are laid out here.
    SetButtonMode(buttonMode);
    ShowNextEntry();
    return;
  }
  // linkOption holds the shop back only for a link that names a target; a link with an empty
  // target opens it either way.
  const bool openShop = hasLink && (!linkOption || linkTarget.empty());
  // Copied before the base closes the window, so that opening the shop afterwards reads no members
  // of a closed window.
  const std::string target = linkTarget;
  const int kind = linkKind;
  WindowBase::CloseWithResult(result);
  if (openShop) ItemQueries::OpenShop(kind, target);
}

void NewsWindow::TearDown() {
  buttonRow.Clear();
  if (pictureTouch) pictureTouch->ClearHandlers();
  WindowBase::TearDown();
}

// Replaces the shown entry's link. It lasts until ShowNextEntry writes the next entry's link over
// it.
void NewsWindow::SetPendingShop(const std::string& target, int tab) {
  hasLink = true;
  linkTarget = target;
  linkKind = tab;
}

void NewsWindow::SetSecondShop(const std::string& target, int tab) {
  secondShop = true;
  secondTarget = target;
  secondTab = tab;
}

std::string NewsWindow::DumpState() const {
  std::string out = WindowBase::DumpState();
  // Counts the entries still waiting; the shown one has already left the queue.
  out += " queued=" + engine::FormatInt(static_cast<int>(queue.size()));
  if (!picturePath.empty()) out += " picture=" + picturePath;
  if (loadingOn) out += " loading";
  if (hasLink) out += " link=" + linkTarget + "/" + engine::FormatInt(linkKind);
  out += " buttons=" + engine::FormatInt(static_cast<int>(buttonRow.Buttons().size()));
  return out;
}

void NewsWindow::RegisterPrefab() {
  // Both registrations are checked first, so repeated calls change nothing.
  if (!engine::Prefabs::IsRegistered(kPrefabPath))
    engine::Prefabs::Register(kPrefabPath, kTypeName, NewsWindowBuildWindow);
  if (UiRoot::TypeNameOf(typeid(NewsWindow)).empty()) UiRoot::RegisterWindowPrefab<NewsWindow>(kTypeName, kPrefabPath);
}

}  // namespace riposte
