#pragma once
// Plain reads of the user data files, before any profile exists: no signature check, bounded by
// the same size as the start-up load's. The files are the player's and may hold anything.
#include <string>

#include "data/xml_utils.h"

namespace riposte {

class UserFileReads {
 public:
  static constexpr std::uintmax_t kMaxUserFileBytes = 32u * 1024u * 1024u;

  // The file's document; none when it is missing, empty, too large or does not parse.
  static XmlDocumentPtr ReadPlain(const std::string& path);
  // The id of the file's first user not marked inactive; empty when there is none.
  static std::string FirstActiveUserId(const std::string& path);
};

}  // namespace riposte
