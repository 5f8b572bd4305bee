/*
 * Supplies simple windows, built in code, for window ids whose type has no prefab registered yet.
 * RegisterMissing walks the kStandIns table and registers a builder per type; the builder
 * assembles the object tree and stamps the id on the window. On opening, Describe turns whichever
 * argument record arrived into one Content value, which OpenFromArgs stores and RefreshContent
 * draws as body, rows and text field. Closing hands the result to the callback kept in that
 * Content. The clan, season and raid variants add their own state on top of this path.
 */
#include "ui/prefab_kit.h"
#include "ui/windows/feature_windows.h"

#include "foundation/log.h"
#include "generic/asset_loading.h"
#include "platform/engine/number_format.h"
#include "platform/engine/prefabs.h"
#include "platform/ui/image.h"
#include "ui/text/localization.h"
#include "ui/widgets/ui_element.h"
#include "ui/windows/ui_root.h"
#include "ui/windows/window_manager.h"

namespace riposte {
namespace {

// Dictionary keys, not texts to show. TextAliases returns the ones used for rows by hand and the
// title through kStandIns, so a new key has to be added there too.
constexpr const char* kItemInfoTitle = "item_info_title";
constexpr const char* kItemInfoPrice = "item_info_price";
constexpr const char* kItemInfoSlot = "item_info_slot";
constexpr const char* kClanInfoValue = "clan_info_value";
constexpr const char* kSeasonFinishData = "season_finish_data";
constexpr const char* kMoreRows = "window_more_rows";

struct StandIn {
  int id;
  const char* titleAlias;
};

// Every id of the window manager without a window of the interface, with its window's title
// alias. 38 opens 37's class.
constexpr StandIn kStandIns[] = {
    {2, "notice_title"},          {3, "purchase_confirm_title"}, {5, "item_action_title"},
    {6, "choice_title"},          {7, "reward_title"},          {8, "reward_chest_title"},
    {9, "settings_title"},        {15, "list_dialog_title"},    {18, "offer_title"},
    {19, "pre_fight_title"},      {23, "raid_entry_title"},     {29, "raid_title"},
    {31, "record_title"},
    {10, "settings_first_title"}, {11, "settings_second_title"}, {16, "news_title"},
    {17, "nickname_title"},       {20, kItemInfoTitle},          {21, "plain_window_title"},
    {22, "nickname_change_title"}, {26, "league_title"},         {27, "season_title"},
    {28, "season_finish_title"},  {30, "session_title"},         {32, "clan_title"},
    {33, "clan_members_title"},   {34, "clan_search_title"},     {35, "clan_create_title"},
    {36, "clan_requests_title"},  {37, "clan_info_title"},       {38, "clan_info_title"},
    {39, "extra_window_title"},   {40, "shop_item_title"},
};

// A record's text that may be an alias: translated when the dictionary knows it.
std::string FeatureWindowsShown(const std::string& text) {
  if (text.empty()) return text;
  return Localization::Contains(text) ? Localization::Get(text) : text;
}

int ModeOf(const std::string& first, const std::string& second) {
  return WindowHelpers::ButtonModeOf(first, second, false);
}

// The horizontal offset is fixed at 0: each rect sits on its parent's centre line and differs in
// size and height only.
engine::Ref<engine::GameObject> MakeRect(const char* name, engine::GameObject& parent, float w, float h, float y) {
  return prefab_kit::Child(parent, name, {w, h}, {0.0f, y});
}

constexpr float kTitleBoxHeight = 200.0f;

// Without a font from Localization the text keeps the one it has; the size is set either way.
void GiveFont(engine::Text& text, int size) {
  if (auto font = Localization::GetFont(0)) text.set_font(font);
  text.set_fontSize(size);
}

constexpr const char* kWindowFrameSprite = "windows/frame";
constexpr const char* kWindowTitleSprite = "windows/title_bar";

// A sliced picture over the whole object.
void Framed(engine::GameObject& go, const char* sprite) {
  // The image is added even when the sprite does not load; it then stays without a picture and the
  // window still works.
  auto image = go.AddComponent<engine::Image>();
  if (auto picture = ResourceLoader::Load<engine::Sprite>(sprite)) {
    image->set_sprite(picture);
    image->set_type(engine::Image::Type::Sliced);
  }
}

// The window is laid out on the interface's reference canvas (1536 units high: the base
// window's title and buttons stand that far apart); the window layer counts screen pixels, so
// the window scales itself down to the 720 pixels of the reference screen, as the dialogs do.
constexpr float kStandInScale = 720.0f / 1536.0f;
constexpr float kFrameHeight = 880.0f;
constexpr const char* kButtonSprite = "ui/buttons/button_blue";
constexpr int kFeatureWindowsCaptionFontSize = 64;
constexpr int kRowFontSize = 44;

// T has to offer FeatureWindow's fields, as they are filled in directly. Children are made from
// back to front: dimmed screen, frame, title bar, then texts and buttons, so moving a plate
// further down would put it over the text.
template <class T>
void BuildWindow(engine::GameObject& root, int id) {
  root.AddComponent<engine::RectTransform>()->set_sizeDelta(engine::Vector2(FeatureWindow::kWidth, kFrameHeight));
  // The scale applies to all children, so sizes below are in canvas units: the frame's 880 come
  // out at 412.5 pixels. The dimmed screen divides by the scale to cancel it: 1280 / 0.46875 is
  // about 2731 units, which is 1280 pixels again.
  root.transform()->set_localScale(engine::Vector3(kStandInScale, kStandInScale, 1.0f));
  auto window = root.AddComponent<T>();
  // Describe looks up the title by this id. It cannot be derived from T, since ids 37 and 38 share
  // one class.
  window->windowId = id;
  // A dimmed screen behind the window, which also keeps touches off what lies below.
  auto dim = MakeRect(WindowBase::kBackgroundName, root, 1280.0f / kStandInScale, 720.0f / kStandInScale, 0.0f);
  auto shade = dim->AddComponent<engine::Image>();
  shade->set_color(engine::Color(0.0f, 0.0f, 0.0f, 0.6f));
  shade->set_raycastTarget(true);
  window->background = dim;
  // The frame behind everything, the title bar behind the title: dark plates under light text.
  auto frame = MakeRect("Frame", root, FeatureWindow::kWidth, kFrameHeight, 0.0f);
  Framed(*frame, kWindowFrameSprite);
  // Centred at 336 and 180 high, the bar spans 246 to 426 and so stays inside the frame's upper
  // edge at 440.
  auto titleBar = MakeRect("TitleBar", root, FeatureWindow::kWidth - 40.0f, 180.0f, 336.0f);
  Framed(*titleBar, kWindowTitleSprite);
  // The title's font is 152 units: its line needs a box of about 180.
  window->titleLabel = MakeRect("Title", root, FeatureWindow::kWidth, kTitleBoxHeight, 0.0f)->template AddComponent<LabelAlias>();
  window->titleLabel->set_alignment(engine::TextAnchor::MiddleCenter);
  auto body = MakeRect("Body", root, FeatureWindow::kWidth - 100.0f, 200.0f, 0.0f);
  window->body = body;
  window->bodyText = MakeRect("BodyText", *body, FeatureWindow::kWidth - 100.0f, 120.0f, 60.0f)->template AddComponent<TextEx>();
  // Two lines of body text fit its box, in the language's font.
  GiveFont(*window->bodyText, 48);
  // Starts with height 0; RefreshContent sets the height from the number of rows.
  window->rowParent = MakeRect("Rows", *body, FeatureWindow::kWidth - 100.0f, 0.0f, -40.0f)
                          ->template GetComponent<engine::RectTransform>();
  auto fieldObject = MakeRect("TextField", *body, 800.0f, 100.0f, -60.0f);
  window->field = fieldObject->template AddComponent<engine::InputField>();
  auto fieldText = MakeRect("Text", *fieldObject, 780.0f, 90.0f, 0.0f)->template AddComponent<TextEx>();
  GiveFont(*fieldText, 64);
  window->field->set_textComponent(fieldText);
  // Hidden until RefreshContent finds a record that asks for a text field.
  fieldObject->SetActive(false);
  // The loop runs over the addresses of the two members, so the button made here is stored in the
  // window itself; comparing the address picks the object's name.
  for (auto* slot : {&window->firstButton, &window->secondButton}) {
    auto go = MakeRect(slot == &window->firstButton ? "FirstButton" : "SecondButton", root, 360.0f, 120.0f, 0.0f);
    Framed(*go, kButtonSprite);
    *slot = go->template AddComponent<WindowButton>();
    (*slot)->caption = MakeRect("Caption", *go, 360.0f, 120.0f, 0.0f)->template AddComponent<LabelAlias>();
    (*slot)->caption->SetBaseFontSize(kFeatureWindowsCaptionFontSize);
    (*slot)->caption->set_alignment(engine::TextAnchor::MiddleCenter);
  }
}

// The type name serves both as the end of the prefab path and as the key in UiRoot. The builder
// captures id by value because it can run after this call has returned.
template <class T>
void RegisterStandIn(int id, const std::string& typeName) {
  const std::string path = std::string(FeatureWindow::kPrefabFolder) + typeName;
  engine::Prefabs::Register(path, typeName, [id](engine::GameObject& root) { BuildWindow<T>(root, id); });
  UiRoot::RegisterWindowPrefab<T>(typeName, path);
}

// Turns a run-time id into a template argument. An id that is not among Ids registers nothing and
// raises no error here; RegisterMissing notices it afterwards.
template <int... Ids>
void RegisterById(int id, const std::string& typeName, std::integer_sequence<int, Ids...>) {
  // One class per id: the fold picks the one whose number matches.
  ((Ids == id ? RegisterStandIn<FeatureWindowOf<Ids>>(id, typeName) : void()), ...);
}

}  // namespace

const char* FeatureWindow::TitleAlias(int id) {
  for (const StandIn& s : kStandIns) {
    if (s.id == id) return s.titleAlias;
  }
  // Empty rather than null, because Describe assigns the result to a std::string.
  return "";
}

// Built on the first call and kept for the life of the program, so the reference stays valid. The
// ids come in table order, not sorted.
const std::vector<int>& FeatureWindow::StandInIds() {
  static const std::vector<int> ids = [] {
    std::vector<int> out;
    for (const StandIn& s : kStandIns) out.push_back(s.id);
    return out;
  }();
  return ids;
}

// The list can hold an alias twice: ids 37 and 38 both contribute clan_info_title.
std::vector<std::string> FeatureWindow::TextAliases() {
  std::vector<std::string> out;
  for (const StandIn& s : kStandIns) out.emplace_back(s.titleAlias);
  for (const char* alias : {kItemInfoPrice, kItemInfoSlot, kClanInfoValue, kSeasonFinishData, kMoreRows,
                            RaidWindowStandIn::kCardCaption}) {
    out.emplace_back(alias);
  }
  return out;
}

// The record is recognised by its exact type: std::any_cast gives null for anything else, a
// derived record included. Empty or unknown arguments therefore still give a window, with the
// table's title and the defaults of Content.
FeatureWindow::Content FeatureWindow::Describe(int id, const std::any& args) {
  Content c;
  c.title = TitleAlias(id);
  if (const auto* a = std::any_cast<NoticeArgs>(&args)) {
    // An empty title in the record keeps the one from the table.
    if (!a->title.empty()) c.title = a->title;
    c.body = FeatureWindowsShown(a->body);
    c.buttonMode = 3;
    c.callback = a->onClose;
  } else if (const auto* a = std::any_cast<PagedDialogArgs>(&args)) {
    if (!a->title.empty()) c.title = a->title;
    for (const DisplayItem& item : a->entries) {
      std::string row = FeatureWindowsShown(item.title);
      const std::string text = FeatureWindowsShown(item.text);
      // The space goes in only between two texts: "Sword", "Rare" and count 3 give "Sword Rare
      // x3", while a count of 0 or less adds nothing.
      if (!text.empty()) row += row.empty() ? text : " " + text;
      if (item.count > 0) row += " x" + engine::FormatInt(item.count);
      c.rows.push_back(row);
    }
    c.firstCaption = a->caption1;
    // Dropped before ModeOf sees it, so a leftover second caption cannot bring up a second button.
    c.secondCaption = a->twoButtons ? a->caption2 : std::string();
    c.buttonMode = ModeOf(c.firstCaption, c.secondCaption);
    c.callback = a->callback;
  } else if (const auto* a = std::any_cast<NewsArgs>(&args)) {
    for (const NewsEntry& entry : a->entries) {
      const std::string title = FeatureWindowsShown(entry.text2);
      const std::string text = FeatureWindowsShown(entry.text5);
      c.rows.push_back(text.empty() ? title : title + ": " + text);
    }
  } else if (const auto* a = std::any_cast<NicknameArgs>(&args)) {
    c.body = a->prompt;
    c.textField = true;
    c.fieldText = a->text;
    c.firstCaption = a->caption;
    c.secondCaption = a->cancelCaption;
    c.buttonMode = ModeOf(a->caption, a->cancelCaption);
  } else if (const auto* a = std::any_cast<ItemInfoArgs>(&args)) {
    if (!a->displayName.empty()) {
      c.title = a->displayName;
      // The display name is finished text, so it must not be treated as a dictionary key like the
      // table's titles.
      c.titleIsAlias = false;
    }
    c.rows.push_back(Localization::Get(kItemInfoPrice, {engine::FormatInt(a->price)}));
    // A slot's index selects its category name, so the loop stops at the shorter of the two lists.
    // Empty slots are skipped without shifting the rest: if just slot 2 is filled, its row still
    // carries category 2.
    for (std::size_t i = 0; i < a->slots.size() && i < WindowHelpers::kItemInfoCategories.size(); ++i) {
      if (!a->slots[i].item.has_value()) continue;
      c.rows.push_back(Localization::Get(
          kItemInfoSlot, {WindowHelpers::kItemInfoCategories[i], engine::FormatFloat(a->slots[i].factor)}));
    }
  } else if (const auto* a = std::any_cast<ShopItemArgs>(&args)) {
    c.callback = a->callback;
    c.buttonMode = 3;
  } else if (const auto* a = std::any_cast<ClanWindowArgs>(&args)) {
    c.rows.push_back(Localization::Get(kClanInfoValue, {engine::FormatInt(a->initialTab)}));
  }
  // The last permitted row is given up for the "more" line, which counts that row as well. Were
  // kMaxRows 8, 11 rows would become 7 plus a line saying 4. The number has to be taken before the
  // resize.
  if (c.rows.size() > static_cast<std::size_t>(kMaxRows)) {
    const std::size_t more = c.rows.size() - static_cast<std::size_t>(kMaxRows - 1);
    c.rows.resize(static_cast<std::size_t>(kMaxRows - 1));
    c.rows.push_back(Localization::Get(kMoreRows, {engine::FormatInt(static_cast<std::int64_t>(more))}));
  }
  return c;
}

// Content is stored in the member and titleIsAlias copied before Open, so both are in place while
// the base class opens the window.
void FeatureWindow::OpenFromArgs(const std::any& args) {
  content = Describe(windowId, args);
  titleIsAlias = content.titleIsAlias;
  Open(content.title, content.firstCaption, content.secondCaption, content.buttonMode);
}

// Redraws everything from content, so it can be called again after any change to it, as
// SetFinishData does. Parts the window does not have are skipped.
void FeatureWindow::RefreshContent() {
  if (bodyText) {
    bodyText->SetPlainText(content.body);
    bodyText->gameObject()->SetActive(!content.body.empty());
  }
  // The old rows go first. Destruction must be immediate, as the loop ends when childCount reaches
  // 0; with a deferred destroy it would not end.
  if (rowParent) {
    while (rowParent->childCount() > 0) engine::Object::DestroyImmediate(rowParent->GetChild(0)->gameObject());
    const float width = rowParent->sizeDelta().x;
    // Centres the block on the parent: three rows stand at +1, 0 and -1 times kRowHeight, a single
    // row at 0.
    const float top = kRowHeight * static_cast<float>(content.rows.size()) * 0.5f - kRowHeight * 0.5f;
    for (std::size_t i = 0; i < content.rows.size(); ++i) {
      // Top down from the upper edge of the row block.
      auto row = MakeRect("Row", *rowParent->gameObject(), width, kRowHeight, top - kRowHeight * static_cast<float>(i));
      row->set_name("Row" + engine::FormatInt(static_cast<std::int64_t>(i)));
      auto text = row->AddComponent<TextEx>();
      GiveFont(*text, kRowFontSize);
      text->SetPlainText(content.rows[i]);
    }
    rowParent->set_sizeDelta(engine::Vector2(width, kRowHeight * static_cast<float>(content.rows.size())));
  }
  if (field) {
    field->gameObject()->SetActive(content.textField);
    // Each refresh puts the record's text back into the field, replacing what was typed since.
    if (content.textField) field->set_text(content.fieldText);
  }
}

// Whether this is the first close is decided before the base call, which changes the closed state.
// The flag is also set beforehand, so a nested close does not report a second time. The callback
// is copied to a local, and after the base call no member is read.
void FeatureWindow::CloseWithResult(const WindowResult& result) {
  const bool first = !get_IsClosed() && !callbackCalled_;
  callbackCalled_ = true;
  auto callback = content.callback;
  WindowBase::CloseWithResult(result);
  // The record's callback hears the result once, after the window left the stack.
  if (first && callback) callback(result);
}

std::string FeatureWindow::DumpState() const {
  std::string out = "id=" + engine::FormatInt(windowId) + " " + WindowBase::DumpState();
  if (!content.body.empty()) out += " body=\"" + content.body + "\"";
  out += " rows=" + engine::FormatInt(static_cast<std::int64_t>(content.rows.size()));
  // Shows the field's current text, including what was typed, not the text from the record.
  if (content.textField && field) out += " field=\"" + field->text() + "\"";
  return out;
}

// Set ahead of the base call so that it is known while the window opens. Arguments of another type
// leave variant37 as it was.
void ClanInfoStandIn::OpenFromArgs(const std::any& args) {
  if (const auto* a = std::any_cast<ClanWindowArgs>(&args)) variant37 = a->ownClan;
  FeatureWindow::OpenFromArgs(args);
}

// Only the presence of data counts; the value itself is not kept. With data the rows become one
// fixed line, without it they are emptied, and whatever Describe had put there is lost either way.
void SeasonFinishStandIn::SetFinishData(const std::any& data) {
  hasFinishData = data.has_value();
  content.rows.assign(1, Localization::Get(kSeasonFinishData));
  if (!hasFinishData) content.rows.clear();
  RefreshContent();
}

std::string SeasonFinishStandIn::DumpState() const {
  return FeatureWindow::DumpState() + (hasFinishData ? " finish=set" : " finish=none");
}

// The card hangs under body and is built once the base has opened the window.
void RaidWindowStandIn::OpenFromArgs(const std::any& args) {
  FeatureWindow::OpenFromArgs(args);
  BuildCard();
  // A new card is laid out once, as a reset would.
  cardLayout_.Request();
}

void RaidWindowStandIn::BuildCard() {
  // Reopening the same window keeps the existing card and highlight; without a body there is
  // nothing to attach them to.
  if (card || !body) return;
  auto cardObject = MakeRect(kCardName, *body, 520.0f, 140.0f, -20.0f);
  Framed(*cardObject, kButtonSprite);
  // The tutorial marks the card to let it through its dimming.
  cardObject->AddComponent<MarkerFlag>();
  card = cardObject->AddComponent<UiElement>();
  auto caption = MakeRect("Caption", *cardObject, 500.0f, 120.0f, 0.0f)->AddComponent<LabelAlias>();
  caption->SetBaseFontSize(kFeatureWindowsCaptionFontSize);
  caption->set_alignment(engine::TextAnchor::MiddleCenter);
  caption->SetAlias(kCardCaption);
  // Shares the card's centre and is 40 units larger each way, which leaves a rim of 20 around it.
  // As first sibling it lies behind the card, and it stays hidden at first.
  highlight = MakeRect(kHighlightName, *body, 560.0f, 180.0f, -20.0f);
  highlight->transform()->SetAsFirstSibling();
  highlight->AddComponent<engine::Image>()->set_color(engine::Color(0.89f, 0.69f, 0.19f, 0.35f));
  highlight->AddComponent<MarkerFlag>();
  highlight->SetActive(false);
}

// OpenFromArgs just files the layout request; it is handed on here, in an update, together with
// the highlight and the guided flag.
void RaidWindowStandIn::Update() { cardLayout_.Complete(highlight, guided); }

// Also tells the layout whether the card already exists, since a handler may be added before the
// window was opened. The returned handle is what RemoveCardReady takes.
int RaidWindowStandIn::AddCardReady(std::function<void()> handler) {
  return cardLayout_.Add(static_cast<bool>(card), std::move(handler));
}

void RaidWindowStandIn::RemoveCardReady(int handle) { cardLayout_.Remove(handle); }

std::string RaidWindowStandIn::DumpState() const {
  return FeatureWindow::DumpState() + (guided ? " guided" : "");
}

// Returns how many types were newly registered; a repeated call skips those and does not count
// them again.
int FeatureWindow::RegisterMissing() {
  int registered = 0;
  for (const StandIn& s : kStandIns) {
    const std::string typeName = WindowManager::WindowTypeFor(s.id);
    // A type that already has a prefab keeps it, so other windows must be registered before this
    // runs. If two ids share a type name, the earlier table row wins.
    if (typeName.empty() || UiRoot::IsTypeRegistered(typeName)) continue;
    if (s.id == 37 || s.id == 38) {
      RegisterStandIn<ClanInfoStandIn>(s.id, typeName);
    } else if (s.id == 28) {
      RegisterStandIn<SeasonFinishStandIn>(s.id, typeName);
    } else if (s.id == 29) {
      RegisterStandIn<RaidWindowStandIn>(s.id, typeName);
    } else {
      // Every id in kStandIns that the branches above do not take must be listed here; a new table
      // row needs its number in this sequence.
      RegisterById(s.id, typeName,
                   std::integer_sequence<int, 2, 3, 5, 6, 7, 8, 9, 10, 11, 15, 16, 17, 18, 19, 20, 21, 22, 23, 26,
                                         27, 30, 31, 32, 33, 34, 35, 36, 39, 40>{});
    }
    // Asks the registry instead of assuming success, which catches an id that matched nothing in
    // the sequence above.
    if (UiRoot::IsTypeRegistered(typeName)) {
      ++registered;
    } else {
      Log::ErrorFormat("No stand-in window for id {0}", s.id);
    }
  }
  return registered;
}

}  // namespace riposte
