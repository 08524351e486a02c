#pragma once
#include "./X.h"
