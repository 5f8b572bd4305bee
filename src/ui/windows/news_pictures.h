#pragma once
// The pictures of the news window. The news feed names them, so the name is outside input: only
// a plain file name directly in the news folder of the cache (or of the data set) is read (no
// folder parts, no link, no hidden name), at most kMaxBytes of it, and only a picture whose
// header gives a size the renderer can draw is taken. Anything else leaves the texture as it was. Main thread.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {
class Texture2D;
}

namespace riposte {

struct NewsPictures {
  // Below the cache path.
  static constexpr std::string_view kFolder = "news/";
  static constexpr std::size_t kMaxBytes = std::size_t{4} << 20;
  static constexpr std::size_t kMaxNameBytes = 128;

  static bool IsPlainName(std::string_view name);
  // The data set's own copies, below its root: what a start without a download shows.
  static constexpr std::string_view kShippedFolder = "builtin/riposte/news/";

  // The file of a plain name; none for any other name.
  static std::optional<std::string> PathOf(std::string_view name);
  // The data set's copy of a plain name; none for any other name.
  static std::optional<std::string> ShippedPathOf(std::string_view name);
  // Bytes within the bound that decode: the texture takes their size and image.
  static bool Decode(std::span<const std::uint8_t> bytes, engine::Texture2D& texture);
  // The named picture into the texture, from the cache's news folder, else the data set's;
  // false (the texture unchanged) for a refused name, a missing, linked, oversized or damaged
  // file.
  static bool Load(std::string_view name, engine::Texture2D& texture);
};

}  // namespace riposte
