#pragma once
// Names of the small stored documents and save-tree elements of the XML framework: the
// preference store's file, its root and language attribute, the counter children and the
// named elements of the save tree, and the bundle index.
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

// The index of downloaded content bundles, in the cache folder.
inline constexpr char BundleIndexFileName[] = "bundles.xml";
inline constexpr char BundleIndexRootElement[] = "bundles";
inline constexpr char BundleEntryElement[] = "bundle";
inline constexpr char BundleNameAttribute[] = "name";
inline constexpr char BundleVersionAttribute[] = "version";
inline constexpr char BundleBuildAttribute[] = "build";
inline constexpr char BundleSecondTextAttribute[] = "text2";
inline constexpr char BundleFirstFlagAttribute[] = "flag";
inline constexpr char BundleOpenAttribute[] = "open";
inline constexpr char BundlePathAttribute[] = "path";
inline constexpr char BundleMarkerAttribute[] = "marker";
inline constexpr char BundleSizeAttribute[] = "size";
// The bundle file's content hash (32 hexadecimal digits); bundles without one open unchecked.
inline constexpr char BundleHashAttribute[] = "hash";
inline constexpr char BundleTrueWord[] = "true";
inline constexpr char BundleFalseWord[] = "false";

}  // namespace riposte::names::store
