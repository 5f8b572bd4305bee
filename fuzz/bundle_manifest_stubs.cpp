// The manifest reader's link closure reaches the game's resource root through the path
// helpers; the fuzz target reads no resources, so the root is the path itself.
#include "device/resources.h"

namespace riposte::device {

std::string Resources::RootedPath(std::string_view path) {
  return std::string(path);
}

}  // namespace riposte::device
