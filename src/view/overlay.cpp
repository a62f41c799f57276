#include "view/overlay.h"
