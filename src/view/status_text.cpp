#include "view/status_text.h"
