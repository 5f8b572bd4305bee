#pragma once
// A switch of the engine's number parser (number_format.h) for tests and benchmarks.

namespace engine::detail {

// Off: every number is parsed the long way. On (the default): texts of at most 15 significant
// digits and a power of ten within 22 take an exact shortcut with the same results.
void SetExactParseShortcut(bool on);

}  // namespace engine::detail
