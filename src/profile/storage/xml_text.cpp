#include "profile/storage/xml_text.h"

namespace riposte {
namespace {

class StringWriter : public pugi::xml_writer {
 public:
  void write(const void* data, size_t size) override {
    out.append(static_cast<const char*>(data), size);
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
