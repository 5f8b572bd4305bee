#pragma once
// The rows and cells moved to the folder's public headers; this name still finds them.
#include "online/small_list_items.h"
