#pragma once
// A compressed file of a folder unpacked beside it into the folder's plain text file. The
// unpacker refuses damaged input and then writes nothing; a failure is logged, never thrown.
#include <string>

namespace riposte {

class ArchiveUnpack {
 public:
  static constexpr char kTargetName[] = "unpacked.txt";

  // Unpacks folder + name into folder + kTargetName.
  ArchiveUnpack(const std::string& folder, const std::string& name);
  bool Succeeded() const { return succeeded_; }
  const std::string& TargetPath() const { return target_; }

 private:
  std::string target_;
  bool succeeded_ = false;
};

}  // namespace riposte
