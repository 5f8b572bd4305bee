/*
 * Sends each sample through three templates and compares the rendering with the sample. Run puts
 * the sample into the shared TemplateTestValues, ValuePathHost hands it out when the template
 * calls the value-path function, and the rendered text comes back in a TextBuilder. A difference
 * and a standard exception both add to errors_, and the loops go on to the next sample either way.
 */
#include "rules/selftest/template_value_path_test.h"

#include <array>
#include <exception>
#include <string_view>

#include "foundation/log.h"
#include "foundation/text/string_utils.h"
#include "foundation/text/text_template.h"
#include "platform/engine/number_format.h"
#include "rules/selftest/check_texts.h"

namespace riposte {
namespace {

namespace ct = check_texts;

// Answers the value-path function over the test values.
class ValuePathHost : public TemplateHost {
 public:
  void OnCall(TemplateResolveArgs& args) override {
    // Any other function, and below any other suffix, leaves args.value as it came.
    if (!args.call || args.call->name != ct::kValuePathFunction) return;
    const TemplateTestValues& values = TemplateTestValues::Instance();
    const std::string& word = args.call->suffix;
    if (word == "static") args.value.text = TemplateTestValues::StaticValue;
    else if (word == "field") args.value.text = values.field;
    else if (word == "property") args.value.text = values.Property();
  }
};

}  // namespace

TemplateTestValues& TemplateTestValues::Instance() {
  static TemplateTestValues values;
  return values;
}

std::string TemplateValuePathTest::Run() {
  static constexpr std::array<std::string_view, 3> kTemplates = {
      ct::kValuePathStatic, ct::kValuePathField, ct::kValuePathProperty};
  // Cleared so that a second Run on the same object does not add to the count and report of the
  // first.
  errors_ = 0;
  report_.clear();
  ValuePathHost host;
  for (std::string_view source : kTemplates) {
    for (std::string_view sample : ct::kValuePathSamples) {
      TemplateTestValues::StaticValue = std::string(sample);
      TemplateTestValues::Instance().field = std::string(sample);
      TemplateTestValues::Instance().SetProperty(std::string(sample));
      TextBuilder out;
      try {
        TextTemplate::Format(host, std::string(source), out, true);
        const std::string text = out.ToString();
        if (text != sample) {
          Log::Error("Template value path " + std::string(source) + ": '" + std::string(sample) +
                     "' came back as '" + text + "'");
          // A difference goes to the log and the count alone; report_ takes its lines from
          // exceptions.
          ++errors_;
        }
      } catch (const std::exception& e) {
        report_ += ct::kValuePathLabel;
        report_ += sample;
        report_ += ct::kValuePathSeparator;
        report_ += e.what();
        report_ += '\n';
        Log::Error(std::string(ct::kValuePathLabel) + std::string(sample) + ": " + e.what());
        ++errors_;
      }
    }
  }
  std::string tail;
  // With no errors the result line has no tail; two errors put "2" between the tail's opening and
  // closing texts.
  if (errors_ > 0) {
    StringUtils::RemoveSeparators(report_);
    DebugDialog::Assert(true, std::string(ct::kValuePathTitle), report_);
    tail = std::string(ct::kValuePathErrorsOpen) + engine::FormatInt(errors_) +
           std::string(ct::kValuePathErrorsClose);
  }
  return std::string(ct::kValuePathResult) + tail;
}

}  // namespace riposte
