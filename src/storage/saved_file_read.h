#pragma once
// The start-up read of a saved file (the user file, its backup, the user storage and their
// signatures). A read error is not damage: it stops the start-up with the file and the error
// (SavedFileError), and nothing is renamed or created. A link at a saved file's name is never
// read through: it is set aside (logged) and reads as no file. Main thread.
#include <cstdint>
#include <string>

#include "base/startup_exception.h"

namespace riposte {

class SavedFileError : public StartupException {
 public:
  SavedFileError(const std::string& path, int error);
  int error() const { return error_; }

 private:
  int error_ = 0;
};

struct SavedFileRead {
  enum class Status { Missing, TooLarge, Read };
  Status status = Status::Missing;
  std::string bytes;
  bool present() const { return status != Status::Missing; }
};

// The whole file, or TooLarge (nothing read) past max_bytes. Throws SavedFileError when the
// file is there and cannot be read (a folder, no permission, an I/O error).
SavedFileRead ReadSavedFile(const std::string& path, std::uintmax_t max_bytes);

// Makes sure path can be read (or is missing), setting a link there aside; throws
// SavedFileError otherwise.
void CheckSavedFileReadable(const std::string& path);

// Makes sure the signature of path can be read (or is missing), setting a link there aside;
// throws SavedFileError otherwise, so a signature that fails to verify is damage, not an
// unreadable file.
void CheckSignatureReadable(const std::string& path);

// Sets a damaged saved file aside under the first free .corrupt name (its signature goes
// with it), logged; the new name (path itself when nothing was there), empty when it could
// not be moved.
std::string SetAsideSavedFile(const std::string& path);

}  // namespace riposte
