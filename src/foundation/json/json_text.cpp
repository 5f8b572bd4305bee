// Parsing and escaping of JSON text for the node model.
#include <array>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/json/json.h"
#include "platform/engine/ascii.h"
#include "platform/engine/number_format.h"
#include "platform/engine/unicode.h"

namespace riposte {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool StartsWithMark(std::string_view text, size_t i) {
  return text.compare(i, kByteOrderMark.size(), kByteOrderMark) == 0;
}

size_t CharLength(std::string_view text, size_t i) {
  size_t length = 1;
  engine::unicode::DecodeAt(text, i, &length);
  return length;
}

void AppendUnitEscape(std::string& out, uint32_t unit) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(unit >> shift) & 15];
}

// The token buffer of the reader. UTF-16 code units from \u escapes are joined into code
// points; a surrogate half that is not part of a pair becomes U+FFFD, the only way to keep
// the text valid UTF-8.
class Token {
 public:
  void Append(char c) {
    FlushSurrogate();
    text_ += c;
  }
  void Append(std::string_view s) {
    FlushSurrogate();
    text_ += s;
  }
  void AppendUnit(char16_t unit) {
    if (unit >= 0xDC00 && unit <= 0xDFFF && high_ != 0) {
      engine::unicode::Append(text_, 0x10000 + ((high_ - 0xD800) << 10) + (unit - 0xDC00));
      high_ = 0;
      return;
    }
    FlushSurrogate();
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      high_ = unit;
    } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
      engine::unicode::Append(text_, 0xFFFD);
    } else {
      engine::unicode::Append(text_, unit);
    }
  }
  bool empty() const { return text_.empty() && high_ == 0; }
  const std::string& str() {
    FlushSurrogate();
    return text_;
  }
  std::string Take() {
    FlushSurrogate();
    std::string out = std::move(text_);
    text_.clear();
    return out;
  }
  void Clear() {
    text_.clear();
    high_ = 0;
  }

 private:
  void FlushSurrogate() {
    if (high_ != 0) {
      engine::unicode::Append(text_, 0xFFFD);
      high_ = 0;
    }
  }
  std::string text_;
  char16_t high_ = 0;
};

}  // namespace

namespace {

// The escape of each ASCII byte: 0 for none, 'u' for \u00XX, else the letter after the
// backslash.
constexpr std::array<char, 128> kAsciiEscapes = [] {
  std::array<char, 128> table{};
  for (int c = 0; c < 0x20; ++c) table[c] = 'u';
  table['\b'] = 'b';
  table['\t'] = 't';
  table['\n'] = 'n';
  table['\f'] = 'f';
  table['\r'] = 'r';
  table['"'] = '"';
  table['\\'] = '\\';
  return table;
}();

// The length of the well-formed UTF-8 sequence at i (no overlong form, surrogate or value
// beyond Unicode), or 0 when the bytes there are not one.
size_t ValidSequenceAt(std::string_view text, size_t i) {
  const auto b0 = static_cast<unsigned char>(text[i]);
  auto at = [&](size_t k) { return static_cast<unsigned char>(text[i + k]); };
  auto tail = [&](size_t k) { return (at(k) & 0xC0) == 0x80; };
  const size_t left = text.size() - i;
  if (b0 >= 0xC2 && b0 <= 0xDF) return left >= 2 && tail(1) ? 2 : 0;
  if (b0 >= 0xE0 && b0 <= 0xEF) {
    if (left < 3 || !tail(1) || !tail(2)) return 0;
    if (b0 == 0xE0 && at(1) < 0xA0) return 0;   // overlong
    if (b0 == 0xED && at(1) >= 0xA0) return 0;  // surrogate
    return 3;
  }
  if (b0 >= 0xF0 && b0 <= 0xF4) {
    if (left < 4 || !tail(1) || !tail(2) || !tail(3)) return 0;
    if (b0 == 0xF0 && at(1) < 0x90) return 0;   // overlong
    if (b0 == 0xF4 && at(1) >= 0x90) return 0;  // beyond U+10FFFF
    return 4;
  }
  return 0;
}

// One escape of a quoted text; i is at the letter after the backslash. Returns where the text
// goes on.
size_t ReadEscape(std::string_view text, size_t i, Token& token) {
  const size_t n = text.size();
  const char e = text[i];
  switch (e) {
    case 'b':
      token.Append('\b');
      return i + 1;
    case 'f':
      token.Append('\f');
      return i + 1;
    case 'n':
      token.Append('\n');
      return i + 1;
    case 'r':
      token.Append('\r');
      return i + 1;
    case 't':
      token.Append('\t');
      return i + 1;
    case 'u': {
      if (n - i < 5) throw JsonParseError("JSON parse: bad \\u escape");
      uint32_t unit = 0;
      for (size_t k = 1; k <= 4; ++k) {
        int h = engine::HexDigitValue(text[i + k]);
        if (h < 0) throw JsonParseError("JSON parse: bad \\u escape");
        unit = (unit << 4) | static_cast<uint32_t>(h);
      }
      token.AppendUnit(static_cast<char16_t>(unit));
      return i + 5;
    }
    default:
      break;
  }
  // Any other character stands for itself.
  const size_t length = CharLength(text, i);
  token.Append(text.substr(i, length));
  return i + length;
}

}  // namespace

void JsonNode::AppendEscaped(std::string& out, std::string_view text) {
  static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD
  const bool escape_non_ascii = EscapeNonAscii;
  const char* const data = text.data();
  size_t i = 0;
  size_t run = 0;  // start of the bytes copied as they stand
  while (i < text.size()) {
    const unsigned char c = static_cast<unsigned char>(data[i]);
    if (c < 0x80) {
      const char e = kAsciiEscapes[c];
      if (e == 0) {
        ++i;
        continue;
      }
      out.append(data + run, i - run);
      if (e == 'u') {
        AppendUnitEscape(out, c);
      } else {
        const char pair[2] = {'\\', e};
        out.append(pair, 2);
      }
      run = ++i;
      continue;
    }
    if (!escape_non_ascii) {
      if (const size_t length = ValidSequenceAt(text, i)) {
        i += length;
        continue;
      }
      // Bytes that are not UTF-8 would make text no parser accepts.
      out.append(data + run, i - run);
      size_t length = 1;
      engine::unicode::DecodeAt(text, i, &length);
      out += kReplacement;
      run = i += length;
      continue;
    }
    out.append(data + run, i - run);
    size_t length = 1;
    char32_t cp = engine::unicode::DecodeAt(text, i, &length);
    // A surrogate or a value beyond Unicode (damaged UTF-8) has no escape of its own.
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = 0xFFFD;
    if (cp >= 0x10000) {
      AppendUnitEscape(out, 0xD800 + ((cp - 0x10000) >> 10));
      AppendUnitEscape(out, 0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      AppendUnitEscape(out, cp);
    }
    run = i += length;
  }
  out.append(data + run, i - run);
}

std::string JsonNode::Escape(std::string_view text) {
  // One buffer per thread, reused by every call and sized a tenth over the text.
  thread_local std::string buffer;
  buffer.clear();
  const size_t wanted = text.size() + text.size() / 10;
  if (buffer.capacity() < wanted) buffer.reserve(wanted);
  AppendEscaped(buffer, text);
  std::string result = buffer;
  buffer.clear();
  return result;
}

JsonNode::Ptr JsonNode::ParseValue(std::string_view token, bool quoted) {
  if (quoted) return FromString(token);
  if (token.size() == 4 || token.size() == 5) {
    std::array<char, 5> lower{};
    for (size_t i = 0; i < token.size(); ++i) {
      lower[i] = engine::ToLowerAscii(token[i]);
    }
    std::string_view word(lower.data(), token.size());
    if (word == "true") return FromBool(true);
    if (word == "false") return FromBool(false);
    if (word == "null") return JsonNull::Obtain();
  }
  double value = 0;
  if (engine::TryParseDouble(token, engine::NumberStyles::Float, value)) return FromDouble(value);
  return FromString(token);
}

JsonNode::Ptr Json::ParseText(std::string_view text) {
  if (text.empty()) return nullptr;

  // Open containers with their depth in the tree. After the outermost one closes it stays
  // current, and a later bracket nests inside it, so the depth is counted from the tree,
  // not from the stack.
  std::vector<std::pair<JsonNode::Ptr, int>> stack;
  JsonNode::Ptr current;
  int current_depth = 0;
  Token token;
  std::string pending_key;
  bool in_string = false;
  bool token_quoted = false;

  auto flush_scalar = [&](const char* what) {
    if (token.empty() && !token_quoted) return;
    if (!current) throw JsonParseError(std::string("JSON parse: ") + what + " outside a container");
    current->Add(std::string_view(pending_key), JsonNode::ParseValue(token.str(), token_quoted));
  };

  size_t i = 0;
  const size_t n = text.size();
  while (i < n) {
    const char c = text[i];
    if (c == '\n' || c == '\r') {
      ++i;
      continue;
    }
    if (c == '\xEF' && StartsWithMark(text, i)) {
      i += kByteOrderMark.size();
      continue;
    }
    if (in_string) {
      if (c == '"') {
        in_string = false;
        ++i;
      } else if (c == '\\') {
        ++i;
        if (i >= n) break;  // the open quote fails the parse below
        i = ReadEscape(text, i, token);
      } else {
        // A run of plain characters goes in at once; no byte of a multi-byte sequence is
        // one of the stops, so sequences stay whole.
        size_t end = i + 1;
        while (end < n) {
          const char d = text[end];
          if (d == '"' || d == '\\' || d == '\n' || d == '\r' || d == '\xEF') break;
          ++end;
        }
        token.Append(text.substr(i, end - i));
        i = end;
      }
      continue;
    }
    switch (c) {
      case '"':
        in_string = true;
        token_quoted = true;
        ++i;
        break;
      case '{':
      case '[': {
        const int depth = current ? current_depth + 1 : 1;
        if (depth > JsonNode::kMaxDepth) throw JsonParseError("JSON parse: nesting too deep");
        JsonNode::Ptr node =
            c == '{' ? JsonNode::Ptr(JsonObject::New()) : JsonNode::Ptr(JsonArray::New());
        if (current) current->Add(std::string_view(pending_key), node);
        stack.emplace_back(node, depth);
        pending_key.clear();
        token.Clear();
        current = std::move(node);
        current_depth = depth;
        ++i;
        break;
      }
      case '}':
      case ']':
        if (stack.empty()) throw JsonParseError("JSON parse: too many closing brackets");
        stack.pop_back();
        flush_scalar("a value");
        token_quoted = false;
        pending_key.clear();
        token.Clear();
        if (!stack.empty()) std::tie(current, current_depth) = stack.back();
        ++i;
        break;
      case ':':
        pending_key = token.Take();
        token_quoted = false;
        ++i;
        break;
      case ',':
        flush_scalar("a list of values");
        pending_key.clear();
        token.Clear();
        token_quoted = false;
        ++i;
        break;
      case ' ':
      case '\t':
        ++i;
        break;
      case '\\':
        // Outside a string a backslash and the character after it are dropped.
        ++i;
        if (i < n) i += CharLength(text, i);
        break;
      case '/':
        if (JsonNode::LineComments && i + 1 < n && text[i + 1] == '/') {
          while (i < n && text[i] != '\n' && text[i] != '\r') ++i;
          break;
        }
        token.Append(c);
        ++i;
        break;
      default: {
        const size_t length = c & 0x80 ? CharLength(text, i) : 1;
        token.Append(text.substr(i, length));
        i += length;
      }
    }
  }
  if (in_string) throw JsonParseError("JSON parse: quotation marks seem to be messed up");
  if (!current) return JsonNode::ParseValue(token.str(), token_quoted);
  return current;
}

}  // namespace riposte
