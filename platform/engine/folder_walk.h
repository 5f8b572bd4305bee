#pragma once
// The one path walk of every write under the home: saves, appends, new folders, removals and
// renames reach their folder from the home's own descriptor one name at a time, each opened
// with O_NOFOLLOW | O_DIRECTORY, so no link below the home carries a write anywhere else.
//
// The home itself may be a link (the user chose it), and so may a folder the user named for a
// write of its own (the file log's, TrustWriteFolder); nothing below either may. The persistent
// and cache folders count as roots of their own when they are set apart from the home. A path
// under no root is opened as given, its last name never followed.
#include <sys/types.h>

#include <string>
#include <string_view>

#include "platform/engine/fd.h"

namespace engine {

// A folder reached by the walk and the name of the entry in it that a write is about.
struct WalkedPath {
  Fd folder;
  std::string name;
  std::string folder_path;  // for messages
};

// Opens the folder holding `path` (made on the way when `create`). False with errno set
// (ELOOP for a link met, ENOTDIR for a file where a folder should be) and `error`, when given,
// naming the entry that stopped the walk.
bool WalkToFolderOf(const std::string& path, bool create, WalkedPath& out, std::string* error = nullptr);
// Opens the folder `folder` itself the same way.
bool WalkToFolder(const std::string& folder, bool create, Fd& out, std::string* error = nullptr);
// Makes every missing folder of `folder`; false as above.
bool MakeFoldersWalked(const std::string& folder, std::string* error = nullptr);
// Opens `path` for writing (flags of open(2); O_NOFOLLOW is always added) in its walked folder.
// -1 with errno and `error` when it cannot; a link at the name itself is refused (ELOOP).
int OpenForWriteWalked(const std::string& path, int flags, mode_t mode, std::string* error = nullptr);
// Removes the file `path` (never what a link at its name points to). False with errno.
bool RemoveFileWalked(const std::string& path, std::string* error = nullptr);
// Renames within or across walked folders; a link at `source` is moved as the link itself.
bool RenameWalked(const std::string& source, const std::string& target, std::string* error = nullptr);

// A folder the user named for writes of its own: it may be a link, nothing below it may.
void TrustWriteFolder(const std::string& folder);

// The message for an entry that stopped a walk with `err`, naming it.
std::string WalkRefusal(const std::string& entry, int err);

}  // namespace engine
