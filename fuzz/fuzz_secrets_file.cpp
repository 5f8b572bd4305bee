// The secrets file beside the base configuration: any bytes are loaded whole or refused with one
// line that names the file and never a value, and a refused file changes nothing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/secrets_file.h"
#include "fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using riposte::SecretsFile;
  if (size > 2 * SecretsFile::kMaxBytes) return 0;
  const std::string path = (riposte::fuzzing::Folder("secrets") / "secrets.txt").string();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  riposte::fuzzing::WriteBytes(path, bytes);
  const bool before = SecretsFile::Loaded();
  std::string error;
  if (SecretsFile::Load(path, error)) {
    if (!error.empty() || !SecretsFile::Loaded()) __builtin_trap();
  } else {
    if (error.empty() || error.find('\n') != std::string::npos) __builtin_trap();
    if (error.find(path) == std::string::npos) __builtin_trap();
    if (SecretsFile::Loaded() != before) __builtin_trap();
  }
  return 0;
}
