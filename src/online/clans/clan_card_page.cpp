/*
 * Builds the clan tab's widgets on demand, fills them from a clan and runs the buttons. Init wires
 * the buttons for a viewer and SetClan brings the data; both go through EnsureParts, so neither
 * needs the widgets to exist yet. The clan held in clan_ serves the filling, the button visibility
 * and the click handlers. The rights are checked for viewerId_, so Init has to run before SetClan
 * for the right buttons to show. A join is answered through a callback, which alive_ guards
 * against a page destroyed in the meantime.
 */
#include "online/clans/clan_card_page.h"

#include "core/util/transform_extensions.h"
#include "foundation/log.h"
#include "online/clans/clan_manager.h"
#include "online/clans/clan_permissions.h"
#include "online/clans/clan_utils.h"
#include "online/internal/clan_parts.h"
#include "online/player_state.h"
#include "online/clans/clan_level_table.h"
#include "platform/engine/number_format.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "ui/prefab_kit.h"
#include "ui/text/localization.h"
#include "ui/text/server_text.h"
#include "ui/text/number_text.h"
#include "ui/widgets/emblem_view.h"
#include "ui/windows/window_helpers.h"
#include "ui/windows/window_manager.h"

namespace riposte {
namespace {

constexpr float kClanCardPageButtonWidth = 300.0f;
constexpr float kClanCardPageButtonHeight = 70.0f;
constexpr float kTableWidth = 800.0f;

using prefab_kit::Child;
using prefab_kit::LanguageLabel;
using prefab_kit::Literal;

engine::Ref<WindowButton> ClanCardPageButton(const char* name, engine::GameObject& parent,
                                             engine::Vector2 at, const engine::Color& colour,
                                             const char* alias) {
  auto button = clan_parts::CaptionButton(
      name, parent, {kClanCardPageButtonWidth, kClanCardPageButtonHeight}, at, colour, 28);
  button->caption->SetAlias(alias);
  return button;
}

// Without a profile the hint counts as on; with one, its flag decides.
bool JoinHintOn() {
  const auto& profile = GameData::Profile();
  return !profile || profile->IsClanHint3();
}

}  // namespace

// Creates just the parts that are still null, so widgets assigned beforehand are kept and repeated
// calls add no duplicates. The profile and join buttons share one position, which works because
// SetButtons never shows both.
void ClanCardPage::EnsureParts() {
  engine::GameObject& root = *gameObject();
  const auto left = engine::TextAnchor::MiddleLeft;
  if (!iconHolder) iconHolder = Child(root, "Icon", {180.0f, 180.0f}, {-320.0f, 190.0f})->transform();
  if (!nameLabel) nameLabel = Literal(LanguageLabel(root, "Name", {560.0f, 56.0f}, {110.0f, 255.0f}, 40, engine::Color::white(), left));
  if (!ratingLabel) ratingLabel = LanguageLabel(root, "Rating", {560.0f, 40.0f}, {110.0f, 205.0f}, 28, engine::Color::white(), left);
  if (!memberLabel) memberLabel = LanguageLabel(root, "Members", {560.0f, 40.0f}, {110.0f, 165.0f}, 28, engine::Color::white(), left);
  if (!joinRatingLabel) joinRatingLabel = LanguageLabel(root, "JoinRating", {560.0f, 40.0f}, {110.0f, 125.0f}, 28, engine::Color::white(), left);
  if (!byRequestMarker) {
    auto marker = LanguageLabel(root, "ByRequest", {260.0f, 36.0f}, {-320.0f, 75.0f}, 24, engine::Color::white(), engine::TextAnchor::MiddleCenter);
    marker->SetAlias(kByRequest);
    byRequestMarker = marker->gameObject();
  }
  if (!descriptionLabel) {
    descriptionLabel = Literal(LanguageLabel(root, "Description", {800.0f, 90.0f}, {0.0f, 20.0f}, 24, engine::Color::white(), engine::TextAnchor::UpperLeft));
  }
  if (!levelTable) {
    auto table = Child(root, "Levels", {kTableWidth, 200.0f}, {0.0f, -120.0f});
    levelTable = ClanLevelTable::BuildInto(*table, kTableWidth);
  }
  if (!closeButton)
    closeButton = ClanCardPageButton("Close", root, {-220.0f, -265.0f},
                                     engine::Color(0.45f, 0.22f, 0.24f, 1.0f), kCloseCaption);
  if (!profileButton)
    profileButton = ClanCardPageButton("Profile", root, {220.0f, -265.0f},
                                       engine::Color(0.12f, 0.42f, 0.20f, 1.0f), kProfileCaption);
  if (!joinButton)
    joinButton = ClanCardPageButton("Join", root, {220.0f, -265.0f},
                                    engine::Color(0.12f, 0.42f, 0.20f, 1.0f), kJoinCaption);
}

void ClanCardPage::Init(std::int64_t viewerId) {
  EnsureParts();
  viewerId_ = viewerId;
  // Cleared first, so that a second Init does not make one click run its handler twice.
  closeButton->onClick().RemoveAllListeners();
  closeButton->onClick().AddListener([this] { RequestClose(); });
  profileButton->onClick().RemoveAllListeners();
  profileButton->onClick().AddListener(this, &ClanCardPage::OpenProfile);
  joinButton->onClick().RemoveAllListeners();
  joinButton->onClick().AddListener(this, &ClanCardPage::Join);
}

void ClanCardPage::SetClan(const std::any& clan) {
  std::shared_ptr<protocol::Clan> given;
  // The cast matches the exact stored type: a raw pointer or a shared_ptr to a const clan counts
  // as no clan.
  if (const auto* c = std::any_cast<std::shared_ptr<protocol::Clan>>(&clan)) given = *c;
  if (given) Fill(given);
  SetButtons();
}

void ClanCardPage::Fill(const std::shared_ptr<protocol::Clan>& clan) {
  EnsureParts();
  clan_ = clan;
  const protocol::ClanProfile* profile = clan->get_profile().get();
  ServerText::Show(*nameLabel, clan->get_name().value_or(""));
  ratingLabel->SetText(Localization::Get(kRatingPrefix) + NumberText::Format(clan->get_clan_rating()));
  memberLabel->SetText(Localization::Get(kCountPrefix) +
                       engine::FormatInt(static_cast<std::int64_t>(clan->get_members().size())) +
                       Localization::Get(kCountSeparator) + engine::FormatInt(ClanUtils::GetMaxMembers(clan->get_clan_level())));
  // A clan without a profile record shows 0 here and takes the no-description branch below.
  joinRatingLabel->SetText(Localization::Get(kJoinRatingPrefix) + NumberText::Format(profile ? profile->get_rating_to_join() : 0));
  const std::string description = profile ? profile->get_description().value_or("") : std::string();
  if (description.empty()) {
    // The same label also displays server text, so the mode is set for the localized line and does
    // not depend on what an earlier fill left.
    descriptionLabel->set_supportRichText(true);
    descriptionLabel->SetText(Localization::Get(kNoDescription));
  } else {
    ServerText::Show(*descriptionLabel, description);
  }
  // The emblem is built on the first fill and updated in place afterwards. Since icon_ stays null
  // when creation fails, the next fill clears the holder and tries again.
  if (!icon_) {
    TransformExtensions::DestroyChildren(*iconHolder);
    if (auto view = ClanUtils::CreateClanIcon(iconHolder, clan.get(), true, kIconScale)) icon_ = view->gameObject();
  } else if (auto view = icon_->GetComponent<EmblemView>()) {
    ClanUtils::SetClanIcon(*view, clan.get(), true, kIconScale);
  }
  levelTable->FillFromSettings(static_cast<std::uint32_t>(clan->get_clan_level()));
  byRequestMarker->SetActive(profile && profile->get_join_type() == protocol::ClanJoinType::BY_REQUEST);
}

void ClanCardPage::SetButtons() {
  EnsureParts();
  // One right is enough for the profile button. A viewer with no right sees the join button if the
  // player has no clan, and neither button if the player is in one.
  bool any = false;
  for (std::string_view key : ClanPermissions::kEditorKeys) {
    any = ClanPermissions::Has(clan_.get(), key, viewerId_) || any;
  }
  closeButton->gameObject()->SetActive(true);
  profileButton->gameObject()->SetActive(any);
  joinButton->gameObject()->SetActive(!any && !PlayerState::IsInClan());
}

void ClanCardPage::OpenProfile() {
  if (clan_) WindowHelpers::ShowClanWindow33(clan_);
}

void ClanCardPage::Join() {
  const auto clans = ClanManager::Current();
  if (!clans || !clan_) return;
  // The callback holds a Ref to the page and a copy of the flag's pointer. OnDestroy sets the flag
  // to false, so an answer that arrives later does nothing.
  clans->JoinClan(clan_->get_clan_id(), [alive = alive_, self = engine::Ref<ClanCardPage>(this)](const RequestResult&) {
    if (*alive && self) self->OnJoined();
  });
}

void ClanCardPage::OnJoined() {
  // Closing comes first: the clan window and the hint opened below could otherwise be closed with
  // the rest.
  WindowManager::Instance().CloseUntilPinned();
  if (const auto clans = ClanManager::Current()) {
    clans->ShowOwnClanWindow(kOwnClanTab);
    clans->OnClanChanged();
  }
  if (JoinHintOn()) ShowJoinHint();
}

void ClanCardPage::ShowJoinHint() {
  // The box outlives the page (the windows were closed): its answer goes to the profile alone.
  WindowHelpers::ShowDialogWithValue(kJoinHintTitle, kJoinHint, WindowBase::kConfirmCaption, std::nullopt,
                                     [](const WindowResult& result) { ClanCardPage::JoinHintAnswer(result); }, 0, 0,
                                     true, false, kCheckboxLabel, WindowHelpers::kAllAliases, true);
}

void ClanCardPage::OnJoinHintResult(const WindowResult& result) { JoinHintAnswer(result); }

// An absent result, or a number other than 3, leaves the flag alone, so the hint can show again
// after the next join.
void ClanCardPage::JoinHintAnswer(const WindowResult& result) {
  if (result && *result == 3) {
    if (const auto& profile = GameData::Profile()) profile->SetClanHint3(false);
  }
}

// With clan 42 held and the join button active this gives "card clan=42 join"; with no clan and no
// active button, just "card".
std::string ClanCardPage::DumpState() const {
  std::string out = "card";
  if (clan_) out += " clan=" + engine::FormatInt(clan_->get_clan_id());
  if (profileButton && profileButton->gameObject()->activeSelf()) out += " profile";
  if (joinButton && joinButton->gameObject()->activeSelf()) out += " join";
  return out;
}

}  // namespace riposte
