/*
 * Reads a user data file straight into an XML document and picks the first active user's id from
 * it, reporting each failure as null or an empty text.
 */
#include "profile/user_file_reads.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>

#include "profile/profile_names.h"

namespace riposte {

namespace fs = std::filesystem;
namespace profile_n = profile_names;

XmlDocumentPtr UserFileReads::ReadPlain(const std::string& path) {
  std::error_code ec;
  // The error_code forms return instead of throwing, so a missing path or a directory simply gives
  // null.
  if (!fs::is_regular_file(path, ec)) return nullptr;
  const auto size = fs::file_size(path, ec);
  if (ec || size == 0 || size > kMaxUserFileBytes) return nullptr;
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return XmlUtils::LoadText(text, true, false, false, path);
}

std::string UserFileReads::FirstActiveUserId(const std::string& path) {
  XmlDocumentPtr document = ReadPlain(path);
  if (!document) return std::string();
  for (pugi::xml_node user :
       document->child(profile_n::kRoot).child(profile_n::kUserList).children()) {
    if (user.type() != pugi::node_element) continue;
    // A missing attribute reads as an empty text in pugixml, so a user without the mark counts as
    // active.
    if (std::string_view(user.attribute(profile_n::kActiveAttribute).value()) ==
        profile_n::kFalseText)
      continue;
    return user.attribute(profile_n::kIdAttribute).value();
  }
  return std::string();
}

}  // namespace riposte
