#pragma once

#include <filesystem>

namespace riposte::bench {

// The repository's assets/ folder, as the build names it.
inline std::filesystem::path AssetsDir() { return std::filesystem::path(RIPOSTE_ASSETS_DIR); }

}  // namespace riposte::bench
