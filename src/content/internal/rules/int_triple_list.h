#pragma once
// A record of three integers, and the fight code's list of them.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace riposte {

struct IntTriple {
  int32_t Key = -1;
  int32_t Value1 = 0;
  int32_t Value2 = 0;
  IntTriple(int32_t key, int32_t value1, int32_t value2) : Key(key), Value1(value1), Value2(value2) {}
  IntTriple(int32_t value1, int32_t value2) : Value1(value1), Value2(value2) {}
};

// The fight code's triples by key: the first of a key wins; setting replaces its two values or
// appends a new triple.
class IntTripleList {
 public:
  static constexpr std::size_t kMaxTriples = 4096;
  static IntTripleList& Shared();
  const IntTriple* Find(int32_t key) const;
  // False (logged) when the list is full and the key is new.
  bool Set(int32_t key, int32_t value1, int32_t value2);
  void Clear() { triples_.clear(); }
  const std::vector<IntTriple>& GetTriples() const { return triples_; }

 private:
  std::vector<IntTriple> triples_;
};

}  // namespace riposte
