#pragma once
// A diagnostic section that checks the text templates on seven fixed formulas: each is parsed
// and rendered, and both the rendered value and the number of parts are compared with what is
// expected. A wrong value is a failure; a wrong part count is only reported. When something
// failed, the lines are shown in the debug dialog even with the dialog switch off.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace riposte {

struct TemplateCase {
  std::string text;
  int32_t expectedParts = 0;
  double expectedValue = 0.0;
};

class TemplateSelfTestSection {
 public:
  static constexpr const char* kTitle = "Template self-test";
  static constexpr const char* kReport = "Template self-test done";
  static constexpr const char* kFailedPhrase = ", failures: ";

  // Shows the title and text (force: even with the debug-dialog switch off).
  using DialogHook = std::function<void(const std::string& title, const std::string& text, bool force)>;

  // The seven fixed cases.
  static std::vector<TemplateCase> DefaultCases();

  TemplateSelfTestSection() : cases_(DefaultCases()) {}
  explicit TemplateSelfTestSection(std::vector<TemplateCase> cases) : cases_(std::move(cases)) {}

  // Runs the cases and gives the section's text. A template error counts as a failure of its
  // case; any other exception ends the run and reaches the caller.
  std::string Run();

  int Failures() const { return failures_; }

  // Where the failures are shown; none writes them to the error log.
  DialogHook dialog;
  const std::vector<std::string>& Lines() const { return lines_; }

 private:
  std::vector<TemplateCase> cases_;
  std::vector<std::string> lines_;
  int failures_ = 0;
};

}  // namespace riposte
