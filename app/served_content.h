#pragma once
// The content archive an in-process game server serves: the content tables of a folder, the
// settings table naming the server's front as the one server-list address, in the archive's
// format (the data entry enciphered with the archive key, signed by the server's content key).
#include <cstdint>
#include <string>
#include <vector>

namespace riposte {
namespace game_server {
class ContentSigner;
}

namespace app {

// The path the archive is served at, below the front's address.
inline constexpr char kServedArchivePath[] = "/content.zip";

// False, with the reason in `error`, when a table cannot be read or the archive not made.
bool BuildServedArchive(const std::string& folder, const std::string& listAddress,
                        const game_server::ContentSigner& signer, std::vector<std::uint8_t>& archive,
                        std::string& error);

}  // namespace app
}  // namespace riposte
