#pragma once
// The two panels of the raid battle screen: the boss panel (raid_boss_panel.h) and the player
// list (raid_player_list.h). Both are built by code with the screen (raid_battle_screen.h); the
// controller fills them through the screen.
#include "online/raids/raid_boss_panel.h"
#include "online/raids/raid_player_list.h"
