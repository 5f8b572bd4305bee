#pragma once
// Names of the small stored documents and save-tree elements of the XML framework: the
// preference store's file, its root and language attribute, the counter children and the
// named elements of the save tree.
#include "data/xml_names.h"

namespace riposte::names::store {

inline constexpr char PreferenceFileName[] = "preferences.xml";
inline constexpr char PreferenceRootElement[] = "preferences";
inline constexpr char LanguageAttribute[] = "language";

inline constexpr char CounterElement[] = "counter";
inline constexpr char CountAttribute[] = "count";
inline constexpr const char* CounterNameAttribute = XmlNames::kIdAttribute;

inline constexpr char NamedElementName[] = "item";
inline constexpr const char* NameAttribute = XmlNames::kIdAttribute;

}  // namespace riposte::names::store
