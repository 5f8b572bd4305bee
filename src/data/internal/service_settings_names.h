#pragma once
// Names of the service settings document (fetched from the service address, cached, with a
// built-in fallback copy in assets/data/) and the fixed texts of its reader.
#include "data/config_names.h"
#include "data/xml_names.h"

namespace riposte::names::service {

inline constexpr char SettingsFileName[] = "service_settings.xml";
inline constexpr char SettingsRootElement[] = "serviceSettings";

inline constexpr char SelectedNameSection[] = "selectedName";
inline constexpr char UpdateSection[] = "update";
inline constexpr char AnalyticsSection[] = "analytics";
inline constexpr char AnalyticsMainElement[] = "main";
inline constexpr char AnalyticsEventsElement[] = "events";
inline constexpr char AnalyticsAltElement[] = "alternative";
inline constexpr char AnalyticsLimitsElement[] = "limits";
inline constexpr char AnalyticsEndpointElement[] = "endpoint";
// The back office's addresses: the analytics section's service entries, the status and backup
// sections.
inline constexpr char AnalyticsServiceElement[] = "service";
inline constexpr char StatusSection[] = "status";
inline constexpr char BackupSection[] = "backup";
inline constexpr char AddressAttribute[] = "address";
inline constexpr char SecondAddressAttribute[] = "secondAddress";
inline constexpr char DelayAttribute[] = "delay";
inline constexpr char ContentUrlElement[] = "content";
inline constexpr char DownloadSection[] = "downloads";
inline constexpr char NewsSection[] = "news";
inline constexpr char ProductSection[] = "products";
inline constexpr char TextTableSection[] = "texts";
inline constexpr char IntTableSection[] = "numbers";
inline constexpr char ServerVersionElement[] = "server";
inline constexpr char ResourceSectionA[] = "resourcesA";
inline constexpr char ResourceSectionB[] = "resourcesB";
inline constexpr char ResourceSectionC[] = "resourcesC";
// The offer settings by id: each child an entry with its id, the price it sets and its name.
inline constexpr char OfferSettingsSection[] = "offerSettings";
inline constexpr char SettingIdAttribute[] = "id";
inline constexpr char SettingFirstAttribute[] = "price";
inline constexpr char SettingNameAttribute[] = "name";

inline constexpr char PlatformAttribute[] = "platform";
inline constexpr const char* IdAttribute = XmlNames::kIdAttribute;
inline constexpr const char* ValueAttribute = XmlNames::kValueAttribute;
inline constexpr const char* VersionTag = names::version::VersionTag;
inline constexpr char DataVersionAttribute[] = "version";
inline constexpr char MaxVersionAttribute[] = "maxVersion";
inline constexpr char UrlAttribute[] = "url";
inline constexpr char StartTimeAttribute[] = "start";
inline constexpr char EndTimeAttribute[] = "end";
inline constexpr char HashAttribute[] = "hash";
inline constexpr char HiddenAttribute[] = "hidden";
inline constexpr char NumberAttribute[] = "number";
inline constexpr char TextAttribute[] = "text";
inline constexpr char Value1Attribute[] = "value1";
inline constexpr char Value2Attribute[] = "value2";
inline constexpr char Value3Attribute[] = "value3";
inline constexpr char Value4Attribute[] = "value4";
inline constexpr char ResourceTextAttribute[] = "text";
inline constexpr char ResourceFlagAttribute[] = "preload";
inline constexpr char ResourceFlag2Attribute[] = "optional";
inline constexpr char AnalyticsTextAttribute[] = "key";
inline constexpr char AnalyticsHostAttribute[] = "host";
inline constexpr char IntervalAttribute[] = "interval";
inline constexpr const char* LimitAttribute = names::LimitAttribute;
inline constexpr char PortAttribute[] = "port";
inline constexpr char ContentUrlAttribute[] = "url";
inline constexpr char LanguagesAttribute[] = "languages";
// News entries: the shown texts, the file and its checksum, the page, the two shop links (a product id,
// else a shop argument), the player group; each child element is one button.
inline constexpr char Text1Attribute[] = "title";
inline constexpr char Text5Attribute[] = "body";
// The page a tap on the entry's picture opens.
inline constexpr char PageAddressAttribute[] = "page";
inline constexpr char ChecksumAttribute[] = "checksum";
inline constexpr char ProductLinkAttribute[] = "product";
inline constexpr char ShopArgumentAttribute[] = "shopArgument";
inline constexpr char GroupAttribute[] = "group";
inline constexpr char ItemTextAttribute[] = "text";
inline constexpr char StyleAttribute[] = "style";
inline constexpr char ItemTargetAttribute[] = "target";
inline constexpr char ItemFlagAttribute[] = "highlight";
inline constexpr char ActionAttribute[] = "action";

// Store product records.
// The store id and its alternative, the shop item, the profile key and the player group.
inline constexpr char ProductIdAttribute[] = "product";
inline constexpr char ProductSecondIdAttribute[] = "secondProduct";
inline constexpr char ProductNameAttribute[] = "item";
inline constexpr char ProductKindAttribute[] = "kind";
inline constexpr char ProductFilterAttribute[] = "filter";
inline constexpr char ProductLanguagesAttribute[] = "languages";
inline constexpr char ProductPriceAttribute[] = "price";
inline constexpr char ProductSalePriceAttribute[] = "salePrice";
inline constexpr char ProductAmountAttribute[] = "amount";
inline constexpr char ProductSaleAmountAttribute[] = "saleAmount";
inline constexpr char ProductSaleStartAttribute[] = "saleStart";
inline constexpr char ProductSaleEndAttribute[] = "saleEnd";
inline constexpr char ProductPriceTierAttribute[] = "priceTier";
inline constexpr char ProductPriceTextAttribute[] = "priceText";
inline constexpr char ProductSalePriceTextAttribute[] = "salePriceText";
inline constexpr char ProductGroupNameAttribute[] = "name";

// Fixed texts of the reader.
inline constexpr char ContentName[] = "content";
inline constexpr char DefaultSelectedName[] = "default";
inline constexpr char AnyLanguage[] = "any";
inline constexpr char GroupElementName[] = "group";
inline constexpr char IndentText[] = "  ";
// The service address and a random number below 1000000, so every request bypasses caches.
inline constexpr char SettingsAddressFormat[] = "{}?r={}";
inline constexpr char ContentReadyAlias[] = "content_ready";
// A downloaded content package waits under the package's name and this suffix for its hash check.
inline constexpr char PendingPackageSuffix[] = ".pending";

}  // namespace riposte::names::service
