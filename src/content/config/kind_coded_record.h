#pragma once
// Records that carry a kind code: the base, the listed numbers (kind 2) and a list's shown
// entry (kind 1).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include <pugixml.hpp>

namespace riposte {

// Base of records that carry a kind code; the second field starts cleared.
class KindCodedRecord {
 public:
  explicit KindCodedRecord(std::int32_t kind) : kind_(kind) {}
  virtual ~KindCodedRecord() = default;
  std::int32_t GetKindCode() const { return kind_; }
  std::int32_t GetSecond() const { return second_; }
  void SetSecond(std::int32_t value) { second_ = value; }

 private:
  std::int32_t kind_;
  std::int32_t second_ = 0;
};

// Kind 2 of the kind-coded records: a list of numbers its element's children give, and a second
// field of 2. The list exists before the load, which appends to it.
class ListedRecord : public KindCodedRecord {
 public:
  static constexpr std::int32_t kKind = 2;
  static constexpr const char* kValueAttribute = "value";
  // No element lists more: the rest is skipped.
  static constexpr std::size_t kMaxValues = 1024;
  ListedRecord() : KindCodedRecord(kKind) { SetSecond(2); }
  explicit ListedRecord(pugi::xml_node element) : ListedRecord() { Load(element); }
  // Appends the value of every child element, in order.
  void Load(pugi::xml_node element);
  const std::vector<std::int32_t>& GetValues() const { return values_; }

 private:
  std::vector<std::int32_t> values_;
};

// One shown entry of a list (kind 1): its index in the list and what it refers to.
template <class Reference>
class IndexedRef : public KindCodedRecord {
 public:
  static constexpr std::int32_t kKind = 1;
  IndexedRef(std::shared_ptr<Reference> reference, std::int32_t index)
      : KindCodedRecord(kKind), reference_(std::move(reference)), index_(index) {}
  const std::shared_ptr<Reference>& GetReference() const { return reference_; }
  std::int32_t GetIndex() const { return index_; }

 private:
  std::shared_ptr<Reference> reference_;
  std::int32_t index_;
};

}  // namespace riposte
