#pragma once
// The stage condition reader's fuzz entry, shared by the libFuzzer target (fuzz/) and the
// replay test: any XML is loaded into bounded trees and evaluated with templates, variables and
// functions; a bad tree is refused or evaluates, never crashes, overflows the stack or runs away.
// The functions read a plain game source (the replay test installs one; the target's stubs give
// it).
#include <cstddef>
#include <cstdint>
#include <memory>

#include <pugixml.hpp>

#include "foundation/foundation_hosts.h"
#include "ui/templates/template_context.h"

namespace riposte::testing {

inline int FuzzStageConditions(const std::uint8_t* data, std::size_t size) {
  static const bool once = [] {
    FoundationHosts::Modify([&](FoundationHosts& hosts) { hosts.rangeDraw = [](int32_t min, int32_t) { return min; }; });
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
    for (pugi::xml_node stage = root.first_child(); stage; stage = stage.next_sibling()) {
      for (pugi::xml_node top = stage.first_child(); top; top = top.next_sibling()) {
        if (top.type() != pugi::node_element) continue;
        TemplateContext tree;
        tree.LoadTree(top);
        tree.Evaluate(&variables, nullptr);
      }
    }
    TemplateContext tree;
    tree.LoadTree(root);
    tree.Evaluate(&variables, nullptr);
    tree.Evaluate(nullptr, nullptr);
  }
  if (size > 0 && data[0] == 'C') TextTemplate::ClearCache();
  return 0;
}

}  // namespace riposte::testing
