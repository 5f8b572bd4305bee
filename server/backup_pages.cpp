/*
 * Writes the JSON answer about a held backup and takes apart a multipart/form-data upload. For an
 * upload, Boundary finds the separator text in the request head and ParseMultipart cuts the body
 * with it into named parts. Boundary returns an empty string when it finds nothing usable, and
 * ParseMultipart refuses an empty boundary, so the two can be chained. No state is kept between
 * calls.
 */
#include "server/backup_pages.h"

#include <algorithm>
#include <cctype>

namespace riposte::game_server {

namespace {

std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// The value of `key="..."` in a part's disposition line; empty when absent.
std::string DispositionValue(std::string_view line, std::string_view key) {
  const std::string needle = std::string(key) + "=\"";
  std::size_t at = line.find(needle);
  // "name" must not match the end of "filename".
  while (at != std::string_view::npos && at > 0 && std::isalpha(static_cast<unsigned char>(line[at - 1]))) {
    at = line.find(needle, at + 1);
  }
  if (at == std::string_view::npos) return {};
  const std::size_t start = at + needle.size();
  // A missing key, an unclosed quote and an empty value all come out as an empty string.
  const std::size_t end = line.find('"', start);
  if (end == std::string_view::npos) return {};
  return std::string(line.substr(start, end - start));
}

}  // namespace

std::string BackupPages::CheckAnswer(const HeldBackup& held, std::string_view file_url) {
  if (!held.exists) return R"({"status":"ok","data":{"exists":false}})";
  return std::string(R"({"status":"ok","data":{"exists":true,"version":)") + Quoted(held.version) +
         ",\"level\":" + std::to_string(held.level) + ",\"time\":" + std::to_string(held.time) +
         ",\"digest\":" + Quoted(held.digest) + ",\"url\":" + Quoted(file_url) + "}}";
}

std::string BackupPages::Boundary(std::string_view head) {
  // The header is matched without regard to case, but the value is cut from head itself, because a
  // boundary is case-sensitive. Lower keeps the length, so positions found in the lowered copy
  // hold in head.
  const std::string lower = Lower(head);
  const std::size_t type = lower.find("\r\ncontent-type: multipart/form-data;");
  if (type == std::string::npos) return {};
  // The + 2 skips the CRLF that the match itself begins with, so this finds the end of the
  // header's own line.
  const std::size_t line_end = lower.find("\r\n", type + 2);
  const std::size_t at = lower.find("boundary=", type);
  if (at == std::string::npos || (line_end != std::string::npos && at > line_end)) return {};
  const std::size_t start = at + 9;
  const std::size_t end = line_end == std::string::npos ? head.size() : line_end;
  std::string boundary(head.substr(start, end - start));
  if (boundary.size() > 70 || boundary.empty()) return {};
  return boundary;
}

bool BackupPages::ParseMultipart(std::string_view body, std::string_view boundary, std::vector<MultipartPart>& parts) {
  parts.clear();
  if (boundary.empty()) return false;
  const std::string delimiter = "--" + std::string(boundary);
  if (!body.starts_with(delimiter)) return false;
  std::size_t at = delimiter.size();
  // At the top of each round `at` stands just past a delimiter: two dashes end the body, a CRLF
  // opens another part. When the result is false, parts may still hold those read so far.
  while (true) {
    if (body.substr(at).starts_with("--")) return true;  // the closing delimiter
    if (!body.substr(at).starts_with("\r\n")) return false;
    at += 2;
    const std::size_t head_end = body.find("\r\n\r\n", at);
    if (head_end == std::string_view::npos) return false;
    const std::string_view head = body.substr(at, head_end - at);
    const std::size_t value_start = head_end + 4;
    // The CRLF before a delimiter belongs to the delimiter, so the two are searched for together
    // and the value ends before them; a value may hold CRLFs of its own.
    const std::size_t next = body.find("\r\n" + delimiter, value_start);
    if (next == std::string_view::npos) return false;
    // Checked before the push, so exactly kMaxParts parts are accepted and one more fails.
    if (parts.size() == kMaxParts) return false;
    MultipartPart part;
    std::size_t line_start = 0;
    while (line_start <= head.size()) {
      std::size_t line_end = head.find("\r\n", line_start);
      if (line_end == std::string_view::npos) line_end = head.size();
      const std::string_view line = head.substr(line_start, line_end - line_start);
      if (Lower(line.substr(0, 20)).starts_with("content-disposition:")) {
        part.name = DispositionValue(line, "name");
        part.file_name = DispositionValue(line, "filename");
      }
      line_start = line_end + 2;
    }
    if (part.name.empty()) return false;
    part.value = std::string(body.substr(value_start, next - value_start));
    parts.push_back(std::move(part));
    at = next + 2 + delimiter.size();
  }
}

}  // namespace riposte::game_server
