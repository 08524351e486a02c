# The release package of one architecture: a ZIP named with the version and the architecture,
# holding the program, the sale file checker, the Turkish install note, the sale file page with
# its schema and examples (Belgeler) and the sale files of the on-site acceptance check (Deneme).
# The stand-in register library has no install rule and never goes in.
if(NILO_ARCH STREQUAL "x86_64")
  set(NILO_PACKAGE_ARCH win64)
  set(NILO_PACKAGE_BITS 64)
else()
  set(NILO_PACKAGE_ARCH win32)
  set(NILO_PACKAGE_BITS 32)
endif()

configure_file(${PROJECT_SOURCE_DIR}/packaging/KURULUM.txt.in ${CMAKE_BINARY_DIR}/package/KURULUM.txt
               @ONLY NEWLINE_STYLE CRLF)
install(TARGETS Nilo nilo_check_exe RUNTIME DESTINATION .)
install(FILES ${CMAKE_BINARY_DIR}/package/KURULUM.txt DESTINATION .)
# The page links its examples as examples/, so they keep that name beside it.
install(FILES ${PROJECT_SOURCE_DIR}/docs/sale-file.md ${PROJECT_SOURCE_DIR}/docs/sale-file.xsd DESTINATION Belgeler)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/examples/ DESTINATION Belgeler/examples FILES_MATCHING PATTERN "*.xml")
install(FILES ${PROJECT_SOURCE_DIR}/examples/clients/README.md ${PROJECT_SOURCE_DIR}/examples/clients/nilo_client.py
              ${PROJECT_SOURCE_DIR}/examples/clients/NiloClient.cs DESTINATION Belgeler/clients)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/packaging/deneme/ DESTINATION Deneme FILES_MATCHING PATTERN "*.xml")

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME NiloOKCSync)
set(CPACK_PACKAGE_VENDOR "Velto Yazılım")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME NiloOKCSync-${PROJECT_VERSION}-${NILO_PACKAGE_ARCH})
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
include(CPack)

add_test(NAME package.contents
  COMMAND bash ${PROJECT_SOURCE_DIR}/tools/check_package.sh build ${CMAKE_BINARY_DIR}
          NiloOKCSync-${PROJECT_VERSION}-${NILO_PACKAGE_ARCH}.zip)
# The inspection itself must refuse a package holding the stand-in library.
add_test(NAME package.refuses_stand_in_library
  COMMAND bash ${PROJECT_SOURCE_DIR}/tools/check_package.sh selftest ${CMAKE_BINARY_DIR})
