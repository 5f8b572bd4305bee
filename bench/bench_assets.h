#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace riposte::bench {

// The repository's assets/ folder, as the build names it.
inline std::filesystem::path AssetsDir() { return std::filesystem::path(RIPOSTE_ASSETS_DIR); }

// A file's whole text: of a path below assets/ when it is relative.
inline std::string ReadAsset(const std::filesystem::path& path) {
  std::ifstream in(path.is_absolute() ? path : AssetsDir() / path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace riposte::bench
