/*
 * Computes MD5 signatures as upper-case hex and compares them with expected ones. Text and file
 * contents both go through OfBytes, so the same bytes and salt give the same signature whichever
 * way they come in. The Verify methods compute the signature afresh and leave the comparison to
 * TextEquals.
 */
#include "storage/data_digest.h"

#include <exception>

#include "device/file_utils.h"
#include "foundation/crypto/digest.h"
#include "platform/engine/debug.h"

namespace riposte {
namespace {

std::string Md5Hex(std::span<const std::uint8_t> bytes) {
  const Digest::Md5Value digest = Digest::Md5(bytes);
  return Digest::ToHexUpper(digest);
}

char AsciiUpper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}

}  // namespace

// The three ignore-case modes do the same ASCII folding, with no culture rules: 'a' equals 'A',
// while accented letters in UTF-8 must match byte for byte. Folding never changes the length, so
// texts of different sizes are unequal at once.
bool TextEquals(std::string_view a, std::string_view b, StringComparison comparison) {
  switch (comparison) {
    case StringComparison::CurrentCultureIgnoreCase:
    case StringComparison::InvariantCultureIgnoreCase:
    case StringComparison::OrdinalIgnoreCase: {
      if (a.size() != b.size()) return false;
      for (size_t i = 0; i < a.size(); ++i) {
        if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
      }
      return true;
    }
    default:
      return a == b;
  }
}

std::vector<std::uint8_t> DataDigest::ToBytes(std::string_view text) {
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

std::string DataDigest::ToHex(std::span<const std::uint8_t> bytes) {
  return Digest::ToHexUpper(bytes);
}

// With a salt, the second pass hashes the 32 hex characters of the first digest followed by the
// salt, not the raw digest: a 5-character salt makes 37 bytes. The case of the hex is part of that
// input, so switching to lower case would change the salted signatures.
std::string DataDigest::OfBytes(std::span<const std::uint8_t> bytes, NullableText salt) {
  std::string h = Md5Hex(bytes);
  if (salt) {
    const auto salted = ToBytes(h + std::string(*salt));
    h = Md5Hex(salted);
  }
  return h;
}

std::string DataDigest::OfText(std::string_view text, NullableText salt) {
  // The text's bytes hashed where they are: a save signs a few hundred kilobytes.
  return OfBytes(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()),
                                               text.size()),
                 salt);
}

std::string DataDigest::OfFile(const std::string& path, NullableText salt) {
  try {
    return OfBytes(FileUtils::ReadAllBytes(path), salt);
  } catch (const std::exception& e) {
    engine::Debug::LogException(e);
    return std::string();
  }
}

bool DataDigest::VerifyBytes(std::span<const std::uint8_t> bytes, std::string_view expected,
                             NullableText salt, StringComparison comparison) {
  // The computed hex is upper case, so an expected value in lower case matches only under an
  // ignore-case comparison.
  return TextEquals(OfBytes(bytes, salt), expected, comparison);
}

bool DataDigest::VerifyText(std::string_view text, std::string_view expected, NullableText salt,
                            StringComparison comparison) {
  return TextEquals(OfText(text, salt), expected, comparison);
}

bool DataDigest::VerifyFile(const std::string& path, std::string_view expected, NullableText salt,
                            StringComparison comparison) {
  return TextEquals(OfFile(path, salt), expected, comparison);
}

}  // namespace riposte
