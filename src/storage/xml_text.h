#pragma once
// The one text form of a saved XML document. Every save writes exactly these bytes and every
// document signature is computed over them, so a file that is loaded again and serialised
// again gives the same text byte for byte:
// - an XML declaration first (the document's own, else <?xml version="1.0"?>);
// - attribute values in double quotes, the library's escapes (& < > " and control characters);
// - a carriage return anywhere in text or values as the reference "&#13;";
// - elements indented by two spaces per level, each node on its own line;
// - lines ended by "\n" only (also the last one), UTF-8 without byte-order mark.
#include <string>

#include <pugixml.hpp>

namespace riposte {

class XmlText {
 public:
  static constexpr const char* kIndent = "  ";
  static constexpr unsigned kSaveFormat = pugi::format_indent;

  // The save form above.
  static std::string Serialize(const pugi::xml_document& document);
  // The same into out, whose storage is reused: a large document saved again and again needs
  // no new memory each time.
  static void SerializeInto(const pugi::xml_document& document, std::string& out);
  // Without the declaration, indented the same way (a document shown as text).
  static std::string SerializeWithoutDeclaration(const pugi::xml_document& document);
  // The whole document on one line: declaration, no indentation, no line ends.
  static std::string SerializeSingleLine(const pugi::xml_document& document);
  // Any node's own text in the save form's indentation, without a declaration.
  static std::string SerializeNode(const pugi::xml_node& node);
  // Any node indented with the given text, without a declaration.
  static std::string ToIndentedText(const pugi::xml_node& node, const char* indentation);
};

}  // namespace riposte
