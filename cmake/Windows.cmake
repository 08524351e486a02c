# Windows builds (MinGW-w64): Nilo.exe, the stand-in register library, the end-to-end test programs.
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)
add_compile_options(-Wall -Wextra)
# Plain -static: no libgcc, libstdc++ or winpthread DLL next to the exe.
add_link_options(-static -static-libgcc -static-libstdc++)

# Hardening. The stack protector and the fortified string and stdio functions of the MinGW-w64
# headers both come from GCC's libssp, which the driver links (statically here) only when the
# link line carries -fstack-protector too. The headers fortify only when optimising, as the
# Release builds do. ASLR and DEP: binutils set them by default today; named, so a change of
# default cannot drop them. tests/build_checks reads them back from the binaries.
add_compile_options(-fstack-protector-strong)
add_compile_definitions(_FORTIFY_SOURCE=2)
add_link_options(-fstack-protector-strong LINKER:--dynamicbase LINKER:--nxcompat)
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  add_link_options(LINKER:--high-entropy-va)
endif()

if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(NILO_ARCH x86_64)
else()
  set(NILO_ARCH i686)
endif()

find_program(NILO_OBJDUMP NAMES ${NILO_ARCH}-w64-mingw32-objdump objdump REQUIRED)

add_subdirectory(src/win32)
add_subdirectory(sim)
add_subdirectory(tools/nilo-check)

enable_testing()
add_subdirectory(tests/build_checks)
if(NILO_E2E AND NILO_ARCH STREQUAL "x86_64")
  add_subdirectory(tests/e2e)
  add_subdirectory(bench/wine)
endif()
add_subdirectory(tests/xml_contract)
include(cmake/Package.cmake)
