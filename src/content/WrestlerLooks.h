#pragma once
// The looks moved in with the rest of the roster; kept so existing includes build.
#include "roster/WrestlerLooks.h"
