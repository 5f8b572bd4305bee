#pragma once
// Whole XML documents: where their text comes from (by source kind), the optional deciphering
// of built-in data files, parsing with the fixed reader settings, the one path rule, saving
// with or without a signature file; and the typed attribute readers (see also XmlExt, the
// form the rest of the game calls).
//
// Reader settings for every parse: one document element, no DTD (a document with one fails),
// no external entities, control characters refused, comments kept unless ignore_comments,
// whitespace-only text dropped unless preserve_whitespace, declaration and processing
// instructions kept. Loads return null on failure, never a half-built document.
// Saves write XmlText::Serialize (storage/xml_text.h). Main thread.
#include <cstdint>
#include <istream>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "foundation/date_time.h"
#include "foundation/text/nullable_text.h"
#include "generic/enum_util.h"
#include "generic/pair.h"
#include "platform/engine/vector2.h"
#include "storage/file_util.h"

namespace riposte {

using XmlDocumentPtr = std::unique_ptr<pugi::xml_document>;

// Where XmlUtils::Load reads a document's text. Other values read nothing.
enum class XmlSourceKind : int {
  Auto = 0,      // a file under the persistent folder; else the resources choice of FileUtil
  Resource = 1,  // the cache copy, else the built-in resource
  File = 2,      // for a path in the data folder its cache copy first, else the file
};

struct XmlReaderSettings {
  bool ignore_comments = false;
};

class XmlUtils {
 public:
  // The path rule: backslashes of the directory become '/'; an empty name gives the directory;
  // otherwise one '/' is put between them unless the name begins with one or the directory
  // ends with one (a\b + c.xml -> a/b/c.xml; a/ + /c -> a//c). An empty directory gives the
  // name as it is.
  static std::string CombinePath(std::string_view directory, std::string_view name);

  // The one source resolver of the loads: where the text of (directory, name) comes from.
  static TextSource ResolveSource(std::string_view directory, std::string_view name,
                                  XmlSourceKind kind);
  // The size of the text (directory, name) would be read from, known before anything is read:
  // 0 where nothing is found, none where the file's size cannot be read.
  static std::optional<std::uintmax_t> SourceSize(std::string_view directory, std::string_view name,
                                                  XmlSourceKind kind);

  // The parsed document, or null after an error log naming the path (exceptions, such as a
  // failed decipher, go to the exception log).
  static XmlDocumentPtr Load(std::string_view directory, std::string_view name, XmlSourceKind kind,
                             bool ignore_comments, bool decipher, bool preserve_whitespace = false);
  // Load for a document that is to be shared: held by a shared count from the start.
  static std::shared_ptr<pugi::xml_document> LoadShared(std::string_view directory,
                                                        std::string_view name, XmlSourceKind kind,
                                                        bool ignore_comments, bool decipher,
                                                        bool preserve_whitespace = false);
  static XmlDocumentPtr LoadByName(std::string_view path, XmlSourceKind kind, bool ignore_comments,
                                   bool decipher, bool preserve_whitespace = false);
  // A document read once for two readers of one load: LoadReusable reads like Load and
  // remembers which file (or resource) it came from as it was; the first reader, done with the
  // document and leaving it unchanged, gives it back with KeepForReuse; LoadOrReuse then takes
  // that document when the same text would be read again (same source, same size and time,
  // same settings), else reads as Load does. One document is kept at a time, for one taker.
  struct ReuseStamp;
  struct ReusableDocument {
    XmlDocumentPtr document;
    std::shared_ptr<const ReuseStamp> stamp;
    explicit operator bool() const { return document != nullptr; }
    pugi::xml_document& operator*() const { return *document; }
    pugi::xml_document* operator->() const { return document.get(); }
  };
  static ReusableDocument LoadReusable(std::string_view directory, std::string_view name,
                                       XmlSourceKind kind, bool ignore_comments, bool decipher,
                                       bool preserve_whitespace = false);
  static void KeepForReuse(ReusableDocument document);
  static XmlDocumentPtr LoadOrReuse(std::string_view directory, std::string_view name,
                                    XmlSourceKind kind, bool ignore_comments, bool decipher,
                                    bool preserve_whitespace = false);
  // The loads LoadOrReuse answered with a kept document (for tests).
  static int ReusedCount();
  static void ForgetKept();

  // Load without decipher or whitespace; for kinds Auto and File a document read from a file
  // is checked against that file's signature (LocalStorage::VerifyDocument). The document is
  // returned whatever the check says.
  static XmlDocumentPtr LoadAndVerify(std::string_view directory, std::string_view name,
                                      XmlSourceKind kind, bool ignore_comments);
  // Null with an error log giving the length and the error position (never the text itself;
  // source_name, when given, names where the text came from).
  static XmlDocumentPtr LoadText(std::string_view text, bool ignore_comments, bool decipher,
                                 bool preserve_whitespace = false,
                                 std::string_view source_name = {});
  // The shared parse step: null for an empty text without a log; the decipher failure
  // (StartupException) is passed on.
  static XmlDocumentPtr LoadFromText(std::string_view text, const XmlReaderSettings& settings,
                                     bool decipher, bool preserve_whitespace);
  // The encoding comes from a byte-order mark or the declaration, UTF-8 otherwise.
  static XmlDocumentPtr LoadFromBytes(std::span<const std::uint8_t> bytes, bool ignore_comments,
                                      bool preserve_whitespace = false);
  // The rest of the stream; a malformed document is written to the exception log.
  static XmlDocumentPtr LoadFromReader(std::istream& reader, const XmlReaderSettings& settings,
                                       bool preserve_whitespace);

  // Writes the save text whole (the folder is created); failures reach the caller.
  static void Save(const pugi::xml_document& document, const std::string& path);
  // Save, with the signature file when integrity checks are on or force is set, written as
  // one crash-safe pair (SignedSave): a reader finds the old pair or the new one. A failure
  // throws FileError; once the text is in place it may have its signature still beside it in
  // the temporary that the next signature check renames in.
  static void SaveWithSignature(const pugi::xml_document& document, const std::string& path,
                                bool force = false);
  // Loads source (kind Auto, comments ignored) and saves it to target with its signature, as
  // SaveWithSignature does. Nothing is written when the source does not load.
  static void ResaveFile(const std::string& source, const std::string& target);
  // Loads source (kind File, comments ignored) and writes it to target on a single line.
  static void RewriteFile(const std::string& source, const std::string& target);
  static void RewriteFile(const std::string& path) { RewriteFile(path, path); }
  // Re-signs an existing file: a non-XML file by its bytes; an XML file by its document, or,
  // when it does not parse, its signature file is deleted.
  static void SignFile(const std::string& path);

  // Typed readers. A missing attribute (an empty handle) gives the default; so does a text
  // that does not parse. Integers and booleans read the text cut at the first of
  // XmlNames::kCutCharacters; floats read the whole text (invariant culture).
  static std::string GetString(const pugi::xml_attribute& attribute, std::string_view def = {});
  // The null default: nothing for a missing attribute.
  static std::optional<std::string> GetNullableString(const pugi::xml_attribute& attribute);
  static std::int32_t GetInt(const pugi::xml_attribute& attribute, std::int32_t def);
  static std::int64_t GetLong(const pugi::xml_attribute& attribute, std::int64_t def);
  static std::uint32_t GetUInt(const pugi::xml_attribute& attribute, std::uint32_t def);
  static float GetFloat(const pugi::xml_attribute& attribute, float def);
  // true / false in any case (white space trimmed), else an integer above 0.
  static bool ParseBool(const pugi::xml_attribute& attribute, bool def);
  // A name that can stand as an element or attribute name and read back: a letter, '_' or a
  // non-ASCII byte first, then those, digits, '-' and '.'; never starting with "xml" in any case.
  static bool IsElementName(std::string_view name);
  // Two numbers separated by XmlNames::kVectorSeparators (empty parts skipped); anything else
  // gives nothing.
  static std::optional<engine::Vector2> GetOptionalVector2(const pugi::xml_attribute& attribute);
  // A date and time in the device culture's forms (DateText); a missing or empty attribute
  // gives nothing, an unreadable text an error log and nothing.
  static std::optional<DateTime> GetParsedValue(const pugi::xml_attribute& attribute);
  // Missing attribute or empty value: the fallback; else EnumUtil::ParseOrDefault.
  template <class T>
  static T GetEnum(const pugi::xml_attribute& attribute, T fallback) {
    if (!attribute || *attribute.value() == '\0') return fallback;
    return EnumUtil::ParseOrDefault<T>(std::string_view(attribute.value()), fallback);
  }
  template <class T>
  static T GetEnum(const pugi::xml_attribute& attribute) {
    return GetEnum<T>(attribute, EnumUtil::FirstValue<T>());
  }

  // The same readers on an attribute found by name (a null node gives the default).
  static std::string GetString(const pugi::xml_node& node, const char* name,
                               std::string_view def = {});
  static std::int32_t GetInt(const pugi::xml_node& node, const char* name, std::int32_t def);
  static std::int64_t GetLong(const pugi::xml_node& node, const char* name, std::int64_t def);
  static std::uint32_t GetUInt(const pugi::xml_node& node, const char* name, std::uint32_t def);
  static float GetFloat(const pugi::xml_node& node, const char* name, float def);
  static bool ParseBool(const pugi::xml_node& node, const char* name, bool def);

  // Pair and vector readers over XmlNames' pair and vector attributes; a null node gives the
  // defaults, each missing attribute its own default.
  static Pair<std::int32_t, std::int32_t> GetIntPair(const pugi::xml_node& node, std::int32_t first,
                                                     std::int32_t second);
  static Pair<std::uint32_t, std::uint32_t> GetIntPairUnsigned(const pugi::xml_node& node,
                                                               std::uint32_t first,
                                                               std::uint32_t second);
  static Pair<float, float> GetFloatPair(const pugi::xml_node& node, float first, float second);
  static engine::Vector2 GetVector2(const pugi::xml_node& node, float x, float y);

  // The text before the first cut character ("" when the text begins with one; the attribute
  // readers rely on that, while StringUtils::CutAtSeparator gives "0" there).
  static std::string_view CutAtSeparator(std::string_view text);
};

}  // namespace riposte
