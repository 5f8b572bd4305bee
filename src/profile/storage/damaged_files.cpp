/*
 * Keeps the paths handed to it in one process-wide list, in call order and with duplicates, until
 * a reset empties it.
 */
#include "profile/storage/damaged_files.h"

namespace riposte {
namespace {

std::vector<std::string>& List() {
  static std::vector<std::string> list;
  return list;
}

}  // namespace

void DamagedFiles::Add(std::string path) {
  List().push_back(std::move(path));
}
const std::vector<std::string>& DamagedFiles::Paths() {
  return List();
}
void DamagedFiles::ResetForTests() {
  List().clear();
}

}  // namespace riposte
