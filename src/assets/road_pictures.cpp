#include "assets/road_pictures.h"
