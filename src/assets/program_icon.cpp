#include "assets/program_icon.h"
