#pragma once
// The object names and sprite names of the hub as it is built by code, shared by the builder,
// the runner's clicks and the tests.
namespace riposte::hub_names {

inline constexpr const char* kCanvas = "HubCanvas";
inline constexpr const char* kRoot = "Hub";
inline constexpr const char* kHeader = "Header";
inline constexpr const char* kLevelPanel = "LevelPanel";
inline constexpr const char* kLevelText = "Level";
inline constexpr const char* kLevelBar = "Progress";
inline constexpr const char* kLevelMax = "MaxMarker";
inline constexpr const char* kTooltip = "Tooltip";
inline constexpr const char* kStaminaPanel = "StaminaPanel";
inline constexpr const char* kStaminaFrame = "Frame";
inline constexpr const char* kStaminaBar = "Bar";
inline constexpr const char* kStaminaMarker = "Marker";
inline constexpr const char* kStaminaMarks = "Marks";
inline constexpr const char* kCurrencyPanel = "CurrencyPanel";
inline constexpr const char* kGems = "Gems";
inline constexpr const char* kCoins = "Coins";
inline constexpr const char* kServerGems = "ServerGems";
inline constexpr const char* kOfferBadge = "OfferBadge";
inline constexpr const char* kBuyButton = "Buy";
inline constexpr const char* kTabBar = "Tabs";
// The clan entry (its face shows while online): the player's clan or the clan search.
inline constexpr const char* kClanSlot = "ClanSlot";
inline constexpr const char* kDailyQuestSlot = "DailyQuestSlot";
inline constexpr const char* kClanButton = "ClanButton";
inline constexpr const char* kClanCaption = "hub_clan";
// The navigation buttons, in the hub's order: screens 2, 4, 3, 6, then settings.
inline constexpr const char* kTabs[] = {"Tab2", "Tab4", "Tab3", "Tab6", "Settings"};
inline constexpr const char* kTabCaptions[] = {"hub_tab_home", "hub_tab_raids", "hub_tab_shop", "hub_tab_collection",
                                               "hub_tab_settings"};
inline constexpr const char* kShopBadge = "ShopBadge";
inline constexpr const char* kCollectionBadge = "CollectionBadge";
inline constexpr const char* kBadgeSmall = "Small";
inline constexpr const char* kBadgeLarge = "Large";
inline constexpr const char* kBadgeCount = "Count";
inline constexpr const char* kPullDownHandle = "MenuHandle";
inline constexpr const char* kPullDown = "PullDown";
inline constexpr const char* kPullDownBackdrop = "PullDownBackdrop";
inline constexpr const char* kPullDownContent = "Content";
// The pull-down's fourth entry leads to the options screen (7), its fifth to the local versus
// selection.
inline constexpr const char* kOptionsEntryAlias = "hub_menu_options";
inline constexpr const char* kVersusEntryAlias = "hub_menu_versus";
inline constexpr const char* kItemCounters = "ItemCounters";
inline constexpr const char* kCounterTemplate = "CounterTemplate";
inline constexpr const char* kTemplates = "Templates";
inline constexpr const char* kPromo = "Promo";
inline constexpr const char* kOffer = "Offer";
inline constexpr const char* kToggle = "Toggle";
inline constexpr const char* kQuickStart = "QuickStart";
inline constexpr const char* kBlocker = "InputBlocker";
inline constexpr const char* kCaption = "Caption";
inline constexpr const char* kCounterPrefab = "ui/hub/counter";
inline constexpr const char* kPromoPrefab = "ui/hub/promo";
inline constexpr const char* kOfferPrefab = "ui/hub/offer";

// Sprites (builtin/riposte/ui/hub/...); without one an element shows its plain colour.
inline constexpr const char* kHeaderSprite = "ui/hub/header";
inline constexpr const char* kTabSprite = "ui/hub/tab";
inline constexpr const char* kPanelSprite = "ui/hub/panel";
inline constexpr const char* kBarSprite = "ui/hub/bar";
inline constexpr const char* kBarFillSprite = "ui/hub/bar_fill";
inline constexpr const char* kBadgeSmallSprite = "ui/hub/badge_small";
inline constexpr const char* kBadgeLargeSprite = "ui/hub/badge_large";
inline constexpr const char* kGemsIcon = "ui/hub/gems_icon";
inline constexpr const char* kMenuSprite = "ui/hub/menu";
inline constexpr const char* kPromoSprite = "ui/hub/promo";
inline constexpr const char* kOfferSprite = "ui/hub/offer_back";

}  // namespace riposte::hub_names
