/*
 * Keeps the downloaded service settings in memory, in one process-wide vector per row type that
 * the static classes below reach through a shared template function. News entries are merged by
 * id, downloads and table rows are appended, and products are handed out as a mutable list that
 * the reader replaces whole. Lookups walk a vector from the front and return pointers into it, so
 * such a pointer is good only until that list next changes. Sale prices and amounts are not stored
 * as current values: they are chosen at each call by comparing the hub's clock with the sale's
 * end. No lock is taken, so the lists rely on use from one thread.
 */
#include "data/service_stores.h"

#include <algorithm>
#include <unordered_map>

#include <fmt/format.h>

#include "data/internal/service_settings_names.h"
#include "data/xml_utils.h"
#include "device/build_config.h"
#include "device/device_info.h"
#include "device/file_utils.h"
#include "foundation/event_hub.h"
#include "foundation/log.h"
#include "foundation/text/parse_utils.h"
#include "foundation/text/string_utils.h"
#include "platform/engine/number_format.h"

namespace riposte {
namespace {

namespace ns = names::service;

// Each element type T gets its own vector, made on the first call and kept until the process ends.
// The type is the only key, so two classes that stored the same type would share one list.
template <class T>
std::vector<T>& Store() {
  static std::vector<T> store;
  return store;
}

// The '|'-separated parts; no parts for the empty text.
std::vector<std::string> SplitBars(std::string_view text) {
  if (text.empty()) return {};
  return StringUtils::SplitAt(text, '|');
}

// The name or key becomes a file of the cache folder.
bool IsCacheFileName(std::string_view name, const char* what) {
  if (FileUtils::IsPlainFileName(name)) return true;
  Log::Warning(fmt::format("Service settings: {} '{}' is not a plain file name; refused", what, name));
  return false;
}

}  // namespace

bool NewsList::Add(NewsEntry entry) {
  if (!IsCacheFileName(entry.text1, "news name")) return false;
  auto& list = Store<NewsEntry>();
  // The held entry goes before the new one is appended, so an updated entry moves to the end: with
  // ids 1, 2, 3 held, adding 2 again gives 1, 3, 2.
  std::erase_if(list, [&](const NewsEntry& held) { return held.id == entry.id; });
  list.push_back(std::move(entry));
  return true;
}

NewsEntry NewsList::MakeEntry(std::string name, std::string textA, std::string fileAddress,
                              std::optional<std::string> fileChecksum, int id, int64_t endTime,
                              std::vector<NewsButton> buttons, std::string textB,
                              std::string firstLink, std::string secondLink,
                              std::string groupFilter) {
  NewsEntry entry;
  entry.text1 = std::move(name);
  entry.text2 = std::move(textA);
  entry.text3 = std::move(fileAddress);
  entry.text4 = std::move(fileChecksum);
  entry.id = id;
  entry.expiry = endTime;
  entry.buttons = std::move(buttons);
  entry.text5 = std::move(textB);
  // Kept in a flag because the next line may move the second link away, and the tab must still be
  // chosen by the same test.
  const bool second = !secondLink.empty();
  entry.shopTarget = second ? std::move(secondLink) : std::move(firstLink);
  entry.shopTab = second ? NewsEntry::kArgumentTab : NewsEntry::kProductTab;
  entry.condition = std::move(groupFilter);
  return entry;
}

bool NewsList::Add(std::string name, std::string textA, std::string fileAddress,
                   std::optional<std::string> fileChecksum, int id, int64_t endTime,
                   std::vector<NewsButton> buttons, std::string textB, std::string firstLink,
                   std::string secondLink, std::string groupFilter) {
  return Add(MakeEntry(std::move(name), std::move(textA), std::move(fileAddress),
                       std::move(fileChecksum), id, endTime, std::move(buttons), std::move(textB),
                       std::move(firstLink), std::move(secondLink), std::move(groupFilter)));
}

void NewsList::AddAll(std::vector<NewsEntry> entries) {
  // Refused names leave before the ids are counted. Otherwise a refused entry could displace a
  // held one, or an earlier valid one of the same batch, and then not be added itself.
  std::erase_if(entries, [](const NewsEntry& entry) { return !IsCacheFileName(entry.text1, "news name"); });
  // Of the new entries only the last of each id stays, and it replaces a held one.
  std::unordered_map<int, std::size_t> last;
  // A later index overwrites an earlier one: ids 4, 7, 4 give last[4] = 2 and last[7] = 1, so the
  // loop at the end adds index 1 and then index 2.
  for (std::size_t i = 0; i < entries.size(); ++i) last[entries[i].id] = i;
  auto& list = Store<NewsEntry>();
  // A held entry read again keeps the news feed's verdict while its file and checksum stand.
  for (NewsEntry& entry : entries) {
    // This must run before the held entries are erased below, since the flag and the picture path
    // exist only in them. Two absent checksums compare as equal.
    for (const NewsEntry& held : list) {
      if (held.id == entry.id && held.text1 == entry.text1 && held.text4 == entry.text4) {
        entry.enabled = held.enabled;
        entry.imagePath = held.imagePath;
      }
    }
  }
  std::erase_if(list, [&](const NewsEntry& held) { return last.count(held.id) != 0; });
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (last[entries[i].id] == i) list.push_back(std::move(entries[i]));
  }
}

const std::vector<NewsEntry>& NewsList::Entries() {
  return Store<NewsEntry>();
}

// Ids are unique in the list but names need not be, so the first entry of the name takes the
// verdict. A verdict of not ready also empties the picture path, so no old picture stays with the
// entry.
bool NewsList::SetReady(std::string_view name, bool ready, std::string picture) {
  for (NewsEntry& entry : Store<NewsEntry>()) {
    if (entry.text1 != name) continue;
    entry.enabled = ready;
    entry.imagePath = ready ? std::move(picture) : std::string();
    return true;
  }
  return false;
}

// The earliest held entry wins when several match. The pointer goes into the list and must not be
// kept across Add, AddAll or Clear.
const NewsEntry* NewsList::FindByName(std::string_view name) {
  if (name.empty()) return nullptr;
  for (const NewsEntry& entry : Entries()) {
    if (entry.MatchesName(name)) return &entry;
  }
  return nullptr;
}

void NewsList::Clear() {
  Store<NewsEntry>().clear();
}

const std::vector<DownloadEntry>& DownloadList::Entries() {
  return Store<DownloadEntry>();
}

const DownloadEntry* DownloadList::Add(std::string key, std::string address, std::string sizeText,
                                       bool flagA, std::string note, bool registryFlag) {
  DownloadEntry entry;
  entry.key = std::move(key);
  entry.address = std::move(address);
  entry.sizeText = std::move(sizeText);
  entry.flagA = flagA;
  entry.note = std::move(note);
  entry.registryFlag = registryFlag;
  // Goes through the other overload, so both ways of adding share the name check and the size
  // conversion.
  return Add(std::move(entry));
}

const DownloadEntry* DownloadList::Add(DownloadEntry entry) {
  if (!IsCacheFileName(entry.key, "download key")) return nullptr;
  int32_t bytes = 0;
  // A text of "2500000" becomes 2.5 megabytes with sizeBytes 2500000, while "12 MB" does not
  // parse, stays as it is and leaves sizeBytes at 0.
  if (engine::TryParseInt32(entry.sizeText, engine::NumberStyles::Integer, bytes)) {
    entry.sizeText = engine::FormatNumber(static_cast<float>(bytes) / 1000000.0f, "G");
    entry.sizeBytes = bytes;
  } else {
    entry.sizeBytes = 0;
  }
  auto& list = Store<DownloadEntry>();
  list.push_back(std::move(entry));
  // The next Add may make the vector grow and move its entries, so the caller should use this
  // pointer before adding again.
  return &list.back();
}

const DownloadEntry* DownloadList::Find(std::string_view key) {
  for (const DownloadEntry& entry : Entries()) {
    if (entry.key == key) return &entry;
  }
  return nullptr;
}

// The entry is recognised by its address, not its key, so a copy of it is not found and null gives
// false. Erasing shifts the later entries down, so pointers held to them no longer point at the
// same entries.
bool DownloadList::Remove(const DownloadEntry* entry) {
  auto& list = Store<DownloadEntry>();
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (&*it != entry) continue;
    list.erase(it);
    return true;
  }
  return false;
}

void DownloadList::Clear() {
  Store<DownloadEntry>().clear();
}

// A missing attribute falls back to empty text or 0, so a product always comes back, even from a
// bare element. Languages written as "en|de" become two parts; a missing list gives none.
ShopProduct ShopProduct::Load(pugi::xml_node element) {
  auto text = [&](const char* attribute) {
    return XmlUtils::GetString(element.attribute(attribute), "");
  };
  auto number = [&](const char* attribute) {
    return XmlUtils::GetLong(element.attribute(attribute), 0);
  };
  ShopProduct product;
  product.storeId = text(ns::ProductIdAttribute);
  product.secondStoreId = text(ns::ProductSecondIdAttribute);
  product.name = text(ns::ProductNameAttribute);
  product.key = text(ns::ProductKindAttribute);
  product.group = text(ns::ProductFilterAttribute);
  product.disabledMark = text(ns::HiddenAttribute);
  product.languages = SplitBars(text(ns::ProductLanguagesAttribute));
  product.price = number(ns::ProductPriceAttribute);
  product.salePrice = number(ns::ProductSalePriceAttribute);
  product.amount = number(ns::ProductAmountAttribute);
  product.saleAmount = number(ns::ProductSaleAmountAttribute);
  product.saleStart = number(ns::ProductSaleStartAttribute);
  product.saleEnd = number(ns::ProductSaleEndAttribute);
  product.priceTier = XmlUtils::GetInt(element.attribute(ns::ProductPriceTierAttribute), 0);
  product.priceText = text(ns::ProductPriceTextAttribute);
  product.salePriceText = text(ns::ProductSalePriceTextAttribute);
  return product;
}

bool ShopProduct::IsSaleActive() const {
  // Load gives 0 when the attribute is missing, so a product without a sale end is settled here
  // without asking the clock.
  if (saleEnd <= 0) return false;
  return EventHub::Now() < saleEnd + DeviceInfo::GetUtcOffsetSeconds();
}

// A sale price of 0 counts as not set. With price 500 and salePrice 300 the result is 300 during
// the sale and 500 after it; with salePrice 0 it is 500 throughout.
int64_t ShopProduct::GetPrice() const { return salePrice > 0 && IsSaleActive() ? salePrice : price; }

// The reference points into this product, so it must not outlive it.
const std::string& ShopProduct::CurrentPriceText() const {
  return !salePriceText.empty() && IsSaleActive() ? salePriceText : priceText;
}

int64_t ShopProduct::CurrentAmount() const {
  return saleAmount > 0 && IsSaleActive() ? saleAmount : amount;
}

// Appends to the text without clearing it, and writes the configured values rather than the
// current ones, so ordinary and sale values can be compared in the log.
void ShopProduct::Describe(std::string& out, std::string_view separator) const {
  auto add = [&](const char* label, const std::string& value) {
    out += label;
    out += '=';
    out += value;
    out += separator;
  };
  add("name", name);
  add("amount", engine::FormatInt(amount));
  add("saleAmount", engine::FormatInt(saleAmount));
  add("saleStart", engine::FormatInt(saleStart));
  add("saleEnd", engine::FormatInt(saleEnd));
  add("storeId", storeId);
  add("secondStoreId", secondStoreId);
  add("priceText", priceText);
  add("salePriceText", salePriceText);
  add("price", engine::FormatInt(price));
  add("salePrice", engine::FormatInt(salePrice));
  add("priceTier", engine::FormatInt(priceTier));
  add("key", key);
  add("group", group);
  std::string joined;
  // The bar goes before each language but the first, which gives back the "en|de" form that Load
  // splits.
  for (const std::string& language : languages) joined += (joined.empty() ? "" : "|") + language;
  add("languages", joined);
}

ShopProductGroup ShopProductGroup::Load(pugi::xml_node element) {
  ShopProductGroup group;
  group.Name = XmlUtils::GetString(element.attribute(ns::ProductGroupNameAttribute), "");
  for (pugi::xml_node child : element.children()) {
    // Comments and stray text between the products are child nodes too and are skipped; an element
    // of any name is read as a product.
    if (child.type() == pugi::node_element) group.Products.push_back(ShopProduct::Load(child));
  }
  return group;
}

// The list is open to change: the settings reader assigns a whole new vector here, which ends the
// life of pointers the lookups returned before.
std::vector<ShopProduct>& ShopProductList::Products() {
  return Store<ShopProduct>();
}

const ShopProduct* ShopProductList::FindByStoreId(std::string_view id) {
  for (const auto& product : Products()) {
    if (product.storeId == id || product.secondStoreId == id) return &product;
  }
  return nullptr;
}

const ShopProduct* ShopProductList::FindByName(std::string_view name) {
  for (const auto& product : Products()) {
    if (product.name == name) return &product;
  }
  return nullptr;
}

bool ShopProductList::TryGetPrice(std::string_view name, float& price) {
  price = 0.0f;
  const ShopProduct* product = FindByName(name);
  if (!product) return false;
  // The text in force is parsed, so the number changes when the sale ends: "2.99" during the sale
  // and "4.99" after it give 2.99 and then 4.99.
  if (ParseUtils::TryParseFloat(std::string_view(product->CurrentPriceText()), price)) return true;
  price = 0.0f;
  return false;
}

std::string ShopProductList::DumpText(std::optional<std::string_view> note) {
  const auto& products = Products();
  std::string out;
  // An estimate that spares repeated growth, not a limit: 10 products reserve 6144 bytes, and a
  // longer text still fits.
  out.reserve(512 * products.size() + 1024);
  out += "Store products: ";
  out += engine::FormatInt(static_cast<int64_t>(products.size()));
  out += '\n';
  if (note && !note->empty()) {
    out += "Note: ";
    out += *note;
    out += '\n';
  }
  out += "Products:\n";
  for (std::size_t i = 0; i < products.size(); ++i) {
    out += "[";
    out += engine::FormatInt(static_cast<int64_t>(i));
    out += "] ";
    products[i].Describe(out, "; ");
    out += '\n';
  }
  out += "End of store products";
  return out;
}

void ShopProductList::DumpToLog(std::optional<std::string_view> note) {
  // Either switch is enough. The test comes first so that the text is not built when nothing will
  // be logged.
  if (!BuildConfig::IsDebugMode() && !BuildConfig::IsSecondSwitch()) return;
  Log::Long(DumpText(note));
}

void TextTableStore::Clear() {
  Store<TextTableRow>().clear();
}
// Rows are appended as they come, repeated ids included; a caller that wants to replace the table
// calls Clear first.
void TextTableStore::AddRow(int id, std::string text, std::string name) {
  Store<TextTableRow>().push_back({id, std::move(text), std::move(name)});
}
const std::vector<TextTableRow>& TextTableStore::Rows() {
  return Store<TextTableRow>();
}

void IntTableStore::Clear() {
  Store<IntTableRow>().clear();
}
void IntTableStore::Add(int id, int v1, int v2, int v3, int v4) {
  // The inner braces fill the array in order: Add(7, 1, 2, 3, 4) makes a row of id 7 with values 1
  // to 4 at indexes 0 to 3.
  Store<IntTableRow>().push_back({id, {v1, v2, v3, v4}});
}
const std::vector<IntTableRow>& IntTableStore::Rows() {
  return Store<IntTableRow>();
}

}  // namespace riposte
