// Parsing and escaping of JSON text for the node model.
#include <array>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/internal/json/json_arena.h"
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

// The token of the reader: while it is one run of the text it is a view of it, and only a token
// built from pieces (escapes, parts on either side of a quote, a line break or a mark) is copied
// into the buffer, which keeps its room from token to token. UTF-16 code units from \u escapes
// are joined into code points; a surrogate half that is not part of a pair becomes U+FFFD, the
// only way to keep the text valid UTF-8.
class Token {
 public:
  // A piece of the text itself.
  void AppendRun(std::string_view s) {
    if (high_ != 0) FlushSurrogate();
    if (!owned_) {
      if (view_.empty()) {
        view_ = s;
        return;
      }
      if (view_.data() + view_.size() == s.data()) {
        view_ = std::string_view(view_.data(), view_.size() + s.size());
        return;
      }
      Own();
    }
    text_ += s;
  }
  void Append(char c) {
    FlushSurrogate();
    Own();
    text_ += c;
  }
  void AppendUnit(char16_t unit) {
    if (unit >= 0xDC00 && unit <= 0xDFFF && high_ != 0) {
      Own();
      engine::unicode::Append(text_, 0x10000 + ((high_ - 0xD800) << 10) + (unit - 0xDC00));
      high_ = 0;
      return;
    }
    FlushSurrogate();
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      high_ = unit;
      return;
    }
    Own();
    engine::unicode::Append(text_, unit >= 0xDC00 && unit <= 0xDFFF ? 0xFFFD : unit);
  }
  bool empty() const { return (owned_ ? text_.empty() : view_.empty()) && high_ == 0; }
  std::string_view str() {
    FlushSurrogate();
    return owned_ ? std::string_view(text_) : view_;
  }
  // The token as a key that outlives the next token: the view, or the buffer handed to `keep`
  // (whose room the token takes over). Clears the token.
  std::string_view TakeKey(std::string& keep) {
    FlushSurrogate();
    std::string_view key = view_;
    if (owned_) {
      text_.swap(keep);
      key = keep;
    }
    Clear();
    return key;
  }
  void Clear() {
    view_ = {};
    owned_ = false;
    text_.clear();
    high_ = 0;
  }

 private:
  void Own() {
    if (owned_) return;
    text_.assign(view_);
    owned_ = true;
  }
  void FlushSurrogate() {
    if (high_ != 0) {
      Own();
      engine::unicode::Append(text_, 0xFFFD);
      high_ = 0;
    }
  }
  std::string_view view_;
  std::string text_;
  bool owned_ = false;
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
  token.AppendRun(text.substr(i, length));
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

namespace {

enum class ScalarKind : uint8_t { String, Number, True, False, Null };

// The kind decision for one scalar token; `number` is set for a number.
ScalarKind Decide(std::string_view token, bool quoted, double& number) {
  if (quoted) return ScalarKind::String;
  // Only a word that starts with a letter of the three can be one of them.
  const char first = token.empty() ? '\0' : engine::ToLowerAscii(token[0]);
  if ((token.size() == 4 || token.size() == 5) && (first == 't' || first == 'f' || first == 'n')) {
    std::array<char, 5> lower{};
    for (size_t i = 0; i < token.size(); ++i) {
      lower[i] = engine::ToLowerAscii(token[i]);
    }
    std::string_view word(lower.data(), token.size());
    if (word == "true") return ScalarKind::True;
    if (word == "false") return ScalarKind::False;
    if (word == "null") return ScalarKind::Null;
  }
  if (engine::TryParseDouble(token, engine::NumberStyles::Float, number)) return ScalarKind::Number;
  return ScalarKind::String;
}

}  // namespace

JsonNode::Ptr JsonNode::ParseValue(std::string_view token, bool quoted) {
  double number = 0;
  switch (Decide(token, quoted, number)) {
    case ScalarKind::Number:
      return FromDouble(number);
    case ScalarKind::True:
      return FromBool(true);
    case ScalarKind::False:
      return FromBool(false);
    case ScalarKind::Null:
      return JsonNull::Obtain();
    case ScalarKind::String:
      break;
  }
  return FromString(token);
}

namespace {

// What ends a run of bytes copied as they stand: outside a string, every byte the reader acts
// on (1), and inside one the quote, the backslash and the bytes skipped anywhere (2); a mark's
// first byte (both) ends a run only where a mark starts.
constexpr std::array<uint8_t, 256> kStops = [] {
  std::array<uint8_t, 256> table{};
  for (unsigned char c : std::string_view("\"{}[]:, \t\\/")) table[c] |= 1;
  for (unsigned char c : std::string_view("\"\\")) table[c] |= 2;
  for (unsigned char c : std::string_view("\n\r\xEF")) table[c] |= 3;
  return table;
}();

// The end of the run of bytes from i that the stops of `kind` do not end.
size_t RunEnd(std::string_view text, size_t i, uint8_t kind) {
  const size_t n = text.size();
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  while (i < n) {
    const uint8_t stop = kStops[bytes[i]] & kind;
    if (stop != 0 && (bytes[i] != 0xEF || StartsWithMark(text, i))) break;
    ++i;
  }
  return i;
}

}  // namespace

namespace {

bool IsSpaceOrBreak(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The nodes of one reading, made in its arena.
class ReadNodes {
 public:
  explicit ReadNodes(size_t text_size) : arena_(JsonArena::Make(text_size * 3)) {}
  ~ReadNodes() { arena_->Drop(); }
  ReadNodes(const ReadNodes&) = delete;
  ReadNodes& operator=(const ReadNodes&) = delete;

  template <class T, class... Args>
  std::shared_ptr<T> Make(Args&&... args) {
    return std::allocate_shared<T>(JsonArenaAllocator<T>(arena_), std::forward<Args>(args)...);
  }
  JsonNode::Ptr Scalar(std::string_view token, bool quoted) {
    double number = 0;
    switch (Decide(token, quoted, number)) {
      case ScalarKind::Number:
        return Make<JsonNumber>(number);
      case ScalarKind::True:
        return Make<JsonBool>(true);
      case ScalarKind::False:
        return Make<JsonBool>(false);
      case ScalarKind::Null:
        return JsonNull::Obtain();
      case ScalarKind::String:
        break;
    }
    return Make<JsonString>(std::string(token));
  }

 private:
  JsonArena* arena_;
};

}  // namespace

JsonNode::Ptr Json::ParseText(std::string_view text) {
  if (text.empty()) return nullptr;

  ReadNodes nodes(text.size());
  // Open containers with their depth in the tree. After the outermost one closes it stays
  // current, and a later bracket nests inside it, so the depth is counted from the tree,
  // not from the stack.
  // An open container's children wait in `elements` or `members` (from the entry's `from` on)
  // and go in at once when it closes or the text ends, so the container takes its room once.
  struct Open {
    JsonNode* node;
    int depth;
    JsonArray* array;    // the node when it is an array
    JsonObject* object;  // the node when it is an object
    size_t from;
  };
  std::vector<Open> stack;
  std::vector<JsonNode::Ptr> elements;
  std::vector<JsonNode::Pair> members;
  JsonNode::Ptr root;
  JsonNode* current = nullptr;
  int current_depth = 0;
  Token token;
  // The key waiting for its value: a view of the text, or of key_buffer when it was built.
  std::string_view pending_key;
  std::string key_buffer;
  bool in_string = false;
  bool token_quoted = false;

  // While a container is open it is the current one, and its children wait for its close.
  auto add = [&](JsonNode::Ptr node) {
    if (!stack.empty()) {
      if (stack.back().array) {
        elements.push_back(std::move(node));
      } else {
        members.emplace_back(std::string(pending_key), std::move(node));
      }
    } else {
      current->Add(pending_key, std::move(node));
    }
  };
  auto flush_children = [&](const Open& open) {
    if (open.array) {
      if (elements.size() <= open.from) return;
      open.array->AdoptRead(elements.data() + open.from, elements.data() + elements.size());
      elements.resize(open.from);
    } else {
      if (members.size() <= open.from) return;
      open.object->AdoptRead(members.data() + open.from, members.data() + members.size());
      members.resize(open.from);
    }
  };
  auto flush_scalar = [&](const char* what) {
    if (token.empty() && !token_quoted) return;
    if (!current) throw JsonParseError(std::string("JSON parse: ") + what + " outside a container");
    add(nodes.Scalar(token.str(), token_quoted));
  };

  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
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
        // No byte of a multi-byte sequence is one of the stops, so sequences stay whole.
        const size_t end = RunEnd(text, i + 1, 2);
        token.AppendRun(text.substr(i, end - i));
        i = end;
      }
      continue;
    }
    switch (c) {
      case '"': {
        if (token.empty() && !token_quoted) {
          // Most strings are one run up to their closing quote, then a colon, a comma or a
          // bracket: read straight as a key or a value. Anything else goes the way below.
          size_t q = i + 1;
          while (q < n && (kStops[bytes[q]] & 2) == 0) ++q;
          if (q < n && bytes[q] == '"') {
            const std::string_view word = text.substr(i + 1, q - i - 1);
            size_t k = q + 1;
            while (k < n && IsSpaceOrBreak(text[k])) ++k;
            if (k < n && text[k] == ':') {
              pending_key = word;
              i = k + 1;
              break;
            }
            if (k < n && current && (text[k] == ',' || text[k] == '}' || text[k] == ']')) {
              add(nodes.Make<JsonString>(std::string(word)));
              pending_key = {};
              // The bracket is read next, with nothing waiting.
              i = text[k] == ',' ? k + 1 : k;
              break;
            }
            token.AppendRun(word);
            token_quoted = true;
            i = q + 1;
            break;
          }
        }
        in_string = true;
        token_quoted = true;
        ++i;
        break;
      }
      case '{':
      case '[': {
        const int depth = current ? current_depth + 1 : 1;
        if (depth > JsonNode::kMaxDepth) throw JsonParseError("JSON parse: nesting too deep");
        JsonArray* array = nullptr;
        JsonObject* object = nullptr;
        JsonNode::Ptr node;
        if (c == '{') {
          std::shared_ptr<JsonObject> made_object = nodes.Make<JsonObject>();
          object = made_object.get();
          node = std::move(made_object);
        } else {
          std::shared_ptr<JsonArray> made_array = nodes.Make<JsonArray>();
          array = made_array.get();
          node = std::move(made_array);
        }
        JsonNode* made = node.get();
        if (current) {
          add(std::move(node));
        } else {
          root = std::move(node);
        }
        stack.push_back({made, depth, array, object, array ? elements.size() : members.size()});
        pending_key = {};
        token.Clear();
        current = made;
        current_depth = depth;
        ++i;
        break;
      }
      case '}':
      case ']':
        if (stack.empty()) throw JsonParseError("JSON parse: too many closing brackets");
        // The value before the bracket still goes into the container it closes.
        flush_scalar("a value");
        flush_children(stack.back());
        stack.pop_back();
        token_quoted = false;
        pending_key = {};
        token.Clear();
        if (!stack.empty()) {
          current = stack.back().node;
          current_depth = stack.back().depth;
        }
        ++i;
        break;
      case ':':
        pending_key = token.TakeKey(key_buffer);
        token_quoted = false;
        ++i;
        break;
      case ',':
        flush_scalar("a list of values");
        pending_key = {};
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
        token.AppendRun(text.substr(i, 1));
        ++i;
        break;
      default: {
        // A bare word or number: every byte up to the next one the reader acts on.
        const size_t end = RunEnd(text, i + 1, 1);
        const std::string_view word = text.substr(i, end - i);
        if (end < n && token.empty() && !token_quoted && current &&
            (text[end] == ',' || text[end] == '}' || text[end] == ']')) {
          // A word alone before its comma or bracket (most numbers) goes straight in.
          add(nodes.Scalar(word, false));
          pending_key = {};
          i = text[end] == ',' ? end + 1 : end;
          break;
        }
        token.AppendRun(word);
        i = end;
      }
    }
  }
  if (in_string) throw JsonParseError("JSON parse: quotation marks seem to be messed up");
  if (!current) return nodes.Scalar(token.str(), token_quoted);
  // Containers the text left open keep what was read into them.
  for (size_t k = stack.size(); k-- > 0;) flush_children(stack[k]);
  // The container the text left open or closed last: the root's descendants stay alive
  // through it.
  return current == root.get() ? root : current->shared_from_this();
}

}  // namespace riposte
