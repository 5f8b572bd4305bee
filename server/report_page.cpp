/*
 * Takes a posted problem report apart: the form is parsed, the archive field is decoded from
 * Base64, and libzip reads the entries from memory into the ReceivedReport. Each step needs the
 * one before, and a failure ends the work through Refuse, which keeps the reason in the report
 * while the client gets a fixed badReport answer. ok is set last, so a refused report can still
 * hold the info and the entries read before the failure.
 */
#include "server/report_page.h"

#include <zip.h>

#include <memory>

#include "server/service_pages.h"

namespace riposte::game_server {
namespace {

int Sextet(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

std::string Refuse(ReceivedReport& report, std::string why) {
  report.ok = false;
  report.error = std::move(why);
  return "{\"status\":\"badReport\"}";
}

}  // namespace

const std::string* ReceivedReport::Entry(std::string_view name) const {
  for (const auto& [entry, text] : entries) {
    if (entry == name) return &text;
  }
  return nullptr;
}

// An empty text succeeds and gives nothing; on false, out may hold the groups decoded so far.
// "TWE=" gives 19, 22, 4 and 0 with one pad, so n is 0x4D6100 and the two bytes "Ma" come out.
bool ReportPage::DecodeBase64(std::string_view text, std::string& out) {
  out.clear();
  if (text.size() % 4 != 0) return false;
  out.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    int v[4];
    int pad = 0;
    for (int k = 0; k < 4; ++k) {
      const char c = text[i + k];
      // Padding counts only in the last two places of the whole text, and nothing but padding may
      // follow it: "TQ=a" is refused.
      if (c == '=' && i + 4 == text.size() && k >= 2) {
        v[k] = 0;
        ++pad;
      } else if (pad > 0 || (v[k] = Sextet(c)) < 0) {
        return false;
      }
    }
    const unsigned n = (unsigned(v[0]) << 18) | (unsigned(v[1]) << 12) | (unsigned(v[2]) << 6) | unsigned(v[3]);
    out.push_back(static_cast<char>(n >> 16));
    if (pad < 2) out.push_back(static_cast<char>((n >> 8) & 0xff));
    if (pad < 1) out.push_back(static_cast<char>(n & 0xff));
  }
  return true;
}

std::string ReportPage::Answer(std::string_view body, ReceivedReport& report) {
  report = ReceivedReport();
  std::vector<std::pair<std::string, std::string>> fields;
  if (!ServicePages::ParseForm(body, fields)) return Refuse(report, "not a form");
  const std::string* archive_text = nullptr;
  for (const auto& [name, value] : fields) {
    if (name == kInfoField) report.info = value;
    if (name == kArchiveField) archive_text = &value;
  }
  if (report.info.empty() || !archive_text) return Refuse(report, "a field is missing");
  std::string bytes;
  if (!DecodeBase64(*archive_text, bytes)) return Refuse(report, "the archive is not Base64");
  zip_error_t error;
  zip_error_init(&error);
  // The 0 means libzip does not free the buffer and reads it in place, so bytes must outlive the
  // archive. It does: open is declared later and destroyed first.
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  if (!source) {
    zip_error_fini(&error);
    return Refuse(report, "the archive cannot be read");
  }
  zip_t* zip = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
  zip_error_fini(&error);
  if (!zip) {
    // An opened archive owns its source; after a failed open the source is still the caller's to
    // free.
    zip_source_free(source);
    return Refuse(report, "not a zip archive");
  }
  std::unique_ptr<zip_t, decltype(&zip_discard)> open(zip, &zip_discard);
  const zip_int64_t count = zip_get_num_entries(zip, 0);
  if (count < 0 || static_cast<std::size_t>(count) > kMaxEntries) return Refuse(report, "too many entries");
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    // The size is checked before the buffer is allocated, which bounds a report to 16 entries of 8
    // MiB.
    if (zip_stat_index(zip, static_cast<zip_uint64_t>(i), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE) ||
        !(stat.valid & ZIP_STAT_NAME) || stat.size > kMaxEntryBytes) {
      return Refuse(report, "an entry is too large or unreadable");
    }
    std::string text(static_cast<std::size_t>(stat.size), '\0');
    zip_file_t* file = zip_fopen_index(zip, static_cast<zip_uint64_t>(i), 0);
    if (!file) return Refuse(report, "an entry cannot be opened");
    const zip_int64_t read = text.empty() ? 0 : zip_fread(file, text.data(), text.size());
    zip_fclose(file);
    if (read < 0 || static_cast<zip_uint64_t>(read) != stat.size) return Refuse(report, "an entry is damaged");
    report.entries.emplace_back(stat.name, std::move(text));
  }
  report.ok = true;
  return "{\"status\":\"ok\"}";
}

}  // namespace riposte::game_server
