#pragma once
#include "common/Y.h"
