#pragma once
// A reader of whole text files from one folder.
#include <optional>
#include <string>
#include <utility>

namespace riposte {

class TextFileReader {
 public:
  explicit TextFileReader(std::string folder) : folder_(std::move(folder)) {}
  const std::string& GetFolder() const { return folder_; }
  // The whole text of the named file of the folder; none when it is missing. Only plain names
  // are read: an empty name, "." or "..", an absolute path or one with a separator is refused
  // (logged) and gives none.
  std::optional<std::string> Read(const std::string& name) const;
  // Nothing to release.
  void Close() {}
  static bool IsPlainName(const std::string& name);

 private:
  std::string folder_;
};

}  // namespace riposte
