/*
 * Turns service settings bytes into a checked document, then reads its root in one pass. Values
 * that last from one document to the next are written into the caller's state, while the lists of
 * this document gather in out_ and are moved out at the end. The offer settings go to neither:
 * they are loaded straight into the process-wide ServiceSettings. The section readers share a
 * platform test, a choice by data version and two address filters, and a section that is missing
 * mostly leaves the earlier values as they were.
 */
#include "data/service_settings_parser.h"

#include <unordered_map>
#include <utility>

#include <fmt/format.h>

#include "data/service_settings.h"
#include "data/internal/service_settings_names.h"
#include "data/internal/web_fetch.h"
#include "data/xml_ext.h"
#include "foundation/log.h"
#include "foundation/text/string_utils.h"
#include "net/network.h"
#include "platform/engine/number_format.h"

namespace riposte {
namespace {

namespace ns = names::service;

// A device language outside this list gets the English items ahead of its own search in ReadNews.
constexpr const char* kNewsLanguages[] = {"ru", "de", "fr", "it", "es",
                                          "pt", "ja", "zh", "tr", "ko"};
constexpr char kEnglish[] = "en";

AppVersion VersionOf(pugi::xml_node element, const char* attribute) {
  return AppVersion::FromText(XmlUtils::GetString(element.attribute(attribute), ""));
}

// Holds references to the context and the state, so both must outlive it. One object serves one
// Read, because out_ is moved from when that call ends.
class Reader {
 public:
  Reader(const ServiceSettingsContext& context, ServiceSettingsState& state)
      : context_(context), state_(state) {}

  ServiceSettingsContent Read(pugi::xml_node root) {
    // Without this element the version of the earlier document stays; 32 is only the fallback for
    // an element that gives no usable value.
    if (pugi::xml_node server = root.child(ns::ServerVersionElement)) {
      state_.serverVersion = XmlUtils::GetInt(server.attribute(ns::ValueAttribute), 32);
    }
    if (auto section = root.child(ns::SelectedNameSection)) ReadSelectedName(section);
    if (auto section = root.child(ns::UpdateSection)) ReadUpdate(section);
    if (auto section = root.child(ns::AnalyticsSection)) ReadAnalytics(section);
    if (auto section = root.child(ns::StatusSection)) ReadStatus(section);
    if (auto section = root.child(ns::BackupSection)) ReadBackup(section);
    if (auto section = root.child(ns::NewsSection)) ReadNews(section);
    // Takes the root rather than a section, since it looks up three sections by name itself.
    ReadResources(root);
    if (auto section = root.child(ns::ProductSection)) ReadProducts(section);
    if (auto section = root.child(ns::OfferSettingsSection)) ServiceSettings::Instance().Load(section);
    ReadTables(root.child(ns::TextTableSection), root.child(ns::IntTableSection));
    // Runs even when the section is missing: the null node pugixml then returns simply has no
    // children.
    out_.storeRows.Load(root.child(SegmentRowTable::kSection));
    if (auto section = root.child(ns::DownloadSection)) {
      // Set by the presence of the section alone. When no entry fits, package stays unset, so the
      // caller can tell "no section" from "no entry for this version".
      out_.hasDownloads = true;
      ReadPackage(section);
    }
    // out_ is a member, so a plain return would copy all the lists.
    return std::move(out_);
  }

 private:
  // An element without the platform attribute is tested as code 0, and the context decides whether
  // 0 matches.
  bool Matches(pugi::xml_node element) const {
    return context_.platformMatches(
        XmlUtils::GetInt(element.attribute(ns::PlatformAttribute), 0));
  }

  // Document order decides between several matches. A null list is allowed, because it has no
  // children and gives a null node back; ReadAnalytics relies on this when it passes the result of
  // child() unchecked.
  pugi::xml_node FirstMatching(pugi::xml_node list) const {
    for (pugi::xml_node child : list.children()) {
      if (child.type() == pugi::node_element && Matches(child)) return child;
    }
    return {};
  }

  // The entry of the newest version not newer than the data (the last of equal ones).
  template <class Nodes>
  pugi::xml_node BestVersion(const Nodes& entries) const {
    pugi::xml_node best;
    AppVersion best_version;
    for (pugi::xml_node child : entries) {
      const AppVersion version = VersionOf(child, ns::DataVersionAttribute);
      // With data version 3.0 and entries 1.0, 2.5, 2.5 and 4.0, 1.0 is taken first, each 2.5
      // replaces what was held, and 4.0 is refused as newer than the data, so the second 2.5 is
      // returned. When every entry is too new the result is a null node, which callers must test.
      if (AppVersion::IsAtMost(version, context_.dataVersion) &&
          (!best || AppVersion::IsAtLeast(version, best_version))) {
        best = child;
        best_version = version;
      }
    }
    return best;
  }

  std::string Address(pugi::xml_node element, const char* attribute) const {
    std::string text = XmlUtils::GetString(element.attribute(attribute), "");
    // Empty text returns before the warning, so an absent address is not logged; only one that is
    // present and refused is.
    if (text.empty() || WebFetch::IsWebAddress(text)) return text;
    Log::Warning(fmt::format("Service settings: '{}' of <{}> is not a web address; dropped",
                             attribute, element.name()));
    return "";
  }

  void ReadSelectedName(pugi::xml_node section) {
    // Starts from the default, so a name from an earlier document does not survive a section that
    // has no entry for this platform. The loop does not stop at a match: the last matching entry
    // wins, and one without an id keeps the name found so far.
    state_.selectedName = ns::DefaultSelectedName;
    for (pugi::xml_node child : section.children()) {
      if (child.type() == pugi::node_element && Matches(child)) {
        state_.selectedName =
            XmlUtils::GetString(child.attribute(ns::IdAttribute), state_.selectedName);
      }
    }
    if (state_.selectedName == ns::DefaultSelectedName) {
      Log::Error("Service settings: no selected name for this platform");
    }
  }

  void ReadUpdate(pugi::xml_node section) {
    // Reset first, so an earlier true is withdrawn once the section no longer lists a newer
    // version. One matching entry above the data version is enough; an equal version is not an
    // update.
    state_.updateAvailable = false;
    for (pugi::xml_node child : section.children()) {
      if (child.type() != pugi::node_element || !Matches(child)) continue;
      if (AppVersion::IsNewerThan(VersionOf(child, ns::VersionTag), context_.dataVersion)) {
        state_.updateAvailable = true;
        return;
      }
    }
  }

  // An https or loopback http address, else empty (logged).
  std::string ServiceAddress(pugi::xml_node element, const char* attribute) const {
    std::string text = XmlUtils::GetString(element.attribute(attribute), "");
    if (text.empty() || Network::IsAllowedAddress(text)) return text;
    Log::Warning(fmt::format("Service settings: '{}' of <{}> is neither https nor loopback http; dropped",
                             attribute, element.name()));
    return "";
  }

  void ReadStatus(pugi::xml_node section) {
    BackOfficeSettings& b = state_.backOffice;
    const pugi::xml_node entry = FirstMatching(section);
    // Set even when no entry matches this platform. The address is then empty, which replaces the
    // one from an earlier document instead of leaving it.
    b.hasStatus = true;
    b.statusAddress = entry ? ServiceAddress(entry, ns::SecondAddressAttribute) : "";
  }

  void ReadBackup(pugi::xml_node section) {
    BackOfficeSettings& b = state_.backOffice;
    const pugi::xml_node entry = FirstMatching(section);
    b.hasBackup = true;
    b.backupAddress = entry ? ServiceAddress(entry, ns::AddressAttribute) : "";
    b.backupCheckAddress = entry ? ServiceAddress(entry, ns::SecondAddressAttribute) : "";
    // Both a missing entry and a missing attribute give 1200, so the delay never carries over from
    // an earlier document that had another value.
    b.backupDelay = entry ? XmlUtils::GetFloat(entry.attribute(ns::DelayAttribute), 1200.0f) : 1200.0f;
  }

  void ReadAnalytics(pugi::xml_node section) {
    if (pugi::xml_node service = section.child(ns::AnalyticsServiceElement)) {
      BackOfficeSettings& b = state_.backOffice;
      // The service element is itself a list: its children are the entries per platform, unlike
      // the limits and endpoint elements below, which are read directly without a platform test.
      const pugi::xml_node entry = FirstMatching(service);
      b.hasService = true;
      b.mainAddress = entry ? ServiceAddress(entry, ns::AddressAttribute) : "";
      b.secondAddress = entry ? ServiceAddress(entry, ns::SecondAddressAttribute) : "";
    }
    AnalyticsSettings& a = state_.analytics;
    // From here on an element that is absent, or that has no entry for this platform, leaves the
    // values of the earlier document. An element that is found overwrites all of its values, with
    // empty text for missing attributes.
    if (pugi::xml_node main = FirstMatching(section.child(ns::AnalyticsMainElement))) {
      a.value2 = XmlUtils::GetString(main.attribute(ns::AnalyticsTextAttribute), "");
    }
    if (pugi::xml_node events = FirstMatching(section.child(ns::AnalyticsEventsElement))) {
      a.value5 = Address(events, ns::AnalyticsHostAttribute);
      a.value6 = XmlUtils::GetString(events.attribute(ns::AnalyticsTextAttribute), "");
      a.interval = XmlUtils::GetFloat(events.attribute(ns::IntervalAttribute), 1200.0f);
    }
    if (pugi::xml_node alt = FirstMatching(section.child(ns::AnalyticsAltElement))) {
      a.value3 = Address(alt, ns::AnalyticsHostAttribute);
      a.value4 = XmlUtils::GetString(alt.attribute(ns::AnalyticsTextAttribute), "");
    }
    if (pugi::xml_node limits = section.child(ns::AnalyticsLimitsElement)) {
      // The current limit is passed as the fallback, so a limits element without the attribute
      // keeps it, while value8 is replaced either way.
      a.eventLimit = XmlUtils::GetInt(limits.attribute(ns::LimitAttribute), a.eventLimit);
      a.value8 = Address(limits, ns::UrlAttribute);
    }
    if (pugi::xml_node endpoint = section.child(ns::AnalyticsEndpointElement)) {
      AnalyticsEndpoint record;
      record.url = Address(endpoint, ns::UrlAttribute);
      record.port = XmlUtils::GetInt(endpoint.attribute(ns::PortAttribute), 0);
      record.limit = XmlUtils::GetInt(endpoint.attribute(ns::LimitAttribute), 0);
      if (!record.url.ends_with('/')) record.url += '/';
      state_.analyticsEndpoint = std::move(record);
    } else {
      Log::Error("Service settings: analytics endpoint missing");
    }
    pugi::xml_node content = section.child(ns::ContentUrlElement);
    if (!content) {
      Log::Error("Service settings: content address element missing");
    } else if (!content.attribute(ns::ContentUrlAttribute)) {
      Log::Error("Service settings: content address missing");
    } else if (std::string url = Address(content, ns::ContentUrlAttribute); !url.empty()) {
      state_.contentUrl = std::move(url);
    }
  }

  void ReadNews(pugi::xml_node section) {
    const std::string device = context_.deviceLanguage();
    bool dedicated = false;
    for (const char* code : kNewsLanguages) dedicated = dedicated || device == code;
    // The result of this call is ignored, so the search below runs whether or not English items
    // were added. For a device set to "pl" the English items come first in the list; for "de" this
    // step is skipped.
    if (!dedicated) AddNews(section, kEnglish);
    // Tried in the order preferred, device, any language, stopping at the first that adds an item.
    // With preferred "fr" and device "de", items for "de" are read only if no "fr" item passed the
    // filters.
    for (const std::string& language :
         {context_.preferredLanguage(), device, std::string(ns::AnyLanguage)}) {
      if (AddNews(section, language)) return;
    }
  }

  // Appends the items that pass every filter for one language and tells whether there was one,
  // which is what ends the search in ReadNews. An item dropped for its dates or version does not
  // count, so the next language still gets its turn.
  bool AddNews(pugi::xml_node section, const std::string& language) {
    // Asked once per call, so all items of the pass are judged against the same moment.
    const int64_t now = context_.localNowSeconds();
    const AppVersion& data = context_.dataVersion;
    bool added = false;
    for (pugi::xml_node item : section.children()) {
      if (item.type() != pugi::node_element) continue;
      bool platform = false;
      const std::string platforms =
          XmlUtils::GetString(item.attribute(ns::PlatformAttribute), "");
      // Unlike Matches, an item without platforms is dropped rather than tested as code 0. A part
      // that is not a number does count as 0: "2,x" is tested as 2 and 0, and one match is enough.
      if (!platforms.empty()) {
        for (const auto& code : StringUtils::SplitAt(platforms, ',')) {
          int32_t value = 0;
          if (!engine::TryParseInt32(code, engine::NumberStyles::Integer, value)) value = 0;
          platform = platform || context_.platformMatches(value);
        }
      }
      if (!platform) continue;
      // The any-language value is compared as text like the others, so an item listing only "de"
      // is not found by the any-language search.
      if (!StringUtils::Contains(
              StringUtils::SplitAt(
                  XmlUtils::GetString(item.attribute(ns::LanguagesAttribute), ""), '|'),
              language)) {
        continue;
      }
      // Both version bounds are inclusive: data version 2.0 passes a minimum of 2.0 and a maximum
      // of 2.0. An empty maximum sets no upper bound.
      if (AppVersion::IsOlderThan(data, VersionOf(item, ns::DataVersionAttribute))) continue;
      const std::string max = XmlUtils::GetString(item.attribute(ns::MaxVersionAttribute), "");
      if (!max.empty() && AppVersion::IsNewerThan(data, AppVersion::FromText(max))) continue;
      const int64_t start = XmlUtils::GetLong(item.attribute(ns::StartTimeAttribute), -1);
      // A start of 0 or less means no start, and an item is already shown in the very second it
      // starts.
      if (start > 0 && now < start) continue;
      // The end attribute has to be present even for an item without an end: a value of 0 passes
      // and never expires, while a missing attribute drops the item.
      if (!item.attribute(ns::EndTimeAttribute)) continue;
      const int64_t end = XmlUtils::GetLong(item.attribute(ns::EndTimeAttribute), -1);
      if (end > 0 && now > end) continue;

      const int64_t expiry = end > 0 ? end : -1;  // an end of 0 or less is no end
      NewsEntry entry = NewsList::MakeEntry(
          XmlUtils::GetString(item.attribute(ns::IdAttribute), ""),
          XmlUtils::GetString(item.attribute(ns::Text1Attribute), ""), Address(item, ns::UrlAttribute),
          XmlUtils::GetNullableString(item.attribute(ns::ChecksumAttribute)),
          XmlUtils::GetInt(item.attribute(ns::NumberAttribute), 0), expiry, {},
          XmlUtils::GetString(item.attribute(ns::Text5Attribute), ""),
          XmlUtils::GetString(item.attribute(ns::ProductLinkAttribute), ""),
          XmlUtils::GetString(item.attribute(ns::ShopArgumentAttribute), ""),
          XmlUtils::GetString(item.attribute(ns::GroupAttribute), ""));
      entry.pageAddress = Address(item, ns::PageAddressAttribute);
      for (pugi::xml_node child : item.children()) {
        if (child.type() != pugi::node_element) continue;
        // Tested before the button is built, so only elements already stored count. Further
        // buttons are left out, but the item itself is still added.
        if (entry.buttons.size() >= NewsEntry::kMaxButtons) break;
        NewsButton button;
        button.captionAlias = XmlUtils::GetString(child.attribute(ns::ItemTextAttribute), "");
        button.style = XmlUtils::GetInt(child.attribute(ns::StyleAttribute), 1);
        button.linkText = Address(child, ns::UrlAttribute);
        button.shopTarget = XmlUtils::GetString(child.attribute(ns::ItemTargetAttribute), "");
        button.secondFlag = XmlUtils::ParseBool(child.attribute(ns::ItemFlagAttribute), false);
        button.value = XmlUtils::GetInt(child.attribute(ns::ActionAttribute), -1);
        entry.buttons.push_back(std::move(button));
      }
      out_.news.push_back(std::move(entry));
      added = true;
    }
    return added;
  }

  void ReadResources(pugi::xml_node root) {
    for (const char* name : {ns::ResourceSectionA, ns::ResourceSectionB, ns::ResourceSectionC}) {
      pugi::xml_node section = root.child(name);
      if (!section) continue;
      // Groups by id, in the order of their first entry; a group holds its entries for this
      // platform. One pass, so a section of many ids costs no more than its length.
      std::vector<std::pair<std::string, std::vector<pugi::xml_node>>> groups;
      // Maps an id to its position in groups. A position stays valid as the vector grows, where a
      // pointer to a group would not. The map is made anew for each section, so the same id in two
      // sections gives two resources.
      std::unordered_map<std::string, std::size_t> index;
      for (pugi::xml_node child : section.children()) {
        if (child.type() != pugi::node_element) continue;
        std::string id = XmlUtils::GetString(child.attribute(ns::IdAttribute), "");
        // try_emplace copies the key from the named string, so id is still whole when it is moved
        // into the new group on the next line.
        auto [at, added] = index.try_emplace(id, groups.size());
        if (added) groups.emplace_back(std::move(id), std::vector<pugi::xml_node>{});
        // The group is created before this test, so it may stay empty; BestVersion then returns a
        // null node and the group is skipped below.
        if (Matches(child)) groups[at->second].second.push_back(child);
      }
      for (const auto& [id, entries] : groups) {
        pugi::xml_node chosen = BestVersion(entries);
        if (!chosen) continue;
        DownloadEntry resource;
        resource.key = id;
        resource.address = Address(chosen, ns::UrlAttribute);
        // The version is chosen before its address is checked, so an unusable address drops the
        // whole resource; there is no fall back to an older entry.
        if (resource.address.empty()) continue;
        resource.sizeText = XmlUtils::GetString(chosen.attribute(ns::ResourceTextAttribute), "");
        resource.flagA = XmlUtils::ParseBool(chosen.attribute(ns::ResourceFlagAttribute), false);
        resource.note = XmlUtils::GetString(chosen.attribute(ns::HashAttribute), "");
        resource.registryFlag =
            XmlUtils::ParseBool(chosen.attribute(ns::ResourceFlag2Attribute), false);
        out_.resources.push_back(std::move(resource));
      }
    }
  }

  void ReadProducts(pugi::xml_node section) {
    // Returning here leaves products unset, so the caller keeps the ones it has. Once the section
    // holds an element, the list is set even if every product is filtered out.
    if (!section.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; })) {
      return;
    }
    std::vector<ShopProduct> products;
    // The first product of each store id or second store id (a product replaced in place keeps
    // its store id).
    std::unordered_map<std::string, std::size_t> first;
    // The order gives the preferred language priority: the second pass mostly fills in store ids
    // that the first one left free. Both passes must share products and first, because that is how
    // the second sees what is already held.
    AddProducts(section, context_.preferredLanguage(), products, first);
    AddProducts(section, context_.deviceLanguage(), products, first);
    out_.products = std::move(products);
  }

  void AddProducts(pugi::xml_node section, const std::string& language,
                   std::vector<ShopProduct>& products,
                   std::unordered_map<std::string, std::size_t>& first) {
    for (pugi::xml_node child : section.children()) {
      if (child.type() != pugi::node_element || !Matches(child)) continue;
      if (!XmlExt::IsEmpty(child.attribute(ns::HiddenAttribute))) continue;
      ShopProduct product = ShopProduct::Load(child);
      // A product without a language list passes for every language, so it is met in both passes.
      if (!product.languages.empty() && !StringUtils::Contains(product.languages, language)) {
        continue;
      }
      auto held = first.find(product.storeId);
      if (held == first.end()) {
        // The position is taken before push_back, so the size is the index the product is about to
        // get. Both ids also have to be read before the move on the last step empties them.
        first.emplace(product.storeId, products.size());
        // try_emplace leaves an id that is already held with its first product.
        if (!product.secondStoreId.empty()) first.try_emplace(product.secondStoreId, products.size());
        products.push_back(std::move(product));
        continue;
      }
      const std::size_t at = held->second;
      ShopProduct& kept = products[at];
      // The same product for this purpose means the same key and the same group, or a held product
      // that has no group.
      if (kept.key == product.key && (kept.group == product.group || kept.group.empty())) {
        // A held product without languages is general and gives way to the newcomer at the same
        // position, so the shop order stays. A held product that names languages stays, and the
        // newcomer is dropped. For example, a general entry followed by one for "de" ends as the
        // "de" one; in the reverse order the "de" one remains.
        if (kept.languages.empty()) {
          // Must come before the move below, which takes the second store id out of product.
          if (!product.secondStoreId.empty()) first.try_emplace(product.secondStoreId, at);
          kept = std::move(product);
        }
      } else {
        // Another product under a held store id is added as well, but the map keeps pointing at
        // the first, so later entries are compared with that one.
        products.push_back(std::move(product));
      }
    }
  }

  void ReadTables(pugi::xml_node texts, pugi::xml_node numbers) {
    if (texts) {
      // emplace sets the optional before a row is read. A section that is present but empty
      // therefore replaces the table with an empty one, while a missing section leaves it alone.
      // The number table works the same way.
      auto& rows = out_.texts.emplace();
      for (pugi::xml_node row : texts.children()) {
        if (row.type() != pugi::node_element) continue;
        rows.push_back({XmlUtils::GetInt(row.attribute(ns::NumberAttribute), 0),
                        XmlUtils::GetString(row.attribute(ns::TextAttribute), ""),
                        XmlUtils::GetString(row.attribute(ns::IdAttribute), "")});
      }
    }
    if (numbers) {
      auto& rows = out_.numbers.emplace();
      for (pugi::xml_node row : numbers.children()) {
        // Number rows are filtered by platform; text rows above are taken for all platforms.
        if (row.type() != pugi::node_element || !Matches(row)) continue;
        rows.push_back({XmlUtils::GetInt(row.attribute(ns::NumberAttribute), 0),
                        {XmlUtils::GetInt(row.attribute(ns::Value1Attribute), 0),
                         XmlUtils::GetInt(row.attribute(ns::Value2Attribute), 0),
                         XmlUtils::GetInt(row.attribute(ns::Value3Attribute), 0),
                         XmlUtils::GetInt(row.attribute(ns::Value4Attribute), 0)}});
      }
    }
  }

  // The entry of exactly the data version for this platform.
  void ReadPackage(pugi::xml_node section) {
    for (pugi::xml_node child : section.children()) {
      if (child.type() != pugi::node_element || !Matches(child)) continue;
      // Versions must be equal here, where BestVersion would accept an older one: data version 2.1
      // does not take a package marked 2.0. The first match ends the search.
      if (!AppVersion::IsEqual(VersionOf(child, ns::DataVersionAttribute), context_.dataVersion)) {
        continue;
      }
      ContentPackageEntry entry;
      // An address refused by the filter leaves url empty, but the entry is still stored and later
      // entries are not tried.
      entry.url = Address(child, ns::UrlAttribute);
      entry.version = XmlUtils::GetString(child.attribute(ns::DataVersionAttribute), "");
      entry.stamp = XmlUtils::GetLong(child.attribute(ns::EndTimeAttribute), -1);
      entry.hash = XmlUtils::GetString(child.attribute(ns::HashAttribute), "");
      out_.package = std::move(entry);
      return;
    }
  }

  const ServiceSettingsContext& context_;
  ServiceSettingsState& state_;
  ServiceSettingsContent out_;
};

}  // namespace

XmlDocumentPtr ServiceSettingsParser::Parse(std::span<const std::uint8_t> bytes) {
  auto document = XmlUtils::LoadFromBytes(bytes, true);
  // Null covers both bytes that do not parse and a document without the settings root. The nodes
  // later given to Read are only handles into this document, so it must stay alive until Read
  // returns.
  if (!document || !document->child(ns::SettingsRootElement)) return nullptr;
  return document;
}

ServiceSettingsContent ServiceSettingsParser::Read(pugi::xml_node root,
                                                   const ServiceSettingsContext& context,
                                                   ServiceSettingsState& state) {
  // The Reader lives for this call only. The state is changed section by section while it reads,
  // whereas the content is handed over complete at the end.
  return Reader(context, state).Read(root);
}

}  // namespace riposte
