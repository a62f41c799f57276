#include "assets/hex_grid_picture.h"
