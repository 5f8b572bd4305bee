/*
 * Reads a text file by name from one folder, after checking that the name holds no path part.
 */
#include "content/internal/rules/text_file_reader.h"

#include "device/file_utils.h"
#include "foundation/log.h"

namespace riposte {

bool TextFileReader::IsPlainName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
         name.find(':') == std::string::npos && name.find('\0') == std::string::npos;
}

std::optional<std::string> TextFileReader::Read(const std::string& name) const {
  if (!IsPlainName(name)) {
    Log::ErrorFormat("text file reader: {0} is not a plain file name and was not read", name);
    return std::nullopt;
  }
  // folder_ and name are joined with nothing between them, so folder_ has to end in its separator
  // already.
  return FileUtils::ReadAllTextIfExists(folder_ + name);
}

}  // namespace riposte
