/*
 * Works out a controller's kind from its name and translates glyph codes through lookup tables for
 * that kind. A device index becomes a name, then a kind, then a shown code, and last a glyph's
 * position or name. Lists are translated code by code, lose their hidden codes and finish in
 * OrderCodes. The kind is not cached, so each query by index reads the device's name again.
 */
#include "core/input/gamepad_kinds.h"

#include <algorithm>

#include "core/input/gamepad_input.h"
#include "generic/gamepad_remap.h"
#include "generic/type_codes.h"
#include "platform/engine/debug.h"
#include "platform/engine/number_format.h"

namespace riposte {
namespace {

using Names = GamepadKindNames;

struct GlyphEntry {
  int code;
  std::string_view name;
};

constexpr GlyphEntry kGlyphs[] = {
    {0, "Action1"},          {1, "Action2"},         {2, "Action3"},        {3, "Action4"},
    {4, "DPad"},             {5, "LeftStick"},       {6, "RightStick"},     {7, "LeftStickPress"},
    {8, "RightStickPress"},  {9, "Back"},            {10, "Start"},         {11, "LeftBumper"},
    {12, "LeftTrigger"},     {13, "RightBumper"},    {14, "RightTrigger"},  {100, "LeftTrigger2"},
    {101, "RightTrigger2"},  {102, "Action4Alt"},    {103, "Action2Alt"},   {104, "Action1Alt"},
    {105, "Action3Alt"},     {500, "Special1"},      {501, "Special2"}};

// A code without an entry passes through unchanged, so a table needs only the differences; an
// entry of -1 marks a hidden glyph.
int Through(const ButtonMap& table, int code) {
  const auto it = table.find(code);
  return it == table.end() ? code : it->second;
}

}  // namespace

// Sorted whatever the order of kGlyphs, because GlyphIndex does a binary search. Positions follow
// from it: code 14 is at 14, 100 at 15 and 501 at 22. A new code shifts the positions of all
// larger ones.
const std::vector<int>& ButtonGlyph::AllCodes() {
  static const std::vector<int> codes = [] {
    std::vector<int> all;
    for (const GlyphEntry& g : kGlyphs) all.push_back(g.code);
    std::sort(all.begin(), all.end());
    return all;
  }();
  return codes;
}

std::string_view ButtonGlyph::Name(int code) {
  for (const GlyphEntry& g : kGlyphs) {
    if (g.code == code) return g.name;
  }
  return {};
}

// The first match wins, so a name holding both "Xbox" and "DualShock" gives 0. Kinds 0 and 1 match
// a fragment anywhere, the others only the whole name: "Joy-Con (L)" gives 101, but with a suffix
// it gives 103. Case matters.
int GamepadKinds::KindOf(NullableText name) {
  if (!name || name->empty()) return kUnknownKind;
  for (std::string_view fragment : Names::kKind0Fragments) {
    if (name->find(fragment) != std::string_view::npos) return 0;
  }
  if (name->find(Names::kKind1Fragment) != std::string_view::npos) return 1;
  for (std::string_view exact : Names::kKind100Names) {
    if (*name == exact) return 100;
  }
  if (*name == Names::kKind101Name) return 101;
  if (*name == Names::kKind102Name) return 102;
  return kUnknownKind;
}

std::string GamepadKinds::NameAt(int index) { return GamepadInput::GetDeviceName(index); }

// The temporary name lives until the whole expression ends, so the view stays valid during KindOf.
int GamepadKinds::KindAt(int index) { return KindOf(std::string_view(NameAt(index))); }

GamepadDeviceRecord GamepadKinds::GetDevice(int index) {
  GamepadDeviceRecord record;
  record.name = NameAt(index);
  record.kind = KindOf(std::string_view(record.name));
  return record;
}

int GamepadKinds::Remap(int code) { return Through(GamepadRemapTables::DefaultRemap(), code); }

void GamepadKinds::RemapList(std::vector<int>& codes) {
  std::vector<int> mapped;
  for (int code : codes) {
    const int to = Remap(code);
    if (to != ButtonGlyph::kNone) mapped.push_back(to);
  }
  codes = std::move(mapped);
  OrderCodes(codes);
}

int GamepadKinds::RemapForKind(int kind, int code) {
  const auto& tables = GamepadRemapTables::RemapByKind();
  const auto it = tables.find(kind);
  return it == tables.end() ? code : Through(it->second, code);
}

void GamepadKinds::RemapListForKind(int kind, const std::vector<int>& source,
                                    std::vector<int>& target) {
  // Cleared before source is read, so source and target must be different vectors.
  target.clear();
  const bool has_table = GamepadRemapTables::RemapByKind().count(kind) != 0;
  for (int code : source) {
    const int to = has_table ? RemapForKind(kind, code) : code;
    if (to != ButtonGlyph::kNone) target.push_back(to);
  }
  OrderCodes(target);
}

void GamepadKinds::OrderCodes(std::vector<int>& codes) {
  const auto special = static_cast<size_t>(std::count_if(codes.begin(), codes.end(), TypeCodes::IsSpecial));
  // One special and one ordinary code: 1 + 1 >= 2, so the special one goes. With two ordinary
  // codes, 1 + 1 >= 3 fails and all stay. A list of only special codes ends up empty. The
  // remaining codes keep their order.
  if (special + 1 >= codes.size()) std::erase_if(codes, TypeCodes::IsSpecial);
}

int GamepadKinds::GlyphIndex(int code) {
  const auto& all = ButtonGlyph::AllCodes();
  const auto it = std::lower_bound(all.begin(), all.end(), code);
  return it != all.end() && *it == code ? static_cast<int>(it - all.begin()) : -1;
}

std::string GamepadKinds::GlyphName(int code) { return std::string(ButtonGlyph::Name(code)); }

int GamepadKinds::ShownCode(int code, int device) {
  const GamepadDeviceRecord record = GetDevice(device);
  if (record.kind == kUnknownKind) {
    // An index without a device also has the unknown kind, but is not logged.
    if (device >= 0 && device < GamepadInput::DeviceCount()) {
      engine::Debug::Log("Unrecognised controller for glyph " + engine::FormatInt(code) + ": " +
                         record.name);
    }
    return code;
  }
  const int shown = RemapForKind(record.kind, code);
  if (shown == ButtonGlyph::kNone) {
    engine::Debug::LogError("Controller has no glyph " + engine::FormatInt(code) + ": " +
                            record.name);
  }
  return shown;
}

// A code that is shown but not in the glyph table gives -1 from GlyphIndex, unlike a hidden one.
int GamepadKinds::GlyphIndexFor(int code, int device) {
  const int shown = ShownCode(code, device);
  return shown == ButtonGlyph::kNone ? 0 : GlyphIndex(shown);
}

std::string GamepadKinds::GlyphNameFor(int code, int device) {
  const int shown = ShownCode(code, device);
  return shown == ButtonGlyph::kNone ? std::string() : GlyphName(shown);
}

}  // namespace riposte
