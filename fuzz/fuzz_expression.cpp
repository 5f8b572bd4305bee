// The expression engine on any text: it may refuse, never crash, overflow the stack or run
// away; what it computes has a text form.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "foundation/text/expression_engine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace riposte;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  static const bool once = [] {
    ExpressionEngine::Functions()["f"] = [](const std::vector<ExprValue>& args) -> ExprValue {
      return static_cast<double>(args.size());
    };
    ExpressionEngine::Variables()["v"] = [] { return ExprValue(4.0); };
    return true;
  }();
  (void)once;
  try {
    const CompiledExpression expression(text);
    ExpressionEngine::TextForm(expression.Evaluate());
  } catch (const std::exception&) {
  }
  ExpressionEngine::RewriteMemberCalls(text);
  return 0;
}
