/*
 * Loads a content table in two steps: ReadContentTable brings a file's bytes into memory after
 * checking its kind and size, and ParseContentTable makes an XML document of such text. Both
 * report failure through the error argument. The size is tested in both, since text can reach the
 * parser without coming from a file.
 */
#include "server/content_table_file.h"

#include <filesystem>
#include <fstream>

namespace riposte::game_server {

std::optional<std::string> ReadContentTable(const std::string& folder, std::string_view name,
                                            std::uintmax_t maxBytes, std::optional<std::string>& error) {
  const std::filesystem::path path = std::filesystem::path(folder) / name;
  std::error_code ec;
  // A link is not followed: the table must be the folder's own.
  const std::filesystem::file_status status = std::filesystem::symlink_status(path, ec);
  // Tested before ec, which a missing file may set as well: here it is no error, while the next
  // test would report one.
  if (status.type() == std::filesystem::file_type::not_found) return std::nullopt;
  if (ec || status.type() != std::filesystem::file_type::regular) {
    error = path.string() + " is not a regular file";
    return std::nullopt;
  }
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec || size > maxBytes) {
    error = ec ? path.string() + " cannot be read"
               : path.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::string text(static_cast<std::size_t>(size), '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A file that got shorter after its size was taken fails here; one that grew is read up to the
  // old size.
  if (!in || in.gcount() != static_cast<std::streamsize>(text.size())) {
    error = path.string() + " cannot be read";
    return std::nullopt;
  }
  return text;
}

bool ParseContentTable(std::string_view text, const std::string& table, std::size_t maxBytes,
                       pugi::xml_document& document, std::optional<std::string>& error) {
  if (text.size() > maxBytes) {
    error = table + " is larger than " + std::to_string(maxBytes) + " bytes";
    return false;
  }
  // load_buffer copies the text, so the document does not need it afterwards.
  const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
  if (!parsed) {
    error = table + " is not well-formed XML at byte " + std::to_string(parsed.offset) + ": " + parsed.description();
    return false;
  }
  return true;
}

}  // namespace riposte::game_server
