#pragma once
// Record inheritance of the third configuration document: a record names other records of its
// section as bases; before the section is read every record is expanded in place with the
// attributes and selected children of its bases, its base list becomes the full chain, and
// every record is numbered.
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include <memory>

namespace riposte {

using XmlDocumentPtr = std::unique_ptr<pugi::xml_document>;

class RecordInheritance {
 public:
  // Bounds against damaged or hostile documents: the depth of base chains followed, the names
  // of one chain and the children one record receives.
  static constexpr int kMaxDepth = 200;
  static constexpr size_t kMaxChain = 20000;
  static constexpr size_t kMaxReceivedChildren = 20000;

  // Loads (resource with a file override, comments ignored, deciphered on mobile platforms)
  // and expands; null when the document does not load.
  static XmlDocumentPtr LoadExpanded(const std::string& path);
  // Expands every record of the section in place. Each record's expansion is computed once and
  // replayed wherever it is a base; a base list that leads back to a record being expanded
  // logs one error naming the cycle and is not followed.
  static void ExpandSection(pugi::xml_node section);
  static void Expand(pugi::xml_document& document);
  static pugi::xml_node FindRecord(pugi::xml_node section, std::string_view name);
  static void MergeAttributes(pugi::xml_node target, pugi::xml_node source);
  static void MergeChildren(pugi::xml_node target, pugi::xml_node source);
  static void NumberRecords(pugi::xml_document& document);
  // The section of the document, by its fixed path.
  static pugi::xml_node Section(const pugi::xml_document& document);
};

}  // namespace riposte
