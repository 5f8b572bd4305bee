// The raid lobby's prefab, built in code: the drawer on the left edge with its handle, the tab
// bar of the two pages, and the four page contents (the chat, the no-clan panel, the create-raid
// panel and the clan chat), plus the three row templates of the chat list.
#include <string_view>

#include "device/resources.h"
#include "online/internal/chat_message_row.h"
#include "online/lobby/lobby_message_list.h"
#include "online/lobby/lobby_page.h"
#include "online/lobby/raid_lobby.h"
#include "online/lobby/raid_notice_row.h"
#include "online/lobby_views.h"
#include "platform/engine/prefabs.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/prefab_kit.h"
#include "ui/text/label_alias.h"
#include "ui/text/localization.h"
#include "ui/windows/game_input_field.h"

namespace riposte {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Vector2;
using prefab_kit::Between;
using prefab_kit::Plain;

constexpr float kDrawerWidth = 540.0f;
constexpr float kHandleWidth = 64.0f;
constexpr float kTabHeight = 72.0f;
constexpr float kLobbyPrefabRowHeight = 64.0f;
const Color kPanelColour{0.07f, 0.09f, 0.15f, 0.97f};
const Color kLobbyPrefabTabColour{0.16f, 0.22f, 0.36f, 1.0f};
const Color kSideColour{0.05f, 0.07f, 0.12f, 1.0f};
const Color kButtonColour{0.07f, 0.28f, 0.11f, 1.0f};
const Color kBadgeColour{0.70f, 0.08f, 0.08f, 1.0f};
const Color kRowColour{0.13f, 0.16f, 0.25f, 1.0f};
const Color kNoticeColour{0.22f, 0.15f, 0.08f, 1.0f};
const Color kCaptionColour{0.62f, 0.78f, 0.95f, 1.0f};

// A page content fills its page.
void Stretch(GameObject& root) {
  auto rect = root.AddComponent<engine::RectTransform>();
  rect->set_anchorMin({0.0f, 0.0f});
  rect->set_anchorMax({1.0f, 1.0f});
  rect->set_sizeDelta({0.0f, 0.0f});
}

// Raycasts are off so that a caption lying over a button's image leaves the tap to that image. The
// colour is forced to white, so a caller that wants another one sets it afterwards, as
// BuildSystemRow does for its caption.
void Style(engine::Text& text, int size, engine::TextAnchor anchor) {
  text.set_font(device::Resources::Load<engine::Font>(prefab_kit::kFontPath));
  text.set_fontSize(size);
  text.set_color(Color::white());
  text.set_alignment(anchor);
  text.set_raycastTarget(false);
  // Lines and names from the server are shown as they are.
  text.set_supportRichText(false);
}

Ref<engine::Text> LobbyLabel(GameObject& parent, const char* name, Vector2 min, Vector2 max,
                             int size,
                             engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter) {
  auto text = Between(parent, name, min, max)->AddComponent<engine::Text>();
  Style(*text, size, anchor);
  return text;
}

// With a null alias only the style is applied and the text is left for other code to fill in, as
// with the time, boss title and member count of the rows.
Ref<LabelAlias> AliasLabel(GameObject& parent, const char* name, Vector2 min, Vector2 max, int size,
                           const char* alias = nullptr,
                           engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter) {
  auto label = Between(parent, name, min, max)->AddComponent<LabelAlias>();
  Style(*label, size, anchor);
  if (alias) label->SetAlias(alias);
  return label;
}

// The coloured image serves twice: it takes the tap, since the caption ignores raycasts, and it is
// the button's target graphic. No listener is added here; a caller that wants one attaches it to
// the returned button, as BuildNoticeRow does for joining.
Ref<engine::Button> MakeButton(GameObject& parent, const char* name, Vector2 min, Vector2 max, const char* alias,
                               Color colour = kButtonColour) {
  auto go = Between(parent, name, min, max);
  auto image = Plain(*go, colour);
  auto button = go->AddComponent<engine::Button>();
  button->set_targetGraphic(image);
  AliasLabel(*go, "Caption", {0.0f, 0.0f}, {1.0f, 1.0f}, 24, alias);
  return button;
}

// Registers a path once and then hands out its template. For a path already registered, the name
// and builder passed in are ignored, so a path has to stay tied to one builder. The builder is a
// plain function pointer, which is why the lambdas in BuildLobby capture nothing.
Ref<GameObject> Register(const char* path, const char* name, void (*build)(GameObject&)) {
  if (!engine::Prefabs::IsRegistered(path)) engine::Prefabs::Register(path, name, build);
  return engine::Prefabs::Template(path);
}

constexpr const char* kChatRowPath = "UI/RaidLobby/ChatRow";
constexpr const char* kSystemRowPath = "UI/RaidLobby/SystemRow";
constexpr const char* kNoticeRowPath = "UI/RaidLobby/NoticeRow";
void BuildChatRow(GameObject& root);
void BuildSystemRow(GameObject& root);
void BuildNoticeRow(GameObject& root);

// Compares the text of the path through string_view, since == on two char pointers would compare
// addresses. A path that matches neither of the first two gets the notice row, so a further row
// kind needs its own test above the last line.
Ref<GameObject> RowTemplate(const char* path) {
  const std::string_view which(path);
  if (which == kChatRowPath) return Register(path, "ChatRow", BuildChatRow);
  if (which == kSystemRowPath) return Register(path, "SystemRow", BuildSystemRow);
  return Register(path, "NoticeRow", BuildNoticeRow);
}

// A chat list over most of the panel and, under it, the line entry with its send button.
void BuildChat(GameObject& root, OnlineFeatureHost::LobbyViewKind kind) {
  Stretch(root);
  auto view = root.AddComponent<LobbyView>();
  view->kind = kind;
  auto chat = Between(root, "Chat", {0.0f, 0.0f}, {1.0f, 1.0f});
  view->firstState = chat;
  // The connecting label is a sibling of the chat, not its child, so it can show while the chat is
  // hidden. It starts inactive, which leaves the chat as the state a new panel opens in.
  auto busy = AliasLabel(root, "Connecting", {0.0f, 0.4f}, {1.0f, 0.6f}, 26, "lobby.connecting");
  busy->gameObject()->SetActive(false);
  view->secondState = busy->gameObject();
  auto rows = Between(*chat, "Rows", {0.02f, 0.14f}, {0.98f, 0.99f});
  prefab_kit::Column(*rows, 6.0f, engine::TextAnchor::UpperLeft, {.controlWidth = true, .expandWidth = true});
  auto list = chat->AddComponent<LobbyMessageList>();
  list->rowParent = rows->transform();
  // The second chat panel asks for the same three paths and gets the templates already registered,
  // so a change to a row template shows in both chats.
  list->chatRowPrefab = RowTemplate(kChatRowPath);
  list->systemRowPrefab = RowTemplate(kSystemRowPath);
  list->noticeRowPrefab = RowTemplate(kNoticeRowPath);
  auto entry = Between(*chat, "Entry", {0.02f, 0.02f}, {0.74f, 0.12f});
  Plain(*entry, kRowColour);
  auto field = entry->AddComponent<GameInputField>();
  auto text =
      LobbyLabel(*entry, "Text", {0.04f, 0.0f}, {0.96f, 1.0f}, 22, engine::TextAnchor::MiddleLeft);
  field->set_textComponent(text);
  MakeButton(*chat, "SendButton", {0.76f, 0.02f}, {0.98f, 0.12f}, "lobby.send");
}

void BuildChatRow(GameObject& root) {
  root.AddComponent<engine::RectTransform>()->set_sizeDelta(
      {kDrawerWidth - 24.0f, kLobbyPrefabRowHeight});
  Plain(root, kRowColour);
  auto row = root.AddComponent<ChatMessageRow>();
  row->messageText =
      LobbyLabel(root, "Text", {0.03f, 0.0f}, {0.78f, 1.0f}, 22, engine::TextAnchor::MiddleLeft);
  row->textGraphic = row->messageText;
  row->timeLabel = AliasLabel(root, "Time", {0.78f, 0.0f}, {0.98f, 1.0f}, 18);
}

// A chat row whose line sits under a small caption naming where it comes from.
void BuildSystemRow(GameObject& root) {
  BuildChatRow(root);
  // The base row must be built first, as its message text is what gets shrunk here. The top drops
  // from 1.0 to 0.66 of the 64 units, leaving about 42 for the line. The 0.78 repeats the right
  // edge set by BuildChatRow and has to follow it.
  auto text = root.GetComponent<ChatMessageRow>()->messageText->GetComponent<engine::RectTransform>();
  text->set_anchorMax({0.78f, 0.66f});
  auto line = root.AddComponent<SystemMessageLineView>();
  line->caption = AliasLabel(root, "Caption", {0.03f, 0.62f}, {0.60f, 0.98f}, 16, nullptr, engine::TextAnchor::MiddleLeft);
  line->caption->set_color(kCaptionColour);
}

// The leader's line on top, the notice text under it, and the details block (boss, members,
// join) that the row moves below the text however many lines it takes.
void BuildNoticeRow(GameObject& root) {
  root.AddComponent<engine::RectTransform>()->set_sizeDelta({kDrawerWidth - 24.0f, 176.0f});
  Plain(root, kNoticeColour);
  auto row = root.AddComponent<RaidNoticeRow>();
  // Places a part by its distance from the row's top edge: the vertical anchors and the pivot sit
  // at the top, so y is how far down it starts (negative) and h its height, while x0 and x1 are
  // shares of the width. The leader's part runs from 6 to 38 units below the top and keeps that
  // place when the row grows taller.
  const auto top = [&](GameObject& parent, const char* name, float x0, float x1, float y, float h) {
    auto go = Between(parent, name, {x0, 1.0f}, {x1, 1.0f});
    auto rect = go->GetComponent<engine::RectTransform>();
    rect->set_pivot({0.5f, 1.0f});
    rect->set_sizeDelta({0.0f, h});
    rect->set_anchoredPosition({0.0f, y});
    return go;
  };
  auto leader = top(root, "Leader", 0.03f, 0.60f, -6.0f, 32.0f);
  row->leaderName = leader->AddComponent<LabelAlias>();
  Style(*row->leaderName, 22, engine::TextAnchor::MiddleLeft);
  row->leaderButton = leader->AddComponent<engine::Button>();
  auto dan = top(root, "Dan", 0.62f, 0.74f, -6.0f, 32.0f);
  row->danLabel = dan->AddComponent<LabelAlias>();
  Style(*row->danLabel, 20, engine::TextAnchor::MiddleCenter);
  auto badge = top(root, "Badge", 0.76f, 0.84f, -6.0f, 32.0f);
  row->badgeImage = badge->AddComponent<ResolutionImage>();
  row->badgeImage->set_enabled(false);
  auto text = top(root, "Text", 0.03f, 0.97f, -42.0f, 28.0f);
  row->textLabel = text->AddComponent<LabelAlias>();
  Style(*row->textLabel, 20, engine::TextAnchor::UpperLeft);
  // A longer notice grows downwards; the details follow its bounds.
  row->textLabel->set_verticalOverflow(engine::VerticalWrapMode::Overflow);
  // The position is a starting value: the text spans 42 to 70 units below the top, so a block at
  // 48 overlaps it until the row moves it. The children are anchored inside the block and travel
  // with it.
  auto details = top(root, "Details", 0.0f, 1.0f, -48.0f, 84.0f);
  row->details = details->GetComponent<engine::RectTransform>();
  auto boss = Between(*details, "Boss", {0.03f, 0.08f}, {0.17f, 0.92f});
  row->bossImage = boss->AddComponent<ResolutionImage>();
  row->bossImage->set_enabled(false);
  row->bossTitle = AliasLabel(*details, "BossTitle", {0.19f, 0.52f}, {0.62f, 0.95f}, 20, nullptr, engine::TextAnchor::MiddleLeft);
  auto bar = Between(*details, "Members", {0.19f, 0.14f}, {0.48f, 0.42f});
  Plain(*bar, Color(0.25f, 0.25f, 0.30f, 1.0f));
  row->memberBar = bar->AddComponent<ValueBar>();
  auto fill = Between(*bar, "Fill", {0.0f, 0.0f}, {1.0f, 1.0f});
  row->memberBar->fillImage = Plain(*fill, Color(0.20f, 0.55f, 0.85f, 1.0f));
  // Filled draws the share of the image given by its fill amount, so the bar can show a part-full
  // raid without resizing the object. The fill object therefore covers the whole bar.
  row->memberBar->fillImage->set_type(engine::Image::Type::Filled);
  row->memberCount = AliasLabel(*details, "MemberCount", {0.49f, 0.08f}, {0.62f, 0.46f}, 18);
  // Takes the same rectangle as the boss title, with its own label in the right 30 percent, and
  // starts inactive.
  auto marker = Between(*details, "LowDan", {0.19f, 0.52f}, {0.62f, 0.95f});
  row->lowDanMarker = marker;
  marker->SetActive(false);
  row->minimumDanLabel = AliasLabel(*marker, "MinimumDan", {0.70f, 0.0f}, {1.0f, 1.0f}, 18);
  auto join = MakeButton(*details, "JoinButton", {0.64f, 0.12f}, {0.97f, 0.88f}, RaidNoticeRow::kFreeJoin);
  row->joinButton = join;
  // MakeButton returns the button alone, so its caption is looked up among the children. A second
  // LabelAlias placed ahead of it would be picked up instead.
  row->joinCaption = join->gameObject()->GetComponentInChildren<LabelAlias>(true);
  row->joinCaption->SetMode(1);
  join->onClick().AddListener(row.get(), &RaidNoticeRow::Join);
}

void BuildNoClan(GameObject& root) {
  Stretch(root);
  auto view = root.AddComponent<LobbyView>();
  view->kind = OnlineFeatureHost::LobbyViewKind::NonMember;
  Plain(root, kPanelColour);
  AliasLabel(root, "Text", {0.05f, 0.55f}, {0.95f, 0.80f}, 24, "lobby.no_clan");
  MakeButton(root, "SearchButton", {0.08f, 0.36f}, {0.92f, 0.48f}, "lobby.find_clan");
  MakeButton(root, "CreateClanButton", {0.08f, 0.20f}, {0.92f, 0.32f}, "lobby.create_clan");
}

// Unlike the other three panels this one gets no LobbyView, so code that takes a panel from
// subPanelPrefabs cannot count on finding one.
void BuildCreateRaid(GameObject& root) {
  Stretch(root);
  Plain(root, kPanelColour);
  AliasLabel(root, "Text", {0.05f, 0.50f}, {0.95f, 0.80f}, 24, "lobby.create_raid_text");
  MakeButton(root, "CreateRaidButton", {0.08f, 0.30f}, {0.92f, 0.44f}, "lobby.create_raid");
}

// The two badges lie on the same spot, the large one wider (0.22 of the tab against 0.16) to hold
// two digits, so at most one should be active at a time. Both start inactive, which is the look of
// a count of 0.
Ref<LobbyTabButton> LobbyPrefabMakeTab(GameObject& bar, const char* name, Vector2 min, Vector2 max,
                                       const char* alias) {
  auto go = Between(bar, name, min, max);
  auto image = Plain(*go, kLobbyPrefabTabColour);
  auto tab = go->AddComponent<LobbyTabButton>();
  tab->set_targetGraphic(image);
  AliasLabel(*go, "Caption", {0.0f, 0.0f}, {0.8f, 1.0f}, 24, alias);
  auto badge = Between(*go, "Badge", {0.8f, 0.2f}, {0.96f, 0.8f});
  Plain(*badge, kBadgeColour);
  tab->smallBadge = badge;
  tab->smallCount = LobbyLabel(*badge, "Count", {0.0f, 0.0f}, {1.0f, 1.0f}, 18);
  auto large = Between(*go, "LargeBadge", {0.76f, 0.2f}, {0.98f, 0.8f});
  Plain(*large, kBadgeColour);
  tab->largeBadge = large;
  tab->largeCount = LobbyLabel(*large, "Count", {0.0f, 0.0f}, {1.0f, 1.0f}, 18);
  badge->SetActive(false);
  large->SetActive(false);
  return tab;
}

// Builds the tree from back to front, since later siblings are drawn over earlier ones: side
// bands, tap area, drawer, notice. The RaidLobby component is added early because the steps after
// it store their parts in its fields.
void BuildLobby(GameObject& root) {
  auto rect = root.AddComponent<engine::RectTransform>();
  rect->set_sizeDelta({1280.0f, 720.0f});
  auto lobby = root.AddComponent<RaidLobby>();

  // Behind the drawer: the wide screen's side bands, placed by the lobby's layout.
  for (std::size_t i = 0; i < lobby->sideElements.size(); ++i) {
    auto side = Between(root, i == 0 ? "SideLeft" : "SideRight", {0.0f, 0.0f}, {0.0f, 1.0f});
    Plain(*side, kSideColour)->set_raycastTarget(false);
    side->SetActive(false);
    lobby->sideElements[i] = side->GetComponent<engine::RectTransform>();
  }

  auto outside = Between(root, "TapOutside", {0.0f, 0.0f}, {1.0f, 1.0f});
  // The area begins 540 + 64 = 604 units from the left, past the open drawer and its handle, and
  // reaches the right edge: 676 units at a width of 1280. A tap on the handle therefore falls
  // outside it.
  outside->GetComponent<engine::RectTransform>()->set_offsetMin({kDrawerWidth + kHandleWidth, 0.0f});
  lobby->tapOutsideArea = outside->GetComponent<engine::RectTransform>();

  auto drawerObject = Between(root, "Drawer", {0.0f, 0.0f}, {0.0f, 1.0f});
  auto drawerRect = drawerObject->GetComponent<engine::RectTransform>();
  drawerRect->set_pivot({0.0f, 0.5f});
  drawerRect->set_sizeDelta({kDrawerWidth, 0.0f});
  lobby->drawer = drawerObject->AddComponent<PullDownPanel>();

  // The panel keeps its width and hangs from the drawer's right edge: it slides in as the
  // drawer opens.
  auto panel = Between(*drawerObject, "Panel", {1.0f, 0.0f}, {1.0f, 1.0f});
  auto panelRect = panel->GetComponent<engine::RectTransform>();
  // Anchor and pivot are both on the right edge, so with the drawer 200 wide the panel spans -340
  // to 200 and its right 200 units are in view; at 540 all of it is.
  panelRect->set_pivot({1.0f, 0.5f});
  panelRect->set_sizeDelta({kDrawerWidth, 0.0f});
  Plain(*panel, kPanelColour);
  lobby->content = panelRect;

  auto bar = Between(*panel, "Tabs", {0.0f, 1.0f}, {1.0f, 1.0f});
  auto barRect = bar->GetComponent<engine::RectTransform>();
  barRect->set_pivot({0.5f, 1.0f});
  barRect->set_sizeDelta({0.0f, kTabHeight});
  auto clanTab =
      LobbyPrefabMakeTab(*bar, "ClanTab", {0.01f, 0.05f}, {0.495f, 0.95f}, "lobby.tab.clan");
  auto raidTab =
      LobbyPrefabMakeTab(*bar, "RaidTab", {0.505f, 0.05f}, {0.99f, 0.95f}, "lobby.tab.raid");

  auto pages = Between(*panel, "Pages", {0.0f, 0.0f}, {1.0f, 1.0f});
  // Leaves the top 72 units to the tab bar. Both take kTabHeight, so the pages start where the bar
  // ends.
  pages->GetComponent<engine::RectTransform>()->set_offsetMax({0.0f, -kTabHeight});
  auto clanObject = Between(*pages, "ClanPage", {0.0f, 0.0f}, {1.0f, 1.0f});
  lobby->clanPage = clanObject->AddComponent<LobbyPage>();
  lobby->clanPage->tabButton = clanTab;
  auto raidObject = Between(*pages, "RaidPage", {0.0f, 0.0f}, {1.0f, 1.0f});
  lobby->raidPage = raidObject->AddComponent<LobbyRaidPage>();
  lobby->raidPage->tabButton = raidTab;
  // The tab buttons sit under the bar, not under their pages, so they are switched off separately.
  // A fresh copy offers no tab until other code turns one on.
  clanTab->gameObject()->SetActive(false);
  raidTab->gameObject()->SetActive(false);

  auto handleObject = Between(*drawerObject, "Handle", {1.0f, 0.5f}, {1.0f, 0.5f});
  auto handleRect = handleObject->GetComponent<engine::RectTransform>();
  // Anchored to the drawer's right edge with the pivot on its own left, the handle sits just
  // outside the drawer and moves with that edge, so it still shows at width 0.
  handleRect->set_pivot({0.0f, 0.5f});
  handleRect->set_sizeDelta({kHandleWidth, 150.0f});
  auto handleImage = Plain(*handleObject, kLobbyPrefabTabColour);
  auto handle = handleObject->AddComponent<RaidLobbyHandle>();
  handle->set_targetGraphic(handleImage);
  lobby->handle = handle;
  auto arrow = LobbyLabel(*handleObject, "Arrow", {0.0f, 0.3f}, {1.0f, 0.7f}, 34);
  arrow->set_text(">");
  handle->arrow = arrow->transform();
  // Local to the handle's left edge, where its pivot is.
  handle->positionA = {kHandleWidth / 2.0f - 4.0f, 0.0f, 0.0f};
  // The two ends are 28 and 36, 4 units either side of the arrow's centre at 32 in the 64 wide
  // handle.
  handle->positionB = {kHandleWidth / 2.0f + 4.0f, 0.0f, 0.0f};
  // The badge rests at half its size; its pulse grows it to three quarters and back.
  auto badge = Between(*handleObject, "Badge", {0.5f, 0.88f}, {0.5f, 0.88f});
  badge->GetComponent<engine::RectTransform>()->set_sizeDelta({100.0f, 60.0f});
  // At half scale the 100 by 60 badge covers 50 by 30 and its size 40 count looks like 20; at
  // three quarters it covers 75 by 45. The scale comes from the pulse's own constant so that the
  // resting size and the pulse's low end agree.
  badge->transform()->set_localScale({RaidLobbyHandle::kPulseSmall, RaidLobbyHandle::kPulseSmall, 1.0f});
  Plain(*badge, kBadgeColour);
  handle->badge = badge;
  handle->countLabel = LobbyLabel(*badge, "Count", {0.0f, 0.0f}, {1.0f, 1.0f}, 40);
  badge->SetActive(false);
  auto hint = Between(*handleObject, "Hint", {0.0f, 0.0f}, {1.0f, 0.12f});
  Plain(*hint, Color(0.95f, 0.80f, 0.20f, 1.0f));
  handle->hint = hint;
  hint->SetActive(false);

  auto notice = Between(root, "Notice", {0.0f, 0.0f}, {0.0f, 0.0f});
  notice->SetActive(false);
  lobby->noticeObject = notice;

  // The index tells the panels apart: 0 chat, 1 no clan, 2 create raid, 3 clan chat. A new panel
  // must not shift these.
  lobby->subPanelPrefabs[0] = Register("UI/RaidLobby/Chat", "ChatPanel", [](GameObject& go) {
    BuildChat(go, OnlineFeatureHost::LobbyViewKind::Default);
  });
  lobby->subPanelPrefabs[1] = Register("UI/RaidLobby/NoClan", "NoClanPanel", BuildNoClan);
  lobby->subPanelPrefabs[2] = Register("UI/RaidLobby/CreateRaid", "CreateRaidPanel", BuildCreateRaid);
  lobby->subPanelPrefabs[3] = Register("UI/RaidLobby/ClanChat", "ClanChatPanel", [](GameObject& go) {
    BuildChat(go, OnlineFeatureHost::LobbyViewKind::Member);
  });
}

}  // namespace

void RaidLobby::EnsurePrefab() {
  if (!engine::Prefabs::IsRegistered(kPrefabPath)) engine::Prefabs::Register(kPrefabPath, "RaidLobby", BuildLobby);
}

// Makes sure of the registration itself, so callers need no earlier call to EnsurePrefab.
engine::Ref<engine::GameObject> RaidLobby::BuildPrefab() {
  EnsurePrefab();
  return engine::Prefabs::Template(kPrefabPath);
}

}  // namespace riposte
