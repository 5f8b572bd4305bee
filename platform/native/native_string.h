#pragma once
// Strings across the native boundary: UTF-8 C strings, newly allocated by the native side and
// freed by the caller once converted.
#include <optional>
#include <string>
#include <string_view>

namespace native {

// A malloc'ed copy of the text; the caller frees it with FreeString.
char* CopyString(std::string_view text);
void FreeString(char* text);
// Converts and frees; null gives none.
std::optional<std::string> TakeString(char* text);

}  // namespace native
