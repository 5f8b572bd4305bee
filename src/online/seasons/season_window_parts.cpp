// The parts windows 27 and 28 build for themselves, and the players row of the season lists.
#include <string>

#include "online/online_services.h"
#include "ui/prefab_kit.h"
#include "ui/text/server_text.h"
#include "data/content_tables.h"
#include "fight_view/reward_panels.h"
#include "online/clans/clan_texts.h"
#include "online/seasons/leaderboard_list_view.h"
#include "online/seasons/season_parts.h"
#include "online/seasons/season_windows.h"
#include "platform/engine/prefabs.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ui/images/resolution_image.h"
#include "ui/lists/layout_container.h"
#include "ui/text/label_alias.h"

namespace riposte {

namespace sp = season_parts;

namespace {

const engine::Color kTabColour(0.22f, 0.30f, 0.48f, 1.0f);
const engine::Color kFirstColour(0.12f, 0.42f, 0.24f, 1.0f);
const engine::Color kSecondColour(0.45f, 0.22f, 0.24f, 1.0f);
// Byte channels scaled to the 0 to 1 range, so 47 becomes about 0.18. The row's labels are built
// in this colour and SetEntry returns to it for entries that are not the player's own.
const engine::Color kSeasonWindowPartsDark(47.0f / 255.0f, 37.0f / 255.0f, 27.0f / 255.0f, 1.0f);

engine::Ref<ResolutionImage> Picture(const char* name, engine::GameObject& parent, engine::Vector2 size,
                                     engine::Vector2 at) {
  auto image = prefab_kit::Child(parent, name, size, at)->AddComponent<ResolutionImage>();
  // With this prefix the pages can give paths such as "season/rays" without the leading folder.
  image->SetPrefix("ui/");
  return image;
}

// Works on the base class, so each page gets the same pair in the same places: both are 260 wide
// and centred at 170 and -170, which leaves 80 between them. The captions start empty;
// SetupButtons takes the aliases a page wants to show.
void PageButtons(SeasonResultPage& page, engine::GameObject& root) {
  page.firstButton = sp::Button("FirstButton", root, {260.0f, 70.0f}, {170.0f, -300.0f}, kFirstColour, "");
  page.firstCaption = sp::CaptionOf(page.firstButton);
  page.secondButton = sp::Button("SecondButton", root, {260.0f, 70.0f}, {-170.0f, -300.0f}, kSecondColour, "");
  page.secondCaption = sp::CaptionOf(page.secondButton);
}

// T must derive from SeasonResultPage, since PageButtons fills the base's references. The page
// comes back with its object inactive and stays hidden until that object is activated, so building
// all pages at once shows none of them.
template <class T>
engine::Ref<T> Page(const char* name, engine::GameObject& parent) {
  auto root = prefab_kit::Child(parent, name, {900.0f, 700.0f}, {0.0f, 0.0f});
  auto page = root->AddComponent<T>();
  PageButtons(*page, *root);
  root->SetActive(false);
  return page;
}

// The players row of the season lists, built once as a prefab.
void BuildPlayerRow(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->set_sizeDelta({PlayerLeaderboardRow::kWidth, PlayerLeaderboardRow::kHeight});
  root.AddComponent<engine::Image>()->set_color(engine::Color(0.86f, 0.82f, 0.72f, 1.0f));
  auto row = root.AddComponent<PlayerLeaderboardRow>();
  row->SetContent(root.transform());
  // The place label and the medal below share the centre -380, 0. SetEntry blanks the text
  // whenever it shows the medal, so the two do not overlap.
  row->placeLabel =
      sp::Text("Place", root, {90.0f, 60.0f}, {-380.0f, 0.0f}, 28, kSeasonWindowPartsDark);
  row->nameLabel =
      sp::Text("Name", root, {480.0f, 60.0f}, {-60.0f, 0.0f}, 28, kSeasonWindowPartsDark);
  row->ratingLabel =
      sp::Text("Rating", root, {160.0f, 60.0f}, {330.0f, 0.0f}, 28, kSeasonWindowPartsDark);
  row->medalImage = prefab_kit::Child(root, "Medal", {56.0f, 56.0f}, {-380.0f, 0.0f})->AddComponent<ResolutionImage>();
  // The prefix is emptied because the medal paths in the season texts already start with "ui/";
  // the helper Picture, which sets that prefix, is not used for the row.
  row->medalImage->SetPrefix("");
  row->medalImage->gameObject()->SetActive(false);
  row->badgeImage = prefab_kit::Child(root, "Badge", {52.0f, 52.0f}, {220.0f, 0.0f})->AddComponent<ResolutionImage>();
  row->badgeImage->SetPrefix("");
  row->badgeImage->gameObject()->SetActive(false);
  // The strip is 4 high and its centre is 2 above the row's lower edge, so it ends flush with it.
  // For a height of 80 the centre would be at -38 and the strip would reach from -40 to -36.
  row->boundary = prefab_kit::Child(root, "RewardBoundary", {PlayerLeaderboardRow::kWidth, 4.0f}, {0.0f, -PlayerLeaderboardRow::kHeight / 2.0f + 2.0f});
  row->boundary->AddComponent<engine::Image>()->set_color(engine::Color(0.89f, 0.69f, 0.19f, 1.0f));
  row->boundary->SetActive(false);
}

}  // namespace

// Returns an inactive copy under the given parent. The prefab is registered on the first call
// only; both the leaderboard window and the league page call this, and the later call finds it
// there.
engine::Ref<PlayerLeaderboardRow> PlayerLeaderboardRow::MakeTemplate(engine::GameObject& parent) {
  if (!engine::Prefabs::IsRegistered(kPrefabPath)) engine::Prefabs::Register(kPrefabPath, "PlayerRowTemplate", BuildPlayerRow);
  // The pools copy what comes from a prefab.
  auto copy = engine::Object::Instantiate(engine::Prefabs::Template(kPrefabPath), parent.transform(), false);
  copy->SetActive(false);
  return copy->GetComponent<PlayerLeaderboardRow>();
}

// A row that is used again would keep its boundary strip, as SetEntry does not touch it. Texts and
// pictures stay as they were until the next SetEntry.
void PlayerLeaderboardRow::ResetRow() {
  if (boundary) boundary->SetActive(false);
  entry_.reset();
}

// Keeps its own copy of the entry, so the caller's object need not outlive the call. Null empties
// the row: the texts go blank, and the medal and badge are hidden.
void PlayerLeaderboardRow::SetEntry(const LeaderboardEntry* entry) {
  entry_ = entry ? std::optional<LeaderboardEntry>(*entry) : std::nullopt;
  const engine::Color colour =
      entry && entry->own ? engine::Color(0.45f, 0.12f, 0.05f, 1.0f) : kSeasonWindowPartsDark;
  auto show = [&](const engine::Ref<LabelAlias>& label, const std::string& text) {
    if (!label) return;
    label->SetText(text);
    label->set_color(colour);
  };
  const char* medal = entry ? LeaderboardMedalIcon(entry->place) : nullptr;
  // The condition reads as "no entry, or a medal": both give a blank. Otherwise place 12 gives
  // "12", and a place of 0 or below gives "-".
  show(placeLabel, !entry || medal ? "" : entry->place > 0 ? std::to_string(entry->place) : "-");
  if (nameLabel) {
    // The name goes through ServerText instead of the helper above, so its colour has to be set
    // separately.
    ServerText::Show(*nameLabel, entry ? entry->displayName : "");
    nameLabel->set_color(colour);
  }
  show(ratingLabel, entry ? std::to_string(entry->rating) : "");
  if (medalImage) {
    medalImage->gameObject()->SetActive(medal != nullptr);
    // The path is set only when there is a medal; a hidden image keeps its earlier path, which
    // does not show.
    if (medal) medalImage->SetPath(medal);
  }
  // The badge is the reward this player got for the previous season, not the current place. No
  // entry, no season service or no reward all lead to a null badge, which hides the image.
  const auto seasons = entry ? OnlineServices::Current().Seasons() : nullptr;
  const PlaceReward* badge = seasons ? seasons->GetPrevSeasonReward(entry->playerId) : nullptr;
  if (badgeImage) {
    badgeImage->gameObject()->SetActive(badge != nullptr);
    if (badge) badgeImage->SetPath(badge->image);
  }
}

// Call it after ResetRow, which hides the strip again.
void PlayerLeaderboardRow::ShowRewardBoundary(bool shown) {
  if (boundary) boundary->SetActive(shown);
}

// Builds just the parts whose reference is still unset, so what the prefab supplies is kept and a
// second call adds nothing. New parts go under the body, or under the window's own object when
// there is no body.
void SeasonLeaderboardWindow::EnsureParts() {
  engine::GameObject& parent = body ? *body : *gameObject();
  if (!currentTab) currentTab = sp::Button("CurrentSeasonTab", parent, {300.0f, 70.0f}, {-160.0f, 330.0f}, kTabColour, kCurrentTabAlias);
  if (!previousTab) previousTab = sp::Button("PreviousSeasonTab", parent, {300.0f, 70.0f}, {160.0f, 330.0f}, kTabColour, kPreviousTabAlias);
  // The countdown and the finished label below have the same size and place, so showing both would
  // draw one text over the other.
  if (!countdownLabel) countdownLabel = sp::Text("Countdown", parent, {800.0f, 56.0f}, {0.0f, 260.0f}, 28);
  if (!finishedLabel) finishedLabel = sp::Text("Finished", parent, {800.0f, 56.0f}, {0.0f, 260.0f}, 28);
  // The panels raise the selected mode tab a little within its holder.
  if (!playersTab || !clansTab) {
    // The holder is made when either tab is missing; a tab that is already set stays where it was.
    // The new tabs sit at height 0 in the holder, so an offset applied to a tab is measured from
    // there.
    auto holder = prefab_kit::Child(parent, "ModeTabs", {500.0f, 60.0f}, {0.0f, 200.0f});
    if (!playersTab) playersTab = sp::Button("PlayersTab", *holder, {220.0f, 50.0f}, {-120.0f, 0.0f}, kTabColour, kPlayersTabAlias);
    if (!clansTab) clansTab = sp::Button("ClansTab", *holder, {220.0f, 50.0f}, {120.0f, 0.0f}, kTabColour, kClansTabAlias);
  }
  if (!lockedHint) {
    // Centred under the clans tab built above: the holder's x of 0 plus the tab's 120 gives 120,
    // and a height of 140 is 60 below the holder's 200. It starts hidden.
    lockedHint = prefab_kit::Child(parent, "LockedHint", {500.0f, 60.0f}, {120.0f, 140.0f});
    lockedHint->AddComponent<engine::Image>()->set_color(engine::Color(0.1f, 0.1f, 0.1f, 0.85f));
    sp::Text("Text", *lockedHint, {490.0f, 56.0f}, {0.0f, 0.0f}, 24)->SetAlias(kLockedAlias);
    lockedHint->SetActive(false);
  }
  if (!contentArea) {
    // The member refers to the rectangle, not to the object, so the component is fetched from the
    // new child.
    contentArea = prefab_kit::Child(parent, "Panels", {880.0f, 480.0f}, {0.0f, -80.0f})->GetComponent<engine::RectTransform>();
  }
  if (!layout) layout = sp::List("List", parent, {880.0f, 480.0f}, {0.0f, -80.0f});
  if (!loadingOverlay) {
    // Same size and place as the list, so it covers exactly the list's area while it is active.
    loadingOverlay = prefab_kit::Child(parent, "Loading", {880.0f, 480.0f}, {0.0f, -80.0f});
    loadingOverlay->AddComponent<engine::Image>()->set_color(engine::Color(0.0f, 0.0f, 0.0f, 0.35f));
  }
  if (!spinner) {
    spinner = prefab_kit::Child(parent, "Spinner", {80.0f, 80.0f}, {0.0f, -80.0f});
    spinner->AddComponent<engine::Image>()->set_color(engine::Color(1.0f, 1.0f, 1.0f, 0.8f));
  }
  if (!playersTemplate) playersTemplate = PlayerLeaderboardRow::MakeTemplate(parent);
  if (!clansTemplate) clansTemplate = ClanLeaderboardRow::MakeTemplate(parent);
}

// Each page is tested as a whole, unlike the parts of the leaderboard window: if a page is already
// set, nothing inside it is checked or added, and a label it lacks stays unset. A new inner part
// therefore has to go inside its page's block, and a page set by the prefab will not receive it.
void SeasonFinishWindow::EnsureParts() {
  engine::GameObject& parent = body ? *body : *gameObject();
  if (!leaguePage) {
    leaguePage = Page<SeasonLeaguePage>("LeaguePage", parent);
    auto& root = *leaguePage->gameObject();
    leaguePage->titleLabel = sp::Text("Title", root, {800.0f, 70.0f}, {0.0f, 300.0f}, 36);
    leaguePage->resultLabel = sp::Text("Result", root, {800.0f, 60.0f}, {0.0f, 230.0f}, 30);
    leaguePage->noteLabel = sp::Text("Note", root, {800.0f, 50.0f}, {0.0f, 180.0f}, 24);
    leaguePage->container = sp::List("Top", root, {880.0f, 320.0f}, {0.0f, -20.0f});
    // The list view is added to the container's own object, so the container has to exist first.
    leaguePage->listView = leaguePage->container->gameObject()->AddComponent<LeaderboardListView>();
    leaguePage->loadingOverlay = prefab_kit::Child(root, "Loading", {880.0f, 320.0f}, {0.0f, -20.0f});
    leaguePage->loadingOverlay->AddComponent<engine::Image>()->set_color(engine::Color(0.0f, 0.0f, 0.0f, 0.35f));
    leaguePage->spinner = prefab_kit::Child(root, "Spinner", {80.0f, 80.0f}, {0.0f, -20.0f});
    leaguePage->spinner->AddComponent<engine::Image>();
    // Made under the page's root, so the template belongs to the page rather than to the window's
    // body.
    leaguePage->rowTemplate = PlayerLeaderboardRow::MakeTemplate(root);
  }
  if (!standingsPage) {
    standingsPage = Page<SeasonLeagueWindowPage>("StandingsPage", parent);
    standingsPage->statusLabel = sp::Text("Status", *standingsPage->gameObject(), {800.0f, 60.0f}, {0.0f, 0.0f}, 30);
  }
  if (!chestPage) {
    chestPage = Page<SeasonLootContainerPage>("ChestPage", parent);
    auto& root = *chestPage->gameObject();
    // Both rays, the container and the shine share the centre 0, 20, so the rays turn around the
    // middle of the container. At 600 against 360 they reach 120 past it on each side.
    chestPage->firstRay = Picture("FirstRay", root, {600.0f, 600.0f}, {0.0f, 20.0f});
    chestPage->secondRay = Picture("SecondRay", root, {600.0f, 600.0f}, {0.0f, 20.0f});
    chestPage->containerImage = Picture("Container", root, {360.0f, 360.0f}, {0.0f, 20.0f});
    // The button sits on the picture's own object, which makes the container itself the thing to
    // press, apart from the two page buttons.
    chestPage->openButton = chestPage->containerImage->gameObject()->AddComponent<engine::Button>();
    chestPage->shine = prefab_kit::Child(root, "Shine", {400.0f, 400.0f}, {0.0f, 20.0f});
  }
  if (!contentsPage) {
    contentsPage = Page<SeasonLootPage>("ContentsPage", parent);
    contentsPage->lootView = ItemIconSpawner::MakeRow(*contentsPage->gameObject(), {800.0f, 200.0f}, {0.0f, 40.0f},
                                                    engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
  }
  if (!danPage) {
    danPage = Page<SeasonDanPage>("DanPage", parent);
    auto& root = *danPage->gameObject();
    danPage->titleLabel = sp::Text("Title", root, {800.0f, 70.0f}, {0.0f, 300.0f}, 36);
    // The art tool's pictures, tinted here.
    const auto layer = [&root](const char* name, const char* path, float size, engine::Color tint) {
      // Returns the object rather than the image, because the page holds these layers as game
      // objects. The root is captured by reference, so the helper must not be kept beyond this
      // block.
      auto image = Picture(name, root, {size, size}, {0.0f, 20.0f});
      image->SetPath(path);
      image->set_color(tint);
      return image->gameObject();
    };
    danPage->aura = layer("Aura", SeasonDanPage::kAuraPath, 500.0f, engine::Color(0.95f, 0.80f, 0.35f, 0.35f));
    danPage->burst = layer("Burst", SeasonDanPage::kBurstPath, 500.0f, engine::Color(1.0f, 0.95f, 0.70f, 0.6f));
    danPage->glow = layer("Glow", SeasonDanPage::kGlowPath, 420.0f, engine::Color(1.0f, 1.0f, 1.0f, 0.3f));
    // No path is set here, unlike the three layers above. The dan label has the same centre, so
    // the number lies on the badge.
    danPage->badge = Picture("Badge", root, {400.0f, 400.0f}, {0.0f, 20.0f});
    danPage->danLabel = sp::Text("Dan", root, {200.0f, 120.0f}, {0.0f, 20.0f}, 90);
  }
  if (!badgePage) {
    badgePage = Page<SeasonRewardPage>("BadgePage", parent);
    auto& root = *badgePage->gameObject();
    badgePage->titleLabel = sp::Text("Title", root, {800.0f, 70.0f}, {0.0f, 300.0f}, 36);
    badgePage->rewardImage = Picture("Reward", root, {300.0f, 300.0f}, {0.0f, 40.0f});
    // Shares the centre 0, 40 with the reward picture, so the place is drawn within it.
    badgePage->placeLabel = sp::Text("Place", root, {200.0f, 90.0f}, {0.0f, 40.0f}, 60);
  }
  if (!previewMarker) {
    previewMarker = prefab_kit::Child(parent, "Preview", {200.0f, 40.0f}, {0.0f, 330.0f});
    // A fixed text, not an alias, so it is not translated. The marker belongs to the window's
    // parent object instead of a page, so a change of page does not hide it.
    sp::Text("Text", *previewMarker, {200.0f, 40.0f}, {0.0f, 0.0f}, 22)->SetText("PREVIEW");
    previewMarker->SetActive(false);
  }
}

}  // namespace riposte
