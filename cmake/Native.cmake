# Native Linux build: the portable core with POSIX ports, the simulator engine, unit tests, benchmarks.
add_compile_options(-Wall -Wextra)
if(NILO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()

find_package(PkgConfig REQUIRED)
pkg_check_modules(LIBXML2 REQUIRED IMPORTED_TARGET libxml-2.0)
# SHA-256 of the sale files (Windows uses the system's CNG instead).
pkg_check_modules(LIBCRYPTO REQUIRED IMPORTED_TARGET libcrypto)

nilo_glob(NILO_POSIX_SOURCES src/posix/*.cpp)
add_library(nilo_posix STATIC ${NILO_POSIX_SOURCES})
target_link_libraries(nilo_posix PUBLIC nilo_core PkgConfig::LIBXML2 PkgConfig::LIBCRYPTO)

add_subdirectory(sim)

enable_testing()
add_subdirectory(tools/nilo-check)
find_package(GTest REQUIRED)
add_subdirectory(tests/unit)
add_test(NAME source_layers
  COMMAND bash ${PROJECT_SOURCE_DIR}/tests/layers/check_layers.sh ${PROJECT_SOURCE_DIR})
add_test(NAME source_layers_refusal
  COMMAND bash ${PROJECT_SOURCE_DIR}/tests/layers/check_layers_test.sh)
# No circle of includes between units (a .cpp with its header), in any folder.
add_test(NAME source_units
  COMMAND python3 ${PROJECT_SOURCE_DIR}/tests/layers/check_units.py ${PROJECT_SOURCE_DIR})
add_test(NAME source_units_refusal
  COMMAND bash ${PROJECT_SOURCE_DIR}/tests/layers/check_units_test.sh)
# The example clients without the program: the Python client's waiting rules, and the C# client
# built as C# 5 (what the compiler of .NET Framework 4 takes), warnings as errors.
add_test(NAME clients.python
  COMMAND python3 ${PROJECT_SOURCE_DIR}/tests/clients/test_nilo_client.py -v)
add_test(NAME clients.csharp_builds
  COMMAND mcs -langversion:5 -warnaserror+ -out:${CMAKE_BINARY_DIR}/NiloClient.exe
          ${PROJECT_SOURCE_DIR}/examples/clients/NiloClient.cs)
if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/bench/CMakeLists.txt)
  add_subdirectory(bench)
endif()
if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/CMakeLists.txt)
  add_subdirectory(fuzz)
endif()
