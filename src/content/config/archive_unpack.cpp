/*
 * Decompresses one file of a folder into a fixed target name in that folder, all inside the
 * constructor; errors are logged, not thrown.
 */
#include "content/internal/config/archive_unpack.h"

#include <exception>

#include <fmt/format.h>

#include "device/lzma_helper.h"
#include "foundation/log.h"

namespace riposte {

// The names are appended to the folder as is, so the folder text must end in its own separator.
ArchiveUnpack::ArchiveUnpack(const std::string& folder, const std::string& name)
    : target_(folder + kTargetName) {
  // The name comes from data: a plain file name only.
  if (name.empty() || name.find_first_of("/\\") != std::string::npos || name == "." ||
      name == "..") {
    Log::Error(fmt::format("Archive unpack: '{}' is not a plain file name", name));
    return;
  }
  try {
    LzmaHelper::DecompressFile(folder + name, target_);
    succeeded_ = true;
  } catch (const std::exception& e) {
    Log::Error(fmt::format("Archive unpack: {} failed: {}", folder + name, e.what()));
  }
}

}  // namespace riposte
