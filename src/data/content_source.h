#pragma once
// Where the content tables are read from: a zip archive in memory (the deciphered data entry
// of the content archive) or a folder of table files.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace riposte {

class ContentSource {
 public:
  virtual ~ContentSource() = default;
  // The table's text; nothing or the empty text when the source has no such table.
  virtual std::optional<std::string> GetText(const std::string& name) = 0;
  virtual void Dispose() {}
};

// The name other code gives the base of the data sources.
using DataSource = ContentSource;

// A source that keeps one text and answers it for every name.
class TextDataSource : public ContentSource {
 public:
  explicit TextDataSource(std::string text) : text_(std::move(text)) {}
  std::optional<std::string> GetText(const std::string& name) override {
    (void)name;
    return text_;
  }

 private:
  std::string text_;
};

// A zip archive that is not one, or an entry that cannot be read.
class ZipError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An entry to write: its name and the caller's bytes, read while the archive is written.
struct ZipEntryView {
  std::string_view name;
  std::span<const uint8_t> bytes;
};

// A zip archive read from bytes: stored and deflated entries, one disk, no zip64, no
// encryption. The central directory and every local header are checked once, when it opens;
// throws ZipError for bytes that are not such an archive.
class ZipArchive {
 public:
  explicit ZipArchive(std::vector<uint8_t> bytes);
  // Reads the caller's bytes in place; they must outlive the archive.
  explicit ZipArchive(std::span<const uint8_t> bytes);
  ~ZipArchive();
  ZipArchive(const ZipArchive&) = delete;
  ZipArchive& operator=(const ZipArchive&) = delete;

  // Entry names in archive order.
  std::vector<std::string> Names() const;
  // Inflated entries never grow past this unless a reader asks for more.
  static constexpr std::size_t kMaxEntryBytes = std::size_t{64} << 20;

  // The entry's bytes; throws ZipError when it cannot be read or would inflate past
  // `max_bytes` (checked against the declared size before anything is inflated).
  std::vector<uint8_t> Read(std::string_view name, std::size_t max_bytes = kMaxEntryBytes) const;
  // The same bytes as a string (no decoding).
  std::string ReadString(std::string_view name, std::size_t max_bytes = kMaxEntryBytes) const;
  bool Has(std::string_view name) const;

  // A new archive of the entries in order (tests, tools, the problem report): each deflated at
  // zlib's default level, stored when that does not shrink it; UTF-8 names, a fixed date, so the
  // bytes depend on the entries alone. Throws ZipError past the sizes a zip without zip64 holds.
  static std::vector<uint8_t> Write(std::span<const ZipEntryView> entries);
  static std::vector<uint8_t> Write(
      const std::vector<std::pair<std::string, std::vector<uint8_t>>>& entries);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The table documents of a zip archive: each entry by its file name (a later duplicate
// replaces an earlier one), read as text from a byte-order mark's encoding, else UTF-8.
class ArchiveLoader : public ContentSource {
 public:
  explicit ArchiveLoader(std::vector<uint8_t> bytes);
  // Reads the caller's bytes in place; they must outlive the loader.
  explicit ArchiveLoader(std::span<const uint8_t> bytes);
  std::optional<std::string> GetText(const std::string& name) override;
  void Dispose() override;

 private:
  std::unique_ptr<ZipArchive> archive_;
};

// The whole text of folder + name, nothing when that file does not exist.
class FolderSource : public ContentSource {
 public:
  explicit FolderSource(std::string folder) : folder_(std::move(folder)) {}
  std::optional<std::string> GetText(const std::string& name) override;

 private:
  std::string folder_;
};

}  // namespace riposte
