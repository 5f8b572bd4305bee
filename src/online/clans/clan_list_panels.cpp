/*
 * Shows clans in a scrolling list under a search form. The page creates the search panel,
 * initialises it and asks for the recommended clans; a typed search takes the same path. A find
 * request yields clan ids, the cache turns them into short clans, and the list panel rebuilds its
 * rows from that message. A job makes the rows in steps and takes them from the layout's pool, so
 * a row must be fully rewritten by SetData. The panel's Init has to come before any result,
 * because it hands the list its layout.
 */
#include "online/clans/clan_list_panels.h"
#include "ui/text/server_text.h"

#include <algorithm>
#include <utility>

#include "core/sound/sound_cues.h"
#include "core/util/transform_extensions.h"
#include "foundation/job_runner.h"
#include "foundation/text/string_utils.h"
#include "online/clans/clan_manager.h"
#include "online/clans/clan_texts.h"
#include "online/clans/clan_utils.h"
#include "online/clans/short_clan_cache.h"
#include "online/lobby/raid_lobby.h"
#include "online/player_state.h"
#include "platform/engine/number_format.h"
#include "platform/engine/prefabs.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/mask.h"
#include "platform/ui/rect_transform.h"
#include "rules/ui_tuning.h"
#include "ui/prefab_kit.h"
#include "ui/text/localization.h"
#include "ui/text/number_text.h"
#include "ui/widgets/emblem_view.h"

namespace riposte {
namespace {

const engine::Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);
const engine::Color kClanListPanelsDark(0.10f, 0.08f, 0.06f, 1.0f);
constexpr float kInputHeight = 60.0f;


// Upper case without a locale for the letters the clan names allow; others stay.
std::string UpperInvariant(const std::string& text) {
  std::string out = text;
  for (char& c : out) {
    // Only the ASCII letters match, so the bytes of multi-byte UTF-8 characters pass through
    // unchanged.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

// Builds the template registered by Prefab. The rect transform is added first because the size is
// set on it before the row creates its parts.
void BuildRow(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->set_sizeDelta({ClanRowView::kWidth, ClanRowView::kHeight});
  auto row = root.AddComponent<ClanRowView>();
  row->EnsureParts();
}

void BuildSearchPanel(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->set_sizeDelta({ClanSearchPanel::kWidth, ClanSearchPanel::kHeight});
  auto panel = root.AddComponent<ClanSearchPanel>();
  panel->EnsureParts();
}

}  // namespace

// ---- row ----

engine::Ref<ClanRowView> ClanRowView::Prefab() {
  // Registered on first use, so later calls go straight to the template.
  if (!engine::Prefabs::IsRegistered(kPrefabPath)) engine::Prefabs::Register(kPrefabPath, "ClanRow", BuildRow);
  auto prefab = engine::Prefabs::Template(kPrefabPath);
  return prefab ? prefab->GetComponent<ClanRowView>() : nullptr;
}

// Each part is created only if it is missing, so parts set beforehand are kept and a second call
// adds nothing. The content comes before the labels because it is their parent, and the background
// before the button, which uses it as its target graphic.
void ClanRowView::EnsureParts() {
  const auto root = transform();
  if (!background) background = prefab_kit::Plain(gameObject(), EvenTint());
  if (!Content()) SetContent(prefab_kit::Child(root, "Content", {kWidth, kHeight}, {0.0f, 0.0f})->transform());
  const auto content = Content();
  if (!levelLabel) levelLabel = prefab_kit::Label(content, "Level", {60.0f, 56.0f}, {-345.0f, 0.0f}, 34, kWhite);
  if (!iconHolder) {
    // The emblem is drawn at 1.4 of its own size: the holder brings that down to the row.
    iconHolder = prefab_kit::Child(content, "Icon", {56.0f, 56.0f}, {-285.0f, 0.0f})->transform();
    // 1.4 times 0.4 draws the emblem at 0.56 of its own size.
    iconHolder->set_localScale({0.4f, 0.4f, 1.0f});
  }
  if (!nameLabel) {
    nameLabel = prefab_kit::Label(content, "Name", {300.0f, 56.0f}, {-80.0f, 0.0f}, 30, kWhite,
                                   engine::TextAnchor::MiddleLeft);
  }
  if (!membersLabel) membersLabel = prefab_kit::Label(content, "Members", {130.0f, 56.0f}, {150.0f, 0.0f}, 30, kWhite);
  if (!ratingLabel) ratingLabel = prefab_kit::Label(content, "Rating", {140.0f, 56.0f}, {300.0f, 0.0f}, 30, kWhite);
  if (!ownMarker) {
    // The strip is 8 wide and its centre lies 4 in from the left edge, so it sits flush with that
    // edge.
    ownMarker = prefab_kit::Child(content, "OwnMarker", {8.0f, kHeight}, {-kWidth / 2.0f + 4.0f, 0.0f});
    prefab_kit::Plain(ownMarker, engine::Color(0.95f, 0.80f, 0.25f, 1.0f));
    ownMarker->SetActive(false);
  }
  if (!rowButton) {
    set_targetGraphic(background);
    // The row is itself the button, so the reference points back at this object.
    rowButton = engine::Ref<engine::Button>(this);
  }
}

// Rows are reused, so everything drawn from the clan is written again, except the emblem, which
// SetVisible brings up to date. With a null clan only the tint changes and the old texts stay.
void ClanRowView::SetData(std::shared_ptr<const protocol::ShortClan> clan, bool even) {
  clan_ = std::move(clan);
  even_ = even;
  if (background) background->set_color(even ? EvenTint() : OddTint());
  if (!clan_) return;
  if (levelLabel) levelLabel->SetText(engine::FormatInt(clan_->get_level()));
  if (nameLabel) ServerText::Show(*nameLabel, clan_->get_name().value_or(""));
  if (membersLabel) {
    membersLabel->SetText(engine::FormatInt(clan_->get_member_count()) + Localization::Get(kMembersSeparator) +
                          engine::FormatInt(static_cast<std::int64_t>(ClanUtils::GetMaxMembers(clan_->get_level()))));
  }
  if (ratingLabel) ratingLabel->SetText(NumberText::Format(clan_->get_rating()));
  // Switched both ways, because a reused row may have shown the player's own clan before.
  if (ownMarker) ownMarker->SetActive(PlayerState::GetClanId() == clan_->get_clan_id());
  if (rowButton) {
    // Without the removal, a row filled twice would answer one click twice.
    rowButton->onClick().RemoveAllListeners();
    rowButton->onClick().AddListener(this, &ClanRowView::OnClick);
  }
}

// True when there is no emblem yet or it shows another code than the clan's. It is false without a
// clan, and SetVisible relies on that before it reads clan_.
bool ClanRowView::IconNeedsWork() const {
  if (!clan_) return false;
  return !icon || icon->IsChanged(clan_->get_icon().value_or(""), 0);
}

// The emblem is made or changed here and not in SetData, so rows that have not come into view cost
// no emblem work.
void ClanRowView::SetVisible(bool visible) {
  PanelBase::SetVisible(visible);
  if (!visible || !gameObject()->activeInHierarchy() || !IconNeedsWork()) return;
  const std::string code = clan_->get_icon().value_or("");
  if (!icon) {
    // Clears what the holder already contains, so the new emblem does not lie over an older one.
    if (iconHolder) TransformExtensions::DestroyChildren(*iconHolder);
    icon = ClanUtils::CreateClanIcon(iconHolder, code, 0, kIconScale);
  } else {
    ClanUtils::SetClanIcon(*icon, code, 0, kIconScale);
  }
}

// A viewClan callback takes precedence over the clan manager. The sound plays even when neither is
// there to open the clan.
void ClanRowView::OnClick() {
  if (!clan_) return;
  if (viewClan) {
    viewClan(clan_->get_clan_id());
  } else if (const auto clans = ClanManager::Current()) {
    clans->ViewClan(clan_->get_clan_id());
  }
  SoundCues::PlayButton(1.0f);
}

std::string ClanRowView::DumpState() const {
  if (!clan_) return "clan row empty";
  std::string out = "clan " + engine::FormatInt(clan_->get_clan_id()) + (even_ ? " even" : " odd");
  if (ownMarker && ownMarker->activeSelf()) out += " own";
  return out;
}

// ---- list ----

// One build: the first step tops the pool up and reads the width, every step makes up to the
// budget of rows, then waits a sixtieth of a second.
class ClanListPanel::Build : public engine::Enumerator {
 public:
  explicit Build(engine::Ref<ClanListPanel> panel) : panel_(std::move(panel)) {}

  // Returning true asks to be resumed after the wait in Current(); false ends the job. The panel
  // and its layout are tested on every step, since either can go away between two steps.
  bool MoveNext() override {
    if (done_ || !panel_ || !panel_->layout) return false;
    const auto& values = Values();
    const int n = static_cast<int>(values.size());
    if (first_) {
      first_ = false;
      // Read on the first step instead of in the constructor; without a viewport the rows keep
      // their standard width.
      if (const auto view = panel_->layout->viewport()) width_ = view->rect().width;
      count_ = 0;
      next_ = 0;
    }
    // The pool is topped up to the rows this step makes (its idle rows count, so a step never
    // copies more than it takes): with the whole list in one step, to all of them before the
    // first is made.
    const int step = RowsPerStep();
    panel_->layout->SpawnByKey(std::min(n - next_, step), kRowKey);
    while (next_ < n) {
      auto row = engine::RefCast<ClanRowView>(panel_->layout->CreateChild(false, kRowKey));
      if (row) {
        if (const auto rect = row->GetRectTransform()) TransformExtensions::SetSizeDeltaX(*rect, width_);
        row->SetData(values[static_cast<std::size_t>(next_)], next_ % 2 == 0);
      }
      // Advances even when the pool gave no row, so a failed creation skips one clan and cannot
      // hold up the loop.
      ++next_;
      // If a step is 10, then 25 clans are made as 10, 10 and 5. With exactly 20, the second step
      // still returns true and a third finds nothing left and ends the job.
      if (++count_ >= step) {
        count_ = 0;
        current_ = engine::WaitForSecondsRealtime{kStepWait};
        return true;
      }
    }
    done_ = true;
    // The job forgets its own handle, so StopBuild does not later try to remove a finished
    // routine.
    panel_->build_ = engine::Routine();
    return false;
  }

  engine::Yield Current() const override { return current_; }
  void Dispose() override { done_ = true; }

 private:
  const std::vector<std::shared_ptr<protocol::ShortClan>>& Values() const {
    // Static, so the returned reference stays valid when the panel has no message.
    static const std::vector<std::shared_ptr<protocol::ShortClan>> kNone;
    return panel_->clans ? panel_->clans->get_values() : kNone;
  }

  engine::Ref<ClanListPanel> panel_;
  engine::Yield current_;
  bool first_ = true;
  bool done_ = false;
  float width_ = ClanRowView::kWidth;
  int next_ = 0;
  int count_ = 0;
};

// A tuned value of zero or less still gives one row per step. std::clamp needs its bounds in
// order, so kRowBudget must be at least 1.
int ClanListPanel::RowsPerStep() { return std::clamp(UiTuning::RowsPerFrame(), 1, kRowBudget); }

// Without a container the panel keeps a null layout, and Rebuild then does nothing. The prefab is
// registered under the key that the build job later asks for.
void ClanListPanel::Init(const engine::Ref<LayoutContainer>& container, const engine::Ref<ClanRowView>& prefab) {
  layout = container;
  rowPrefab = prefab;
  if (!layout) return;
  layout->Rebuild();
  if (rowPrefab) layout->RegisterPrefab(kRowKey, rowPrefab);
}

// On an inactive panel the message is only stored, because Rebuild returns early. The build job
// reads clans anew on each step, so a change of message has to go through Rebuild, which starts
// again at the first row.
void ClanListPanel::SetData(std::shared_ptr<const protocol::ShortClans> message) {
  clans = std::move(message);
  Rebuild();
}

void ClanListPanel::Rebuild() {
  if (!gameObject()->activeInHierarchy() || !layout) return;
  // A clear still pending from OnDisable would otherwise empty the layout after the new rows were
  // made.
  StopClear();
  layout->Clear();
  StopBuild();
  build_ = JobRunner::Instance()->Add(
      engine::Routine::FromEnumerator(std::make_shared<Build>(engine::Ref<ClanListPanel>(this))), true);
}

void ClanListPanel::StopBuild() {
  if (!build_) return;
  const engine::Routine handle = std::move(build_);
  // The member is emptied before the runner is called, so a second StopBuild finds no handle and
  // returns at once.
  build_ = engine::Routine();
  if (const auto runner = JobRunner::Instance()) runner->Remove(handle);
}

void ClanListPanel::OnDisable() {
  StopBuild();
  const auto runner = JobRunner::Instance();
  // The rows are cleared by a job, not on the spot, and a Rebuild that comes before it cancels it
  // through StopClear. The test of clear_ keeps a second clear from being queued while one is
  // pending.
  if (layout && !clear_ && runner) clear_ = runner->Add(ClearLater(engine::Ref<ClanListPanel>(this)), true);
}

// Disabling may have queued a clear, so both handles are released here.
void ClanListPanel::OnDestroy() {
  StopBuild();
  StopClear();
}

// The panel is taken by value, so the coroutine holds its own reference however late it runs. The
// handle is reset before the clear, as this job no longer needs to be cancelled.
engine::Routine ClanListPanel::ClearLater(engine::Ref<ClanListPanel> self) {
  if (!self) co_return;
  self->clear_ = engine::Routine();
  if (self->layout) self->layout->Clear();
}

void ClanListPanel::StopClear() {
  if (!clear_) return;
  const engine::Routine handle = std::move(clear_);
  clear_ = engine::Routine();
  if (const auto runner = JobRunner::Instance()) runner->Remove(handle);
}

// ---- search panel ----

engine::Ref<ClanSearchPanel> ClanSearchPanel::Prefab() {
  if (!engine::Prefabs::IsRegistered(kPrefabPath)) {
    engine::Prefabs::Register(kPrefabPath, "ClanSearchPanel", BuildSearchPanel);
  }
  auto prefab = engine::Prefabs::Template(kPrefabPath);
  return prefab ? prefab->GetComponent<ClanSearchPanel>() : nullptr;
}

// The parts stack down from the top edge: the input and button fill the first 60, the status line
// is centred at 82, the header at 120, and the list starts at 144. As in the row, existing parts
// are kept.
void ClanSearchPanel::EnsureParts() {
  const auto root = transform();
  const float top = kHeight / 2.0f;
  if (!nameInput) {
    auto go = prefab_kit::Child(root, "NameInput", {500.0f, kInputHeight}, {-140.0f, top - kInputHeight / 2.0f});
    auto frame = prefab_kit::Plain(go, kWhite);
    nameInput = go->AddComponent<GameInputField>();
    nameInput->set_targetGraphic(frame);
    auto text =
        prefab_kit::Label(go->transform(), "Text", {480.0f, kInputHeight - 8.0f}, {0.0f, 0.0f}, 28,
                          kClanListPanelsDark, engine::TextAnchor::MiddleLeft);
    nameInput->set_textComponent(text);
  }
  if (!searchButton) {
    auto go = prefab_kit::Child(root, "SearchButton", {240.0f, kInputHeight}, {260.0f, top - kInputHeight / 2.0f});
    auto image = prefab_kit::Plain(go, engine::Color(0.09f, 0.34f, 0.16f, 1.0f));
    searchButton = go->AddComponent<engine::Button>();
    searchButton->set_targetGraphic(image);
    prefab_kit::Label(go->transform(), "Caption", {230.0f, kInputHeight - 6.0f}, {0.0f, 0.0f}, 28, kWhite)
        ->SetAlias(kSearchCaption);
  }
  if (!statusLabel) {
    statusLabel = prefab_kit::Label(root, "Status", {kWidth, 36.0f}, {0.0f, top - kInputHeight - 22.0f}, 22,
                                     engine::Color(1.0f, 0.55f, 0.45f, 1.0f));
    statusLabel->gameObject()->SetActive(false);
  }
  if (!headerLabel) {
    headerLabel = prefab_kit::Label(root, "Header", {kWidth, 40.0f}, {0.0f, top - kInputHeight - 60.0f}, 28, kWhite);
  }
  const float listTop = top - kInputHeight - 84.0f;
  // The list takes all that is left down to the bottom edge, which comes to kHeight - 144.
  const float listHeight = listTop + kHeight / 2.0f;
  if (!layout) {
    auto view = prefab_kit::Child(root, "Clans", {kWidth, listHeight}, {0.0f, listTop - listHeight / 2.0f});
    // An opaque dark plate: the rows' half-clear tints over it keep white text legible.
    prefab_kit::Plain(view, engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
    view->AddComponent<engine::RectMask2D>();
    auto content = prefab_kit::Child(view->transform(), "Content", {kWidth, 0.0f}, {0.0f, listHeight / 2.0f},
                                      {0.5f, 1.0f});
    // With the pivot on its top edge, the content keeps its top in place and extends downwards as
    // its height grows from 0.
    content->GetComponent<engine::RectTransform>()->set_pivot({0.5f, 1.0f});
    prefab_kit::Column(*content, 4.0f, engine::TextAnchor::UpperCenter, {.expandWidth = true, .expandHeight = true});
    layout = view->AddComponent<LayoutContainer>();
    layout->set_content(content->GetComponent<engine::RectTransform>());
    layout->set_viewport(view->GetComponent<engine::RectTransform>());
    layout->set_horizontal(false);
    layout->set_vertical(true);
    layout->SetViewRect(view->GetComponent<engine::RectTransform>());
    list = view->AddComponent<ClanListPanel>();
  }
  if (!nothingFound) {
    auto label = prefab_kit::Label(root, "NothingFound", {kWidth, 40.0f}, {0.0f, 0.0f}, 26, kWhite);
    label->SetAlias(kNothingFound);
    nothingFound = label->gameObject();
    nothingFound->SetActive(false);
  }
}

// Can be run again: the lobby is hooked only once, a pending caret job is stopped, and the
// button's and input's listeners are removed before new ones are added.
void ClanSearchPanel::Init() {
  if (!lobbyHooked_) {
    if (RaidLobby* lobby = RaidLobby::Instance()) {
      lobby->Changed().Add(this, &ClanSearchPanel::OnLobbyChanged);
      lobbyHooked_ = true;
    }
  }
  StopCaret();
  if (searchButton) {
    searchButton->onClick().RemoveAllListeners();
    searchButton->onClick().AddListener(this, &ClanSearchPanel::Search);
  }
  if (nameInput) {
    if (const auto frame = nameInput->targetGraphic()) frame->set_color(InputTint());
    nameInput->onValueChanged().RemoveAllListeners();
    nameInput->onValueChanged().AddListener([this](std::string text) { OnInputChanged(text); });
    caret_ = JobRunner::Instance()->Add(CaretJob(), true);
  }
  // Writes the remembered mode to the label, which may not have existed when the mode was set.
  SetHeaderMode(headerMode_);
  if (list) list->Init(layout, rowPrefab ? rowPrefab : ClanRowView::Prefab());
}

engine::Routine ClanSearchPanel::CaretJob() {
  co_yield engine::WaitForSecondsRealtime{kCaretWait};
  if (nameInput) {
    const std::string name = nameInput->gameObject()->name();
    const auto input = nameInput->transform();
    for (int i = 0; i < input->childCount(); ++i) {
      const auto child = input->GetChild(i);
      // A prefix test: for an input named "NameInput" the child "Text" is skipped, and only
      // children whose names begin with "NameInput" are stretched.
      if (!child || child->gameObject()->name().rfind(name, 0) != 0) continue;
      engine::Vector3 scale = child->localScale();
      scale.y *= kCaretHeight;
      child->set_localScale(scale);
    }
  }
  caret_ = engine::Routine();
}

void ClanSearchPanel::StopCaret() {
  if (!caret_) return;
  const engine::Routine handle = std::move(caret_);
  caret_ = engine::Routine();
  if (const auto runner = JobRunner::Instance()) runner->Remove(handle);
}

// An empty text with the flag set to true asks for the recommended clans; Search passes its text
// with false.
void ClanSearchPanel::ShowRecommended() {
  SetHeaderMode(kHeaderRecommended);
  std::weak_ptr<bool> alive = alive_;
  engine::Ref<ClanSearchPanel> self(this);
  auto answer = [alive, self](const RequestResult& result) {
    // The answer can arrive after the panel is gone. OnDestroy resets alive_, which expires the
    // weak pointer held here, so a late answer calls nothing.
    if (!alive.expired() && self) self->OnFindResult(result);
  };
  if (sources.find) {
    sources.find("", true, answer);
  } else if (const auto clans = ClanManager::Current()) {
    clans->FindClans("", true, answer);
  }
}

void ClanSearchPanel::Search() {
  if (!nameInput) return;
  std::string text = nameInput->text();
  StringUtils::TrimInPlace(text);
  nameInput->set_text(text);
  // Writing the text back runs the input's rewrite; what it left is what is searched.
  text = nameInput->text();
  StringUtils::TrimInPlace(text);
  // Nothing is sent for an empty text; the header and the rows shown so far stay as they are.
  if (text.empty()) {
    SetStatus(kStatusEmpty);
    return;
  }
  std::weak_ptr<bool> alive = alive_;
  engine::Ref<ClanSearchPanel> self(this);
  auto answer = [alive, self](const RequestResult& result) {
    if (!alive.expired() && self) self->OnFindResult(result);
  };
  if (sources.find) {
    sources.find(text, false, answer);
  } else if (const auto clans = ClanManager::Current()) {
    clans->FindClans(text, false, answer);
  }
  // The header changes when the request goes out, while the old rows stay until the clans are
  // loaded.
  SetHeaderMode(kHeaderResults);
  if (nothingFound) nothingFound->SetActive(false);
}

void ClanSearchPanel::OnInputChanged(const std::string& text) {
  // Writing the text back raises the change event again; the flag stops that inner call from
  // rewriting once more.
  if (writing_ || !nameInput) return;
  std::string rewritten = text;
  // Only the start is trimmed, since a trailing space is needed to type the next word: "  ab "
  // becomes "AB ".
  StringUtils::TrimStartInPlace(rewritten);
  StringUtils::CollapseRepeats(rewritten);
  rewritten = UpperInvariant(rewritten);
  writing_ = true;
  nameInput->set_text(rewritten);
  writing_ = false;
  SetStatus(StringUtils::ContainsOnly(rewritten) ? kStatusHidden : kStatusInvalid);
}

// The mode is stored before the label is tested, so it stays correct without a label. A repeated
// mode returns early and leaves the label untouched.
void ClanSearchPanel::SetStatus(int mode) {
  if (mode == statusMode_) return;
  statusMode_ = mode;
  if (!statusLabel) return;
  if (mode == kStatusInvalid || mode == kStatusEmpty) {
    statusLabel->SetAlias(mode == kStatusInvalid ? kInvalidStatus : kEmptyStatus);
    statusLabel->gameObject()->SetActive(true);
  } else {
    statusLabel->gameObject()->SetActive(false);
  }
}

void ClanSearchPanel::SetHeaderMode(int mode) {
  headerMode_ = mode;
  if (!headerLabel) return;
  if (mode == kHeaderRecommended) headerLabel->SetAlias(kRecommendedHeader);
  if (mode == kHeaderResults) headerLabel->SetAlias(kResultsHeader);
}

// A failed request leaves the current list in place. A successful one without a payload counts as
// an empty id list and goes the same way as other results.
void ClanSearchPanel::OnFindResult(const RequestResult& result) {
  if (destroyed_ || !result.IsOk()) return;
  const auto ids = result.GetPayload<protocol::ClanIdList>();
  const protocol::ClanIdList none;
  std::weak_ptr<bool> alive = alive_;
  engine::Ref<ClanSearchPanel> self(this);
  auto done = [alive, self](std::shared_ptr<const protocol::ShortClans> clans) {
    if (!alive.expired() && self) self->OnClansLoaded(std::move(clans));
  };
  if (sources.shortClans) {
    sources.shortClans(ids ? *ids : none, done);
  } else if (const auto cache = ShortClanCache::Current()) {
    // Drops the wait of an earlier search first, so its slower answer cannot replace the result of
    // this one.
    cache->Forget(cacheWait_);
    cacheWait_ = 0;
    cacheWait_ = cache->GetShortClans(ids ? *ids : none, done);
  } else {
    // Without a cache an empty message is delivered, so the list is emptied and the nothing-found
    // label appears.
    done(std::make_shared<protocol::ShortClans>());
  }
}

void ClanSearchPanel::OnClansLoaded(std::shared_ptr<const protocol::ShortClans> clans) {
  if (destroyed_) return;
  cacheWait_ = 0;
  // Worked out before the message is moved into the list, after which clans is null here. A null
  // message counts as empty.
  const bool empty = !clans || clans->get_values().empty();
  if (list) {
    list->clans = std::move(clans);
    list->Rebuild();
  }
  if (nothingFound) nothingFound->SetActive(empty);
}

std::string ClanSearchPanel::DumpState() const {
  std::string out = "clan search header=" + engine::FormatInt(headerMode_) + " status=" + engine::FormatInt(statusMode_);
  if (list && list->clans) out += " clans=" + engine::FormatInt(static_cast<std::int64_t>(list->clans->get_values().size()));
  if (nothingFound && nothingFound->activeSelf()) out += " nothing-found";
  return out;
}

// Ends each link that could call back into the panel: the caret job, the lobby event, the cache's
// wait and the shared flag. destroyed_ also turns away direct calls to the result handlers.
void ClanSearchPanel::OnDestroy() {
  StopCaret();
  if (lobbyHooked_ && RaidLobby::HasInstance()) {
    if (RaidLobby* lobby = RaidLobby::Instance()) lobby->Changed().RemoveAll(this);
  }
  lobbyHooked_ = false;
  // The cache drops the panel's waiting callback; late answers of the session find the flag
  // gone and call nothing.
  if (const auto cache = ShortClanCache::Current()) cache->Forget(cacheWait_);
  cacheWait_ = 0;
  alive_.reset();
  destroyed_ = true;
}

// ---- list page ----

void ClanListPage::Init() {
  // Without a page container the search panel goes under the page itself and keeps the size of its
  // prefab.
  const auto parent = pageContainer ? engine::Ref<engine::Transform>(pageContainer) : transform();
  const auto prefab = searchPanelPrefab ? searchPanelPrefab : ClanSearchPanel::Prefab();
  // Instantiated only once; a later Init reuses the panel, initialises it again and asks for the
  // recommended clans anew.
  if (!searchPanel && prefab) {
    auto copy = engine::Object::Instantiate(prefab->gameObject(), parent, false);
    searchPanel = copy ? copy->GetComponent<ClanSearchPanel>() : nullptr;
  }
  if (searchPanel) {
    // Comes before ShowRecommended, because an answer that arrived earlier would find a list
    // without a layout and make no rows.
    searchPanel->Init();
    if (pageContainer) {
      if (const auto rect = searchPanel->gameObject()->GetComponent<engine::RectTransform>()) {
        rect->set_sizeDelta({pageContainer->rect().width, pageContainer->rect().height});
      }
    }
    searchPanel->ShowRecommended();
  }
  if (closeElement) {
    // The element's argument is passed on unchanged to whoever listens to the page's callback.
    closeElement->AddHandler(kCloseKey, UiElement::Handler(this, [this](std::any argument) { RaiseCallback(argument); }));
  }
}

}  // namespace riposte
