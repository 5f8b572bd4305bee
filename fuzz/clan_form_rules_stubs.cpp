// The engine's exception log for the clan form rules' fuzz target: the text helpers beside the
// rules log a refused base64 text through it, which the rules never reach.
#include "platform/engine/debug.h"

namespace engine {

void Debug::LogException(const std::exception&, const Object*) {}

}  // namespace engine
