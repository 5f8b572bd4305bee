#pragma once
// The named values of one journal event, typed the way the analytics line writes them: a text,
// a 32- or 64-bit integer, a float, a bool, an {id, value} entry list, or a shared game record
// that only the line's builder looks into. Lower folders fill them; the journal (services/)
// turns them into one line.
#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace riposte {

// The names the recorders give their values, which the analytics line reads back; they are
// the back office's format.
namespace journal_names {
inline constexpr const char* kResult = "result";
inline constexpr const char* kEndedEarly = "endedEarly";
inline constexpr const char* kResultValue = "value";
inline constexpr const char* kSetup = "setup";
inline constexpr const char* kSeconds = "duration";
inline constexpr const char* kName = "name";
inline constexpr const char* kAmount = "amount";
inline constexpr const char* kReason = "reason";
inline constexpr const char* kBought = "bought";
inline constexpr const char* kProduct = "product";
inline constexpr const char* kCurrency = "currency";
inline constexpr const char* kBuyOut = "buyOut";
inline constexpr const char* kLinked = "linked";
inline constexpr const char* kSecondLinked = "linked2";
inline constexpr const char* kSummary[3] = {"gem_videos", "ticket_videos", "granted_gems"};
inline constexpr const char* kProductId = "productId";
inline constexpr const char* kPrice = "price";
inline constexpr const char* kCurrencyCode = "currencyCode";
inline constexpr const char* kCoinsGiven = "coins";
inline constexpr const char* kGemsGiven = "gems";
// The script step's five texts, in the order it gives them (its first, fourth, second, third
// and fifth attribute).
inline constexpr const char* kScript[5] = {"product", "detail", "source", "place", "extra"};
inline constexpr const char* kItem = "item";
inline constexpr const char* kUpgrade = "upgrade";
inline constexpr const char* kBefore = "before";
inline constexpr const char* kAfter = "after";
inline constexpr const char* kReceipt = "receipt";
inline constexpr const char* kProblem = "problem";
inline constexpr const char* kLanguage = "language";
}  // namespace journal_names


// An item's content or sub-records: {id, value} per entry.
using JournalEntryList = std::vector<std::pair<std::string, std::string>>;

class JournalValue {
 public:
  JournalValue() = default;
  JournalValue(std::string text) : value_(std::move(text)) {}
  JournalValue(const char* text) : value_(std::string(text ? text : "")) {}
  JournalValue(std::string_view text) : value_(std::string(text)) {}
  JournalValue(int32_t number) : value_(number) {}
  JournalValue(int64_t number) : value_(number) {}
  JournalValue(float number) : value_(number) {}
  JournalValue(bool flag) : value_(flag) {}
  JournalValue(JournalEntryList list) : value_(std::move(list)) {}

  // A shared record; the value keeps it alive.
  template <class T>
  static JournalValue Record(std::shared_ptr<const T> record) {
    JournalValue value;
    value.record_address_ = record.get();
    value.record_ = std::move(record);
    value.value_ = RecordMark{};
    return value;
  }

  const std::string* Text() const { return std::get_if<std::string>(&value_); }
  std::string* MutableText() { return std::get_if<std::string>(&value_); }
  // Either integer width.
  std::optional<int64_t> Integer() const;
  // A float, or an integer read as one.
  std::optional<float> Float() const;
  std::optional<bool> Bool() const;
  const JournalEntryList* List() const { return std::get_if<JournalEntryList>(&value_); }
  bool IsRecord() const { return std::holds_alternative<RecordMark>(value_); }
  // The record when it is one of type T, else null.
  template <class T>
  const T* As() const {
    const auto* held = std::any_cast<std::shared_ptr<const T>>(&record_);
    return held ? held->get() : nullptr;
  }

  // The invariant text form: numbers as the number formatter writes them, bools as
  // "true"/"false", a list as "id:value" joined by ','; a record has none (empty).
  std::string ToText() const;

  // Records are equal when they are the same record.
  friend bool operator==(const JournalValue& a, const JournalValue& b) {
    return a.value_ == b.value_ && a.record_address_ == b.record_address_;
  }

 private:
  struct RecordMark {
    bool operator==(const RecordMark&) const = default;
  };
  std::variant<std::string, int32_t, int64_t, float, bool, JournalEntryList, RecordMark> value_;
  std::any record_;
  const void* record_address_ = nullptr;
};

using JournalValues = std::vector<std::pair<std::string, JournalValue>>;

// The value under a name, or null.
inline const JournalValue* FindJournalValue(const JournalValues& values, std::string_view name) {
  for (const auto& [key, value] : values) {
    if (key == name) return &value;
  }
  return nullptr;
}

}  // namespace riposte
