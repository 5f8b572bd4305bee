#pragma once
// The member names the node model writes and reads for the engine's value types.
#include <string_view>

namespace riposte::json_names {

inline constexpr std::string_view X = "x";
inline constexpr std::string_view Y = "y";
inline constexpr std::string_view Z = "z";
inline constexpr std::string_view W = "w";
inline constexpr std::string_view Width = "width";
inline constexpr std::string_view Height = "height";
inline constexpr std::string_view Left = "left";
inline constexpr std::string_view Right = "right";
inline constexpr std::string_view Top = "top";
inline constexpr std::string_view Bottom = "bottom";

}  // namespace riposte::json_names
