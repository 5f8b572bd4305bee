#pragma once
// The check before a fight is entered: a fight whose result could not be saved is not begun.
#include <string>

namespace riposte {

// What every answer of ProfileSaveProblem begins with; the system's reason follows it.
inline constexpr const char* kSaveProblemPrefix = "the profile could not be saved: ";

// Why the profile's files could not be saved now (a link or a file on the way to their folder,
// a folder that takes no file, a folder at one of their names, a save that failed and fails
// again when retried here), or empty.
std::string ProfileSaveProblem();

}  // namespace riposte
