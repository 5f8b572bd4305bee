#include "storage/xml_text.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace riposte {
namespace {

// The library escapes a carriage return in attribute values but writes it raw in text, where the
// parser turns it into a line feed: the reloaded document would differ from the saved one. A raw
// CR reaches the writer only from text content (line ends are "\n"), so each becomes a reference.
class StringWriter : public pugi::xml_writer {
 public:
  void write(const void* data, size_t size) override {
    const char* p = static_cast<const char*>(data);
    const char* end = p + size;
    while (p < end) {
      const char* cr = static_cast<const char*>(std::memchr(p, '\r', static_cast<size_t>(end - p)));
      if (!cr) {
        out.append(p, end);
        break;
      }
      out.append(p, cr);
      out += "&#13;";
      p = cr + 1;
    }
  }
  std::string out;
};

std::string Save(const pugi::xml_document& document, const char* indent, unsigned flags) {
  StringWriter writer;
  document.save(writer, indent, flags, pugi::encoding_utf8);
  return std::move(writer.out);
}

// What follows a character in the library's escape tables: 0 plain, 1 special in text, 2
// special in attribute values, 3 both; a carriage return is special everywhere here (see
// StringWriter) and a NUL ends the scan.
constexpr unsigned char kText = 1, kAttribute = 2;
struct Classes {
  unsigned char of[256] = {};
  constexpr Classes() {
    for (int c = 0; c < 32; ++c) of[c] = kText | kAttribute;
    of[static_cast<unsigned char>('\t')] = kAttribute;
    of[static_cast<unsigned char>('\n')] = kAttribute;
    of['&'] = of['<'] = kText | kAttribute;
    of['>'] = kText;
    of['"'] = kAttribute;
  }
};
constexpr Classes kClasses{};

// True when any of the n bytes needs an escape in the given class.
bool HasSpecial(const char* text, std::size_t n, unsigned char kind) {
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i below = _mm_set1_epi8(31);
  const __m128i amp = _mm_set1_epi8('&'), lt = _mm_set1_epi8('<');
  const __m128i other = _mm_set1_epi8(kind == kAttribute ? '"' : '>');
  for (; i + 16 <= n; i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
    // Control characters: max(v, 31) == 31 for every byte of at most 31.
    __m128i hit = _mm_cmpeq_epi8(_mm_max_epu8(v, below), below);
    hit = _mm_or_si128(hit, _mm_cmpeq_epi8(v, amp));
    hit = _mm_or_si128(hit, _mm_cmpeq_epi8(v, lt));
    hit = _mm_or_si128(hit, _mm_cmpeq_epi8(v, other));
    if (_mm_movemask_epi8(hit)) return true;
  }
#endif
  unsigned char seen = 0;
  for (; i < n; ++i) seen |= kClasses.of[static_cast<unsigned char>(text[i])];
  return (seen & kind) != 0;
}

// The save form written straight into one buffer, without the library's writer chain: the same
// bytes as Save(document, kIndent, kSaveFormat), made faster for the large
// user documents saved on every change. Only elements, text and declarations are written here;
// a document holding any other node kind is left to the library (Write answers false).
class SaveFormWriter {
 public:
  // Writes into out, reusing its storage; room for `expected` bytes is made at once.
  SaveFormWriter(std::string& out, std::size_t expected) : out_(out) {
    out_.resize(std::max({out_.size(), expected, std::size_t{256}}));
  }

  bool Write(const pugi::xml_document& document) {
    if (!HasDeclaration(document)) Raw("<?xml version=\"1.0\"?>\n");
    return WriteTree(document);
  }

  void Finish() { out_.resize(size_); }

 private:
  // Indentation flags of the library's tree walk.
  static constexpr unsigned kNewline = 1, kIndentFlag = 2;

  static bool HasDeclaration(const pugi::xml_document& document) {
    for (pugi::xml_node child = document.first_child(); child; child = child.next_sibling()) {
      if (child.type() == pugi::node_declaration) return true;
      if (child.type() == pugi::node_element) return false;
    }
    return false;
  }

  // Makes room for n more bytes and answers where they go; Used() then says how many were written.
  char* Reserve(std::size_t n) {
    if (size_ + n > out_.size()) out_.resize((size_ + n) * 2);
    return out_.data() + size_;
  }
  void Used(const char* end) { size_ = static_cast<std::size_t>(end - out_.data()); }
  char* Room(std::size_t n) {
    char* at = Reserve(n);
    size_ += n;
    return at;
  }
  template <std::size_t N>
  void Raw(const char (&text)[N]) {
    std::memcpy(Room(N - 1), text, N - 1);
  }
  void Char(char c) { *Room(1) = c; }
  void Indent(unsigned depth) {
    char* at = Room(2 * static_cast<std::size_t>(depth));
    std::memset(at, ' ', 2 * static_cast<std::size_t>(depth));
  }

  // Room enough for a text of n bytes once escaped (the longest escape is six bytes).
  static std::size_t Worst(std::size_t n) { return 6 * n; }

  // A name as the library writes it; a raw carriage return becomes its reference.
  static char* Name(char* at, const char* name) {
    const std::size_t n = std::strlen(name);
    if (n == 0) {
      std::memcpy(at, ":anonymous", 10);
      return at + 10;
    }
    if (!std::memchr(name, '\r', n)) {
      std::memcpy(at, name, n);
      return at + n;
    }
    for (const char* p = name; *p; ++p) {
      if (*p != '\r') {
        *at++ = *p;
      } else {
        std::memcpy(at, "&#13;", 5);
        at += 5;
      }
    }
    return at;
  }
  void Name(const char* name) { Used(Name(Reserve(Worst(std::strlen(name)) + 10), name)); }

  // Escaped text of the given class: the named entities, any other special character as a
  // two-digit reference. Most values hold no special character and are copied whole.
  static char* Escaped(char* at, const char* text, std::size_t n, unsigned char kind) {
    if (!HasSpecial(text, n, kind)) {
      std::memcpy(at, text, n);
      return at + n;
    }
    for (const auto* p = reinterpret_cast<const unsigned char*>(text);; ++p) {
      const unsigned char c = *p;
      if (!(kClasses.of[c] & kind)) {
        *at++ = static_cast<char>(c);
        continue;
      }
      switch (c) {
        case 0:
          return at;
        case '&':
          std::memcpy(at, "&amp;", 5);
          at += 5;
          break;
        case '<':
          std::memcpy(at, "&lt;", 4);
          at += 4;
          break;
        case '>':
          std::memcpy(at, "&gt;", 4);
          at += 4;
          break;
        case '"':
          std::memcpy(at, "&quot;", 6);
          at += 6;
          break;
        default:
          at[0] = '&';
          at[1] = '#';
          at[2] = static_cast<char>('0' + c / 10);
          at[3] = static_cast<char>('0' + c % 10);
          at[4] = ';';
          at += 5;
      }
    }
  }
  void Escaped(const char* text, unsigned char kind) {
    const std::size_t n = std::strlen(text);
    Used(Escaped(Reserve(Worst(n)), text, n, kind));
  }

  void Attributes(const pugi::xml_node& node) {
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
      const char* name = a.name();
      const char* value = a.value();
      const std::size_t n = std::strlen(value);
      char* at = Reserve(Worst(std::strlen(name)) + Worst(n) + 14);
      *at++ = ' ';
      at = Name(at, name);
      *at++ = '=';
      *at++ = '"';
      at = Escaped(at, value, n, kAttribute);
      *at++ = '"';
      Used(at);
    }
  }

  // The library's tree walk in its save form: text sticks to what surrounds it, every other
  // node starts a new indented line.
  bool WriteTree(const pugi::xml_node& root) {
    unsigned flags = kIndentFlag;
    unsigned depth = 0;
    pugi::xml_node node = root;
    do {
      const pugi::xml_node_type type = node.type();
      if (type == pugi::node_pcdata) {
        Escaped(node.value(), kText);
        flags = 0;
      } else {
        if (flags & kNewline) Char('\n');
        if (flags & kIndentFlag) Indent(depth);
        if (type == pugi::node_element) {
          flags = kNewline | kIndentFlag;
          // An element holding its own text is only made by a parse mode the game never uses.
          if (*node.value()) return false;
          Char('<');
          Name(node.name());
          Attributes(node);
          if (node.first_child()) {
            Char('>');
            node = node.first_child();
            ++depth;
            continue;
          }
          Raw(" />");
        } else if (type == pugi::node_document) {
          flags = kIndentFlag;
          if (node.first_child()) {
            node = node.first_child();
            continue;
          }
        } else if (type == pugi::node_declaration) {
          Raw("<?");
          Name(node.name());
          Attributes(node);
          Raw("?>");
          flags = kNewline | kIndentFlag;
        } else {
          return false;
        }
      }
      while (node != root) {
        if (pugi::xml_node next = node.next_sibling()) {
          node = next;
          break;
        }
        node = node.parent();
        if (node.type() == pugi::node_element) {
          --depth;
          if (flags & kNewline) Char('\n');
          if (flags & kIndentFlag) Indent(depth);
          Raw("</");
          Name(node.name());
          Char('>');
          flags = kNewline | kIndentFlag;
        }
      }
    } while (node != root);
    if (flags & kNewline) Char('\n');
    return true;
  }

  std::string& out_;
  std::size_t size_ = 0;
};

// The size of the last document written, so that the next one mostly needs a single buffer.
std::atomic<std::size_t> last_size{0};

}  // namespace

std::string XmlText::Serialize(const pugi::xml_document& document) {
  std::string text;
  SerializeInto(document, text);
  return text;
}

void XmlText::SerializeInto(const pugi::xml_document& document, std::string& out) {
  SaveFormWriter writer(out, last_size.load(std::memory_order_relaxed) + 4096);
  if (!writer.Write(document)) {
    out = Save(document, kIndent, kSaveFormat);
    return;
  }
  writer.Finish();
  last_size.store(out.size(), std::memory_order_relaxed);
}

std::string XmlText::SerializeWithoutDeclaration(const pugi::xml_document& document) {
  return Save(document, kIndent, kSaveFormat | pugi::format_no_declaration);
}

std::string XmlText::SerializeSingleLine(const pugi::xml_document& document) {
  return Save(document, "", pugi::format_raw);
}

std::string XmlText::SerializeNode(const pugi::xml_node& node) {
  StringWriter writer;
  node.print(writer, kIndent, kSaveFormat | pugi::format_no_declaration, pugi::encoding_utf8);
  return std::move(writer.out);
}

std::string XmlText::ToIndentedText(const pugi::xml_node& node, const char* indentation) {
  StringWriter writer;
  node.print(writer, indentation, pugi::format_indent | pugi::format_no_declaration,
             pugi::encoding_utf8);
  return std::move(writer.out);
}

}  // namespace riposte
