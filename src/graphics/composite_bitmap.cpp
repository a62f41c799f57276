#include "graphics/composite_bitmap.h"
