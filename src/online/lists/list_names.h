/*
 * Holds the strings and layout numbers that the list screen's builder and prefabs have to agree
 * on. Object names tell children of one parent apart, so the same text can occur under different
 * parents. Sprite names are completed by the folder prefix, alias strings go to label aliases, and
 * paths such as "lists/OnlinePage" are keys of the prefab registry. Changing a value here changes
 * both the built objects and whatever finds them by that name.
 */
#pragma once
// Names of the list screen's objects and pictures, shared by its builder, its prefabs, the
// art set and the tests that find them.
namespace riposte::list_names {

inline constexpr const char* kSpriteFolder = "ui/";
inline constexpr const char* kRowButtonSprite = "list_row_button";
inline constexpr const char* kRowGlowSprite = "list_row_glow";
inline constexpr const char* kRowButton = "RowButton";
inline constexpr const char* kRowGlow = "RowGlow";
inline constexpr const char* kMapView = "MapView";
inline constexpr const char* kListContent = "ListContent";
inline constexpr const char* kCanvas = "ListCanvas";
inline constexpr const char* kScreen = "ListScreen";
inline constexpr const char* kOfferLayer = "OfferLayer";
inline constexpr const char* kOfferBackdrop = "OfferBackdrop";
inline constexpr const char* kOfferClose = "OfferClose";
// Over the hub's header and tabs (0), under the window layer (20): the panel's dialogs and the
// raid window open over it.
inline constexpr int kOfferSortingOrder = 10;
inline constexpr const char* kLists = "Lists";
inline constexpr const char* kList = "List";
// The same text as kCurrencyRow: this one sits under a page, the other under the currency bar, so
// a search by name has to start from the right parent.
inline constexpr const char* kRow = "Row";
inline constexpr const char* kRowGlows = "Glows";
inline constexpr const char* kRowButtons = "Buttons";
inline constexpr const char* kRowMarker = "Marker";
inline constexpr const char* kRowCaption = "Caption";
inline constexpr const char* kSwitch = "Switch";
inline constexpr const char* kSwitchFirst = "First";
inline constexpr const char* kSwitchSecond = "Second";
inline constexpr const char* kSwitchFirstAlias = "list_switch_maps";
inline constexpr const char* kSwitchSecondAlias = "list_switch_raids";
inline constexpr const char* kHeader = "Header";
inline constexpr const char* kOnlineCaption = "OnlineCaption";
inline constexpr const char* kOnlineCaptionAlias = "list_online_caption";
inline constexpr const char* kNextButton = "Next";
inline constexpr const char* kNextAlias = "list_next_page";
inline constexpr const char* kOverlay = "Overlay";
inline constexpr const char* kPopupAnchor = "PopupAnchor";
inline constexpr const char* kHeaderPopup = "HeaderPopup";
inline constexpr const char* kHeaderPopupPrefab = "lists/HeaderPopup";
inline constexpr const char* kHeaderPopupBody = "Body";
inline constexpr const char* kOnlinePage = "OnlinePage";
inline constexpr const char* kOnlinePagePrefab = "lists/OnlinePage";
inline constexpr const char* kCurrencies = "Currencies";
inline constexpr const char* kCurrencyBar = "Bar";
inline constexpr const char* kCurrencyRow = "Row";
inline constexpr const char* kCurrencyDropdown = "Dropdown";
inline constexpr const char* kCurrencyButton = "Button";
inline constexpr const char* kCurrencyMarker = "New";
inline constexpr const char* kCurrencyPanel = "Panel";
inline constexpr const char* kCurrencyRow1 = "Row1";
inline constexpr const char* kCurrencyRow2 = "Row2";
inline constexpr const char* kMenu = "Menu";
inline constexpr const char* kMenuButton = "MenuButton";
inline constexpr const char* kMenuIcon = "Icon";
inline constexpr const char* kMenuFrames = "Frames";
inline constexpr const char* kMenuBadge = "Badge";
// The badge positions derive from this: with half of it at 48, they lie at y 58 and y -36.
inline constexpr float kMenuButtonSize = 96.0f;
inline constexpr const char* kRowMarkerSprite = "list_row_marker";
inline constexpr float kListY = 50.0f;
// Shared by the currencies and the online caption, which therefore stand at one height.
inline constexpr float kCurrenciesY = 237.0f;
inline constexpr float kRowX = -380.0f;
inline constexpr float kRowYPosition = -140.0f;
// Both the list's masked window and each map view take this size, so one view fills the window
// exactly.
inline constexpr float kPageWidth = 1000.0f;
inline constexpr float kPageHeight = 320.0f;

}  // namespace riposte::list_names
