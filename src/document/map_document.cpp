#include "document/map_document.h"
