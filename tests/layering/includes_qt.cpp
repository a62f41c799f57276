// Compiled only by the layering tests.
#include <QString>
