#pragma once
// Reads the machine type from a PE file's header, so a library built for another processor
// is named as such instead of surfacing as a bare loader error.
#include <cstdint>
#include <string>

struct PeProbe {
  enum class Kind { Unreadable, NotPe, Pe };
  Kind kind = Kind::Unreadable;
  std::uint16_t machine = 0;  // IMAGE_FILE_MACHINE_* when kind is Pe
};

PeProbe ProbePeImage(const std::wstring& path);

// Pointer width in bits a machine type stands for; 0 when it is neither x86 nor x86-64.
int MachineBits(std::uint16_t machine);
// The machine type this program itself is built for.
std::uint16_t OwnMachine();
