/*
 * Keeps pairs of values under integer keys in a bounded list, searched from the front.
 */
#include "content/internal/rules/int_triple_list.h"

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

// Updating a known key works even when the list is full; false is returned only for a new key that
// finds no room.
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

}  // namespace riposte
