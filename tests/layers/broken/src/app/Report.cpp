#include <string>
#include <device/Register.h>
#include <shell/Main.h>
