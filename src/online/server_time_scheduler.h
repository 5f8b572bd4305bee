#pragma once
// The scheduler moved with the raid code; this keeps the old include working.
#include "online/raids/server_time_scheduler.h"
