#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace riposte::game_server {

// The text of a content table, `folder/name`, read whole: none and no error when the folder has
// no such table; none and the error when it is a link, not a regular file, larger than maxBytes
// or cannot be read.
std::optional<std::string> ReadContentTable(const std::string& folder, std::string_view name,
                                            std::uintmax_t maxBytes, std::optional<std::string>& error);

// The table's text parsed into the document: false with the error naming the table when it is
// larger than maxBytes or not well-formed.
bool ParseContentTable(std::string_view text, const std::string& table, std::size_t maxBytes,
                       pugi::xml_document& document, std::optional<std::string>& error);

}  // namespace riposte::game_server
