#pragma once
// Every protocol record: the session file, then the game file by topic.
#include "protocol/clan_messages.h"
#include "protocol/enums.h"
#include "protocol/player_messages.h"
#include "protocol/raid_messages.h"
#include "protocol/session_messages.h"
#include "protocol/store_messages.h"
