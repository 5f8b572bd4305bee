#pragma once
// The texts and character sets of the YAML reader: the literals of the grammar, the sets its
// matchers test, the renderings of the tree and the error format. Sets follow YAML 1.2's
// productions for the same roles; all members are ASCII, so a byte outside ASCII is in none.
#include <array>
#include <cstdint>
#include <string_view>

namespace riposte::yaml_names {

// One byte-indexed membership table.
class CharSet {
 public:
  constexpr explicit CharSet(std::string_view members) : bits_{} {
    for (char c : members) bits_[static_cast<unsigned char>(c)] = true;
  }
  constexpr bool Has(unsigned char c) const { return bits_[c]; }

 private:
  std::array<bool, 256> bits_;
};

inline constexpr std::string_view DocumentStartMarker = "---";
inline constexpr std::string_view DocumentEndMarker = "...";
inline constexpr std::string_view VersionKeyword = "%YAML";
inline constexpr std::string_view TagKeyword = "%TAG";
inline constexpr std::string_view SecondaryHandleText = "!!";
inline constexpr std::string_view FoldText = " ";
inline constexpr std::string_view ApostropheEscapeText = "''";

inline constexpr CharSet NonSpaceExcluded{" \t\r\n"};
inline constexpr CharSet FlowNonSpaceExcluded{" \t\r\n,[]{}"};
inline constexpr CharSet WhiteSet{" \t"};
inline constexpr CharSet UriSet{"#;/?:@&=+$,_.!~*'()[]"};
inline constexpr CharSet TagSet{"#;/?:@&=+$_.~*'()"};
inline constexpr CharSet PlainFirstExcluded{" \t\r\n-?:,[]{}#&*!|>'\"%@`"};
inline constexpr CharSet PlainIndicatorSet{"?:-"};
inline constexpr CharSet PlainCharExcluded{" \t\r\n:#"};
inline constexpr CharSet FlowPlainCharExcluded{" \t\r\n:#,[]{}"};
inline constexpr CharSet ColonSet{":"};
inline constexpr CharSet LineBreakSet{"\r\n"};
inline constexpr CharSet DoubleQuotedExcluded{"\"\\\r\n"};
inline constexpr CharSet DoubleQuotedMultiExcluded{"\"\\\r\n \t"};
inline constexpr CharSet SingleQuotedExcluded{"'\r\n"};
inline constexpr CharSet SingleQuotedMultiExcluded{"'\r\n \t"};

// The escapes of double-quoted scalars, tried in this order; \x and \u follow them.
struct Escape {
  std::string_view text;
  char32_t value;
};
inline constexpr Escape Escapes[] = {
    {"\\\\", U'\\'},  {"\\'", U'\''},   {"\\\"", U'"'},   {"\\r", U'\r'},   {"\\n", U'\n'},
    {"\\t", U'\t'},   {"\\v", U'\v'},   {"\\a", U'\a'},   {"\\b", U'\b'},   {"\\f", U'\f'},
    {"\\0", U'\0'},   {"\\/", U'/'},    {"\\ ", U' '},    {"\\\t", U'\t'},  {"\\_", U'\u00A0'},
    {"\\e", U'\x1B'}, {"\\N", U'\u0085'}, {"\\L", U'\u2028'}, {"\\P", U'\u2029'},
};
inline constexpr std::string_view HexByteEscape = "\\x";
inline constexpr std::string_view HexUnitEscape = "\\u";

// Renderings of the tree.
inline constexpr std::string_view SequenceOpen = "[";
inline constexpr std::string_view MappingOpen = "{";
inline constexpr std::string_view ItemSeparator = ", ";
inline constexpr std::string_view SequenceClose = "]";
inline constexpr std::string_view MappingClose = "}";
inline constexpr std::string_view EntryFormat = "{0}: {1}";
// What a missing node (an alias to an unknown anchor) renders as.
inline constexpr std::string_view NoneText = "~";

// Error entries: line, column, the character there in quotes (empty at the end), message.
inline constexpr std::string_view ErrorFormat = "line {0}, column {1}{2}: {3}";
inline constexpr std::string_view ErrorCharFormat = ", at '{0}'";

}  // namespace riposte::yaml_names
