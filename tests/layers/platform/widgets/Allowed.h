#pragma once
// Planted for the folder-layer check: a window file on its own folder's
// logic, which the check lets pass. Never compiled.
#include "platform/Paths.h"
