#pragma once
// The fight scene's builders live in content/fight/; this name stays for the code that opens
// the fight by it.
#include "content/fight/FightScene.h"
