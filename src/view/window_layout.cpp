#include "view/window_layout.h"
