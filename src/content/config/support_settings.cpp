/*
 * Loads report rates and log filters from a settings element, and tests log messages against those
 * filters. The rates go into one process-wide object, while the filter list belongs to the caller,
 * who passes it to ReadFilters and later to IsFiltered.
 */
#include "content/config/support_settings.h"

#include <algorithm>

#include "data/xml_utils.h"
#include "device/build_config.h"
#include "foundation/log.h"
#include "foundation/text/string_utils.h"

namespace riposte {
namespace {

bool ContainsIgnoringCase(std::string_view text, std::string_view part) {
  return StringUtils::ToLowerText(text).find(StringUtils::ToLowerText(part)) != std::string::npos;
}

}  // namespace

bool SupportLogFilter::Matches(std::string_view message, std::string_view trace, std::string_view raw) const {
  // Without this test a filter with no text would pass all three conditions below and match every
  // message.
  if (MessageText.empty() && TraceText.empty() && RawText.empty()) return false;
  return (MessageText.empty() || ContainsIgnoringCase(message, MessageText)) &&
         (TraceText.empty() || ContainsIgnoringCase(trace, TraceText)) &&
         (RawText.empty() || ContainsIgnoringCase(raw, RawText));
}

SupportRates& SupportRates::Current() {
  static SupportRates rates;
  return rates;
}

// Without a rates element the current rates stay as they are; with one, an absent attribute sets
// its rate to 0.
void SupportSettings::ReadRates(pugi::xml_node settings) {
  const pugi::xml_node rates = settings ? settings.child(kRates) : pugi::xml_node();
  if (!rates) return;
  SupportRates& r = SupportRates::Current();
  r.first = XmlUtils::GetFloat(rates.attribute(kFirstRate), 0.0f);
  r.second = XmlUtils::GetFloat(rates.attribute(kSecondRate), 0.0f);
  r.third = XmlUtils::GetFloat(rates.attribute(kThirdRate), 0.0f);
}

void SupportSettings::ReadFilters(pugi::xml_node settings, std::vector<SupportLogFilter>& filters) {
  filters.clear();
  filters.push_back({kBuiltInMessage1, "", ""});
  filters.push_back({kBuiltInMessage2, kBuiltInTrace2, ""});
  const pugi::xml_node list = settings ? settings.child(kFilters) : pugi::xml_node();
  for (pugi::xml_node node : list.children()) {
    if (node.type() == pugi::node_comment || !node.first_attribute()) continue;
    // The 2 stands for the built-in filters already in the list, so the document can add 256 and
    // the list ends at 258 at most.
    if (filters.size() >= kMaxFilters + 2) {
      Log::Warning("The support settings hold more log filters than are kept; the rest are left out");
      break;
    }
    const std::string_view platform = node.attribute(kPlatform).value();
    if (!platform.empty()) {
      // A filter is dropped when its platform text contains a marker for a platform this build is
      // not. A text with neither marker leaves the filter in.
      if (ContainsIgnoringCase(platform, kAndroidMarker) && !BuildConfig::IsAndroid()) continue;
      if (ContainsIgnoringCase(platform, kIosMarker) && !BuildConfig::IsIOS()) continue;
    }
    SupportLogFilter filter{node.attribute(kMessage).value(), node.attribute(kTrace).value(),
                            node.attribute(kRaw).value()};
    // Such a filter could never match and would only use up a place under the limit.
    if (filter.MessageText.empty() && filter.TraceText.empty() && filter.RawText.empty()) continue;
    filters.push_back(std::move(filter));
  }
}

// For "Got NullReferenceException: x" and the keyword "exception" the result is "Got
// NullReferenceException": the search for a blank or colon starts at the keyword, so the earlier
// blank does not cut the text.
std::string SupportSettings::ExceptionType(std::string_view message, std::string_view keyword,
                                           std::string_view placeholder) {
  const std::size_t at = StringUtils::ToLowerText(message).find(StringUtils::ToLowerText(keyword));
  // An empty keyword is tested separately because find reports it at position 0.
  if (keyword.empty() || at == std::string::npos) return std::string(placeholder);
  std::size_t end = message.find_first_of(" :", at);
  if (end == std::string_view::npos) end = std::min(message.size(), at + keyword.size());
  return std::string(message.substr(0, end));
}

bool SupportSettings::IsFiltered(const std::vector<SupportLogFilter>& filters, std::string_view message,
                                 std::string_view trace, std::string_view raw) {
  for (const SupportLogFilter& filter : filters) {
    if (filter.Matches(message, trace, raw)) return true;
  }
  return false;
}

}  // namespace riposte
