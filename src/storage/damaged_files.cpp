#include "storage/damaged_files.h"

#include <algorithm>

namespace riposte {
namespace {

std::vector<std::string>& List() {
  static std::vector<std::string> list;
  return list;
}

}  // namespace

void DamagedFiles::Add(std::string path) {
  // A file checked twice is still one damaged file.
  auto& list = List();
  if (std::find(list.begin(), list.end(), path) == list.end()) list.push_back(std::move(path));
}
const std::vector<std::string>& DamagedFiles::Paths() {
  return List();
}
void DamagedFiles::ResetForTests() {
  List().clear();
}

}  // namespace riposte
