#pragma once
// The connection settings of the content service, or their defaults without one.
#include "data/content_tables.h"

namespace riposte {

OnlineSettings CurrentOnlineSettings();

}  // namespace riposte
