#pragma once
// The fixed texts of the generic helpers: the character sets of the text rules, and the
// markers and truth words of the constant-or-formula value.
#include <string_view>

#include "foundation/text/syntax.h"

namespace riposte::names::generic {

// TextRules: the characters a typed name may hold (letters, digits, underscore), and a wider
// set that also allows spaces, hyphens and dots.
inline constexpr std::string_view kCharsetA =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_";
inline constexpr std::string_view kCharsetB =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_ -.";

// FormulaValue: a formula that reads a named value ($name) may change between reads, so it
// stays live; one that holds a call (?name[...]) is fixed when the value is made, whatever it
// reads. Both are the expression syntax's own prefixes.
inline constexpr std::string_view kVaryingMarker = "$";
inline constexpr std::string_view kConstantMarker = "?";
// A truth word compared in lower case, and one compared as it stands: what a comparison of the
// expressions gives.
inline constexpr std::string_view kTrueWord = "true";
inline constexpr std::string_view kTrueNumber = "1";

}  // namespace riposte::names::generic

// ExpansionFiles: the Android classes, members and texts it asks for, and the file names of
// the store's expansion files ("<kind>.<version code>.<package>.obb" under Android/obb/<package>).
namespace riposte::names::expansion {

inline constexpr char kProbeClass[] = "android.os.Build";
inline constexpr char kPlayerClass[] = "com.unity3d.player.UnityPlayer";
inline constexpr char kCurrentActivity[] = "currentActivity";
inline constexpr char kEnvironmentClass[] = "android.os.Environment";
inline constexpr char kStorageState[] = "getExternalStorageState";
inline constexpr char kMountedState[] = "MEDIA_MOUNTED";
inline constexpr char kStorageDirectory[] = "getExternalStorageDirectory";
inline constexpr char kGetPath[] = "getPath";
inline constexpr char kGetPackageName[] = "getPackageName";
inline constexpr char kGetPackageManager[] = "getPackageManager";
inline constexpr char kGetPackageInfo[] = "getPackageInfo";
inline constexpr char kVersionCode[] = "versionCode";
inline constexpr char kIntentClass[] = "android.content.Intent";
inline constexpr char kDownloaderClass[] = "com.riposte.expansion.DownloaderActivity";
inline constexpr char kAddFlags[] = "addFlags";
inline constexpr int kNoAnimationFlag = 0x10000;
inline constexpr char kPutExtra[] = "putExtra";
inline constexpr char kExtraKey[] = "riposte.expansion.activity";
inline constexpr char kGetClass[] = "getClass";
inline constexpr char kGetName[] = "getName";
inline constexpr char kStartActivity[] = "startActivity";

inline constexpr char kRelativeFolder[] = "Android/obb";
inline constexpr char kFileNamePattern[] = "{0}.{1}.{2}.obb";
inline constexpr char kMainKind[] = "main";

}  // namespace riposte::names::expansion
