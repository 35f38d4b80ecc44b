#include "game/Version.h"
