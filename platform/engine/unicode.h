#pragma once
// The runtime's character tests and UTF-8 walking. Text is UTF-8 everywhere; where the
// runtime counts characters we count code points, so no index ever splits a sequence.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine::unicode {

// Decodes the code point at byte offset i and stores its byte length in *length. A malformed
// byte decodes as itself (length 1), so every byte of any input belongs to exactly one character.
char32_t DecodeAt(std::string_view text, size_t i, size_t* length);
void Append(std::string& out, char32_t c);
std::string Encode(char32_t c);

// Bytes to text the way the runtime's decoders do it: each invalid sequence, lone surrogate or
// trailing partial unit becomes one U+FFFD.
std::string FromUtf8(std::span<const uint8_t> bytes);
std::string FromUtf16(std::span<const uint8_t> bytes, bool big_endian);
std::string FromUtf32(std::span<const uint8_t> bytes, bool big_endian);
// UTF-8 unless a byte-order mark names UTF-16 or UTF-32 (either byte order); the mark is
// dropped.
std::string DecodeWithByteOrderMark(std::span<const uint8_t> bytes);

// Start of the character that ends just before byte `end` (end > begin): back over continuation
// bytes, never before `begin`. A stray continuation byte at `begin` is a character of its own.
constexpr size_t PreviousStart(std::string_view text, size_t end, size_t begin = 0) {
  size_t start = end - 1;
  while (start > begin && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
  return start;
}

// Number of characters (code points).
size_t Length(std::string_view text);
// Byte offset of character `index`; text.size() when index is at or past the end.
size_t ByteOffset(std::string_view text, size_t index);

// char.IsWhiteSpace: space, line and paragraph separators, U+0009..U+000D and U+0085.
bool IsWhiteSpace(char32_t c);
// char.IsDigit: the decimal-digit category (the basic plane's digit blocks).
bool IsDigit(char32_t c);
// Invariant lower case for the scripts the game's texts use (Latin, Greek, Cyrillic).
char32_t ToLower(char32_t c);
// Invariant upper case for the same scripts (dotless i gives I, final sigma gives sigma).
char32_t ToUpper(char32_t c);
// A letter of those scripts that has the other case.
bool IsUpper(char32_t c);
bool IsLower(char32_t c);

// Trim of white space (IsWhiteSpace) at both ends.
std::string_view Trim(std::string_view text);

}  // namespace engine::unicode
