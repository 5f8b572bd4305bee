/*
 * Reads a typed journal value back as an integer, a float, a bool or text. A getter gives nothing
 * when the held type does not fit, and the text form covers each alternative of the variant.
 */
#include "content/journal_values.h"

#include <type_traits>

#include "platform/engine/number_format.h"

namespace riposte {

std::optional<int64_t> JournalValue::Integer() const {
  if (const auto* v = std::get_if<int32_t>(&value_)) return *v;
  if (const auto* v = std::get_if<int64_t>(&value_)) return *v;
  return std::nullopt;
}

std::optional<float> JournalValue::Float() const {
  if (const auto* v = std::get_if<float>(&value_)) return *v;
  // A large integer is rounded to the nearest float: 16777217 reads as 16777216.
  if (const auto integer = Integer()) return static_cast<float>(*integer);
  return std::nullopt;
}

std::optional<bool> JournalValue::Bool() const {
  if (const auto* v = std::get_if<bool>(&value_)) return *v;
  return std::nullopt;
}

std::string JournalValue::ToText() const {
  return std::visit(
      [](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::string>) {
          return v;
        } else if constexpr (std::is_same_v<T, bool>) {
          return v ? "true" : "false";
        } else if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t>) {
          return engine::FormatInt(static_cast<int64_t>(v));
        } else if constexpr (std::is_same_v<T, float>) {
          return engine::FormatFloat(v);
        } else if constexpr (std::is_same_v<T, JournalEntryList>) {
          std::string text;
          for (const auto& [id, value] : v) {
            // Testing the text is enough to find the first entry, as even an empty id and value
            // leave a ":" behind.
            if (!text.empty()) text += ',';
            text += id + ':' + value;
          }
          return text;
        } else {
          // A record's mark ends here.
          return {};
        }
      },
      value_);
}

}  // namespace riposte
