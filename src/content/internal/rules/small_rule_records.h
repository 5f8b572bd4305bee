#pragma once
// Small records of the definitions: a record of three integers with the fight code's list of
// them, and a reader of whole text files from one folder.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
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
