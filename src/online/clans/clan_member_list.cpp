/*
 * Shows a clan's members as a scrolling list, cut into rating tiers by heading rows. The panel is
 * driven in order: Init gives it the container and the tier table, SetClan turns the members into
 * entries, the flag setters decide which row buttons show, and Rebuild sorts, groups and starts a
 * routine that makes the rows a few at a time. Rows and panel share the entries, so a player
 * record that arrives late is written to the entry and the shown rows just redraw from it. Clicks
 * travel the other way, from row events through the panel's own events of the same names to its
 * owner.
 */
#include "online/clans/clan_member_list.h"
#include "ui/text/server_text.h"

#include <algorithm>
#include <utility>

#include "core/services/game_content.h"
#include "online/online_services.h"
#include "core/sound/sound_cues.h"
#include "core/util/transform_extensions.h"
#include "data/content_service.h"
#include "data/content_tables.h"
#include "foundation/job_runner.h"
#include "foundation/log.h"
#include "online/clans/clan_manager.h"
#include "online/clans/clan_texts.h"
#include "online/clans/clan_permissions.h"
#include "online/online_players.h"
#include "online/online_session.h"
#include "online/player_state.h"
#include "online/profile_sync.h"
#include "platform/engine/number_format.h"
#include "platform/engine/prefabs.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "protocol/command_table.h"
#include "rules/ui_tuning.h"
#include "ui/prefab_kit.h"
#include "ui/images/resolution_button.h"
#include "ui/text/localization.h"
#include "ui/text/number_text.h"
#include "ui/text/text_ex.h"

namespace riposte {
namespace {

const engine::Color kClanMemberListWhite(1.0f, 1.0f, 1.0f, 1.0f);

// A null caption makes a button without a label; the name and role buttons use that and add a
// label of their own, which the row keeps so that it can change the text.
engine::Ref<engine::Button> MakeButton(const engine::Ref<engine::Transform>& parent, const char* name,
                                       engine::Vector2 size, engine::Vector2 at, const engine::Color& colour,
                                       const char* caption) {
  auto go = prefab_kit::Child(parent, name, size, at);
  auto image = prefab_kit::Plain(go, colour);
  auto button = go->AddComponent<engine::Button>();
  button->set_targetGraphic(image);
  if (caption)
    prefab_kit::Label(go->transform(), "Caption", size, {0.0f, 0.0f}, 20, kClanMemberListWhite)
        ->SetText(caption);
  return button;
}

// Takes the first of the player's two badges. Without a season service the default badge stands
// in, so a row has a path to show either way.
std::string BadgeOf(std::int64_t playerId) {
  if (const auto seasons = OnlineServices::Current().Seasons()) return seasons->GetTierBadgePair(playerId)[0];
  return SeasonService::kDefaultBadge;
}

void BuildMemberRow(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->set_sizeDelta({ClanMemberRowView::kWidth, ClanMemberRowView::kHeight});
  root.AddComponent<ClanMemberRowView>()->EnsureParts();
}

void BuildTierRow(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->set_sizeDelta({RatingTierRowView::kWidth, RatingTierRowView::kHeight});
  root.AddComponent<RatingTierRowView>()->EnsureParts();
}

// Registers the builder under the path on first use and reuses the registration afterwards, so an
// existing prefab at that path wins over the one built in code. Gives null when no template can be
// had.
template <class T>
engine::Ref<T> ClanMemberListTemplate(const char* path, const char* name,
                                      void (*build)(engine::GameObject&)) {
  if (!engine::Prefabs::IsRegistered(path)) engine::Prefabs::Register(path, name, build);
  auto prefab = engine::Prefabs::Template(path);
  return prefab ? prefab->GetComponent<T>() : nullptr;
}

// A short record applied to an entry: true when the dan or the status changed.
bool Apply(ClanMemberEntry& entry, const std::shared_ptr<const protocol::ShortPlayer>& record) {
  // No record counts as no change, so the entry keeps the dan and status it already had.
  if (!record) return false;
  if (entry.dan == record->get_dan() && entry.status == record->get_status()) return false;
  entry.dan = record->get_dan();
  entry.status = record->get_status();
  return true;
}

}  // namespace

// ---- member row ----

engine::Ref<ClanMemberRowView> ClanMemberRowView::Prefab() {
  return ClanMemberListTemplate<ClanMemberRowView>(kPrefabPath, "ClanMemberRow", BuildMemberRow);
}

// Builds just the parts that are still null, so it can run again and leaves parts set beforehand
// alone. The content node has to exist before the rest, which are its children. The name label is
// made together with the profile button, and the role label and its anchor with the role button,
// not on their own.
void ClanMemberRowView::EnsureParts() {
  const auto root = transform();
  if (!background) background = prefab_kit::Plain(gameObject(), PlainColour());
  if (!Content()) SetContent(prefab_kit::Child(root, "Content", {kWidth, kHeight}, {0.0f, 0.0f})->transform());
  const auto content = Content();
  if (!ownMarker) {
    // Half of the 8 wide marker is 4, so its centre sits 4 inside the left edge and the bar ends
    // flush with it.
    ownMarker = prefab_kit::Child(content, "OwnMarker", {8.0f, kHeight}, {-kWidth / 2.0f + 4.0f, 0.0f});
    prefab_kit::Plain(ownMarker, engine::Color(0.95f, 0.80f, 0.25f, 1.0f));
  }
  if (!placeLabel)
    placeLabel = prefab_kit::Label(content, "Place", {44.0f, 44.0f}, {-345.0f, 0.0f}, 24,
                                   kClanMemberListWhite);
  if (!leaderCrown) {
    // Sits on the same spot as the place label; Refresh shows one or the other, the crown for the
    // leader and the number for the rest.
    leaderCrown = prefab_kit::Child(content, "Crown", {34.0f, 28.0f}, {-345.0f, 0.0f});
    leaderCrown->AddComponent<ResolutionImage>()->SetPath(kCrownSprite);
  }
  if (!statusImage) {
    statusImage = prefab_kit::Child(content, "Status", {22.0f, 22.0f}, {-305.0f, 0.0f})->AddComponent<ResolutionImage>();
    // A first picture for the row, since RefreshPlayerInfo sets none for a status outside 1 to 3.
    statusImage->SetPath(kStatusSprites[0]);
  }
  if (!badgeImage) {
    badgeImage = prefab_kit::Child(content, "Badge", {40.0f, 40.0f}, {-268.0f, 0.0f})->AddComponent<ResolutionImage>();
  }
  if (!danLabel)
    danLabel = prefab_kit::Label(content, "Dan", {44.0f, 44.0f}, {-225.0f, 0.0f}, 24,
                                 kClanMemberListWhite);
  if (!profileButton) {
    profileButton = MakeButton(content, "Profile", {250.0f, kHeight - 8.0f}, {-70.0f, 0.0f},
                               engine::Color(1.0f, 1.0f, 1.0f, 0.0f), nullptr);
    nameLabel =
        prefab_kit::Label(profileButton->transform(), "Name", {240.0f, kHeight - 10.0f},
                          {0.0f, 0.0f}, 24, kClanMemberListWhite, engine::TextAnchor::MiddleLeft);
  }
  if (!roleInfoButton) {
    roleInfoButton = MakeButton(content, "RoleInfo", {120.0f, kHeight - 10.0f}, {115.0f, 0.0f},
                                engine::Color(0.0f, 0.0f, 0.0f, 0.25f), nullptr);
    roleLabel = prefab_kit::Label(roleInfoButton->transform(), "Role", {116.0f, kHeight - 12.0f},
                                  {0.0f, 0.0f}, 20, kClanMemberListWhite);
    roleInfoAnchor = roleInfoButton->transform();
  }
  if (!ratingLabel)
    ratingLabel = prefab_kit::Label(content, "Rating", {90.0f, 44.0f}, {200.0f, 0.0f}, 22,
                                    kClanMemberListWhite);
  // The three row buttons side by side at the row's end, none over another.
  if (!demoteButton) {
    demoteButton = MakeButton(content, "Demote", {40.0f, 40.0f}, {266.0f, 0.0f}, engine::Color(0.45f, 0.30f, 0.18f, 1.0f), "-");
  }
  if (!promoteButton) {
    // The three buttons are 40 wide and 46 apart (266, 312, 358), which leaves a gap of 6 between
    // neighbours.
    promoteButton = MakeButton(content, "Promote", {40.0f, 40.0f}, {312.0f, 0.0f}, engine::Color(0.12f, 0.42f, 0.20f, 1.0f), "+");
  }
  if (!kickButton) {
    kickButton = MakeButton(content, "Kick", {40.0f, 40.0f}, {358.0f, 0.0f},
                            engine::Color(0.45f, 0.22f, 0.24f, 1.0f), "x");
  }
}

// An entry of another kind empties the row and logs an error; the click handlers then return early
// because entry_ is null. With a member entry the texts are filled first and the buttons wired
// after.
void ClanMemberRowView::SetData(const std::shared_ptr<ClanListEntry>& entry) {
  auto member = std::dynamic_pointer_cast<ClanMemberEntry>(entry);
  if (!member) {
    entry_ = nullptr;
    Log::Error(kWrongEntry);
    return;
  }
  entry_ = std::move(member);
  Refresh();
  struct Wire {
    engine::Button* button;
    void (ClanMemberRowView::*click)();
    const char* pressed;
  };
  // The name and role buttons have no pressed sprite; the null in the last column skips that step
  // for them.
  const Wire wires[] = {{profileButton.get(), &ClanMemberRowView::OnProfileClicked, nullptr},
                        {roleInfoButton.get(), &ClanMemberRowView::OnRoleInfoClicked, nullptr},
                        {demoteButton.get(), &ClanMemberRowView::OnDemoteClicked, kDemotePressed},
                        {promoteButton.get(), &ClanMemberRowView::OnPromoteClicked, kPromotePressed},
                        {kickButton.get(), &ClanMemberRowView::OnKickClicked, kKickPressed}};
  for (const Wire& wire : wires) {
    if (!wire.button) continue;
    // The same row can be given data more than once. Without clearing first, each further SetData
    // would add another listener and one click would raise its event several times.
    wire.button->onClick().RemoveAllListeners();
    if (wire.pressed) ResolutionButton::SetPressedSprite(wire.button, kPressedPrefix, wire.pressed);
    wire.button->onClick().AddListener(this, wire.click);
  }
}

void ClanMemberRowView::Refresh() {
  if (!entry_) return;
  const bool leader = entry_->role == protocol::ClanRole::LEADER;
  if (placeLabel) {
    placeLabel->SetText(engine::FormatInt(entry_->place));
    placeLabel->gameObject()->SetActive(!leader);
  }
  if (leaderCrown) leaderCrown->SetActive(leader);
  // Dan, status and badge are kept in a method of their own because the panel redraws just these
  // when player records arrive.
  RefreshPlayerInfo();
  if (nameLabel) ServerText::Show(*nameLabel, entry_->displayName);
  if (ratingLabel) ratingLabel->SetText(NumberText::FormatCompact(entry_->rating));
  if (roleLabel) roleLabel->SetAlias(ClanRoles::GetRoleAlias(static_cast<int>(entry_->role)));
  if (kickButton) kickButton->gameObject()->SetActive(entry_->canKick);
  if (promoteButton) promoteButton->gameObject()->SetActive(entry_->canPromote);
  if (demoteButton) demoteButton->gameObject()->SetActive(entry_->canDemote);
  if (ownMarker) ownMarker->SetActive(entry_->isMe);
}

void ClanMemberRowView::RefreshPlayerInfo() {
  if (!entry_) return;
  if (danLabel) danLabel->SetText(engine::FormatInt(entry_->dan));
  const int status = static_cast<int>(entry_->status);
  // Status 1 to 3 picks sprite 0 to 2, so status 2 shows kStatusSprites[1]. Another value leaves
  // the picture as it was and keeps the index inside the table.
  if (statusImage && status >= 1 && status <= 3) statusImage->SetPath(kStatusSprites[status - 1]);
  if (badgeImage) badgeImage->SetPath(BadgeOf(entry_->playerId));
}

// The flag is stored beside the colour so that DumpState can report it as "lit".
void ClanMemberRowView::SetHighlighted(bool highlighted) {
  highlighted_ = highlighted;
  if (background) background->set_color(highlighted ? HighlightColour() : PlainColour());
}

void ClanMemberRowView::OnProfileClicked() {
  if (!entry_) return;
  // Without a sync service nothing is loaded, but the click sound still plays.
  if (const auto sync = OnlineServices::Current().Sync()) sync->LoadPublicPlayer(entry_->playerId);
  SoundCues::PlayButton(1.0f);
}

void ClanMemberRowView::OnRoleInfoClicked() {
  if (!entry_) return;
  const int role = static_cast<int>(entry_->role);
  // Role 1 to 4 picks alias 0 to 3, so an officer (2) gets kRoleInfoAliases[1]. A role outside
  // that range still raises the event, with an empty alias.
  RoleInfoRequested.Invoke(roleInfoAnchor, role >= 1 && role <= 4 ? kRoleInfoAliases[role - 1] : "");
  SoundCues::PlayButton(1.0f);
}

// Sends no request itself: the event carries the entry to the panel, which passes it on. Promote
// and demote work the same way.
void ClanMemberRowView::OnKickClicked() {
  if (!entry_) return;
  KickRequested.Invoke(entry_);
  SoundCues::PlayButton(1.0f);
}

void ClanMemberRowView::OnPromoteClicked() {
  if (!entry_) return;
  PromoteRequested.Invoke(entry_);
  SoundCues::PlayButton(1.0f);
}

void ClanMemberRowView::OnDemoteClicked() {
  if (!entry_) return;
  DemoteRequested.Invoke(entry_);
  SoundCues::PlayButton(1.0f);
}

// One line of state, for example "member 7 place 2 lit kick" for a highlighted row whose kick
// button shows. The flags appear in a fixed order and a missing one is left out.
std::string ClanMemberRowView::DumpState() const {
  if (!entry_) return "member none";
  std::string out = "member " + engine::FormatInt(entry_->playerId) + " place " + engine::FormatInt(entry_->place);
  if (highlighted_) out += " lit";
  if (entry_->canKick) out += " kick";
  if (entry_->canPromote) out += " promote";
  if (entry_->canDemote) out += " demote";
  if (entry_->isMe) out += " me";
  return out;
}

// ---- tier row ----

engine::Ref<RatingTierRowView> RatingTierRowView::Prefab() {
  return ClanMemberListTemplate<RatingTierRowView>(kPrefabPath, "RatingTierRow", BuildTierRow);
}

// Here the background belongs to the content node, not to the root as in the member row, so it is
// made once together with that node.
void RatingTierRowView::EnsureParts() {
  const auto root = transform();
  if (!Content()) {
    auto content = prefab_kit::Child(root, "Content", {kWidth, kHeight}, {0.0f, 0.0f});
    prefab_kit::Plain(content, engine::Color(0.20f, 0.14f, 0.08f, 0.9f));
    SetContent(content->transform());
  }
  if (!image) image = prefab_kit::Child(Content(), "Tier", {36.0f, 36.0f}, {-340.0f, 0.0f})->AddComponent<ResolutionImage>();
  if (!label)
    label = prefab_kit::Label(Content(), "Text", {600.0f, kHeight - 6.0f}, {20.0f, 0.0f}, 24,
                              kClanMemberListWhite);
}

// Unlike the member row, an entry of the wrong kind leaves the former tier and its text in place.
void RatingTierRowView::SetData(const std::shared_ptr<ClanListEntry>& entry) {
  auto tier = std::dynamic_pointer_cast<RatingTierEntry>(entry);
  if (!tier) {
    Log::Error(kWrongEntry);
    return;
  }
  entry_ = std::move(tier);
  // There are sprites for the first four tiers; a later tier keeps the picture the row already
  // has.
  if (image && entry_->index >= 0 && entry_->index <= 3) image->SetPath(kTierSprites[entry_->index]);
  if (label) {
    // The weight in hundredths, as a whole number where it is one.
    const float hundredths = entry_->weight * 100.0f;
    // A weight of 0.5 gives 50 here, which fills the placeholder of the localized text.
    label->SetText(Localization::Get(kTierText, {engine::FormatFloat(hundredths)}));
  }
}

std::string RatingTierRowView::DumpState() const {
  return entry_ ? "tier " + engine::FormatInt(entry_->index) : std::string("tier none");
}

// ---- list ----

class ClanMemberListPanel::Build : public engine::Enumerator {
 public:
  explicit Build(engine::Ref<ClanMemberListPanel> panel) : panel_(std::move(panel)) {}

  // Makes rows until the batch is full, then returns true with a real-time wait as the current
  // yield; next_ remembers where to go on. Returns false once every entry is done, or at once when
  // the panel is gone or the routine was disposed.
  bool MoveNext() override {
    if (done_ || !panel_ || panel_->IsDestroyed()) return false;
    const auto& entries = panel_->display_;
    while (next_ < entries.size()) {
      // The index moves on before the row is made, so an entry whose row cannot be created is
      // skipped rather than tried again. It still counts towards the batch.
      const auto& entry = entries[next_++];
      const bool member = entry->Kind() == ClanMemberEntry::kKind;
      auto row = engine::RefCast<ClanMemberListRow>(panel_->layout_->CreateChild(false, member ? kMemberKey : kTierKey));
      if (row) {
        row->Setup(entry, panel_);
        if (member) {
          // Flips on member rows alone, so the striping runs on across tier headings: the 1st, 3rd
          // and 5th members are lit wherever a heading falls between them.
          parity_ = !parity_;
          if (auto view = engine::RefCast<ClanMemberRowView>(engine::Ref<ClanMemberListRow>(row))) {
            view->SetHighlighted(parity_);
            panel_->Relay(*view);
          }
        }
      }
      // With a batch of 4 and 8 entries the routine waits after the 4th and the 8th row, and a
      // third step finds nothing left and finishes.
      if (++count_ >= UiTuning::RowsPerFrame()) {
        count_ = 0;
        waited_ = true;
        current_ = engine::WaitForSecondsRealtime{kStepWait};
        return true;
      }
    }
    done_ = true;
    // Drops the panel's handle to the finished routine, so a later StopBuild has nothing to
    // remove.
    panel_->build_ = engine::Routine();
    // The old scroll offset is put back only when all rows were made in one step. After a build
    // with waits it is left alone, so the list does not jump under a player who has begun to
    // scroll. The saved value is spent either way.
    if (!waited_) panel_->layout_->SetScrollOffset(panel_->savedScroll_.value_or(0.0f));
    panel_->savedScroll_.reset();
    return false;
  }

  engine::Yield Current() const override { return current_; }
  // Makes the next MoveNext return false before it touches the panel or the saved scroll offset.
  void Dispose() override { done_ = true; }

 private:
  engine::Ref<ClanMemberListPanel> panel_;
  engine::Yield current_;
  std::size_t next_ = 0;
  bool parity_ = false;
  bool waited_ = false;
  bool done_ = false;
  int count_ = 0;
};

// Compares by the key that ClanManager uses for the clan rating, so a member's place in the list
// matches the position its weight is taken from. The two temporary members carry nothing but the
// rating, which is all the comparison gets to see.
bool ClanMemberListPanel::MemberBefore(const ClanMemberEntry& a, const ClanMemberEntry& b) {
  protocol::ClanMember left;
  left.set_rating(a.rating);
  protocol::ClanMember right;
  right.set_rating(b.rating);
  return ClanManager::RatingKey(left) < ClanManager::RatingKey(right);
}

// Has to run before Rebuild, which needs the container and the tiers set here. A null prefab falls
// back to the one built in code. Without a container it stops early and registers nothing.
void ClanMemberListPanel::Init(const engine::Ref<LayoutContainer>& container,
                               const engine::Ref<ClanMemberRowView>& memberPrefab,
                               const engine::Ref<RatingTierRowView>& tierPrefab) {
  registration_ = -1;
  layout_ = container;
  memberPrefab_ = memberPrefab ? memberPrefab : ClanMemberRowView::Prefab();
  tierPrefab_ = tierPrefab ? tierPrefab : RatingTierRowView::Prefab();
  if (!layout_) return;
  layout_->Rebuild();
  layout_->RegisterPrefab(kMemberKey, memberPrefab_);
  layout_->RegisterPrefab(kTierKey, tierPrefab_);
  // Cleared so that a second Init replaces the tiers instead of appending them again.
  tiers_.clear();
  std::vector<std::pair<std::int32_t, float>> table;
  if (sources.tiers) {
    table = sources.tiers();
  } else if (const auto content = GameContent::Service()) {
    if (const auto& settings = content->GetClanSettings()) {
      // The key is the last place that belongs to the tier, counted from the top of the whole
      // list, not the tier's size. Rebuild relies on these bounds rising from tier to tier.
      for (const auto& [position, entry] : settings->coefficients) table.emplace_back(position, entry.coefficient);
    }
  }
  for (const auto& [bound, weight] : table) {
    auto tier = std::make_shared<RatingTierEntry>();
    tier->index = static_cast<std::int32_t>(tiers_.size());
    tier->bound = bound;
    tier->weight = weight;
    tiers_.push_back(std::move(tier));
  }
  // The flag keeps a second Init from adding the push handler twice. If no client exists yet it
  // stays false, and a later Init tries again.
  if (!pushHooked_) {
    if (const auto client = OnlineClient::Existing()) {
      client->PushHandlers().Add(protocol::Command::ShortPlayerUpdated,
                                 ResultListener::Of(this, &ClanMemberListPanel::OnShortPlayer));
      pushHooked_ = true;
    }
  }
}

// Replaces the entries and asks for the members' short records, but draws nothing; Rebuild does
// that. The new entries carry no flags from the old ones, so SetKickFlags and SetRoleFlags belong
// after this call. A null clan leaves an empty list.
void ClanMemberListPanel::SetClan(std::shared_ptr<const protocol::Clan> clan) {
  members_.clear();
  const std::int64_t own = PlayerState::GetPlayerId();
  if (clan) {
    for (const auto& member : clan->get_members()) {
      if (!member) continue;
      auto entry = ClanMemberEntry::FromMember(*member);
      entry->isMe = entry->playerId == own;
      members_.push_back(std::move(entry));
    }
  }
  protocol::PlayerIds ids;
  for (const auto& entry : members_) ids.get_values().push_back(entry->playerId);
  // Numbers each call so that a late answer to an earlier one is dropped: if the clan is set
  // twice, the answer for generation 1 finds generation_ at 2 and does nothing.
  const int generation = ++generation_;
  std::weak_ptr<bool> alive = alive_;
  auto done = [alive, generation, self = engine::Ref<ClanMemberListPanel>(this)] {
    if (!alive.expired() && self && self->generation_ == generation) self->OnPlayersLoaded();
  };
  if (sources.players) {
    // Set before the call, because the source may answer at once and OnPlayersLoaded then resets
    // it to -1. Set afterwards, it would look as if an answer were still due.
    registration_ = generation;
    sources.players(ids, done);
    return;
  }
  const auto cache = OnlinePlayers::Current();
  // Without a player cache the entries keep the values taken from the clan's own member data.
  if (!cache) return;
  registration_ = generation;
  cache->Get(ids, PlayersCallback(this, [done](std::shared_ptr<const protocol::ShortPlayers>) { done(); }));
}

void ClanMemberListPanel::SetKickFlags(bool allowed, int ownRole) {
  // A lower role number is a higher rank, so the difference is positive just for members ranked
  // below the player. An officer (2) may kick an adept (3 - 2 = 1), but not another officer (0) or
  // the leader (-1); the player's own entry gives 0 as well.
  for (const auto& entry : members_) entry->canKick = static_cast<int>(entry->role) - ownRole > 0 && allowed;
}

// Demotion needs a member ranked below the player who is not yet a novice, the lowest role.
// Promotion needs two ranks between them, so that the member still ends up below: an officer (2)
// may promote a novice (4 - 2 = 2) but not an adept (1). The leader's exception applies whatever
// allowed says. Rows read the flags when they are given their entry, so set them before Rebuild.
void ClanMemberListPanel::SetRoleFlags(bool allowed, int ownRole) {
  for (const auto& entry : members_) {
    const int role = static_cast<int>(entry->role);
    entry->canDemote = role - ownRole > 0 && allowed && role != ClanManager::kRoleNovice;
    entry->canPromote = role - ownRole > 1 && allowed;
    // The leader may promote every other member (an officer's promotion hands over the lead).
    if (!entry->canPromote && ownRole == ClanManager::kRoleLeader) entry->canPromote = role != ClanManager::kRoleLeader;
  }
}

void ClanMemberListPanel::Rebuild() {
  display_.clear();
  // Stable, so members with equal keys keep the order they had before and do not swap places from
  // one rebuild to the next.
  std::stable_sort(members_.begin(), members_.end(),
                   [](const auto& a, const auto& b) { return MemberBefore(*a, *b); });
  // Places count from 1 over the whole clan and do not restart at a tier.
  for (std::size_t i = 0; i < members_.size(); ++i) members_[i]->place = static_cast<std::int32_t>(i + 1);
  std::size_t j = 0;
  for (const auto& tier : tiers_) {
    // With bounds 10 and 20 and 12 members, the first tier takes members 0 to 9 and the second 10
    // and 11. Members beyond the last bound get no row, and with no tiers the list stays empty. A
    // negative bound counts as 0.
    const std::size_t n = std::min(members_.size(), static_cast<std::size_t>(std::max(0, tier->bound)));
    // Ends the loop at the first tier that would have no members, so no heading stands alone.
    if (j >= n) break;
    display_.push_back(tier);
    for (std::size_t k = j; k < n; ++k) display_.push_back(members_[k]);
    j = static_cast<std::size_t>(std::max(0, tier->bound));
  }
  StartBuild();
}

void ClanMemberListPanel::StartBuild() {
  if (IsDestroyed()) return;
  // A hidden list builds no rows; it builds them when shown again.
  if (!gameObject()->activeInHierarchy()) {
    // The mark is what OnEnable looks at; display_ is already up to date, so showing the list
    // needs no new sort.
    stale_ = true;
    return;
  }
  stale_ = false;
  int members = 0;
  int tiers = 0;
  for (const auto& entry : display_) (entry->Kind() == ClanMemberEntry::kKind ? members : tiers) += 1;
  // Both counts are handed over before any row is made, so the container knows how many of each
  // kind this build will ask for.
  layout_->SpawnByKey(members, kMemberKey);
  layout_->SpawnByKey(tiers, kTierKey);
  // The running routine must stop before the container is cleared, or it would go on adding rows
  // of the old build among the new ones.
  StopBuild();
  // Read before Clear, while the container still has its offset. The larger value wins because a
  // build cut short leaves its saved offset unused: with 400 saved and the half-filled list at 0,
  // 400 is kept.
  savedScroll_ = std::max(savedScroll_.value_or(0.0f), layout_->GetScrollOffset());
  layout_->Clear();
  build_ = JobRunner::Instance()->Add(
      engine::Routine::FromEnumerator(std::make_shared<Build>(engine::Ref<ClanMemberListPanel>(this))), true);
}

void ClanMemberListPanel::StopBuild() {
  if (!build_) return;
  // The handle is moved out and build_ emptied before the runner is called, so the panel no longer
  // counts as building by then. savedScroll_ is left alone for the next StartBuild.
  const engine::Routine handle = std::move(build_);
  build_ = engine::Routine();
  if (const auto runner = JobRunner::Instance()) runner->Remove(handle);
}

// Called each time a member row is made. The panel's former handlers come off first, since a row
// used again would otherwise pass one click on several times.
void ClanMemberListPanel::Relay(ClanMemberRowView& row) {
  row.KickRequested.RemoveAll(this);
  row.PromoteRequested.RemoveAll(this);
  row.DemoteRequested.RemoveAll(this);
  row.RoleInfoRequested.RemoveAll(this);
  row.KickRequested.Add(this, [this](std::shared_ptr<ClanMemberEntry> entry) {
    if (!IsDestroyed()) KickRequested.Invoke(entry);
  });
  row.PromoteRequested.Add(this, [this](std::shared_ptr<ClanMemberEntry> entry) {
    if (!IsDestroyed()) PromoteRequested.Invoke(entry);
  });
  row.DemoteRequested.Add(this, [this](std::shared_ptr<ClanMemberEntry> entry) {
    if (!IsDestroyed()) DemoteRequested.Invoke(entry);
  });
  row.RoleInfoRequested.Add(this, [this](engine::Ref<engine::Transform> anchor, std::string alias) {
    if (!IsDestroyed()) RoleInfoRequested.Invoke(anchor, alias);
  });
}

std::vector<engine::Ref<ClanMemberRowView>> ClanMemberListPanel::MemberRows() const {
  std::vector<engine::Ref<ClanMemberRowView>> rows;
  if (!layout_) return rows;
  for (const auto& child : layout_->Children()) {
    // Tier headings are children of the same container; the cast fails for them and leaves them
    // out.
    if (auto row = engine::RefCast<ClanMemberRowView>(child)) rows.push_back(row);
  }
  return rows;
}

void ClanMemberListPanel::RefreshShownRows() {
  for (const auto& row : MemberRows()) row->RefreshPlayerInfo();
}

void ClanMemberListPanel::OnPlayersLoaded() {
  if (IsDestroyed()) return;
  // The answer has come, so OnDestroy no longer needs to take the panel off the cache's listeners.
  registration_ = -1;
  bool changed = false;
  for (const auto& entry : members_) {
    std::shared_ptr<const protocol::ShortPlayer> record;
    if (sources.find) {
      record = sources.find(entry->playerId);
    } else if (const auto cache = OnlinePlayers::Current()) {
      record = cache->Find(entry->playerId);
    }
    // Apply stands left of the || on purpose: the other way round, the first change would
    // short-circuit it and the remaining entries would not be updated. The rows are then redrawn
    // once for all changes together.
    changed = Apply(*entry, record) || changed;
  }
  if (changed) RefreshShownRows();
}

// A pushed record for one player. It is ignored when the player is not in the list, and rows are
// redrawn only if dan or status differ. The search ends at the first match.
void ClanMemberListPanel::OnShortPlayer(const RequestResult& result) {
  if (IsDestroyed()) return;
  const auto player = result.GetPayload<protocol::ShortPlayer>();
  if (!player) return;
  for (const auto& entry : members_) {
    if (entry->playerId != player->get_player_id()) continue;
    if (Apply(*entry, player)) RefreshShownRows();
    return;
  }
}

void ClanMemberListPanel::OnEnable() {
  // Makes up for a rebuild that came while the list was hidden; without one, the rows already
  // there stay as they are.
  if (stale_) StartBuild();
}

void ClanMemberListPanel::OnDestroy() {
  // Comes first, while the entries and the container the routine works on are still there.
  StopBuild();
  members_.clear();
  tiers_.clear();
  display_.clear();
  if (pushHooked_) {
    // The handler was added for this object, so it has to go before the object does, or the next
    // push would reach a destroyed panel.
    if (const auto client = OnlineClient::Existing()) client->PushHandlers().RemoveHandlersOf(this);
    pushHooked_ = false;
  }
  // Needed only while an answer is due, and only when the cache was asked; a request through
  // sources.players has no listener there.
  if (registration_ >= 0 && !sources.players) {
    if (const auto cache = OnlinePlayers::Current()) cache->RemoveListener(this);
  }
  registration_ = -1;
  // Callbacks from SetClan hold a weak reference to this, so an answer that comes after the
  // destruction finds it expired and does nothing.
  alive_.reset();
  layout_ = nullptr;
}

}  // namespace riposte
