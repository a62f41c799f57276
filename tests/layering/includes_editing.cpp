// Compiled only by the layering tests.
#include "editing/hex_selection.h"
