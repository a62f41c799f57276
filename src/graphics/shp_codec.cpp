#include "graphics/shp_codec.h"
