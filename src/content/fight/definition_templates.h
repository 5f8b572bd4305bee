#pragma once
// The flat copy of a fight definitions document: every move gets the merged content of all the
// templates it inherits (breadth first, each template once; a template naming one already in
// the chain ends there), its template list names the whole chain, the template section keeps
// only named stubs, the handler section is copied, and the attack intervals of all moves are
// numbered in one run. A developer tool; nothing calls it in play.
#include <cstddef>
#include <string>

#include <pugixml.hpp>

namespace riposte {

class DefinitionTemplates {
 public:
  // A flat document grows with every inherited entry: past this many nodes it is refused.
  static constexpr std::size_t kMaxOutputNodes = 2'000'000;
  // A chain of one move holds at most this many templates.
  static constexpr std::size_t kMaxChain = 4096;
  static constexpr std::size_t kMaxSourceBytes = 64u * 1024u * 1024u;

  // Builds the flat document into out. False with the reason when the source has no root or
  // the copy would grow past the bound; out is then empty.
  static bool Flatten(const pugi::xml_document& source, pugi::xml_document& out, std::string* error = nullptr);
  // Loads the source file, flattens it and writes the result to the output path (whole, by
  // the atomic write). False with an error log when the source cannot be read or flattened;
  // nothing is written then.
  static bool Resolve(const std::string& sourcePath, const std::string& outputPath);
  // Flattens a loaded document and writes it; false with an error log, nothing written.
  static bool WriteFlat(const pugi::xml_document& source, const std::string& outputPath);
};

}  // namespace riposte
