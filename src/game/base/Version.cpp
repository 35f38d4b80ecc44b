#include "game/base/Version.h"
