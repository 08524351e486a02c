#pragma once
#include <string>
#include "port/Clock.h"
