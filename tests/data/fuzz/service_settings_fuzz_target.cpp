// Fuzz entry of the service settings document: whatever a download brings, only bytes with the
// settings root pass the check, and reading them keeps no address that is not a web address,
// keeps one resource per id and section, and a package entry only with a downloads section.
// The back office keeps only allowed pages, and the profile load's refusal of a value names the
// file. The sections it fills hold one news entry per id, only plain file names as news names and
// download keys, and answer their lookups.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "data/internal/service_settings_names.h"
#include "data/service_stores.h"
#include "device/file_utils.h"
#include "data/service_settings_parser.h"
#include "data/settings_reader.h"
#include "net/network.h"
#include "data/internal/web_fetch.h"

namespace riposte::testing {

int FuzzServiceSettings(const std::uint8_t* data, std::size_t size) {
  if (size > 64 * 1024) return 0;
  XmlDocumentPtr document = ServiceSettingsParser::Parse({data, size});
  if (!document) return 0;
  pugi::xml_node root = document->child(names::service::SettingsRootElement);
  if (!root) std::abort();

  ServiceSettingsContext context;
  context.dataVersion = AppVersion(1, 5, 0, 0);
  context.platformMatches = [](int code) { return code == 0 || code == 3; };
  context.preferredLanguage = [] { return std::string("de"); };
  context.deviceLanguage = [] { return std::string("sv"); };
  context.localNowSeconds = [] { return int64_t{1000}; };
  ServiceSettingsState state;
  const ServiceSettingsContent content = ServiceSettingsParser::Read(root, context, state);
  // The profile load's refusal names the file; a document it takes keeps only allowed pages.
  const std::string fault = SettingsReader::BackOfficeFault(root, "fuzz.xml");
  if (!fault.empty() && fault.find("fuzz.xml") == std::string::npos) std::abort();
  const BackOfficeSettings& office = state.backOffice;
  for (const std::string* page : {&office.mainAddress, &office.secondAddress, &office.statusAddress,
                                  &office.backupAddress, &office.backupCheckAddress}) {
    if (!page->empty() && !Network::IsAllowedAddress(*page)) std::abort();
  }

  auto web = [](const std::string& url) {
    return url.empty() || WebFetch::IsWebAddress(url);
  };
  for (const auto& entry : content.news) {
    if (!web(entry.text3)) std::abort();
    if (entry.buttons.size() > NewsEntry::kMaxButtons) std::abort();
    for (const auto& item : entry.buttons) {
      if (!web(item.linkText)) std::abort();
    }
  }
  std::set<std::string> keys;
  for (const auto& resource : content.resources) {
    if (resource.address.empty() || !web(resource.address)) std::abort();
    keys.insert(resource.key);
  }
  if (content.resources.size() > 3 * keys.size()) std::abort();
  const AnalyticsSettings& a = state.analytics;
  if (!web(a.value3) || !web(a.value5) || !web(a.value8) || !web(state.contentUrl)) std::abort();
  if (state.analyticsEndpoint && !state.analyticsEndpoint->url.ends_with('/')) std::abort();
  if (content.package && (!content.hasDownloads || !web(content.package->url))) std::abort();
  if (content.storeRows.Rows().size() > SegmentRowTable::kMaxRows) std::abort();

  NewsList::Clear();
  DownloadList::Clear();
  NewsList::AddAll(content.news);
  for (const auto& resource : content.resources) DownloadList::Add(resource);
  ShopProductList::Products() = content.products.value_or(std::vector<ShopProduct>{});
  std::set<int> ids;
  for (const auto& entry : NewsList::Entries()) {
    if (!ids.insert(entry.id).second || !FileUtils::IsPlainFileName(entry.text1)) std::abort();
    if (entry.shopTarget && !entry.shopTarget->empty() && !NewsList::FindByName(*entry.shopTarget)) {
      std::abort();
    }
  }
  if (NewsList::FindByName("")) std::abort();
  for (const auto& entry : DownloadList::Entries()) {
    if (!FileUtils::IsPlainFileName(entry.key) || DownloadList::Find(entry.key) == nullptr) std::abort();
    if (entry.sizeBytes != 0 && entry.sizeText.empty()) std::abort();
  }
  for (const auto& product : ShopProductList::Products()) {
    if (!product.disabledMark.empty()) std::abort();
    const ShopProduct* found = ShopProductList::FindByStoreId(product.storeId);
    if (!found || (found->storeId != product.storeId && found->secondStoreId != product.storeId)) {
      std::abort();
    }
    float price = 0.0f;
    if (!ShopProductList::TryGetPrice(product.name, price) && price != 0.0f) std::abort();
  }
  (void)ShopProductList::DumpText("fuzz");
  NewsList::Clear();
  DownloadList::Clear();
  ShopProductList::Products().clear();
  return 0;
}

}  // namespace riposte::testing

#ifdef RIPOSTE_FUZZ_SERVICE_SETTINGS
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return riposte::testing::FuzzServiceSettings(data, size);
}
#endif
