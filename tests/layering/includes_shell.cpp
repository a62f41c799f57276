// Compiled only by the layering tests.
#include "shell/main_window.h"
