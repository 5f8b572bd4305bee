// The plain reads of the user data files that run before any profile exists (the files are the
// player's): any bytes give a document or none, and an id only from a document that reads.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_files.h"
#include "profile/user_file_reads.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using riposte::UserFileReads;
  if (size > 256 * 1024) return 0;
  const std::string path = (riposte::fuzzing::Folder("user_files") / "user_data.xml").string();
  riposte::fuzzing::WriteBytes(path, std::string_view(reinterpret_cast<const char*>(data), size));
  const riposte::XmlDocumentPtr document = UserFileReads::ReadPlain(path);
  const std::string id = UserFileReads::FirstActiveUserId(path);
  if (!document && !id.empty()) __builtin_trap();
  return 0;
}
