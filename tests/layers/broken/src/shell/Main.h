#pragma once
  #  include "win32/Window.h"
