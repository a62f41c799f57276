// Compiled only by the layering tests.
#include "windows/map_area.h"
