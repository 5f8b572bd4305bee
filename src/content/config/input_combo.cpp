/*
 * Reads, mirrors, compares and prints combinations of input codes. Read turns the names in a
 * definition into codes, sorts them into lists by type and derives the mode from the result. For
 * matching, the definition is the object called and the live combination is the argument, so extra
 * codes in the live one do no harm. IsPlayedBy builds on IsSatisfiedBy and adds the demand for a
 * fresh press.
 */
#include "content/config/input_combo.h"

#include <algorithm>
#include <array>

#include "data/xml_utils.h"
#include "foundation/log.h"

namespace riposte {
namespace {

// A code is its position here plus one, so the order is part of the data: MirrorCode and the
// direction ring rely on it.
constexpr std::array<const char*, InputCombo::kCodeCount> kCodeNames = {
    "up",      "up_right", "right",  "down_right", "down", "down_left", "left",
    "up_left", "punch",    "kick",   "block",      "special", "throw",  "taunt"};

// The type attribute of a definition's input children, and the code name attribute.
constexpr char kTypeAttribute[] = "type";
constexpr char kCodeAttribute[] = "name";
constexpr char kHeldType[] = "hold";
constexpr char kPressedType[] = "press";
constexpr char kReleasedType[] = "release";

std::string JoinNumbers(const std::vector<int>& codes) {
  std::string out;
  for (std::size_t i = 0; i < codes.size(); ++i) {
    if (i) out += ",";
    out += std::to_string(codes[i]);
  }
  return out;
}

std::string JoinNames(const std::vector<int>& codes) {
  std::string out;
  for (std::size_t i = 0; i < codes.size(); ++i) {
    if (i) out += "+";
    out += InputCombo::GetCodeName(codes[i]);
  }
  return out;
}

// Every code of `need` matched with a distinct equal code of `have`.
bool Contained(const std::vector<int>& need, const std::vector<int>& have) {
  // Each match uses up one entry of `have`: {9, 9} is not contained in {9, 10}, since the second 9
  // finds its only partner taken. Order plays no part.
  if (need.size() > have.size()) return false;
  std::vector<bool> used(have.size(), false);
  for (int code : need) {
    bool matched = false;
    for (std::size_t i = 0; i < have.size(); ++i) {
      if (!used[i] && have[i] == code) {
        used[i] = matched = true;
        break;
      }
    }
    if (!matched) return false;
  }
  return true;
}

}  // namespace

// Swaps left and right: up (1), down (5) and the codes from 9 on map to themselves. Applying it
// twice gives the code back.
int InputCombo::MirrorCode(int code) {
  switch (code) {
    case 2: return 8;
    case 3: return 7;
    case 4: return 6;
    case 6: return 4;
    case 7: return 3;
    case 8: return 2;
    default: return code;
  }
}

std::string InputCombo::GetCodeName(int code) {
  if (code < 1 || code > kCodeCount) return std::string();
  return kCodeNames[static_cast<std::size_t>(code - 1)];
}

int InputCombo::ParseCodeName(const std::string& name) {
  for (std::size_t i = 0; i < kCodeNames.size(); ++i) {
    if (name == kCodeNames[i]) return static_cast<int>(i) + 1;
  }
  // 0 lies outside the codes 1 to 14, so Read can use it to recognise an unknown name.
  return 0;
}

InputCombo InputCombo::Read(pugi::xml_node element) {
  InputCombo combo;
  for (pugi::xml_node child : element.children()) {
    if (child.type() != pugi::node_element) continue;
    const std::string name = XmlUtils::GetString(child.attribute(kCodeAttribute), "");
    const int code = ParseCodeName(name);
    if (code == 0) {
      Log::Error("Input combination: unknown input '" + name + "'");
      continue;
    }
    // pugixml gives an empty string for a missing attribute. A type that is none of the three
    // words drops the code without a log line.
    const std::string_view type = child.attribute(kTypeAttribute).value();
    if (type == kHeldType) {
      combo.held.push_back(code);
    } else if (type == kPressedType) {
      combo.pressed.push_back(code);
    } else if (type == kReleasedType) {
      combo.released.push_back(code);
    }
  }
  // Must follow the loop, because the mode depends on the finished pressed and held lists.
  combo.UpdateMode();
  return combo;
}

void InputCombo::Clear() {
  held.clear();
  released.clear();
  mode = 0;
}

void InputCombo::Assign(const InputCombo& other) {
  Clear();
  // Clear leaves the pressed codes alone, so they are emptied separately before the copy.
  pressed.clear();
  pressed.insert(pressed.end(), other.pressed.begin(), other.pressed.end());
  held.insert(held.end(), other.held.begin(), other.held.end());
  released.insert(released.end(), other.released.begin(), other.released.end());
  mode = other.mode;
}

void InputCombo::Mirror(int direction) {
  if (direction >= 0) return;
  for (std::vector<int>* list : {&held, &pressed, &released}) {
    for (int& code : *list) code = MirrorCode(code);
  }
}

void InputCombo::UpdateMode() {
  // Pressed {9, 10} with held {10} gives 0, and with held {3} gives 1. With nothing pressed the
  // loop finds no match and the mode is 1.
  if (pressed.size() == 1) {
    mode = 0;
    return;
  }
  for (int code : pressed) {
    if (std::find(held.begin(), held.end(), code) != held.end()) {
      mode = 0;
      return;
    }
  }
  mode = 1;
}

bool InputCombo::IsSatisfiedBy(const InputCombo& other) const {
  return Contained(pressed, other.pressed) && Contained(held, other.held) &&
         Contained(released, other.released);
}

bool InputCombo::IsPlayedBy(const InputCombo& other) const {
  if (!IsSatisfiedBy(other)) return false;
  if (pressed.empty()) return true;
  // Suppose this combination needs {9} and the other has pressed {9, 10} with only 10 fresh: the
  // lists are satisfied, but the 9 is an old press, so the result is false.
  for (int code : other.fresh) {
    if (std::find(pressed.begin(), pressed.end(), code) != pressed.end()) return true;
  }
  return false;
}

std::string InputCombo::ToDebugText() const {
  // Released codes are not printed, so a combination with only those gives an empty text.
  if (pressed.empty() && held.empty()) return std::string();
  const char* word = mode == 1 ? "ordered" : mode == 0 ? "together" : "unknown";
  return "[" + JoinNumbers(pressed) + " | " + JoinNumbers(held) + "] " + word;
}

std::string InputCombo::ToDisplayText() const {
  std::string out = JoinNames(pressed) + " / " + JoinNames(held) + " ";
  if (mode == 1) out += "in order";
  if (mode == 0) out += "at once";
  return out;
}

}  // namespace riposte
