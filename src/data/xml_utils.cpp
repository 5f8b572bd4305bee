#include "data/xml_utils.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <type_traits>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include "base/file_paths.h"
#include "data/data_cipher.h"
#include "data/date_text.h"
#include "data/xml_first_match.h"
#include "data/xml_names.h"
#include "device/file_utils.h"
#include "foundation/log.h"
#include "foundation/text/parse_utils.h"
#include "platform/engine/assets.h"
#include "platform/engine/debug.h"
#include "platform/engine/engine_settings.h"
#include "platform/engine/number_format.h"
#include "storage/data_digest.h"
#include "storage/local_storage.h"
#include "storage/signed_save.h"
#include "storage/xml_text.h"

namespace riposte {
namespace {

// A document the reader refused; the message gives the reason and the position, never the
// text.
class XmlParseError : public std::runtime_error {
 public:
  XmlParseError(const std::string& reason, std::string position)
      : std::runtime_error("XML error: " + reason + " (" + position + ")"),
        position_(std::move(position)) {}
  const std::string& position() const { return position_; }

 private:
  std::string position_;
};

std::string_view Trim(std::string_view text) {
  const auto is_space = [](char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f' || c == '\0';
  };
  while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
  return text;
}

std::string PositionText(std::string_view buffer, size_t offset, bool utf8) {
  if (!utf8 || offset > buffer.size()) return "offset " + std::to_string(offset);
  size_t line = 1, column = 1;
  for (size_t i = 0; i < offset; ++i) {
    if (buffer[i] == '\n') {
      ++line;
      column = 1;
    } else if ((static_cast<unsigned char>(buffer[i]) & 0xC0) != 0x80) {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", position " + std::to_string(column);
}

constexpr bool IsRefusedControl(unsigned char c) {
  return c < 0x20 && c != '\t' && c != '\n' && c != '\r';
}

// The offset of the first refused control character, or the size when there is none. Blocks of
// 512 bytes are checked with plain comparisons the compiler turns into vector code (a table
// lookup per byte does not vectorise), folded into one answer per block: folding the vector
// into a byte costs as much as the comparisons of a short block. Tabs and line ends are
// everywhere in a document, so a block is searched byte by byte only when it holds a refused
// one.
template <size_t kBlock>
[[gnu::always_inline]] inline bool BlockHoldsRefused(const unsigned char* block) {
  unsigned char any = 0;
  for (size_t k = 0; k < kBlock; ++k) {
    const unsigned char c = block[k];
    // Tab (9) and carriage return (13) are the two bytes that give 13 with bit 2 set.
    any |= static_cast<unsigned char>((c < 0x20) & ((c | 4) != '\r') & (c != '\n'));
  }
  return any != 0;
}

size_t FindRefusedControlPortable(std::string_view buffer) {
  const auto* data = reinterpret_cast<const unsigned char*>(buffer.data());
  size_t i = 0;
  while (i + 512 <= buffer.size() && !BlockHoldsRefused<512>(data + i)) i += 512;
  // The rest of the text (or the block that holds one) in short blocks.
  while (i + 64 <= buffer.size() && !BlockHoldsRefused<64>(data + i)) i += 64;
  // Fewer than 64 bytes left unchecked: the last 64 bytes of the text as one block (those
  // before i in it are clean already) spare the byte loop when the end is clean too.
  if (i + 64 > buffer.size() && buffer.size() >= 64 &&
      !BlockHoldsRefused<64>(data + buffer.size() - 64)) {
    return buffer.size();
  }
  for (; i < buffer.size(); ++i) {
    if (IsRefusedControl(data[i])) return i;
  }
  return buffer.size();
}

#if defined(__x86_64__) && defined(__GNUC__)
// Every document read passes through here once. The compiler's own vector code for the plain
// loop above blends bytes and runs at half the speed of this one, so where the processor has
// AVX2 the lanes are tested directly (the answer is the same; only the speed differs).

// The lanes of 32 bytes that hold a refused byte. A table lookup by the low four bits gives the
// byte back only for tab, line feed and carriage return (and 0 for bytes with the high bit
// set), so "equal to its lookup" is "allowed below 0x20"; what is left below 0x20 is refused.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i RefusedLanes(const unsigned char* p) {
  const __m256i allowed =
      _mm256_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, 9, 10, -1, -1, 13, -1, -1, -1, -1, -1,
                       -1, -1, -1, -1, -1, -1, 9, 10, -1, -1, 13, -1, -1);
  const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
  const __m256i below = _mm256_cmpeq_epi8(_mm256_min_epu8(c, _mm256_set1_epi8(0x1F)), c);
  const __m256i ok = _mm256_cmpeq_epi8(_mm256_shuffle_epi8(allowed, c), c);
  return _mm256_andnot_si256(ok, below);
}

[[gnu::target("avx2")]] size_t FindRefusedControl(std::string_view buffer) {
  const auto* data = reinterpret_cast<const unsigned char*>(buffer.data());
  const size_t size = buffer.size();
  size_t i = 0;
  // Blocks of 512 bytes folded into one test each, then the rest (or the block that holds
  // one) in steps of 32.
  for (; i + 512 <= size; i += 512) {
    __m256i any = RefusedLanes(data + i);
    for (size_t k = 32; k < 512; k += 32) any = _mm256_or_si256(any, RefusedLanes(data + i + k));
    if (!_mm256_testz_si256(any, any)) break;
  }
  for (; i + 32 <= size; i += 32) {
    const __m256i lanes = RefusedLanes(data + i);
    if (!_mm256_testz_si256(lanes, lanes)) break;
  }
  // Fewer than 32 bytes left unchecked: the last 32 bytes of the text as one step.
  if (i + 32 > size && size >= 32) {
    const __m256i lanes = RefusedLanes(data + size - 32);
    if (_mm256_testz_si256(lanes, lanes)) return size;
  }
  for (; i < size; ++i) {
    if (IsRefusedControl(data[i])) return i;
  }
  return size;
}

[[gnu::target("default")]] size_t FindRefusedControl(std::string_view buffer) {
  return FindRefusedControlPortable(buffer);
}
#else
size_t FindRefusedControl(std::string_view buffer) {
  return FindRefusedControlPortable(buffer);
}
#endif

bool LooksUtf8(std::string_view buffer) {
  if (buffer.size() >= 2) {
    const auto b0 = static_cast<unsigned char>(buffer[0]);
    const auto b1 = static_cast<unsigned char>(buffer[1]);
    if ((b0 == 0xFE && b1 == 0xFF) || (b0 == 0xFF && b1 == 0xFE)) return false;
    if (b0 == 0 || b1 == 0) return false;  // UTF-16/32 without a mark
  }
  return true;
}

unsigned ParseFlags(const XmlReaderSettings& settings, bool preserve_whitespace) {
  // Fragment mode keeps text outside the document element as nodes, so that it can be refused.
  unsigned flags = pugi::parse_default | pugi::parse_declaration | pugi::parse_doctype |
                   pugi::parse_pi | pugi::parse_fragment;
  if (!settings.ignore_comments) flags |= pugi::parse_comments;
  if (preserve_whitespace) flags |= pugi::parse_ws_pcdata;
  return flags;
}

// A new document held as the loader's caller holds it: a document shared from the start is made
// with its count in one allocation.
template <class Holder>
Holder NewDocument() {
  if constexpr (std::is_same_v<Holder, XmlDocumentPtr>) {
    return std::make_unique<pugi::xml_document>();
  } else {
    return std::make_shared<pugi::xml_document>();
  }
}

// Parses with the fixed reader settings; throws XmlParseError.
template <class Holder = XmlDocumentPtr>
Holder Parse(std::string_view buffer, pugi::xml_encoding encoding,
             const XmlReaderSettings& settings, bool preserve_whitespace) {
  const bool utf8 = encoding == pugi::encoding_utf8 || LooksUtf8(buffer);
  if (utf8) {
    if (const size_t i = FindRefusedControl(buffer); i != buffer.size()) {
      throw XmlParseError("invalid character", PositionText(buffer, i, true));
    }
  }
  Holder document = NewDocument<Holder>();
  const pugi::xml_parse_result result = document->load_buffer(
      buffer.data(), buffer.size(), ParseFlags(settings, preserve_whitespace), encoding);
  if (!result) {
    throw XmlParseError(result.description(),
                        PositionText(buffer, static_cast<size_t>(result.offset), utf8));
  }
  int elements = 0;
  bool first = true;
  // Walked by hand: each step of the library's range is a call of its own.
  for (pugi::xml_node child = document->first_child(); child; child = child.next_sibling()) {
    switch (child.type()) {
      case pugi::node_doctype:
        throw XmlParseError("DTD is prohibited in this document", "document level");
      case pugi::node_element:
        ++elements;
        break;
      case pugi::node_pcdata:
        if (Trim(child.value()).empty()) break;  // kept only with preserve_whitespace
        [[fallthrough]];
      case pugi::node_cdata:
        throw XmlParseError("data at the root level is invalid", "document level");
      case pugi::node_declaration:
        if (!first) throw XmlParseError("unexpected XML declaration", "document level");
        break;
      default:
        break;
    }
    first = false;
  }
  if (elements == 0) throw XmlParseError("root element is missing", "document level");
  if (elements > 1) throw XmlParseError("there are multiple root elements", "document level");
  if (preserve_whitespace) {
    // Whitespace outside the document element is not part of the document.
    for (pugi::xml_node child = document->first_child(); child;) {
      pugi::xml_node next = child.next_sibling();
      if (child.type() == pugi::node_pcdata) document->remove_child(child);
      child = next;
    }
  }
  return document;
}

// The reader step with the failure kept for the caller's message.
template <class Holder = XmlDocumentPtr>
Holder ParseLogged(std::string_view buffer, pugi::xml_encoding encoding,
                   const XmlReaderSettings& settings, bool preserve_whitespace,
                   std::string* position) {
  try {
    return Parse<Holder>(buffer, encoding, settings, preserve_whitespace);
  } catch (const XmlParseError& e) {
    if (position) *position = e.position();
    Log::Exception(e);
  } catch (const std::exception& e) {
    Log::Exception(e);
  }
  return nullptr;
}

std::string_view WithoutByteOrderMark(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  return text;
}

template <class Holder = XmlDocumentPtr>
Holder FromText(std::string_view text, const XmlReaderSettings& settings, bool decipher,
                bool preserve_whitespace, std::string* position) {
  if (text.empty()) return nullptr;
  std::string plain;
  if (decipher) {
    // A byte-order mark before the Base64 text is no part of it.
    plain = DataCipher::DecryptFileText(WithoutByteOrderMark(text));
    if (!plain.empty()) text = plain;
  }
  return ParseLogged<Holder>(WithoutByteOrderMark(text), pugi::encoding_utf8, settings,
                             preserve_whitespace, position);
}

template <class Holder = XmlDocumentPtr>
struct LoadOutcome {
  Holder document;
  TextSource source;
};

}  // namespace

// What a text was read from, as it was before the read: a file's size and modification time,
// or the engine's text asset (a new asset after the resources were reloaded).
struct XmlUtils::ReuseStamp {
  TextSource source;
  std::uintmax_t size = 0;
  std::filesystem::file_time_type time{};
  engine::Ref<engine::TextAsset> asset;
  unsigned settings = 0;
  bool known = false;

  static ReuseStamp Of(const TextSource& source, unsigned settings) {
    ReuseStamp stamp;
    stamp.source = source;
    stamp.settings = settings;
    switch (source.origin) {
      case TextSource::Origin::File: {
        std::error_code ec, ec2;
        stamp.size = std::filesystem::file_size(source.location, ec);
        stamp.time = std::filesystem::last_write_time(source.location, ec2);
        stamp.known = !ec && !ec2;
        break;
      }
      case TextSource::Origin::Resource:
        stamp.asset = FileUtil::SourceAsset(source);
        stamp.known = static_cast<bool>(stamp.asset);
        break;
      case TextSource::Origin::None:
        break;
    }
    return stamp;
  }
  bool Matches(const ReuseStamp& now) const {
    return known && now.known && source == now.source && settings == now.settings &&
           size == now.size && time == now.time && asset == now.asset && asset.get() == now.asset.get();
  }
};

namespace {

unsigned SettingsKey(bool ignore_comments, bool decipher, bool preserve_whitespace) {
  return (ignore_comments ? 1u : 0u) | (decipher ? 2u : 0u) | (preserve_whitespace ? 4u : 0u);
}

struct KeptDocument {
  XmlDocumentPtr document;
  std::shared_ptr<const XmlUtils::ReuseStamp> stamp;
  int reused = 0;
};

KeptDocument& Kept() {
  static KeptDocument kept;
  return kept;
}

// stamp: when given, what the text is read from, taken before the read.
template <class Holder = XmlDocumentPtr>
LoadOutcome<Holder> LoadWithSource(std::string_view directory, std::string_view name,
                                   XmlSourceKind kind, bool ignore_comments, bool decipher,
                                   bool preserve_whitespace,
                                   std::shared_ptr<const XmlUtils::ReuseStamp>* stamp = nullptr) {
  try {
    TextSource source = XmlUtils::ResolveSource(directory, name, kind);
    if (stamp) {
      *stamp = std::make_shared<const XmlUtils::ReuseStamp>(XmlUtils::ReuseStamp::Of(
          source, SettingsKey(ignore_comments, decipher, preserve_whitespace)));
    }
    // A built-in text is parsed where the engine keeps it; only a file is read into a copy.
    std::optional<std::string> file_text;
    engine::Ref<engine::TextAsset> asset;
    std::string_view text;
    bool read = false;
    if (source.origin == TextSource::Origin::Resource) {
      asset = FileUtil::SourceAsset(source);
      if (asset) text = asset->text();
      read = static_cast<bool>(asset);
    } else {
      file_text = FileUtil::ReadSource(source);
      if (file_text) text = *file_text;
      read = file_text.has_value();
    }
    // Nothing there is the callers' to judge (a fresh home has no copies yet); a text that is
    // there and does not read or parse is an error.
    const bool known_kind =
        kind == XmlSourceKind::Auto || kind == XmlSourceKind::Resource || kind == XmlSourceKind::File;
    if (source.origin == TextSource::Origin::None && known_kind) {
      Log::Debug([&] { return "XML document not there: " + XmlUtils::CombinePath(directory, name); });
      return {};
    }
    if (read) {
      XmlReaderSettings settings{ignore_comments};
      auto document = FromText<Holder>(text, settings, decipher, preserve_whitespace, nullptr);
      if (document) return {std::move(document), std::move(source)};
    }
  } catch (const std::exception& e) {
    engine::Debug::LogException(e);
    return {};
  }
  // The path is put together only for the message: a load that succeeds never needs it.
  Log::Error("XML document could not be loaded: " + XmlUtils::CombinePath(directory, name));
  return {};
}

bool EndsWithIgnoreCase(std::string_view text, std::string_view suffix) {
  if (text.size() < suffix.size()) return false;
  return TextEquals(text.substr(text.size() - suffix.size()), suffix,
                    StringComparison::OrdinalIgnoreCase);
}

}  // namespace

std::string XmlUtils::CombinePath(std::string_view directory, std::string_view name) {
  if (directory.empty()) return std::string(name);
  // Made once at its full size: every document read puts its path together.
  std::string path;
  path.reserve(directory.size() + 1 + name.size());
  path.append(directory);
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  if (name.empty()) return path;
  if (name.front() != '/' && path.back() != '/') path += '/';
  path += name;
  return path;
}

TextSource XmlUtils::ResolveSource(std::string_view directory, std::string_view name,
                                   XmlSourceKind kind) {
  const std::string path = CombinePath(directory, name);
  switch (kind) {
    case XmlSourceKind::Auto:
      if (directory.starts_with(FilePaths::PersistentRoot())) {
        return FileUtil::LocateDataFile(path);
      }
      return FileUtil::LocateText(path, false);
    case XmlSourceKind::Resource:
      return FileUtil::LocateWithCacheOverride(path);
    case XmlSourceKind::File:
      return FileUtil::LocateDataFile(path);
  }
  return {};
}

std::optional<std::uintmax_t> XmlUtils::SourceSize(std::string_view directory,
                                                  std::string_view name, XmlSourceKind kind) {
  const TextSource source = ResolveSource(directory, name, kind);
  if (source.origin == TextSource::Origin::File) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(source.location, ec);
    if (ec) return std::nullopt;
    return size;
  }
  if (source.origin == TextSource::Origin::Resource && source.asset) return source.asset->text().size();
  return 0;
}

XmlDocumentPtr XmlUtils::Load(std::string_view directory, std::string_view name, XmlSourceKind kind,
                              bool ignore_comments, bool decipher, bool preserve_whitespace) {
  return LoadWithSource(directory, name, kind, ignore_comments, decipher, preserve_whitespace)
      .document;
}

std::shared_ptr<pugi::xml_document> XmlUtils::LoadShared(std::string_view directory,
                                                         std::string_view name, XmlSourceKind kind,
                                                         bool ignore_comments, bool decipher,
                                                         bool preserve_whitespace) {
  return LoadWithSource<std::shared_ptr<pugi::xml_document>>(directory, name, kind, ignore_comments,
                                                             decipher, preserve_whitespace)
      .document;
}

XmlUtils::ReusableDocument XmlUtils::LoadReusable(std::string_view directory, std::string_view name,
                                                  XmlSourceKind kind, bool ignore_comments, bool decipher,
                                                  bool preserve_whitespace) {
  ReusableDocument out;
  out.document =
      LoadWithSource(directory, name, kind, ignore_comments, decipher, preserve_whitespace, &out.stamp).document;
  if (!out.document) out.stamp.reset();
  return out;
}

void XmlUtils::KeepForReuse(ReusableDocument document) {
  KeptDocument& kept = Kept();
  if (!document.document || !document.stamp || !document.stamp->known) {
    kept.document.reset();
    kept.stamp.reset();
    return;
  }
  kept.document = std::move(document.document);
  kept.stamp = std::move(document.stamp);
}

XmlDocumentPtr XmlUtils::LoadOrReuse(std::string_view directory, std::string_view name, XmlSourceKind kind,
                                     bool ignore_comments, bool decipher, bool preserve_whitespace) {
  KeptDocument& kept = Kept();
  if (kept.document) {
    XmlDocumentPtr document = std::move(kept.document);
    const auto stamp = std::move(kept.stamp);
    kept.stamp.reset();
    try {
      const ReuseStamp now = ReuseStamp::Of(ResolveSource(directory, name, kind),
                                            SettingsKey(ignore_comments, decipher, preserve_whitespace));
      if (stamp->Matches(now)) {
        ++kept.reused;
        return document;
      }
    } catch (const std::exception&) {
      // Resolving failed: read as usual, which reports it.
    }
  }
  return Load(directory, name, kind, ignore_comments, decipher, preserve_whitespace);
}

int XmlUtils::ReusedCount() { return Kept().reused; }

void XmlUtils::ForgetKept() {
  Kept().document.reset();
  Kept().stamp.reset();
}

XmlDocumentPtr XmlUtils::LoadByName(std::string_view path, XmlSourceKind kind, bool ignore_comments,
                                    bool decipher, bool preserve_whitespace) {
  return Load(path, {}, kind, ignore_comments, decipher, preserve_whitespace);
}

XmlDocumentPtr XmlUtils::LoadAndVerify(std::string_view directory, std::string_view name,
                                       XmlSourceKind kind, bool ignore_comments) {
  LoadOutcome<> outcome = LoadWithSource(directory, name, kind, ignore_comments, false, false);
  if (!outcome.document) return nullptr;
  if (kind != XmlSourceKind::Auto && kind != XmlSourceKind::File)
    return std::move(outcome.document);
  // The signature of the file that was actually read: its cache copy when that won. A built-in
  // resource has no signature file.
  if (outcome.source.origin == TextSource::Origin::File) {
    LocalStorage::VerifyDocument(*outcome.document, outcome.source.location);
  }
  return std::move(outcome.document);
}

XmlDocumentPtr XmlUtils::LoadText(std::string_view text, bool ignore_comments, bool decipher,
                                  bool preserve_whitespace, std::string_view source_name) {
  std::string position;
  try {
    XmlReaderSettings settings{ignore_comments};
    auto document = FromText(text, settings, decipher, preserve_whitespace, &position);
    if (document) return document;
  } catch (const std::exception& e) {
    Log::Exception(e);
    return nullptr;
  }
  std::string message =
      "XML text could not be parsed: " + std::to_string(text.size()) + " characters";
  if (!position.empty()) message += ", error at " + position;
  if (!source_name.empty()) message += ", from " + std::string(source_name);
  Log::Error(message);
  return nullptr;
}

XmlDocumentPtr XmlUtils::LoadFromText(std::string_view text, const XmlReaderSettings& settings,
                                      bool decipher, bool preserve_whitespace) {
  return FromText(text, settings, decipher, preserve_whitespace, nullptr);
}

XmlDocumentPtr XmlUtils::LoadFromBytes(std::span<const std::uint8_t> bytes, bool ignore_comments,
                                       bool preserve_whitespace) {
  const std::string_view buffer(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return ParseLogged(buffer, pugi::encoding_auto, XmlReaderSettings{ignore_comments},
                     preserve_whitespace, nullptr);
}

XmlDocumentPtr XmlUtils::LoadFromReader(std::istream& reader, const XmlReaderSettings& settings,
                                        bool preserve_whitespace) {
  const std::string buffer((std::istreambuf_iterator<char>(reader)),
                           std::istreambuf_iterator<char>());
  return ParseLogged(buffer, pugi::encoding_auto, settings, preserve_whitespace, nullptr);
}

void XmlUtils::Save(const pugi::xml_document& document, const std::string& path) {
  FileUtils::SaveText(path, XmlText::Serialize(document), true);
}

namespace {

// The text and its signature land as one pair: written one after the other, a crash between
// them would leave the new text beside the old signature, which the next start reports as
// damage. Saved now and then, so no temporary is kept beside the pair.
void SaveSignedText(std::string_view text, const std::string& path, bool force) {
  std::string error;
  errno = 0;
  if (SignedSave::Write(path, text, force, &error, SignedSave::Temporaries::Removed)) return;
  const int err = errno != 0 ? errno : EIO;
  throw FileError(error, path, std::error_code(err, std::generic_category()));
}

}  // namespace

void XmlUtils::SaveWithSignature(const pugi::xml_document& document, const std::string& path,
                                 bool force) {
  SaveSignedText(XmlText::Serialize(document), path, force);
}

void XmlUtils::ResaveFile(const std::string& source, const std::string& target) {
  auto document = Load(source, {}, XmlSourceKind::Auto, true, false, false);
  if (!document) return;
  SaveSignedText(XmlText::Serialize(*document), target, false);
}

void XmlUtils::RewriteFile(const std::string& source, const std::string& target) {
  auto document = Load(source, {}, XmlSourceKind::File, true, false, false);
  if (!document) {
    Log::Error("XML file to rewrite did not load: " + source);
    return;
  }
  try {
    FileUtils::WriteAllBytes(target, XmlText::SerializeSingleLine(*document));
  } catch (const std::exception& e) {
    Log::Exception(e);
  }
}

void XmlUtils::SignFile(const std::string& path) {
  try {
    if (!EndsWithIgnoreCase(path, XmlNames::kXmlFileSuffix)) {
      LocalStorage::SignFile(path, false);
      return;
    }
    auto document = Load(path, {}, XmlSourceKind::Auto, true, false, false);
    if (document) {
      LocalStorage::SignDocument(*document, path, false);
      return;
    }
    Log::Error("XML file to sign did not load: " + path + "; its signature is removed");
    LocalStorage::DeleteSignature(path);
  } catch (const std::exception& e) {
    Log::Error(std::string("Signing a file failed: ") + e.what());
  }
}

std::string_view XmlUtils::CutAtSeparator(std::string_view text) {
  // Every integer read passes here: one pass over the text rather than a search of the set
  // per character.
  static_assert(XmlNames::kCutCharacters.size() == 2);
  constexpr char kFirst = XmlNames::kCutCharacters[0], kSecond = XmlNames::kCutCharacters[1];
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == kFirst || text[i] == kSecond) return text.substr(0, i);
  }
  return text;
}

namespace {

// CutAtSeparator of an attribute's text, in one pass that also finds its end (integers are
// short, and most of the load's are read here).
std::string_view CutValue(const char* text) {
  static_assert(XmlNames::kCutCharacters.size() == 2);
  constexpr char kFirst = XmlNames::kCutCharacters[0], kSecond = XmlNames::kCutCharacters[1];
  std::size_t n = 0;
  while (text[n] != '\0' && text[n] != kFirst && text[n] != kSecond) ++n;
  return {text, n};
}

}  // namespace

std::string XmlUtils::GetString(const pugi::xml_attribute& attribute, std::string_view def) {
  return attribute ? std::string(attribute.value()) : std::string(def);
}

std::optional<std::string> XmlUtils::GetNullableString(const pugi::xml_attribute& attribute) {
  if (!attribute) return std::nullopt;
  return std::string(attribute.value());
}

std::int32_t XmlUtils::GetInt(const pugi::xml_attribute& attribute, std::int32_t def) {
  if (!attribute) return def;
  std::int32_t value = 0;
  return engine::TryParseInt32(CutValue(attribute.value()), engine::NumberStyles::Integer, value)
             ? value
             : def;
}

std::int64_t XmlUtils::GetLong(const pugi::xml_attribute& attribute, std::int64_t def) {
  if (!attribute) return def;
  std::int64_t value = 0;
  return engine::TryParseInt64(CutValue(attribute.value()), engine::NumberStyles::Integer, value)
             ? value
             : def;
}

std::uint32_t XmlUtils::GetUInt(const pugi::xml_attribute& attribute, std::uint32_t def) {
  if (!attribute) return def;
  std::uint32_t value = 0;
  return engine::TryParseUInt32(CutValue(attribute.value()), engine::NumberStyles::Integer, value)
             ? value
             : def;
}

float XmlUtils::GetFloat(const pugi::xml_attribute& attribute, float def) {
  if (!attribute) return def;
  float value = 0.0f;
  return ParseUtils::TryParseFloat(std::string_view(attribute.value()), value) ? value : def;
}

bool XmlUtils::IsElementName(std::string_view name) {
  if (name.empty()) return false;
  const auto startChar = [](unsigned char c) {
    return c == '_' || c >= 0x80 || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  };
  const auto nameChar = [&](unsigned char c) { return startChar(c) || c == '-' || c == '.' || (c >= '0' && c <= '9'); };
  if (!startChar(static_cast<unsigned char>(name[0]))) return false;
  for (const char c : name) {
    if (!nameChar(static_cast<unsigned char>(c))) return false;
  }
  return !(name.size() >= 3 && (name[0] | 0x20) == 'x' && (name[1] | 0x20) == 'm' && (name[2] | 0x20) == 'l');
}

bool XmlUtils::ParseBool(const pugi::xml_attribute& attribute, bool def) {
  if (!attribute) return def;
  const std::string_view trimmed = Trim(attribute.value());
  if (TextEquals(trimmed, "true", StringComparison::OrdinalIgnoreCase)) return true;
  if (TextEquals(trimmed, "false", StringComparison::OrdinalIgnoreCase)) return false;
  std::int32_t value = 0;
  if (engine::TryParseInt32(CutValue(attribute.value()), engine::NumberStyles::Integer, value)) {
    return value > 0;
  }
  return def;
}

std::optional<engine::Vector2> XmlUtils::GetOptionalVector2(const pugi::xml_attribute& attribute) {
  if (!attribute) return std::nullopt;
  std::string_view rest = attribute.value();
  std::string_view parts[2];
  int count = 0;
  while (true) {
    const size_t at = rest.find_first_of(XmlNames::kVectorSeparators);
    const std::string_view part = rest.substr(0, at);
    if (!part.empty()) {
      if (count == 2) return std::nullopt;
      parts[count++] = part;
    }
    if (at == std::string_view::npos) break;
    rest.remove_prefix(at + 1);
  }
  if (count != 2) return std::nullopt;
  float x = 0.0f, y = 0.0f;
  if (!ParseUtils::TryParseFloat(parts[0], x) || !ParseUtils::TryParseFloat(parts[1], y)) {
    return std::nullopt;
  }
  return engine::Vector2{x, y};
}

std::optional<DateTime> XmlUtils::GetParsedValue(const pugi::xml_attribute& attribute) {
  if (!attribute || *attribute.value() == '\0') return std::nullopt;
  auto value = DateText::Parse(attribute.value(), engine::EngineSettings::Current().locale_name);
  if (!value) Log::Error(std::string("Date and time could not be read: ") + attribute.value());
  return value;
}

std::string XmlUtils::GetString(const pugi::xml_node& node, const char* name,
                                std::string_view def) {
  return GetString(node.attribute(name), def);
}
std::int32_t XmlUtils::GetInt(const pugi::xml_node& node, const char* name, std::int32_t def) {
  return GetInt(node.attribute(name), def);
}
std::int64_t XmlUtils::GetLong(const pugi::xml_node& node, const char* name, std::int64_t def) {
  return GetLong(node.attribute(name), def);
}
std::uint32_t XmlUtils::GetUInt(const pugi::xml_node& node, const char* name, std::uint32_t def) {
  return GetUInt(node.attribute(name), def);
}
float XmlUtils::GetFloat(const pugi::xml_node& node, const char* name, float def) {
  return GetFloat(node.attribute(name), def);
}
bool XmlUtils::ParseBool(const pugi::xml_node& node, const char* name, bool def) {
  return ParseBool(node.attribute(name), def);
}

Pair<std::int32_t, std::int32_t> XmlUtils::GetIntPair(const pugi::xml_node& node,
                                                      std::int32_t first, std::int32_t second) {
  return {GetInt(node.attribute(XmlNames::kPairFirstAttribute), first),
          GetInt(node.attribute(XmlNames::kPairSecondAttribute), second)};
}

Pair<std::uint32_t, std::uint32_t> XmlUtils::GetIntPairUnsigned(const pugi::xml_node& node,
                                                                std::uint32_t first,
                                                                std::uint32_t second) {
  return {GetUInt(node.attribute(XmlNames::kPairFirstAttribute), first),
          GetUInt(node.attribute(XmlNames::kPairSecondAttribute), second)};
}

Pair<float, float> XmlUtils::GetFloatPair(const pugi::xml_node& node, float first, float second) {
  return {GetFloat(node.attribute(XmlNames::kPairFirstAttribute), first),
          GetFloat(node.attribute(XmlNames::kPairSecondAttribute), second)};
}

engine::Vector2 XmlUtils::GetVector2(const pugi::xml_node& node, float x, float y) {
  return engine::Vector2{GetFloat(node.attribute(XmlNames::kVectorXAttribute), x),
                         GetFloat(node.attribute(XmlNames::kVectorYAttribute), y)};
}

}  // namespace riposte
