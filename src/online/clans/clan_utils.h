#pragma once
// Small clan helpers the clan windows, raid views and the clan manager share: member capacity,
// clan icons, position weights, the player's role text, a clan raid's boss and price, and
// whether the player may manage clan raids or is busy with a raid. No state.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/transform.h"

namespace riposte {

class EmblemView;
using ClanIcon = EmblemView;
class RaidNode;
using RaidBossDef = RaidNode;

namespace protocol {
class Clan;
class ClanProfile;
class ClanRaid;
}  // namespace protocol

class ClanUtils {
 public:
  // The first level entry's capacity; 20 without settings or such an entry.
  static std::uint32_t GetMaxMembers(std::int32_t level);
  static engine::Ref<EmblemView> CreateClanIcon(const engine::Ref<engine::Transform>& parent, const std::string& icon,
                                                int level, float scale);
  // A null profile: the empty icon, level 0, scale 1.
  static engine::Ref<EmblemView> CreateClanIcon(const engine::Ref<engine::Transform>& parent,
                                                const protocol::ClanProfile* profile, int level, float scale);
  // A null clan: the empty icon, level 0, scale 1.
  static engine::Ref<EmblemView> CreateClanIcon(const engine::Ref<engine::Transform>& parent,
                                                const protocol::Clan* clan, bool showLevel, float scale);
  static void SetClanIcon(EmblemView& view, const std::string& icon, int level, float scale);
  static void SetClanIcon(EmblemView& view, const protocol::Clan* clan, bool showLevel, float scale);
  // The weight of the 1-based position; 0 without an entry or settings.
  static float GetRatingWeight(int position);
  // The player's role word in the own clan; none outside one.
  static std::optional<std::string> GetOwnRoleTemplateText();
  static std::shared_ptr<const RaidBossDef> GetRaidBoss(const protocol::ClanRaid* raid);
  // Empty without a definition.
  static std::string GetRaidBossImage(const protocol::ClanRaid* raid);
  // The first price entry's amount; 0 without one.
  static std::int32_t GetRaidPriceAmount(const protocol::ClanRaid* raid);
  // The display text of the first price entry's currency; empty without one.
  static constexpr const char* kCurrencyMarkPrefix = "currency_";
  static std::string GetRaidPriceCurrencyText(const protocol::ClanRaid* raid);
  static bool CanManageClanRaids();
  // In the matcher or an unfinished raid battle, else a member of a raid of the own clan.
  static bool IsBusyWithRaid();
};

}  // namespace riposte
