#pragma once
// Packed sprite sheets described by a property-list document: dictionaries written as a key
// element followed by its value element. Sheets are cached by name for the process; a
// malformed descriptor throws SpriteSheetError naming the sheet and caches nothing.
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "core/util/sprite_sheet_reader.h"
#include "data/xml_utils.h"
#include "platform/engine/assets.h"
#include "platform/engine/object.h"
#include "platform/engine/vector2.h"

namespace riposte {

class SpriteSheetFrame {
 public:
  explicit SpriteSheetFrame(std::string name) : name_(std::move(name)) {}
  explicit SpriteSheetFrame(SheetFrameData data);

  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }
  bool NameEquals(std::string_view name) const { return name_ == name; }
  const engine::Ref<engine::Sprite>& sprite() const { return sprite_; }
  void set_sprite(engine::Ref<engine::Sprite> sprite) { sprite_ = std::move(sprite); }
  bool rotated() const { return rotated_; }
  void set_rotated(bool rotated) { rotated_ = rotated; }
  const std::optional<SheetRect>& rect() const { return rect_; }
  engine::Vector2 offset() const { return offset_; }
  engine::Vector2 size() const { return size_; }

 private:
  friend class SpriteSheet;
  std::string name_;
  engine::Ref<engine::Sprite> sprite_;
  std::optional<SheetRect> rect_;
  engine::Vector2 offset_;
  bool rotated_ = false;
  engine::Vector2 size_;
};

class SpriteSheet {
 public:
  // The cached sheet, else the descriptor loaded by name (not deciphered), built and cached.
  // Null when the document does not load or the name leaves its folder; a malformed descriptor
  // throws SpriteSheetError.
  static std::shared_ptr<SpriteSheet> Get(const std::string& name, XmlSourceKind kind);
  static void ClearCache();
  // Reads a descriptor document; throws SpriteSheetError on a malformed one.
  static std::shared_ptr<SpriteSheet> FromDocument(std::string_view name,
                                                   const pugi::xml_document& document);

  const std::string& name() const { return name_; }
  int texture_height() const { return texture_height_; }
  std::vector<SpriteSheetFrame>& GetFrames() { return frames_; }
  const std::vector<SpriteSheetFrame>& GetFrames() const { return frames_; }
  // The first frame of that exact name, or nullptr.
  SpriteSheetFrame* FindFrame(std::string_view name);

  // Loads the sheet's sprites and gives each frame the sprite of its name.
  void AttachSprites();
  // Frames ending in _1, _2, ... move into number order (numbers up to 99).
  void SortFramesByNumber();

 private:
  explicit SpriteSheet(std::string name) : name_(std::move(name)) {}

  std::vector<SpriteSheetFrame> frames_;
  int texture_height_ = 0;
  std::string name_;
};

}  // namespace riposte
