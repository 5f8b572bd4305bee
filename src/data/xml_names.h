#pragma once
// Texts of the XML framework that the data files must agree with: the characters that cut an
// integer or boolean text, the separators of a two-number text, and the attribute names every
// document family shares. Loaders, writers and the files in assets/ all use these.
#include <string_view>

namespace riposte {

struct XmlNames {
  // An integer or boolean text is cut before the first of these ("12.5" reads as 12).
  static constexpr std::string_view kCutCharacters = ".,";
  // Between the two numbers of an optional vector text ("1.5 2", "1.5;2", "1.5|2", "1.5,2").
  static constexpr std::string_view kVectorSeparators = " ;|,";
  // The two attributes of every pair reader (ints, unsigned, floats) and of value ranges.
  static constexpr const char* kPairFirstAttribute = "min";
  static constexpr const char* kPairSecondAttribute = "max";
  static constexpr const char* kVectorXAttribute = "x";
  static constexpr const char* kVectorYAttribute = "y";
  // The attribute that names records throughout the data files, and the single value one.
  static constexpr const char* kIdAttribute = "name";
  static constexpr const char* kValueAttribute = "value";
  // The suffix of XML files (XmlUtils::SignFile signs other files by their bytes).
  static constexpr std::string_view kXmlFileSuffix = ".xml";
};

}  // namespace riposte
