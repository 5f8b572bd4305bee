// The preferences file is on the player's disk and may be damaged. Whatever it holds, reading
// it never fails: the values that still read are kept and the rest fall back to defaults.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/player_prefs.h"

namespace fs = std::filesystem;
using engine::PlayerPrefs;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fs::path folder = [] {
    fs::path p = fs::temp_directory_path() / ("riposte-fuzz-prefs-" + std::to_string(::getpid()));
    fs::create_directories(p);
    return p;
  }();
  // Two files in turn: the preferences are read again only when their file changes.
  static int turn = 0;
  const fs::path file = folder / (++turn % 2 ? "a.json" : "b.json");
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  PlayerPrefs::SetStorageFile(file.string());
  for (const char* key : {"a", "volume", "name", ""}) {
    PlayerPrefs::HasKey(key);
    PlayerPrefs::GetInt(key, 7);
    const float f = PlayerPrefs::GetFloat(key, 0.5f);
    if (!PlayerPrefs::HasKey(key) && f != 0.5f) __builtin_trap();
    PlayerPrefs::GetString(key, "none");
  }
  std::error_code ec;
  fs::remove(file.string() + ".corrupt", ec);
  return 0;
}
