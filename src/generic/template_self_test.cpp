/*
 * Runs formulas through the text templates and compares each rendered text with the expected
 * number formatted as text. A difference in value or a template error raises the failure count,
 * and that count alone decides whether Run() returns the plain report or shows the lines it
 * gathered.
 */
#include "generic/template_self_test.h"

#include <utility>

#include "foundation/log.h"
#include "foundation/text/text_template.h"
#include "platform/engine/number_format.h"

namespace riposte {

std::vector<TemplateCase> TemplateSelfTestSection::DefaultCases() {
  // In the first two cases the part count equals numbers plus operators: "1+2-3+1" has four and
  // three, so 7.
  return {
      {"1+2-3+1", 7, 1.0},
      {"2+2+2+2+2+2+2+1+1", 17, 16.0},
      {"1*(2/9)+0", 7, 0.2222222222222222},
      {"1905+0.808", 3, 1905.808},
      {"0+(0.1-0.438333394324277)", 6, -0.3383333943242765},
      {"1+(1+0.5+0.4+0.07262306248562)", 10, 2.9726230624856242},
      {"0*(1+2+3+4)", 10, 0.0},
  };
}

std::string TemplateSelfTestSection::Run() {
  // Results of an earlier run are dropped, so Lines() and Failures() describe the latest run.
  lines_.clear();
  failures_ = 0;
  for (const TemplateCase& c : cases_) {
    try {
      TextTemplate t;
      t.Parse(std::string_view(c.text));
      const TextValue& rendered = t.Render(true);
      const std::string actual = rendered.text ? *rendered.text : std::string();
      const std::string expected = engine::FormatDouble(c.expectedValue);
      if (actual != expected) {
        ++failures_;
        lines_.push_back("'" + c.text + "': expected " + expected + ", rendered " + actual);
      }
      const int32_t parts = static_cast<int32_t>(t.Parts().size());
      if (parts != c.expectedParts) {
        lines_.push_back("'" + c.text + "': " + std::to_string(parts) + " parts, expected " +
                         std::to_string(c.expectedParts));
      }
    } catch (const TemplateError& e) {
      ++failures_;
      lines_.push_back("'" + c.text + "': " + e.what());
    }
  }
  // Lines about part counts alone are not shown here; they stay readable through Lines().
  if (failures_ == 0) return kReport;
  std::string text;
  for (const auto& line : lines_) text += line + "\n";
  if (dialog) {
    dialog(kTitle, text, true);
  } else {
    Log::Error(std::string(kTitle) + ": " + text);
  }
  return std::string(kReport) + kFailedPhrase + std::to_string(failures_);
}

}  // namespace riposte
