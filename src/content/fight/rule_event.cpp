/*
 * Stores and reads the named values that filters test an event against. Reads go through Find, a
 * linear scan of one vector, and each typed getter then asks the variant for the type it wants.
 * The getters give the same result for a missing key and for a value of another type; Has and Find
 * tell the two apart.
 */
#include "content/fight/rule_event.h"

namespace riposte {

void RuleValues::Set(std::string_view key, Value value) {
  for (auto& entry : entries_) {
    if (entry.first == key) {
      entry.second = std::move(value);
      return;
    }
  }
  // Appending can reallocate the vector, so a pointer from an earlier Find must not be used after
  // a new key is set.
  entries_.emplace_back(std::string(key), std::move(value));
}

const RuleValues::Value* RuleValues::Find(std::string_view key) const {
  for (const auto& entry : entries_) {
    if (entry.first == key) return &entry.second;
  }
  return nullptr;
}

void RuleValues::Remove(std::string_view key) {
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (it->first == key) {
      // Set keeps keys unique, so the first match is the only one; erase invalidates the iterator,
      // hence the immediate return.
      entries_.erase(it);
      return;
    }
  }
}

bool RuleValues::GetBool(std::string_view key, bool fallback) const {
  const Value* v = Find(key);
  if (v == nullptr) return fallback;
  if (const bool* b = std::get_if<bool>(v)) return *b;
  return fallback;
}

float RuleValues::GetFloat(std::string_view key, float fallback) const {
  const Value* v = Find(key);
  if (v == nullptr) return fallback;
  if (const float* f = std::get_if<float>(v)) return *f;
  // A stored int 12 reads as 12.0f, but GetInt on a stored 12.5f gives its fallback.
  if (const int* i = std::get_if<int>(v)) return static_cast<float>(*i);
  return fallback;
}

int RuleValues::GetInt(std::string_view key, int fallback) const {
  const Value* v = Find(key);
  if (v == nullptr) return fallback;
  if (const int* i = std::get_if<int>(v)) return *i;
  return fallback;
}

std::string RuleValues::GetText(std::string_view key) const {
  const Value* v = Find(key);
  if (v == nullptr) return {};
  if (const std::string* s = std::get_if<std::string>(v)) return *s;
  return {};
}

const MoveData* RuleValues::GetMove(std::string_view key) const {
  const Value* v = Find(key);
  if (v == nullptr) return nullptr;
  if (const auto* m = std::get_if<const MoveData*>(v)) return *m;
  return nullptr;
}

const RuleOwner* RuleValues::GetItem(std::string_view key) const {
  const Value* v = Find(key);
  if (v == nullptr) return nullptr;
  if (const auto* o = std::get_if<const RuleOwner*>(v)) return *o;
  return nullptr;
}

}  // namespace riposte
