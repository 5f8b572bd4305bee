#pragma once
// Texts that records and services write about themselves for logs and the developer console:
// one named field at a time, or a titled, numbered listing of a list.
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "foundation/log.h"
#include "platform/engine/number_format.h"

namespace riposte {

struct DiagnosticTexts {
  static constexpr std::string_view kFieldSeparator = ": ";
  static constexpr std::string_view kMissing = "null";
  static constexpr std::string_view kLineBreak = "\n";
  static constexpr std::string_view kNumberFormat = "D2";
  static constexpr std::string_view kNumberSeparator = ". ";
};

class FieldText {
 public:
  // The name, the separator, the value's text and the suffix. Booleans are True or False,
  // numbers decimal, objects their ToString(); a missing object the placeholder.
  template <class T>
  static void Append(std::string& builder, std::string_view name, const T& value,
                     std::string_view suffix) {
    builder += name;
    builder += DiagnosticTexts::kFieldSeparator;
    AppendValue(builder, value);
    builder += suffix;
  }

 private:
  template <class T>
  static void AppendValue(std::string& builder, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
      builder += value ? "True" : "False";
    } else if constexpr (std::is_integral_v<T>) {
      builder += engine::FormatInt(static_cast<int64_t>(value));
    } else if constexpr (std::is_floating_point_v<T>) {
      builder += engine::FormatDouble(static_cast<double>(value));
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
      builder += std::string_view(value);
    } else if constexpr (requires { value.has_value(); *value; }) {
      if (value) {
        AppendValue(builder, *value);
      } else {
        builder += DiagnosticTexts::kMissing;
      }
    } else if constexpr (requires { value.get(); }) {
      if (value) {
        AppendValue(builder, *value);
      } else {
        builder += DiagnosticTexts::kMissing;
      }
    } else if constexpr (std::is_pointer_v<T>) {
      if (value) {
        AppendValue(builder, *value);
      } else {
        builder += DiagnosticTexts::kMissing;
      }
    } else {
      builder += value.ToString();
    }
  }
};

class ListDump {
 public:
  // The title and the count, a line break; per element a line break, its number from 1 in the
  // fixed format, the separator and what the writer appends; a line break; then the footer and
  // a line break when there is a footer. The count is read again before each element.
  template <class List, class Writer>
  static void WriteNumbered(const List& list, std::string_view title,
                            const std::optional<std::string>& footer, Writer&& writer,
                            std::string& builder) {
    builder += title;
    builder += engine::FormatInt(static_cast<int64_t>(std::size(list)));
    builder += DiagnosticTexts::kLineBreak;
    for (size_t i = 0; i < std::size(list); ++i) {
      builder += DiagnosticTexts::kLineBreak;
      builder += engine::FormatNumber(static_cast<int32_t>(i + 1), DiagnosticTexts::kNumberFormat);
      builder += DiagnosticTexts::kNumberSeparator;
      writer(list[i], builder);
    }
    builder += DiagnosticTexts::kLineBreak;
    if (footer && !footer->empty()) {
      builder += *footer;
      builder += DiagnosticTexts::kLineBreak;
    }
  }
  // The name some callers use.
  template <class List, class Writer>
  static void Append(const List& list, std::string_view title,
                     const std::optional<std::string>& footer, Writer&& writer,
                     std::string& builder) {
    WriteNumbered(list, title, footer, std::forward<Writer>(writer), builder);
  }

  // The listing to the log at each level whose flag is set; a writer that throws logs nothing.
  template <class List, class Writer>
  static void Log(const List& list, std::string_view title,
                  const std::optional<std::string>& footer, Writer&& writer, bool info,
                  bool warning, bool error) {
    std::string text;
    WriteNumbered(list, title, footer, std::forward<Writer>(writer), text);
    if (info) riposte::Log::Info(text);
    if (warning) riposte::Log::Warning(text);
    if (error) riposte::Log::Error(text);
  }
};

using ListReport = ListDump;

}  // namespace riposte
