/*
 * Cuts and joins asset paths as plain text, without touching the file system.
 */
#include "device/resource_paths.h"

#include "device/resources.h"
#include "foundation/text/string_utils.h"
#include "platform/engine/unicode.h"

namespace riposte::device {

// "ui/icon.png" with offset 3 gives 7 - 3 = 4, and so does "ui/icon", whose length is 7.
int32_t IndexOfOrLength(std::string_view text, int32_t offset) {
  const size_t dot = text.find('.');
  const size_t at = dot == std::string_view::npos ? text.size() : dot;
  return static_cast<int32_t>(at) - offset;
}

std::string ToLowerText(std::string_view text) {
  return StringUtils::ToLowerText(text);
}

std::string ResourcePaths::Join(std::string_view folder, std::string_view name) {
  std::string out(folder);
  while (!out.empty() && (out.back() == '/' || out.back() == '\\')) out.pop_back();
  // A folder of separators only is empty by now: "/" and "icon" give "icon".
  if (!out.empty()) out += kSeparator;
  out.append(name);
  return out;
}

std::string ResourcePaths::Rooted(std::string_view path) {
  return Resources::RootedPath(path);
}

}  // namespace riposte::device
