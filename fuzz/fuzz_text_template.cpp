// At-sign templates and the parenthesis form on any text (data texts and server texts reach
// them): a rendering may fail, never crash, overflow the stack or run away; a failure gives
// the source text back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "foundation/foundation_hosts.h"
#include "foundation/text/text_template.h"

namespace {

using namespace riposte;

// Answers calls through the template operations and variables from a small table; "again"
// formats its first argument once more, as hosts that resolve texts through templates do.
class FuzzHost : public TemplateHost {
 public:
  void OnCall(TemplateResolveArgs& a) override {
    TemplateCall& call = *a.call;
    if (call.name == TextTemplate::kRootName) return;
    if (call.name.size() == 1 && call.name[0] >= '1' && call.name[0] <= '7') {
      TextTemplate::ApplyMathOp(this, call, a.value, call.name[0] - '0');
    } else if (call.name == "s1" || call.name == "s2") {
      TextTemplate::ApplyStringOp(this, call, a.value, call.name[1] - '0');
    } else if (call.name == "cmp") {
      a.value.text = TextTemplate::EvaluateComparison(a.value.text.value_or("")) ? "1" : "0";
    } else if (call.name == "again") {
      TextBuilder inner;
      TextTemplate::Format(*this, call.GetFirstArg(), inner);
      a.value.text = inner.ToString();
    }
  }
  void OnVariable(TemplateResolveArgs& a) override {
    if (a.variable == "_a") a.value.text = "2";
    if (a.variable == "_t") a.value.text = "word";
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool once = [] {
    FoundationHosts::Modify([&](FoundationHosts& hosts) { hosts.rangeDraw = [](int32_t min, int32_t) { return min; }; });
    return true;
  }();
  (void)once;
  const std::string source(reinterpret_cast<const char*>(data), size);
  FuzzHost host;
  TextBuilder result;
  TextTemplate::Format(host, source, result);
  // A failure gives the source and 0; a success never leaves the host in a cached template.
  try {
    TextBuilder strict;
    TextTemplate::Format(host, source, strict, true);
  } catch (const std::exception&) {
    if (!source.empty() && source.front() != '@' && result.text != source) std::abort();
  }
  try {
    TextTemplate::ParseParenCall(source);
  } catch (const std::exception&) {
  }
  if (size > 0 && data[0] == 'C') TextTemplate::ClearCache();
  return 0;
}
