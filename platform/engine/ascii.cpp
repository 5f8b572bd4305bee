/*
 * Orders text byte by byte with A-Z lowered, comparing as unsigned so bytes above 127 sort after
 * ASCII.
 */
#include "platform/engine/ascii.h"

#include <algorithm>

namespace engine {

bool LessIgnoreCaseAscii(std::string_view a, std::string_view b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return static_cast<unsigned char>(ToLowerAscii(x)) <
           static_cast<unsigned char>(ToLowerAscii(y));
  });
}

}  // namespace engine
