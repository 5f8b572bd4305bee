/*
 * Builds sprite sheets from XML documents and shares them through a process-wide cache. Get loads
 * a document and FromDocument turns it into a sheet of frames; giving the frames their pictures is
 * a separate step, in which AttachSprites matches loaded sprites to frames by name.
 * SortFramesByNumber reorders the frames in place, so a pointer obtained from FindFrame before it
 * may show another frame afterwards.
 */
#include "core/util/sprite_sheet.h"

#include <algorithm>

#include "core/util/resource_names.h"
#include "foundation/log.h"
#include "platform/engine/ascii.h"
#include "platform/engine/number_format.h"
#include "platform/engine/resources.h"

namespace riposte {
namespace {

std::map<std::string, std::shared_ptr<SpriteSheet>, std::less<>>& SpriteSheetCache() {
  static std::map<std::string, std::shared_ptr<SpriteSheet>, std::less<>> cache;
  return cache;
}

void EraseAll(std::string& text, std::string_view part) {
  // An empty part is found at every position and erases nothing, so the loop would never end.
  if (part.empty()) return;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) {
    text.erase(at, part.size());
  }
}

}  // namespace

SpriteSheetFrame::SpriteSheetFrame(SheetFrameData data)
    : name_(std::move(data.name)),
      rect_(data.rect),
      offset_(data.offset_x, data.offset_y),
      rotated_(data.rotated),
      size_(data.size_x, data.size_y) {}

std::shared_ptr<SpriteSheet> SpriteSheet::Get(const std::string& name, XmlSourceKind kind) {
  // The name alone is the key, in the letter case given, so `kind` has no effect once a sheet is
  // cached. Failed loads are not stored, and the next call tries again.
  if (auto it = SpriteSheetCache().find(name); it != SpriteSheetCache().end()) return it->second;
  if (!ResourceNames::IsSafeName(name)) {
    Log::Error("Sprite sheet name refused: " + name);
    return nullptr;
  }
  const XmlDocumentPtr document = XmlUtils::LoadByName(name, kind, true, false);
  if (!document) return nullptr;
  auto sheet = FromDocument(name, *document);
  SpriteSheetCache().emplace(name, sheet);
  return sheet;
}

void SpriteSheet::ClearCache() {
  // Sheets still held by callers live on; a later Get builds a separate object.
  SpriteSheetCache().clear();
}

std::shared_ptr<SpriteSheet> SpriteSheet::FromDocument(std::string_view name,
                                                       const pugi::xml_document& document) {
  SheetDescriptor descriptor = SpriteSheetReader::Read(name, document);
  // AttachSprites depends on the lower case, since it searches this name for lower-cased markers.
  std::shared_ptr<SpriteSheet> sheet(new SpriteSheet(engine::ToLowerAscii(name)));
  sheet->texture_height_ = descriptor.texture_height;
  sheet->frames_.reserve(descriptor.frames.size());
  for (SheetFrameData& frame : descriptor.frames) sheet->frames_.emplace_back(std::move(frame));
  return sheet;
}

SpriteSheetFrame* SpriteSheet::FindFrame(std::string_view name) {
  const auto it = std::find_if(frames_.begin(), frames_.end(),
                               [name](const SpriteSheetFrame& f) { return f.NameEquals(name); });
  return it == frames_.end() ? nullptr : &*it;
}

void SpriteSheet::AttachSprites() {
  const size_t marker = name_.find(engine::ToLowerAscii(SpriteSheetNames::kResourceMarker));
  std::string path = marker == std::string::npos ? name_ : name_.substr(marker);
  EraseAll(path, engine::ToLowerAscii(SpriteSheetNames::kPathDrop1));
  EraseAll(path, engine::ToLowerAscii(SpriteSheetNames::kPathDrop2));
  for (const engine::Ref<engine::Sprite>& sprite : engine::Resources::LoadAll<engine::Sprite>(path)) {
    if (!sprite) continue;
    for (SpriteSheetFrame& frame : frames_) {
      // The loop goes on after a match: frames sharing a name each get the sprite, and of several
      // sprites with one name the last stays.
      if (frame.NameEquals(sprite->name())) frame.set_sprite(sprite);
    }
  }
}

void SpriteSheet::SortFramesByNumber() {
  // A number found no earlier than two characters before the end.
  auto ends_with = [](const std::string& name, const std::string& part) {
    const size_t at = name.rfind(part);
    return at != std::string::npos && at + 2 >= name.size();
  };
  for (size_t i = 0; i < frames_.size(); ++i) {
    const std::string n = engine::FormatInt(static_cast<int64_t>(i + 1));
    if (ends_with(frames_[i].name(), std::string(SpriteSheetNames::kNumberSeparator) + n)) continue;
    for (size_t j = i; j < frames_.size(); ++j) {
      if (!ends_with(frames_[j].name(), n)) continue;
      // The frame is moved out before erase destroys its slot, then inserted at i, which keeps the
      // other frames in order. With "a_2", "a_1", position 0 looks for 1, finds it at j = 1, and
      // the result is "a_1", "a_2".
      SpriteSheetFrame moved = std::move(frames_[j]);
      frames_.erase(frames_.begin() + static_cast<std::ptrdiff_t>(j));
      frames_.insert(frames_.begin() + static_cast<std::ptrdiff_t>(i), std::move(moved));
      break;
    }
  }
}

}  // namespace riposte
