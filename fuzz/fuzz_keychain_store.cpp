// The keychain stand-in keeps its items in a file on the player's disk (it may be damaged): a
// look-up finds an item or nothing, and never fails.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/native/keychain.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fs::path file = [] {
    fs::path folder =
        fs::temp_directory_path() / ("riposte-fuzz-keychain-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    native::KeychainStore::SetStoreFile((folder / "keychain.json").string());
    return folder / "keychain.json";
  }();
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  for (const char* service : {"riposte", "", "a"}) {
    for (const char* account : {"device", "user", ""}) native::KeychainStore::Find(service, account);
  }
  // A damaged file is set aside; the next input writes a new one.
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(file.parent_path(), ec)) {
    if (entry.path() != file) fs::remove(entry.path(), ec);
  }
  return 0;
}
