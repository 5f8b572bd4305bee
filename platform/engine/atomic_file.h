#pragma once
// The one atomic whole-file write of the engine layer: every save goes through it.
// The bytes go to a temporary file beside the target, are flushed and synced, the temporary
// file is renamed over the target, and the folder is synced, so the target holds either the
// old content or the new, never a part of either.

#include <string>
#include <string_view>

namespace engine {

struct AtomicWriteOptions {
  // Create missing parent folders first.
  bool create_folders = true;
  // File mode of a newly created target (the temporary file's mode before the rename).
  unsigned mode = 0644;
};

// Writes `bytes` to `path` atomically. On failure returns false, leaves the old file (if any)
// as it was, removes the temporary file and, when `error` is given, says why.
bool WriteFileAtomic(const std::string& path, std::string_view bytes, std::string* error = nullptr,
                     const AtomicWriteOptions& options = {});

}  // namespace engine
