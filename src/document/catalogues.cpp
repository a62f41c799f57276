#include "document/catalogues.h"
