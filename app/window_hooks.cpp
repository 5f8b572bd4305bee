/*
 * Answers the window openers' questions from the game's settings, catalogue, screens and saved
 * marks. The news calls work as a pair: MarkNewsShown stores a key under a prefix, and NewsEntries
 * looks up the same prefix with each entry's text1, so a mark counts only when the key passed in
 * is that text1.
 */
#include "app/window_hooks.h"

#include <memory>

#include "content/config/hub_settings.h"
#include "content/items/shop_catalog.h"
#include "core/screens/screen_manager.h"
#include "online/raids/raid_battle_screen.h"
#include "online/raids/raid_client.h"
#include "base/switch_flags.h"
#include "data/service_stores.h"
#include "data/settings_reader.h"
#include "foundation/date_time.h"
#include "platform/engine/device_clock.h"
#include "ui/widgets/selectors.h"
#include "ui/windows/news_pictures.h"

namespace riposte::app {

bool GameWindowHooks::NewsEnabled() { return SwitchFlags::Get1(); }

std::vector<std::string> GameWindowHooks::AllowedHosts() {
  const std::string host = WindowHelpers::HostOf(HubSettings::Get().promoUrl);
  // A promo address that yields no host gives an empty list, not a list holding an empty string.
  if (host.empty()) return {};
  return {host};
}

std::vector<NewsEntry> GameWindowHooks::NewsEntries() {
  if (!newsRead_) {
    // Set before the load, so this object asks for the news once, whatever the load brings.
    newsRead_ = true;
    SettingsReader::Instance().LoadNews();
  }
  const auto seen = SeenTexts::Current();
  std::vector<NewsEntry> entries;
  // Entries are copied, so the marks and picture names set below stay out of the shared list.
  for (NewsEntry entry : NewsList::Entries()) {
    if (seen && seen->HasSeen(kShownPrefix + entry.text1)) entry.shown = true;
    // An entry with a file address shows once the start-up's news pass made it ready; one
    // without shows the data set's copy.
    if (!entry.text3.empty() && !entry.enabled) continue;
    const std::string picture = entry.text1 + kPictureSuffix;
    // A picture path already set is kept. Otherwise text1 "spring" gives "spring.png", and a name
    // that is not plain leaves the path empty.
    if (entry.imagePath.empty() && NewsPictures::IsPlainName(picture)) entry.imagePath = picture;
    entry.enabled = true;
    entries.push_back(std::move(entry));
  }
  return entries;
}

int64_t GameWindowHooks::Clock() {
  // Whole seconds since 1970 on the device's local time, not UTC: local midnight of 2 January 1970
  // gives 86400 in any time zone.
  return (engine::DeviceClock::LocalNowTicks() - DateTime::kUnixEpochTicks) / TimeSpan::kTicksPerSecond;
}

void GameWindowHooks::MarkNewsShown(const std::string& key) {
  if (const auto seen = SeenTexts::Current()) seen->MarkSeen(kShownPrefix + key);
}

std::any GameWindowHooks::FindShopDefinition(const std::string& name) {
  ShopItemPtr product = ShopCatalog::Instance().FindById(name);
  // An unknown name gives an empty any, not one holding a null pointer, so has_value() tells the
  // two cases apart.
  if (!product) return {};
  return product;
}

bool GameWindowHooks::OpenRaidBattleScreen() {
  ScreenManager* screens = ScreenManager::Existing();
  if (!screens || screens->GetCurrentScreen() == RaidClient::kListScreen) return RaidBattleScreen::ShowForCurrentBattle();
  // The battle screen opens from the callback of Show. The value returned here is that of Show,
  // and the battle screen's own result is dropped.
  return screens->Show(RaidClient::kListScreen, {}, [](const std::any&) { RaidBattleScreen::ShowForCurrentBattle(); });
}

std::shared_ptr<WindowHelpers::Hooks> MakeWindowHooks() { return std::make_shared<GameWindowHooks>(); }

}  // namespace riposte::app
