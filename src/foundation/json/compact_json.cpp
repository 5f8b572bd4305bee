/*
 * Reads JSON text into CompactValue trees by recursive descent and writes values back as JSON
 * text. Decode goes through TryDecode to a Reader, where LookAhead picks the parse function
 * without consuming anything and that function then takes its own characters. The parse functions
 * share one cursor and one success flag handed down by reference. Writing picks a serializer by
 * the stored type and appends to a single output string. Reading stops after the first value; what
 * follows it is not examined.
 */
#include "foundation/json/compact_json.h"

#include <cmath>

#include "foundation/text/hex.h"
#include "platform/engine/number_format.h"
#include "platform/engine/unicode.h"

namespace riposte {
namespace {

// The white-space set " \t\n\r" and the number set "0123456789+-.eE"; neither holds a
// character that starts another token.
bool IsWhite(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
bool IsNumberChar(char c) {
  return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E';
}

// The runtime's hexadecimal parse of four characters: white space allowed around the digits.
bool ParseHex4(std::string_view four, uint32_t& value) {
  size_t b = 0, e = four.size();
  auto white = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  while (b < e && white(four[b])) ++b;
  while (e > b && white(four[e - 1])) --e;
  // Four white-space characters hold no digit and are refused.
  if (b == e) return false;
  // Built digit by digit: " 41 " gives 4, then 4 * 16 + 1 = 65. After a bad digit it holds a
  // partial result, so callers use it only when the answer is true.
  value = 0;
  for (size_t i = b; i < e; ++i) {
    int h = HexDigitValue(four[i]);
    if (h < 0) return false;
    value = (value << 4) | static_cast<uint32_t>(h);
  }
  return true;
}

// One reading of one text, with index_ as its sole cursor. It holds a view, so the text must
// outlive the reader; strings are copied out.
class Reader {
 public:
  explicit Reader(std::string_view json) : json_(json) {}

  CompactValue ParseValue(bool& success, int depth) {
    switch (LookAhead()) {
      case CompactJsonToken::String: {
        std::optional<std::string> s = ParseString(success);
        if (!s) return nullptr;
        return CompactValue(std::move(*s));
      }
      case CompactJsonToken::Number:
        return ParseNumber(success);
      case CompactJsonToken::CurlyOpen:
        // depth counts the containers around this value. The outermost is met at 0, so kMaxDepth
        // nested containers are accepted and one more fails, which bounds the recursion.
        if (depth >= CompactJson::kMaxDepth) break;
        return ParseObject(success, depth + 1);
      case CompactJsonToken::SquaredOpen:
        if (depth >= CompactJson::kMaxDepth) break;
        return ParseArray(success, depth + 1);
      case CompactJsonToken::True:
        NextToken();
        return true;
      case CompactJsonToken::False:
        NextToken();
        return false;
      case CompactJsonToken::Null:
        NextToken();
        return nullptr;
      default:
        break;
    }
    success = false;
    return nullptr;
  }

 private:
  void SkipWhitespace() {
    while (index_ < json_.size() && IsWhite(json_[index_])) ++index_;
  }

  // Consumes the token it reports, but of a string or number just the first character. The parsers
  // of those therefore start from LookAhead, which leaves that character in place.
  CompactJsonToken NextToken() {
    SkipWhitespace();
    if (index_ == json_.size()) return CompactJsonToken::None;
    const char c = json_[index_++];
    switch (c) {
      case '{':
        return CompactJsonToken::CurlyOpen;
      case '}':
        return CompactJsonToken::CurlyClose;
      case '[':
        return CompactJsonToken::SquaredOpen;
      case ']':
        return CompactJsonToken::SquaredClose;
      case ',':
        return CompactJsonToken::Comma;
      case '"':
        return CompactJsonToken::String;
      case ':':
        return CompactJsonToken::Colon;
      case '-':
        return CompactJsonToken::Number;
      default:
        if (c >= '0' && c <= '9') return CompactJsonToken::Number;
    }
    // The character is put back so that a literal is matched from its first letter.
    --index_;
    const std::string_view rest = json_.substr(index_);
    if (rest.starts_with("false")) {
      index_ += 5;
      return CompactJsonToken::False;
    }
    if (rest.starts_with("true")) {
      index_ += 4;
      return CompactJsonToken::True;
    }
    if (rest.starts_with("null")) {
      index_ += 4;
      return CompactJsonToken::Null;
    }
    // The end of the text gives None as well, so callers treat an unknown character and a cut-off
    // text alike.
    return CompactJsonToken::None;
  }

  CompactJsonToken LookAhead() {
    // The restored position lies before any white space skipped, which is why ParseString and
    // ParseNumber skip it again.
    const size_t saved = index_;
    const CompactJsonToken token = NextToken();
    index_ = saved;
    return token;
  }

  // The entries of an object or a list up to its closing token, commas between them passed
  // over; read_entry reads one and answers false for a broken text, as does a text that ends.
  template <class ReadEntry>
  bool ParseEntries(CompactJsonToken close, ReadEntry&& read_entry) {
    NextToken();  // the opening brace or bracket
    for (;;) {
      const CompactJsonToken next = LookAhead();
      if (next == CompactJsonToken::None) return false;
      // Commas are passed over, not required: [1,,2] and [1 2] both give two entries.
      if (next == CompactJsonToken::Comma || next == close) {
        NextToken();
        if (next == close) return true;
        continue;
      }
      if (!read_entry()) return false;
    }
  }

  CompactValue ParseObject(bool& success, int depth) {
    CompactDict dict;
    success = ParseEntries(CompactJsonToken::CurlyClose, [&] {
      std::optional<std::string> key = ParseString(success);
      // A missing colon leaves success set at this point; the false returned here reaches it
      // through the assignment from ParseEntries.
      if (!success || !key || NextToken() != CompactJsonToken::Colon) return false;
      CompactValue value = ParseValue(success, depth);
      if (!success) return false;
      dict.Set(std::move(*key), std::move(value));
      return true;
    });
    // After a failed entry the ones already read are discarded, and the caller gets null.
    return success ? CompactValue(std::move(dict)) : nullptr;
  }

  CompactValue ParseArray(bool& success, int depth) {
    CompactList list;
    success = ParseEntries(CompactJsonToken::SquaredClose, [&] {
      CompactValue value = ParseValue(success, depth);
      // Tests the flag because a null value is also a legal element.
      if (!success) return false;
      list.push_back(std::move(value));
      return true;
    });
    return success ? CompactValue(std::move(list)) : nullptr;
  }

  // nullopt with success cleared for a broken string; an empty text with success cleared for
  // a \u escape that is not hexadecimal.
  std::optional<std::string> ParseString(bool& success) {
    // No 2000-character start here: every text read would keep that capacity.
    std::string s;
    SkipWhitespace();
    ++index_;  // the opening quotation mark, taken without looking at it
    for (;;) {
      if (index_ >= json_.size()) break;
      const char c = json_[index_++];
      if (c == '"') return s;
      // Bytes of a multi-byte UTF-8 character are 0x80 or above, so none is mistaken for a
      // quotation mark or backslash and they are copied one by one.
      if (c != '\\') {
        s += c;
        continue;
      }
      if (index_ >= json_.size()) break;
      const char e = json_[index_++];
      switch (e) {
        case '"':
        case '\\':
        case '/':
          s += e;
          break;
        case 'b':
          s += '\b';
          break;
        case 'f':
          s += '\f';
          break;
        case 'n':
          s += '\n';
          break;
        case 'r':
          s += '\r';
          break;
        case 't':
          s += '\t';
          break;
        case 'u': {
          // index_ never exceeds the size here, so the subtraction cannot wrap.
          if (json_.size() - index_ < 4) {
            success = false;
            return std::nullopt;
          }
          uint32_t unit = 0;
          if (!ParseHex4(json_.substr(index_, 4), unit)) {
            success = false;
            return std::string();
          }
          index_ += 4;
          if (unit >= 0xD800 && unit <= 0xDBFF) {
            // Only a high half followed by an escaped low half makes a character.
            uint32_t low = 0;
            if (json_.size() - index_ >= 6 && json_[index_] == '\\' && json_[index_ + 1] == 'u' &&
                ParseHex4(json_.substr(index_ + 2, 4), low) && low >= 0xDC00 && low <= 0xDFFF) {
              // Passes the second escape's backslash, u and four digits. For D83D and DE00 the sum
              // is 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
              index_ += 6;
              engine::unicode::Append(s, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
              break;
            }
            success = false;
            return std::nullopt;
          }
          // A low half with no high half before it is no character and has no valid UTF-8 form.
          if (unit >= 0xDC00 && unit <= 0xDFFF) {
            success = false;
            return std::nullopt;
          }
          engine::unicode::Append(s, unit);
          break;
        }
        default:
          // Any other escape vanishes with its backslash (the whole character).
          if (static_cast<unsigned char>(e) >= 0x80) {
            size_t length = 1;
            engine::unicode::DecodeAt(json_, index_ - 1, &length);
            // The first byte was taken already, so the rest of the character is skipped; a
            // two-byte one moves the cursor by 1. Otherwise its tail would be copied as text.
            index_ += length - 1;
          }
          break;
      }
    }
    // Reached when the text ends before the closing quotation mark; the breaks inside the switch
    // leave just the switch.
    success = false;
    return std::nullopt;
  }

  CompactValue ParseNumber(bool& success) {
    SkipWhitespace();
    // Takes the longest run of number characters and leaves judging its form to TryParseDouble.
    // The cursor moves past the run even when that fails, with 0 as the value.
    size_t end = index_;
    while (end < json_.size() && IsNumberChar(json_[end])) ++end;
    double number = 0;
    success = engine::TryParseDouble(json_.substr(index_, end - index_), engine::NumberStyles::Any,
                                     number);
    if (!success) number = 0;
    index_ = end;
    return number;
  }

  std::string_view json_;
  size_t index_ = 0;
};

}  // namespace

CompactValue CompactJson::Decode(std::string_view text) {
  // The flag is dropped, so a caller cannot tell a broken text from a valid null, 0 or empty
  // string; TryDecode is for those who must.
  bool success = true;
  return TryDecode(text, success);
}

CompactValue CompactJson::TryDecode(std::optional<std::string_view> text, bool& success) {
  success = true;
  // A missing text counts as success with null, while an empty one fails in ParseValue, where no
  // token is found.
  if (!text) return nullptr;
  Reader reader(*text);
  return reader.ParseValue(success, 0);
}

bool CompactJson::SerializeValue(const CompactValue& value, std::string& out, int depth) {
  // v is a const reference, so its type is decayed before it selects the SerializeValue form for
  // the stored alternative.
  return std::visit(
      [&](const auto& v) -> bool {
        using V = std::decay_t<decltype(v)>;
        return SerializeValue<V>(v, out, depth);
      },
      value.storage());
}

bool CompactJson::SerializeValue(const std::any& value, std::string& out, int depth) {
  if (!value.has_value()) {
    out += "null";
    return true;
  }
  // The kinds a dynamic value may hold; anything else has no JSON form.
#define RIPOSTE_COMPACT_ANY(type) \
  if (const type* p = std::any_cast<type>(&value)) return SerializeValue<type>(*p, out, depth);
  // any_cast matches the exact type without conversions, so each kind needs its own line. Where
  // two names mean one type, the first line returns and the second is never reached.
  RIPOSTE_COMPACT_ANY(std::string)
  RIPOSTE_COMPACT_ANY(std::string_view)
  using CString = const char*;
  // The alias is needed because the macro writes const before the type and a star after it; a bare
  // const char* would give the wrong pointer type.
  RIPOSTE_COMPACT_ANY(CString)
  RIPOSTE_COMPACT_ANY(std::nullptr_t)
  RIPOSTE_COMPACT_ANY(bool)
  RIPOSTE_COMPACT_ANY(double)
  RIPOSTE_COMPACT_ANY(float)
  RIPOSTE_COMPACT_ANY(int8_t)
  RIPOSTE_COMPACT_ANY(uint8_t)
  RIPOSTE_COMPACT_ANY(int16_t)
  RIPOSTE_COMPACT_ANY(uint16_t)
  RIPOSTE_COMPACT_ANY(int32_t)
  RIPOSTE_COMPACT_ANY(uint32_t)
  RIPOSTE_COMPACT_ANY(int64_t)
  RIPOSTE_COMPACT_ANY(uint64_t)
  RIPOSTE_COMPACT_ANY(long long)
  RIPOSTE_COMPACT_ANY(unsigned long long)
  RIPOSTE_COMPACT_ANY(CompactValue)
  RIPOSTE_COMPACT_ANY(CompactList)
  RIPOSTE_COMPACT_ANY(CompactDict)
  RIPOSTE_COMPACT_ANY(std::vector<std::any>)
  using AnyMap = std::map<std::string, std::any>;
  using AnyHashMap = std::unordered_map<std::string, std::any>;
  // Named by an alias because the comma between the map's template arguments would split the
  // macro's argument in two.
  RIPOSTE_COMPACT_ANY(AnyMap)
  RIPOSTE_COMPACT_ANY(AnyHashMap)
#undef RIPOSTE_COMPACT_ANY
  return false;
}

void CompactJson::SerializeString(std::string_view text, std::string& out) {
  static constexpr char kHex[] = "0123456789abcdef";
  auto unit = [&](uint32_t u) {
    out += "\\u";
    // Four digits from the highest down: 0x1F gives 0, 0, 1, f.
    for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(u >> shift) & 15];
  };
  out += '"';
  size_t i = 0;
  while (i < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      switch (c) {
        case '"':
          out += "\\\"";
          break;
        case '\\':
          out += "\\\\";
          break;
        case '\b':
          out += "\\b";
          break;
        case '\f':
          out += "\\f";
          break;
        case '\n':
          out += "\\n";
          break;
        case '\r':
          out += "\\r";
          break;
        case '\t':
          out += "\\t";
          break;
        default:
          if (c >= 32 && c <= 126) {
            out += static_cast<char>(c);
          } else {
            unit(c);
          }
      }
      ++i;
      continue;
    }
    size_t length = 1;
    char32_t cp = engine::unicode::DecodeAt(text, i, &length);
    // A surrogate or a value beyond Unicode (damaged UTF-8) is written as U+FFFD, so the
    // text always reads back.
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = 0xFFFD;
    if (cp >= 0x10000) {
      // UTF-16 halves, which ParseString joins again: 0x1F600 less 0x10000 is 0xF600, giving
      // 0xD800 + 0x3D = D83D and 0xDC00 + 0x200 = DE00.
      unit(0xD800 + ((cp - 0x10000) >> 10));
      unit(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      unit(cp);
    }
    i += length;
  }
  out += '"';
}

void CompactJson::SerializeNumber(double value, std::string& out) {
  if (!std::isfinite(value)) {
    out += "null";  // no JSON form; null keeps the text valid
    return;
  }
  out += engine::FormatDouble(value);
}

void CompactJson::FormatKeyNumber(double value, std::string& text) {
  // Replaces the text, where SerializeNumber appends, and does not turn a non-finite value into
  // null.
  text = engine::FormatDouble(value);
}

void CompactJson::FormatKeyInteger(int64_t value, std::string& text) {
  text = engine::FormatInt(value);
}

void CompactJson::FormatKeyUnsigned(uint64_t value, std::string& text) {
  // Has its own path because values above 2^63 - 1 do not fit the signed form.
  text = engine::FormatNumber(value, "D");
}

}  // namespace riposte
