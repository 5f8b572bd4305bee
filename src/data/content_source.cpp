#include "data/content_source.h"

#include <zip.h>

#include <algorithm>

#include <fmt/format.h>

#include "device/file_utils.h"
#include "platform/engine/unicode.h"

namespace riposte {

namespace {
constexpr std::size_t kFirstReserveBytes = std::size_t{1} << 20;
}  // namespace

struct ZipArchive::Impl {
  std::vector<uint8_t> bytes;
  zip_t* zip = nullptr;
  // Name to index; a later duplicate name replaces an earlier one.
  std::map<std::string, zip_uint64_t, std::less<>> index;
  std::vector<std::string> names;
};

ZipArchive::ZipArchive(std::vector<uint8_t> bytes) : impl_(std::make_unique<Impl>()) {
  impl_->bytes = std::move(bytes);
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source =
      zip_source_buffer_create(impl_->bytes.data(), impl_->bytes.size(), 0, &error);
  if (!source) {
    zip_error_fini(&error);
    throw ZipError("zip archive: cannot open the bytes");
  }
  impl_->zip = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
  if (!impl_->zip) {
    zip_source_free(source);
    const std::string message = zip_error_strerror(&error);
    zip_error_fini(&error);
    throw ZipError(fmt::format("not a zip archive: {}", message));
  }
  zip_error_fini(&error);
  const zip_int64_t count = zip_get_num_entries(impl_->zip, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* name = zip_get_name(impl_->zip, static_cast<zip_uint64_t>(i), 0);
    if (!name) continue;
    impl_->names.emplace_back(name);
    impl_->index[name] = static_cast<zip_uint64_t>(i);
  }
}

ZipArchive::~ZipArchive() {
  if (impl_->zip) zip_discard(impl_->zip);
}

std::vector<std::string> ZipArchive::Names() const {
  return impl_->names;
}

bool ZipArchive::Has(std::string_view name) const {
  return impl_->index.find(name) != impl_->index.end();
}

std::vector<uint8_t> ZipArchive::Read(std::string_view name, std::size_t max_bytes) const {
  auto it = impl_->index.find(name);
  if (it == impl_->index.end()) throw ZipError(fmt::format("zip archive: no entry '{}'", name));
  zip_stat_t stat;
  if (zip_stat_index(impl_->zip, it->second, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) {
    throw ZipError(fmt::format("zip archive: entry '{}' unreadable", name));
  }
  auto too_large = [&] {
    return ZipError(fmt::format("zip archive: entry '{}' larger than {} bytes", name, max_bytes));
  };
  // The declared size is checked first; the inflated bytes are counted as well, since the
  // declaration may lie.
  if (stat.size > max_bytes) throw too_large();
  // Reserved up to a first piece only: the declared size is a claim, not yet bytes.
  std::vector<uint8_t> data;
  data.reserve(std::min<std::size_t>(static_cast<std::size_t>(stat.size), kFirstReserveBytes));
  zip_file_t* file = zip_fopen_index(impl_->zip, it->second, 0);
  if (!file) throw ZipError(fmt::format("zip archive: entry '{}' unreadable", name));
  uint8_t buffer[16384];
  while (true) {
    const zip_int64_t n = zip_fread(file, buffer, sizeof buffer);
    if (n < 0) {
      zip_fclose(file);
      throw ZipError(fmt::format("zip archive: entry '{}' damaged", name));
    }
    if (n == 0) break;
    if (static_cast<std::size_t>(n) > max_bytes - data.size()) {
      zip_fclose(file);
      throw too_large();
    }
    data.insert(data.end(), buffer, buffer + n);
  }
  zip_fclose(file);
  return data;
}

std::vector<uint8_t> ZipArchive::Write(
    const std::vector<std::pair<std::string, std::vector<uint8_t>>>& entries) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
  if (!target) throw ZipError("zip archive: cannot create");
  zip_source_keep(target);
  zip_t* zip = zip_open_from_source(target, ZIP_TRUNCATE, &error);
  if (!zip) {
    zip_source_free(target);
    zip_error_fini(&error);
    throw ZipError("zip archive: cannot create");
  }
  for (const auto& [name, bytes] : entries) {
    zip_source_t* data = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
    if (!data || zip_file_add(zip, name.c_str(), data, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
      if (data) zip_source_free(data);
      zip_discard(zip);
      zip_source_free(target);
      throw ZipError("zip archive: cannot add an entry");
    }
  }
  if (zip_close(zip) != 0) {
    zip_discard(zip);
    zip_source_free(target);
    throw ZipError("zip archive: cannot write");
  }
  std::vector<uint8_t> out;
  zip_stat_t stat;
  if (zip_source_stat(target, &stat) == 0 && zip_source_open(target) == 0) {
    out.resize(stat.size);
    const zip_int64_t n = zip_source_read(target, out.data(), out.size());
    out.resize(n > 0 ? static_cast<size_t>(n) : 0);
    zip_source_close(target);
  }
  zip_source_free(target);
  zip_error_fini(&error);
  return out;
}

ArchiveLoader::ArchiveLoader(std::vector<uint8_t> bytes)
    : archive_(std::make_unique<ZipArchive>(std::move(bytes))) {}

std::optional<std::string> ArchiveLoader::GetText(const std::string& name) {
  if (!archive_ || !archive_->Has(name)) return std::string();
  return engine::unicode::DecodeWithByteOrderMark(archive_->Read(name));
}

void ArchiveLoader::Dispose() {
  archive_.reset();
}

std::optional<std::string> FolderSource::GetText(const std::string& name) {
  return FileUtils::ReadAllTextIfExists(folder_ + name);
}

}  // namespace riposte
