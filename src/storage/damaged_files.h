#pragma once
// The start-up list of data files whose signature failed: a verification appends the file and
// its signature file, each once however often it fails; the end of start-up (core) deletes those under the cache folder and shows
// its message. The list lives for the process. Main thread.
#include <string>
#include <vector>

namespace riposte {

class DamagedFiles {
 public:
  static void Add(std::string path);
  static const std::vector<std::string>& Paths();
  static bool IsEmpty() { return Paths().empty(); }
  static void ResetForTests();
};

}  // namespace riposte
