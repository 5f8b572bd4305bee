#pragma once
// The response curve of the loadout rating: how strongly a rating modifier acts for a value
// difference x. With the rules' three response values a, b, d (the fight generator's):
// d - 2^(-x / b) (d - 1) for x >= 0, a + 2^(x / b) below.

namespace riposte {

// A scale b of 0 or a result that is not finite gives 1: the modifier acts in full.
float ResponseCurve(float x);

}  // namespace riposte
