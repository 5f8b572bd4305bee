/*
 * Holds a bounded list of integer triples looked up by key, and a reader that fetches text files
 * by plain name from one folder.
 */
#include "content/internal/rules/small_rule_records.h"

#include "device/file_utils.h"
#include "foundation/log.h"

namespace riposte {

IntTripleList& IntTripleList::Shared() {
  static IntTripleList list;
  return list;
}

const IntTriple* IntTripleList::Find(int32_t key) const {
  for (const IntTriple& triple : triples_) {
    if (triple.Key == key) return &triple;
  }
  return nullptr;
}

// An existing key is updated in place, even when the list is full; false means that a new key
// found no room.
bool IntTripleList::Set(int32_t key, int32_t value1, int32_t value2) {
  for (IntTriple& triple : triples_) {
    if (triple.Key != key) continue;
    triple.Value1 = value1;
    triple.Value2 = value2;
    return true;
  }
  if (triples_.size() >= kMaxTriples) {
    Log::ErrorFormat("the triple list is full; key {0} was not added", key);
    return false;
  }
  triples_.emplace_back(key, value1, value2);
  return true;
}

bool TextFileReader::IsPlainName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
         name.find(':') == std::string::npos && name.find('\0') == std::string::npos;
}

std::optional<std::string> TextFileReader::Read(const std::string& name) const {
  if (!IsPlainName(name)) {
    Log::ErrorFormat("text file reader: {0} is not a plain file name and was not read", name);
    return std::nullopt;
  }
  // Nothing is inserted between folder and name, so folder_ has to end with its own separator.
  return FileUtils::ReadAllTextIfExists(folder_ + name);
}

}  // namespace riposte
