#include "Register.h"
#include "../common/Text.h"
#include "../shell/Main.h"
#include "../../sim/Engine.h"
