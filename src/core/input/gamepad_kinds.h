#pragma once
// Controller kinds by device name, and button glyphs as a kind of controller shows them: the
// common and per-kind remap tables (generic/'s GamepadRemapTables, one copy) turn a glyph code
// into the one the controller has, or -1 when it has no such button. Main thread.
#include <string>
#include <string_view>
#include <vector>

#include "foundation/text/nullable_text.h"

namespace riposte {

struct GamepadKindNames {
  static constexpr std::string_view kKind0Fragments[3] = {"Xbox", "XInput", "Windows Gamepad"};
  static constexpr std::string_view kKind1Fragment = "DualShock";
  static constexpr std::string_view kKind100Names[3] = {"Pro Controller", "Joy-Con Pair",
                                                        "Switch Handheld"};
  static constexpr std::string_view kKind101Name = "Joy-Con (L)";
  static constexpr std::string_view kKind102Name = "Joy-Con (R)";
};

// Glyph codes: -1 none; 0-3 face buttons; 4-8 glyphs without a command; 9 back; 10 start;
// 11 left bumper; 12 left trigger; 13 right bumper; 14 right trigger; 100, 101 second trigger
// pictures; 102-105 second pictures of face buttons 4, 2, 1, 3; 500, 501 special codes.
struct ButtonGlyph {
  static constexpr int kNone = -1;
  static const std::vector<int>& AllCodes();  // ascending, without kNone
  static std::string_view Name(int code);     // empty for an unknown code
};

struct GamepadDeviceRecord {
  std::string name;
  int kind = 103;
};

class GamepadKinds {
 public:
  static constexpr int kUnknownKind = 103;

  static int KindOf(NullableText name);
  static std::string NameAt(int index);
  static int KindAt(int index);
  static GamepadDeviceRecord GetDevice(int index);

  static int Remap(int code);
  static void RemapList(std::vector<int>& codes);
  static int RemapForKind(int kind, int code);
  static void RemapListForKind(int kind, const std::vector<int>& source, std::vector<int>& target);
  // Aliases of other callers.
  static void MapKeys(int kind, const std::vector<int>& s, std::vector<int>& t) {
    RemapListForKind(kind, s, t);
  }

  // Position among all glyph codes; -1 for an unknown code.
  static int GlyphIndex(int code);
  static std::string GlyphName(int code);
  // As shown on the device at the index: a hidden glyph gives 0 (the empty name) and one error.
  static int GlyphIndexFor(int code, int device);
  static std::string GlyphNameFor(int code, int device);

  // The last step of the list remaps: the special codes go when all codes but one are special.
  static void OrderCodes(std::vector<int>& codes);

 private:
  // The code as shown on the device; -1 hidden (logged), or the code itself.
  static int ShownCode(int code, int device);
};

}  // namespace riposte
