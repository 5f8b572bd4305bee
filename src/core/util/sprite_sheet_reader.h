#pragma once
// The reader of sprite-sheet descriptors: a property-list document (dictionaries written as a
// key element followed by its value element) to plain frame records. Outside input: every
// malformed text throws SpriteSheetError naming the sheet; nothing else is trusted.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace riposte {

// The texts of the property-list layout the sheets were exported in.
struct SpriteSheetNames {
  static constexpr std::string_view kKeyElement = "key";
  static constexpr std::string_view kTrueElement = "true";
  static constexpr std::string_view kFramesKey = "frames";
  static constexpr std::string_view kMetadataKey = "metadata";
  static constexpr std::string_view kSizeKey = "size";
  // Frame keys by code: 0 rectangle, 1 fixed offset, 2 offset, 3 rotated, 4 source size.
  static constexpr std::string_view kRectKeys[2] = {"frame", "textureRect"};
  static constexpr std::string_view kFixedOffsetKey = "spriteOffset";
  static constexpr std::string_view kOffsetKey = "offset";
  static constexpr std::string_view kRotatedKeys[2] = {"rotated", "textureRotated"};
  static constexpr std::string_view kSizeKeys[2] = {"sourceSize", "spriteSourceSize"};
  static constexpr std::string_view kFixedOffset = "{0,0}";
  static constexpr std::string_view kFrameSuffix = ".png";
  // The resource path of a sheet's sprites: from the marker on, without the two texts.
  static constexpr std::string_view kResourceMarker = "Resources/";
  static constexpr std::string_view kPathDrop1 = "Resources/";
  static constexpr std::string_view kPathDrop2 = ".plist";
  static constexpr std::string_view kNumberSeparator = "_";
};

class SpriteSheetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct SheetRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const SheetRect&) const = default;
};

struct SheetFrameData {
  std::string name;
  std::optional<SheetRect> rect;
  float offset_x = 0.0f;
  float offset_y = 0.0f;
  bool rotated = false;
  float size_x = 0.0f;
  float size_y = 0.0f;
};

struct SheetDescriptor {
  std::vector<SheetFrameData> frames;  // document order
  int texture_height = 0;
};

class SpriteSheetReader {
 public:
  // The frames entry must come before the metadata entry: reading ends at the metadata.
  static SheetDescriptor Read(std::string_view sheet_name, const pugi::xml_document& document);
};

}  // namespace riposte
