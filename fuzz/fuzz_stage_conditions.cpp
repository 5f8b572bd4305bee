// Quest-stage condition trees (stage files come with downloaded data): any XML is loaded into
// a bounded tree and evaluated with templates, variables and functions; a bad tree is refused
// or evaluates, never crashes, overflows the stack or runs away.
#include <cstddef>
#include <cstdint>
#include <string>

#include <pugixml.hpp>

#include "ui/templates/template_context.h"

namespace {

using namespace riposte;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool once = [] {
    TextTemplate::SetRangeDraw([](int32_t min, int32_t) { return min; });
    TemplateContext::SetGameSource(std::make_shared<TemplateGameSource>());
    return true;
  }();
  (void)once;
  pugi::xml_document doc;
  if (!doc.load_buffer(data, size)) return 0;
  StageVariables variables;
  variables.subject = "arena";
  variables.numberA = 3;
  variables.textA = "gold";
  variables.offer = {"title", "text", "", 100};
  for (pugi::xml_node root = doc.first_child(); root; root = root.next_sibling()) {
    if (root.type() != pugi::node_element) continue;
    TemplateContext tree;
    tree.LoadTree(root);
    tree.Evaluate(&variables, nullptr);
    tree.Evaluate(nullptr, nullptr);
  }
  if (size > 0 && data[0] == 'C') TextTemplate::ClearCache();
  return 0;
}
