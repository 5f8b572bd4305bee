#pragma once
// The texts of the launch options argument: the marker that names the argument, the pair and
// key separators inside it, and the separator the whole command line is shown with.
namespace riposte::names::launch {

// An argument such as "launch:server=test;lang=de" (the runner passes arguments that are not
// its own options to the game).
inline constexpr char kMarker[] = "launch:";
inline constexpr char kPairSeparator = ';';
inline constexpr char kKeySeparator = '=';
inline constexpr char kJoinSeparator[] = " ";

}  // namespace riposte::names::launch
