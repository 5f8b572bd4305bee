#pragma once
// The clan role words live with the clan permissions.
#include "online/clans/clan_permissions.h"
