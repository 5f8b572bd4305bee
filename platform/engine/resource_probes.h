#pragma once
// Kept file probes for loads that look for many files at once (see docs/engine.md, Resources).
#include <string_view>

namespace engine {

// While one is alive on a thread (they nest), the answers of that thread's file probes in the
// resources are kept: each folder is listed once and "is there a regular file of this name" is
// answered from the listing, so a load that tries several names per document asks the file
// system once per folder. The same files are found, in the same order of names. Outside every
// scope no probe is answered from a listing, and every listing ends with the outermost scope,
// so a file that appears after one load is found by the next whatever the folder's times say.
// A missing folder answers "no file" for every name in it; one that cannot be
// listed is probed file by file as without a scope. WriteFileAtomic on the same thread drops the
// kept listings; other writes made while a scope is alive may go unseen until it ends. Inside a
// scope a listed file is read without asking for its status, opened from its folder, which is
// held open while its listing is kept (a few folders at a time; Forget, the end of the listing
// and the end of the thread close them); a file gone or turned into a folder since the listing
// is not read.
class ResourceProbeScope {
 public:
  ResourceProbeScope();
  ~ResourceProbeScope();
  ResourceProbeScope(const ResourceProbeScope&) = delete;
  ResourceProbeScope& operator=(const ResourceProbeScope&) = delete;
  // Drops what the open scopes of this thread keep (they go on keeping what they are asked next).
  static void Forget();
};

// Whether path names a regular file (following links); answered from the kept listings inside
// a ResourceProbeScope.
bool ResourceFileExists(std::string_view path);

}  // namespace engine
