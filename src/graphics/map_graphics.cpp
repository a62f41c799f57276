#include "graphics/map_graphics.h"
