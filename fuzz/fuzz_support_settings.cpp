// The support settings document on any bytes: its rates and log filters, each filter asked of
// pieces of the input, and the exception type of the input as a message.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "content/config/support_settings.h"

using namespace riposte;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  pugi::xml_document doc;
  std::vector<SupportLogFilter> filters;
  if (doc.load_buffer(data, size)) {
    SupportSettings::ReadRates(doc.document_element());
    SupportSettings::ReadFilters(doc.document_element(), filters);
    if (filters.size() > SupportSettings::kMaxFilters + 2) __builtin_trap();
  } else {
    SupportSettings::ReadFilters(pugi::xml_node(), filters);
  }
  const std::string_view half = text.substr(0, size / 2);
  const std::string_view rest = text.substr(size / 2);
  const std::string type = SupportSettings::ExceptionType(text, "exception", "UnknownException");
  if (type != "UnknownException" && type.size() > size) __builtin_trap();
  (void)SupportSettings::IsFiltered(filters, type, half, rest);
  for (const SupportLogFilter& filter : filters) (void)filter.Matches(rest, half);
  SupportRates::Current() = SupportRates();
  return 0;
}
