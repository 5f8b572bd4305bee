#pragma once
// The developer's check of the at-sign templates against values computed from the profile:
// each pair is a template text from the data set and the provider of the value it must render
// to. The seventeen texts live in the data set (template_check.xml, one check element per
// pair, in order); the providers are here, by name. A profile is required. Main thread.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace riposte {

namespace template_check_names {
inline constexpr std::string_view kFileName = "template_check.xml";
inline constexpr const char* kRoot = "TemplateCheck";
inline constexpr const char* kSetupKey = "setupKey";
inline constexpr const char* kVariable = "variable";
inline constexpr const char* kVariableValue = "variableValue";
inline constexpr const char* kCheck = "check";
inline constexpr const char* kProvider = "provider";
inline constexpr const char* kText = "text";
// Report texts.
inline constexpr std::string_view kHeading = "Template check\n";
inline constexpr std::string_view kErrorStart = "template error in '";
inline constexpr std::string_view kErrorEnd = "': ";
inline constexpr std::string_view kMismatchStart = "template '";
inline constexpr std::string_view kMismatchRendered = "' rendered '";
inline constexpr std::string_view kMismatchExpected = "', expected '";
inline constexpr std::string_view kMismatchEnd = "'";
inline constexpr std::string_view kSummaryStart = "Checks: ";
inline constexpr std::string_view kSummaryFailed = ", failed: ";
inline constexpr std::string_view kNoSetup = "no set-up";
inline constexpr std::string_view kNoProfile = "the template check needs a profile";
inline constexpr std::string_view kNoData = "the template check's data could not be read";
inline constexpr std::string_view kUnknownProvider = "unknown provider: ";
}  // namespace template_check_names

class TemplateCheck {
 public:
  using Provider = std::function<std::string()>;
  static constexpr int32_t kPairCount = 17;

  static void Add(std::string templateText, Provider provider);
  static const std::vector<std::pair<std::string, Provider>>& Pairs();
  // Reads the pairs from the data set and runs them; the report. Without a profile or data
  // the report says so and nothing is rendered.
  static std::string Run();
  // Runs the pairs added so far.
  static std::string RunPairs(int32_t* failures = nullptr);
  static void Clear();

  // The providers by name; null for an unknown name.
  static Provider FindProvider(std::string_view name);
  // The set-up key the set-up provider reads (from the data set).
  static void SetSetupKey(std::string key);

  // The expected values.
  static std::string Five();
  static std::string LevelTimes100();
  static std::string Level98();
  static std::string Level9();
  static std::string Four();
  static std::string Zero();
  static std::string TwentyMinusLevel();
  static std::string Fraction();
  static std::string Six();
  static std::string VersionMajor();
  static std::string VersionRevision();
  static std::string SetupCountPlus5();
  static std::string TwentyFive();
  static std::string Fifty();
  static std::string TwentySix();
};

}  // namespace riposte
