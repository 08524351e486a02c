#include "app/A.h"
#include "app/B.h"
