#pragma once
// A text argument that may be missing: the null texts of the data, told apart from the empty
// text. Strings, string views, literals and std::optional<std::string> all convert to it.
#include <optional>
#include <string_view>

namespace riposte {

using NullableText = std::optional<std::string_view>;

}  // namespace riposte
