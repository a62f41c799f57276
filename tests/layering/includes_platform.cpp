// Compiled only by the layering tests.
#include "platform/platform_services.h"
