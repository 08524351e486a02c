// Built with one protection left out at a time: the hardening check must name the missing one.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  char name[32];  // a local array: the strong stack protector guards this frame
  std::strncpy(name, argc > 0 ? argv[0] : "", sizeof name - 1);
  name[sizeof name - 1] = '\0';
  std::puts(name);
  return 0;
}
