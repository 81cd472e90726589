# What `cmake --install` puts where, and the packages cpack makes of it: a
# Debian package (the program in /usr/bin, the manual page, the README and
# the copyright file in /usr/share/doc/connbar) and, for Windows, a zip of
# connbar.exe, the README and the manual as text.

if(WIN32)
  install(TARGETS connbar RUNTIME DESTINATION .)
  find_program(CONNBAR_GROFF groff REQUIRED)
  set(manual_text ${CMAKE_BINARY_DIR}/connbar.txt)
  add_custom_command(
    OUTPUT ${manual_text}
    COMMAND ${CONNBAR_GROFF} -man -Tascii -P-cbu ${CMAKE_CURRENT_SOURCE_DIR}/docs/connbar.1 > ${manual_text}
    DEPENDS docs/connbar.1
    VERBATIM)
  add_custom_target(manual_text ALL DEPENDS ${manual_text})
  install(FILES README.md ${manual_text} DESTINATION .)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME connbar-${PROJECT_VERSION}-windows)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
else()
  install(TARGETS connbar RUNTIME DESTINATION bin)
  install(FILES docs/connbar.1 DESTINATION share/man/man1)
  install(FILES README.md docs/copyright DESTINATION share/doc/connbar)
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  # The release links the C++ runtime in (CONNBAR_STATIC_RUNTIME); else it needs Debian's.
  if(CONNBAR_STATIC_RUNTIME)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6 (>= 2.34)")
  else()
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6 (>= 2.34), libstdc++6 (>= 12), libgcc-s1")
  endif()
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The connbar developers <connbar@localhost>")
endif()

set(CPACK_PACKAGE_NAME connbar)
set(CPACK_PACKAGE_VENDOR "The connbar developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Bar-chart bulletins of the connect rates of a ProBoard BBS's callers")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
include(CPack)
