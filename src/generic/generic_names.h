#pragma once
// The fixed texts of the generic helpers: the character sets of the text rules, and the
// markers and truth words of the constant-or-formula value.
#include <string_view>

#include "foundation/text/syntax.h"

namespace riposte::names::generic {

// TextRules: the characters a typed name may hold (letters, digits, underscore), and a wider
// set that also allows spaces, hyphens and dots.
inline constexpr std::string_view kCharsetA =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_";
inline constexpr std::string_view kCharsetB =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_ -.";

// FormulaValue: a formula that reads a named value ($name) may change between reads, so it
// stays live; one that holds a call (?name[...]) is fixed when the value is made, whatever it
// reads. Both are the expression syntax's own prefixes.
inline constexpr std::string_view kVaryingMarker = "$";
inline constexpr std::string_view kConstantMarker = "?";
// A truth word compared in lower case, and one compared as it stands: what a comparison of the
// expressions gives.
inline constexpr std::string_view kTrueWord = "true";
inline constexpr std::string_view kTrueNumber = "1";

}  // namespace riposte::names::generic
