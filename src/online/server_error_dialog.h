#pragma once
// The error dialog moved to the online windows' shared pieces; this keeps the old include working.
#include "online/common_ui/server_error_dialog.h"
