#include "core/util/sprite_sheet_reader.h"

#include <cstdint>
#include <map>

#include "foundation/text/parse_utils.h"
#include "platform/engine/number_format.h"

namespace riposte {
namespace {

using SpriteSheetReaderNames = SpriteSheetNames;

enum FrameKey { kRect = 0, kFixedOffset = 1, kOffset = 2, kRotated = 3, kSize = 4 };

const std::map<std::string_view, int, std::less<>>& FrameKeys() {
  static const std::map<std::string_view, int, std::less<>> keys = {
      {SpriteSheetReaderNames::kRectKeys[0], kRect},
      {SpriteSheetReaderNames::kRectKeys[1], kRect},
      {SpriteSheetReaderNames::kFixedOffsetKey, kFixedOffset},
      {SpriteSheetReaderNames::kOffsetKey, kOffset},
      {SpriteSheetReaderNames::kRotatedKeys[0], kRotated},
      {SpriteSheetReaderNames::kRotatedKeys[1], kRotated},
      {SpriteSheetReaderNames::kSizeKeys[0], kSize},
      {SpriteSheetReaderNames::kSizeKeys[1], kSize}};
  return keys;
}

class Reader {
 public:
  explicit Reader(std::string_view sheet) : sheet_(sheet) {}

  [[noreturn]] void Fail(std::string_view what, std::string_view text) const {
    throw SpriteSheetError("Sprite sheet " + std::string(sheet_) + ": " + std::string(what) +
                           " '" + std::string(text) + "'");
  }

  std::vector<std::string_view> Split(std::string_view text) const {
    std::vector<std::string_view> parts;
    size_t from = 0;
    while (true) {
      const size_t comma = text.find(',', from);
      parts.push_back(text.substr(from, comma == std::string_view::npos ? text.npos : comma - from));
      if (comma == std::string_view::npos) break;
      from = comma + 1;
    }
    return parts;
  }

  int Int(std::string_view text, std::string_view what) const {
    int32_t value = 0;
    if (!engine::TryParseInt32(text, engine::NumberStyles::Integer, value)) Fail(what, text);
    return value;
  }

  float Float(std::string_view text, std::string_view what) const {
    float value = 0.0f;
    if (!ParseUtils::TryParseFloat(std::string_view(text), value)) Fail(what, text);
    return value;
  }

  // "{a,b}": the braces cut off, at least two parts.
  std::vector<std::string_view> Pair(std::string_view text, std::string_view what) const {
    if (text.size() < 2) Fail(what, text);
    auto parts = Split(text.substr(1, text.size() - 2));
    if (parts.size() < 2) Fail(what, text);
    return parts;
  }

  void ReadPair(std::string_view text, std::string_view what, float& a, float& b) const {
    const auto parts = Pair(text, what);
    a = Float(parts[0], what);
    b = Float(parts[1], what);
  }

  // "{{x,y},{w,h}}"
  SheetRect Rect(std::string_view text) const {
    constexpr std::string_view what = "bad frame rectangle";
    const size_t p = text.find('}');
    if (p == std::string_view::npos || p < 2 || text.size() < p + 5) Fail(what, text);
    const auto first = Split(text.substr(2, p - 2));
    const auto second = Split(text.substr(p + 3, text.size() - p - 5));
    if (first.size() < 2 || second.size() < 2) Fail(what, text);
    return {Int(first[0], what), Int(first[1], what), Int(second[0], what), Int(second[1], what)};
  }

  SheetFrameData Frame(const std::string& key, pugi::xml_node dict) const {
    SheetFrameData frame;
    frame.name = key;
    const std::string suffix(SpriteSheetReaderNames::kFrameSuffix);
    for (size_t at = frame.name.find(suffix); at != std::string::npos;
         at = frame.name.find(suffix, at)) {
      frame.name.erase(at, suffix.size());
    }
    std::string current;
    for (pugi::xml_node child : dict.children()) {
      if (child.type() != pugi::node_element) continue;
      if (SpriteSheetReaderNames::kKeyElement == child.name()) {
        current = child.text().get();
        continue;
      }
      const auto code = FrameKeys().find(current);
      if (code == FrameKeys().end()) continue;
      const std::string_view text = child.text().get();
      switch (code->second) {
        case kRect:
          frame.rect = Rect(text);
          break;
        case kFixedOffset:
          ReadPair(SpriteSheetReaderNames::kFixedOffset, "bad offset", frame.offset_x,
                   frame.offset_y);
          break;
        case kOffset:
          ReadPair(text, "bad offset", frame.offset_x, frame.offset_y);
          break;
        case kRotated:
          frame.rotated = SpriteSheetReaderNames::kTrueElement == child.name();
          break;
        case kSize:
          ReadPair(text, "bad size", frame.size_x, frame.size_y);
          break;
      }
    }
    if (!frame.rect) Fail("frame without rectangle", key);
    return frame;
  }

  void Frames(pugi::xml_node dict, SheetDescriptor& out) const {
    std::string key;
    for (pugi::xml_node child : dict.children()) {
      if (child.type() != pugi::node_element) continue;
      if (SpriteSheetReaderNames::kKeyElement == child.name()) {
        key = child.text().get();
      } else {
        out.frames.push_back(Frame(key, child));
      }
    }
  }

  void Metadata(pugi::xml_node dict, SheetDescriptor& out) const {
    std::string key;
    for (pugi::xml_node child : dict.children()) {
      if (child.type() != pugi::node_element) continue;
      if (SpriteSheetReaderNames::kKeyElement == child.name()) {
        key = child.text().get();
      } else if (key == SpriteSheetReaderNames::kSizeKey) {
        const auto parts = Pair(child.text().get(), "bad sheet size");
        out.texture_height = Int(parts[1], "bad sheet size");
      }
    }
  }

 private:
  std::string_view sheet_;
};

pugi::xml_node FirstElement(pugi::xml_node node) {
  for (pugi::xml_node child : node.children()) {
    if (child.type() == pugi::node_element) return child;
  }
  return {};
}

}  // namespace

SheetDescriptor SpriteSheetReader::Read(std::string_view sheet_name,
                                        const pugi::xml_document& document) {
  const Reader reader(sheet_name);
  SheetDescriptor out;
  const pugi::xml_node top = FirstElement(FirstElement(document));
  std::string key;
  for (pugi::xml_node child : top.children()) {
    if (child.type() != pugi::node_element) continue;
    if (SpriteSheetReaderNames::kKeyElement == child.name()) {
      key = child.text().get();
    } else if (key == SpriteSheetReaderNames::kFramesKey) {
      reader.Frames(child, out);
    } else if (key == SpriteSheetReaderNames::kMetadataKey) {
      reader.Metadata(child, out);
      break;
    }
  }
  return out;
}

}  // namespace riposte
