#pragma once
// The nickname window's text rules over what the player typed (any bytes, invalid UTF-8 too):
// 3 to 16 characters; letters of the Latin, Greek and Cyrillic scripts, digits and '_' only;
// not only digits.
#include <string>

namespace riposte {

class NicknameRules {
 public:
  static bool Length(const std::string& text);
  static bool Characters(const std::string& text);
  static bool NotOnlyDigits(const std::string& text);
};

}  // namespace riposte
