# The Windows zip: cpack -G ZIP (from the build folder) gives
# zelmo-<version>-win64.zip with zelmo.exe, README.txt (Windows line ends),
# diagnostics.md and the licence (LICENSE, when the project has one).
install(TARGETS zelmo RUNTIME DESTINATION .)

configure_file(${PROJECT_SOURCE_DIR}/docs/windows/README.txt ${PROJECT_BINARY_DIR}/README.txt
  @ONLY NEWLINE_STYLE CRLF)
install(FILES ${PROJECT_BINARY_DIR}/README.txt ${PROJECT_SOURCE_DIR}/docs/diagnostics.md DESTINATION .)

# The licence, in the name and with the line ends Windows users open.
set(ZELMO_LICENSE_FILE "${PROJECT_SOURCE_DIR}/LICENSE" CACHE FILEPATH "The licence text shipped in the zip")
if(EXISTS ${ZELMO_LICENSE_FILE})
  file(READ ${ZELMO_LICENSE_FILE} ZELMO_LICENSE_TEXT)
  string(REPLACE "\r\n" "\n" ZELMO_LICENSE_TEXT "${ZELMO_LICENSE_TEXT}")
  string(REPLACE "\n" "\r\n" ZELMO_LICENSE_TEXT "${ZELMO_LICENSE_TEXT}")
  file(WRITE ${PROJECT_BINARY_DIR}/LICENSE.txt "${ZELMO_LICENSE_TEXT}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ZELMO_LICENSE_FILE})
  install(FILES ${PROJECT_BINARY_DIR}/LICENSE.txt DESTINATION .)
else()
  message(WARNING "No licence file (${ZELMO_LICENSE_FILE}): the zip is made without one")
endif()

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME zelmo)
set(CPACK_PACKAGE_VENDOR "zelmo developers")
set(CPACK_PACKAGE_FILE_NAME "zelmo-${PROJECT_VERSION}-win64")
set(CPACK_STRIP_FILES ON)
include(CPack)
