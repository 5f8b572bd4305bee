#pragma once
// Every fixed text of the data-text syntax in one place: the expression engine's operator
// characters and key spellings, the special characters of the escapes, and the markers of the
// at-sign templates. They hang together; change one only with the others in view:
// - '?', '$', '.', '_', ',', '[' and ']' are not operator characters: calls (?name[...]),
//   references ($name), member suffixes, variables (_name), argument commas and call brackets
//   must survive the tokenizers as parts of words.
// - Symbolic keys consist of operator characters, word keys of letters only (a word stops at the
//   next operator character or digit).
// - ASCII white space counts as an operator character, so that in a template a variable or a
//   call may follow a space ("Gold: ?add[1,2]", "Level _lvl"); the expression engine removes
//   white space before it tokenizes, so there it changes nothing.
// - A word of one operator character followed by '=' takes the '=' only after "=" or "!", so
//   "==" and "!=" are the two-character keys the tokenizer forms. ">=", "<=" and "<>" are in the
//   table but never formed: ">=" reads as '>' then '=' (write (a>b)|(a==b)).
#include <string_view>

namespace riposte::syntax {

// ---- Expression engine
inline constexpr std::string_view kOperatorChars = "+-*/%^(){}=<>!&| \t\n\v\f\r";
inline constexpr std::string_view kNameStartChars =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_";
// The words after which a following '=' belongs to the same key.
inline constexpr std::string_view kEqualsTakers[] = {"=", "!"};
inline constexpr std::string_view kUnarySuffix = "u";  // "+u", "-u": the unary signs

inline constexpr std::string_view kPlus = "+";
inline constexpr std::string_view kMinus = "-";
inline constexpr std::string_view kMultiply = "*";
inline constexpr std::string_view kDivide = "/";
inline constexpr std::string_view kRemainder = "%";
inline constexpr std::string_view kPower = "^";
inline constexpr std::string_view kOpenParen = "(";
inline constexpr std::string_view kCloseParen = ")";
inline constexpr std::string_view kOpenMark = "{";  // the second grouping marks: never valid
inline constexpr std::string_view kCloseMark = "}";
inline constexpr std::string_view kSin = "sin";
inline constexpr std::string_view kCos = "cos";
inline constexpr std::string_view kMax = "max";
inline constexpr std::string_view kMin = "min";
inline constexpr std::string_view kPow = "pow";
inline constexpr std::string_view kSqrt = "sqrt";
inline constexpr std::string_view kAbs = "abs";
inline constexpr std::string_view kLn = "ln";
inline constexpr std::string_view kLog = "log";
inline constexpr std::string_view kLogBase = "logb";
inline constexpr std::string_view kExp = "exp";
inline constexpr std::string_view kEqual = "==";
inline constexpr std::string_view kNotEqual = "!=";
inline constexpr std::string_view kAnd = "&";
inline constexpr std::string_view kOr = "|";
inline constexpr std::string_view kGreater = ">";
inline constexpr std::string_view kLess = "<";
inline constexpr std::string_view kGreaterEqual = ">=";
inline constexpr std::string_view kLessEqual = "<=";
inline constexpr std::string_view kEqualAlt = "=";
inline constexpr std::string_view kNotEqualAlt = "<>";

// Text forms of the nodes that are not constants.
inline constexpr std::string_view kCallNodeOpen = "call(";
inline constexpr std::string_view kCallNodeSeparator = ",";
inline constexpr std::string_view kVariableNodeText = "variable";

// ---- Special-character escapes: operator characters, "?.$," and this tail. The at sign is
// not special, so "@@" stays two at signs and protecting a value always restores to it.
inline constexpr std::string_view kSpecialTail = "[]";
inline constexpr char kEscape = '@';
inline constexpr char32_t kProtectedBase = 0x2800;

// ---- At-sign templates
inline constexpr std::string_view kRawMarker = "@";
// A result holding this is a list and is never read as a number ("2,6" is not 26).
inline constexpr std::string_view kListMarker = ",";
inline constexpr std::string_view kQuoteFormat = "'{0}'";
inline constexpr std::string_view kCallKeyPrefix = "call";
inline constexpr std::string_view kRootName = "root";
inline constexpr std::string_view kRootOpen = "?root[";
inline constexpr std::string_view kRootClose = "]";

// ---- Template comparisons, by number 1..5: equal, greater, greater or equal, less, less or
// equal. Words, so that they pass the argument split as texts.
inline constexpr std::string_view kComparisonTexts[] = {"eq", "gt", "ge", "lt", "le"};

}  // namespace riposte::syntax
