#include "app/B.h"
#include <vector>
#include "app/A.h"
