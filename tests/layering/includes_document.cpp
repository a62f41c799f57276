// Compiled only by the layering tests.
#include "document/map_document.h"
