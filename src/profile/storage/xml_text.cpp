#include "profile/storage/xml_text.h"

#include <cstring>

namespace riposte {
namespace {

// The library escapes a carriage return in attribute values but writes it raw in text, where the
// parser turns it into a line feed: the reloaded document would differ from the saved one. A raw
// CR reaches the writer only from text content (line ends are "\n"), so each becomes a reference.
class StringWriter : public pugi::xml_writer {
 public:
  void write(const void* data, size_t size) override {
    const char* p = static_cast<const char*>(data);
    const char* end = p + size;
    while (p < end) {
      const char* cr = static_cast<const char*>(std::memchr(p, '\r', static_cast<size_t>(end - p)));
      if (!cr) {
        out.append(p, end);
        break;
      }
      out.append(p, cr);
      out += "&#13;";
      p = cr + 1;
    }
  }
  std::string out;
};

std::string Save(const pugi::xml_document& document, const char* indent, unsigned flags) {
  StringWriter writer;
  document.save(writer, indent, flags, pugi::encoding_utf8);
  return std::move(writer.out);
}

}  // namespace

std::string XmlText::Serialize(const pugi::xml_document& document) {
  return Save(document, kIndent, kSaveFormat);
}

std::string XmlText::SerializeWithoutDeclaration(const pugi::xml_document& document) {
  return Save(document, kIndent, kSaveFormat | pugi::format_no_declaration);
}

std::string XmlText::SerializeSingleLine(const pugi::xml_document& document) {
  return Save(document, "", pugi::format_raw);
}

std::string XmlText::SerializeNode(const pugi::xml_node& node) {
  StringWriter writer;
  node.print(writer, kIndent, kSaveFormat | pugi::format_no_declaration, pugi::encoding_utf8);
  return std::move(writer.out);
}

std::string XmlText::ToIndentedText(const pugi::xml_node& node, const char* indentation) {
  StringWriter writer;
  node.print(writer, indentation, pugi::format_indent | pugi::format_no_declaration,
             pugi::encoding_utf8);
  return std::move(writer.out);
}

}  // namespace riposte
