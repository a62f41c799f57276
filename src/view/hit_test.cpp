#include "view/hit_test.h"
