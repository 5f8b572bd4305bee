/*
 * Answers questions about clans and raids from their sources at the time of the call: limits and
 * weights from the clan settings in the game content, membership and rights from the current clan
 * manager, boss and price from the raid window's boss definitions. The icon overloads reduce a
 * clan or profile to an icon name, a level and a scale, and end in one string overload. Where a
 * source is missing the caller gets a plain fallback, such as an empty text, no value, 0 or false.
 */
#include "online/clans/clan_utils.h"

#include "content/config/cost_modifiers.h"
#include "content/items/currency_entry.h"
#include "core/services/game_content.h"
#include "data/content_service.h"
#include "data/content_tables.h"
#include "online/clans/clan_manager.h"
#include "online/clans/clan_permissions.h"
#include "online/player_state.h"
#include "online/raids/raid_client.h"
#include "online/raids/raid_window.h"
#include "profile/raid_node.h"
#include "protocol/clan_messages.h"
#include "ui/text/localization.h"
#include "ui/widgets/emblem_view.h"

namespace riposte {
namespace {

// Null without a content service; the ClanSettings helpers called below are handed that null as it
// is.
const ClanSettings* ClanUtilsSettings() {
  const auto content = GameContent::Service();
  return content ? content->GetClanSettings().get() : nullptr;
}

// Null for a null raid, an unknown boss or a boss without a default cost, so the price methods
// need only one check.
const CurrencyCostModifier* PriceOf(const protocol::ClanRaid* raid) {
  const auto boss = ClanUtils::GetRaidBoss(raid);
  return boss ? boss->GetSettings().defaultCost.get() : nullptr;
}

}  // namespace

std::uint32_t ClanUtils::GetMaxMembers(std::int32_t level) {
  // A negative level is caught before the cast, which would turn -1 into 4294967295.
  if (level < 0) return ClanSettings::kDefaultMemberLimit;
  return ClanSettings::MemberLimit(ClanUtilsSettings(), static_cast<std::uint32_t>(level));
}

engine::Ref<EmblemView> ClanUtils::CreateClanIcon(const engine::Ref<engine::Transform>& parent,
                                                  const std::string& icon, int level, float scale) {
  engine::Ref<EmblemView> view = EmblemView::Create(parent, scale);
  if (view) view->Set(icon, level);
  return view;
}

engine::Ref<EmblemView> ClanUtils::CreateClanIcon(const engine::Ref<engine::Transform>& parent,
                                                  const protocol::ClanProfile* profile, int level, float scale) {
  if (!profile) return CreateClanIcon(parent, std::string(), 0, 1.0f);
  return CreateClanIcon(parent, profile->get_icon().value_or(""), level, scale);
}

engine::Ref<EmblemView> ClanUtils::CreateClanIcon(const engine::Ref<engine::Transform>& parent,
                                                  const protocol::Clan* clan, bool showLevel, float scale) {
  if (!clan) return CreateClanIcon(parent, std::string(), 0, 1.0f);
  return CreateClanIcon(parent, clan->get_profile().get(), showLevel ? clan->get_clan_level() : 0, scale);
}

void ClanUtils::SetClanIcon(EmblemView& view, const std::string& icon, int level, float scale) {
  // An existing view may carry another scale, so it is set anew; the call for a null clan thus
  // also brings a reused view back to 1.
  if (const auto transform = view.transform()) transform->set_localScale(engine::Vector3(scale, scale, scale));
  view.Set(icon, level);
}

void ClanUtils::SetClanIcon(EmblemView& view, const protocol::Clan* clan, bool showLevel, float scale) {
  if (!clan) {
    SetClanIcon(view, std::string(), 0, 1.0f);
    return;
  }
  const auto& profile = clan->get_profile();
  // Unlike a null clan, a clan without a profile keeps its level and the requested scale; only its
  // icon name is empty.
  SetClanIcon(view, profile ? profile->get_icon().value_or("") : std::string(), showLevel ? clan->get_clan_level() : 0,
              scale);
}

float ClanUtils::GetRatingWeight(int position) {
  return ClanSettings::Coefficient(ClanUtilsSettings(), position);
}

std::optional<std::string> ClanUtils::GetOwnRoleTemplateText() {
  const auto clans = ClanManager::Current();
  if (!clans || !clans->OwnClan()) return std::nullopt;
  const auto own = clans->FindMember(PlayerState::GetPlayerId());
  if (!own) return std::nullopt;
  return ClanRoles::GetRoleWord(static_cast<int>(own->get_role()));
}

std::shared_ptr<const RaidBossDef> ClanUtils::GetRaidBoss(const protocol::ClanRaid* raid) {
  if (!raid) return nullptr;
  return RaidWindow::FindBossDef(raid->get_boss_id());
}

std::string ClanUtils::GetRaidBossImage(const protocol::ClanRaid* raid) {
  const auto boss = GetRaidBoss(raid);
  return boss ? boss->GetImageName() : std::string();
}

std::int32_t ClanUtils::GetRaidPriceAmount(const protocol::ClanRaid* raid) {
  const CurrencyCostModifier* price = PriceOf(raid);
  return price ? price->GetAmount() : 0;
}

std::string ClanUtils::GetRaidPriceCurrencyText(const protocol::ClanRaid* raid) {
  const CurrencyCostModifier* price = PriceOf(raid);
  if (!price || price->GetCurrency().empty()) return std::string();
  // The currency table's display alias; a currency outside it (coins, gems) by its own mark.
  const CurrencyDefinition* definition = CurrencyDefinition::Find(price->GetCurrency());
  // An entry with an empty alias falls back to the mark as well: a currency "gems" without an
  // alias is looked up as "currency_gems".
  return Localization::Get(definition && !definition->alias.empty() ? definition->alias
                                                                    : kCurrencyMarkPrefix + price->GetCurrency());
}

bool ClanUtils::CanManageClanRaids() {
  const auto clans = ClanManager::Current();
  if (!clans || !clans->OwnClan()) return false;
  // Only an answer of exactly 1 grants the right; any other value counts as a refusal.
  return ClanPermissions::Check(*clans->OwnClan(), ClanPermissions::kRaids, PlayerState::GetPlayerId()) == 1;
}

bool ClanUtils::IsBusyWithRaid() {
  // The raid client is asked first, so a running raid counts even without a clan manager.
  if (RaidClient::Instance().IsInRaid()) return true;
  const auto clans = ClanManager::Current();
  return clans && clans->IsInAnyRaid();
}

}  // namespace riposte
