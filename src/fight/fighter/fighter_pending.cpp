// Steps of the update whose rules live with the hit and meter code; they do nothing until that
// code takes them over.
#include "fight/fighter/fighter.h"

namespace riposte {

void Fighter::UpdateFighting() {}
void Fighter::UpdateReady() {}

}  // namespace riposte
