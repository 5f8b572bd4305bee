#pragma once
// The support service's settings document: its three report rates and the log filters, the
// rules that keep a log message out of a problem report's error counts. Two filters are built
// in; the document adds its own, each for both platforms unless its platform text names one.
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace riposte {

// One filter: each non-empty text must be found (ignoring case) in its part of the message;
// a filter without any text matches nothing.
// The first text is matched against the message's kind part, the second against its trace,
// the third against the whole message.
struct SupportLogFilter {
  std::string MessageText;
  std::string TraceText;
  std::string RawText;
  bool Matches(std::string_view message, std::string_view trace, std::string_view raw) const;
  // The same on a whole message: its kind is the part before the first ':'.
  bool Matches(std::string_view message, std::string_view trace) const {
    return Matches(MessageKind(message), trace, message);
  }
  static std::string_view MessageKind(std::string_view message) {
    return message.substr(0, message.find(':'));
  }
  const std::string& KindPattern() const { return MessageText; }
  const std::string& TracePattern() const { return TraceText; }
  const std::string& MessagePattern() const { return RawText; }
};
using LogFilter = SupportLogFilter;

struct SupportRates {
  float first = 0.0f;
  float second = 0.0f;
  float third = 0.0f;
  static SupportRates& Current();
};

class SupportSettings {
 public:
  // Element and attribute names of the document (assets/data/support_settings.xml).
  static constexpr const char* kRates = "rates";
  static constexpr const char* kFirstRate = "first";
  static constexpr const char* kSecondRate = "second";
  static constexpr const char* kThirdRate = "third";
  static constexpr const char* kFilters = "filters";
  static constexpr const char* kTimer = "timer";
  static constexpr const char* kTimerEnabled = "enabled";
  static constexpr const char* kTimerInRelease = "release";
  // The data file the start-up reads them from.
  static constexpr const char* kFile = "data/support_settings.xml";
  static constexpr const char* kPlatform = "platform";
  static constexpr const char* kMessage = "message";
  static constexpr const char* kTrace = "trace";
  static constexpr const char* kRaw = "raw";
  static constexpr const char* kAndroidMarker = "android";
  static constexpr const char* kIosMarker = "ios";
  // The built-in filters: the engine's own shader noise, and a missing-behaviour warning
  // raised from inside the engine's serialiser.
  static constexpr const char* kBuiltInMessage1 = "shader is not supported";
  static constexpr const char* kBuiltInMessage2 = "referenced script";
  static constexpr const char* kBuiltInTrace2 = "serialization";

  // Nothing without an element or its rates child; else the three rates (default 0).
  static void ReadRates(pugi::xml_node settings);
  // The built-in filters, then the document's (none without an element), at most kMaxFilters
  // of them (the rest are logged and left out).
  static constexpr std::size_t kMaxFilters = 256;
  static void ReadFilters(pugi::xml_node settings, std::vector<SupportLogFilter>& filters);
  // An exception's type text: the message up to the first blank or ':' at or after the type
  // keyword (ignoring case), else `placeholder`; without either, the keyword's length.
  static std::string ExceptionType(std::string_view message, std::string_view keyword,
                                   std::string_view placeholder);
  // Whether any filter of the list matches.
  static bool IsFiltered(const std::vector<SupportLogFilter>& filters, std::string_view message,
                         std::string_view trace, std::string_view raw);
};

}  // namespace riposte
