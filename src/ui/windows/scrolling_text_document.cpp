/*
 * Turns XML text into rows: the byte size is checked before parsing and the nesting after it, then
 * a recursive walk gathers the rows. A refusal returns none, while reaching the row cap keeps
 * those already gathered.
 */
#include "ui/windows/scrolling_text_document.h"

#include <pugixml.hpp>

namespace riposte {
namespace {

bool ScrollingTextDocumentTooDeep(const pugi::xml_node& node, int depth) {
  // The document node is depth 0, so elements may nest eight deep and a ninth level is refused.
  if (depth > ScrollingTextDocument::kMaxDepth) return true;
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
    if (child.type() == pugi::node_element && ScrollingTextDocumentTooDeep(child, depth + 1))
      return true;
  }
  return false;
}

// False once the cap is reached.
bool Collect(const pugi::xml_node& node, std::vector<ScrollingTextDocument::Row>& rows) {
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    if (std::string_view(child.name()) == ScrollingTextDocument::kRowElement) {
      // Checked only on meeting another row, so exactly 200 rows pass without a message and the
      // 201st ends the whole walk.
      if (static_cast<int>(rows.size()) >= ScrollingTextDocument::kMaxRows) return false;
      rows.push_back({child.attribute(ScrollingTextDocument::kTitleAttribute).value(), child.text().get()});
    }
    if (!Collect(child, rows)) return false;
  }
  return true;
}

}  // namespace

std::vector<ScrollingTextDocument::Row> ScrollingTextDocument::Read(std::string_view text, std::string* problem) {
  auto say = [problem](const char* why) {
    if (problem) *problem = why;
  };
  std::vector<Row> rows;
  if (text.size() > kMaxBytes) {
    say("too large");
    return rows;
  }
  pugi::xml_document doc;
  if (!doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8)) {
    say("not readable");
    return rows;
  }
  if (ScrollingTextDocumentTooDeep(doc, 0)) {
    say("nested too deeply");
    return rows;
  }
  if (!Collect(doc, rows)) say("more rows than are shown");
  return rows;
}

}  // namespace riposte
