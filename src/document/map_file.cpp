#include "document/map_file.h"
