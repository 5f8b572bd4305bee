#pragma once
// The fixed texts of the small device-level helpers (StringHelpers, FlagUtils).
namespace riposte::names::helpers {

// StringHelpers::Matches finds absolute web addresses, https?://HOST(:PORT)?(/PATH)?: a scheme
// below, a host of the host characters, an optional port of digits, and a path that runs to the
// next white space or one of the path stops.
inline constexpr const char* kWebAddressSchemes[] = {"https://", "http://"};
inline constexpr char kWebAddressHostChars[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789.-";
inline constexpr char kWebAddressPathStops[] = "\"'<>";

// The flag test's refusal of two enumeration types.
inline constexpr char kFlagTypeMismatch[] = "The two values are of different enumeration types";

}  // namespace riposte::names::helpers
