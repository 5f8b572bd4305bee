/*
 * Turns a composite text and its arguments into one string in a single pass from left to right.
 * Format copies literal text until it meets an item, reads the item's index, width and format in
 * that order, then has the chosen FormatArg write itself through AppendTo and pads the result.
 * Malformed text leaves by an exception, so a caller gets the whole string or nothing.
 */
#include "platform/engine/text_format.h"

#include "platform/engine/unicode.h"

namespace engine {
namespace {

[[noreturn]] void BadFormat() {
  throw FormatException("Input string was not in a correct format.");
}

}  // namespace

// Appends to out without clearing it. Null, boolean and text arguments ignore the format; the
// 32-bit kinds are cast back from their 64-bit storage so that the FormatNumber overload of their
// own width is chosen.
void FormatArg::AppendTo(std::string& out, std::string_view format) const {
  switch (kind_) {
    case Kind::kNull:
      return;
    case Kind::kBool:
      out.append(u_ ? "True" : "False");
      return;
    case Kind::kInt32:
      out.append(FormatNumber(static_cast<int32_t>(i_), format));
      return;
    case Kind::kInt64:
      out.append(FormatNumber(i_, format));
      return;
    case Kind::kUInt32:
      out.append(FormatNumber(static_cast<uint32_t>(u_), format));
      return;
    case Kind::kUInt64:
      out.append(FormatNumber(u_, format));
      return;
    case Kind::kFloat:
      out.append(format.empty() ? FormatFloat(f_) : FormatNumber(f_, format));
      return;
    case Kind::kDouble:
      out.append(format.empty() ? FormatDouble(d_) : FormatNumber(d_, format));
      return;
    case Kind::kText:
      out.append(text_);
      return;
  }
}

std::string Format(std::string_view composite, std::span<const FormatArg> args) {
  std::string out;
  out.reserve(composite.size() + 16 * args.size());
  const size_t len = composite.size();
  size_t pos = 0;
  char ch = 0;
  std::string item;
  std::string format_spec;
  while (true) {
    while (pos < len) {
      ch = composite[pos++];
      if (ch == '}') {
        if (pos < len && composite[pos] == '}') {
          ++pos;
        } else {
          BadFormat();
        }
      }
      if (ch == '{') {
        if (pos < len && composite[pos] == '{') {
          ++pos;
        } else {
          // Step back so that pos rests on the '{'. That is how the code after the loop tells an
          // item from the end of the text, where pos equals len.
          --pos;
          break;
        }
      }
      out.push_back(ch);
    }
    if (pos == len) break;
    ++pos;  // past '{'
    if (pos == len || (ch = composite[pos]) < '0' || ch > '9') BadFormat();
    size_t index = 0;
    do {
      index = index * 10 + static_cast<size_t>(ch - '0');
      if (++pos == len) BadFormat();
      ch = composite[pos];
    } while (ch >= '0' && ch <= '9' && index < 1000000);
    // Checked before the rest of the item is read, so a bad index is reported even when the width
    // or format after it is malformed too.
    if (index >= args.size()) {
      throw FormatException("Index (zero based) must be less than the size of the argument list.");
    }
    while (pos < len && (ch = composite[pos]) == ' ') ++pos;
    bool left = false;
    size_t width = 0;
    if (ch == ',') {
      ++pos;
      while (pos < len && composite[pos] == ' ') ++pos;
      if (pos == len) BadFormat();
      ch = composite[pos];
      if (ch == '-') {
        left = true;
        if (++pos == len) BadFormat();
        ch = composite[pos];
      }
      if (ch < '0' || ch > '9') BadFormat();
      // The bound stops width from overflowing: at most seven digits are taken, and an eighth
      // fails the '}' check below.
      do {
        width = width * 10 + static_cast<size_t>(ch - '0');
        if (++pos == len) BadFormat();
        ch = composite[pos];
      } while (ch >= '0' && ch <= '9' && width < 1000000);
    }
    while (pos < len && (ch = composite[pos]) == ' ') ++pos;
    format_spec.clear();
    if (ch == ':') {
      ++pos;
      while (true) {
        if (pos == len) BadFormat();
        ch = composite[pos++];
        if (ch == '{') {
          if (pos < len && composite[pos] == '{') {
            ++pos;
          } else {
            BadFormat();
          }
        } else if (ch == '}') {
          // A doubled brace is taken as an escape before a closing one is considered: "{0:F2}}}"
          // gives the format "F2}" and then closes.
          if (pos < len && composite[pos] == '}') {
            ++pos;
          } else {
            --pos;
            break;
          }
        }
        format_spec.push_back(ch);
      }
    }
    if (ch != '}') BadFormat();
    ++pos;
    item.clear();
    args[index].AppendTo(item, format_spec);
    // The width is a minimum, measured by unicode::Length and not in bytes. "{0,5}" with 42 puts
    // three spaces before it, "{0,-5}" three after; longer text is never cut.
    const size_t chars = width > 0 ? unicode::Length(item) : 0;
    const size_t pad = width > chars ? width - chars : 0;
    if (!left) out.append(pad, ' ');
    out.append(item);
    if (left) out.append(pad, ' ');
  }
  return out;
}

}  // namespace engine
