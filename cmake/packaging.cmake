# What `cmake --install` puts where. The manual page carries the project's
# version. On Windows cpack makes the zip: one folder connbar-VERSION/ with
# connbar.exe, LICENSE.txt, README.txt and the manual as plain text, each
# text file with CR LF line ends. The Debian package is made by
# dpkg-buildpackage from debian/.

# One source for the manual of both hosts: the version put in, then the
# other host's blocks left out. connbar.1 is the POSIX page, connbar.txt in
# the Windows zip the Windows page as plain text.
configure_file(docs/connbar.1.in ${CMAKE_BINARY_DIR}/connbar-both.1 @ONLY)
if(WIN32)
  set(CONNBAR_MANUAL_HOST windows)
else()
  set(CONNBAR_MANUAL_HOST posix)
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -DIN=${CMAKE_BINARY_DIR}/connbar-both.1 -DOUT=${CMAKE_BINARY_DIR}/connbar.1
          -DHOST=${CONNBAR_MANUAL_HOST} -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/manual_for_host.cmake
  COMMAND_ERROR_IS_FATAL ANY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS cmake/manual_for_host.cmake)

option(CONNBAR_INSTALL_DOCS "Install the README and the licence with the program" ON)

if(WIN32)
  install(TARGETS connbar RUNTIME DESTINATION .)
  find_program(CONNBAR_GROFF groff REQUIRED)
  set(manual_plain ${CMAKE_BINARY_DIR}/connbar-manual.txt)
  set(windows_texts
      ${CMAKE_BINARY_DIR}/zip/connbar.txt
      ${CMAKE_BINARY_DIR}/zip/README.txt
      ${CMAKE_BINARY_DIR}/zip/LICENSE.txt)
  # -c with -b, -o and -u: no overstrikes, no escape sequences, plain text.
  add_custom_command(
    OUTPUT ${windows_texts}
    COMMAND ${CONNBAR_GROFF} -man -Tascii -P-cbou ${CMAKE_BINARY_DIR}/connbar.1 > ${manual_plain}
    COMMAND ${CMAKE_COMMAND} -DIN=${manual_plain} -DOUT=${CMAKE_BINARY_DIR}/zip/connbar.txt
            -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/crlf.cmake
    COMMAND ${CMAKE_COMMAND} -DIN=${CMAKE_CURRENT_SOURCE_DIR}/docs/README-windows.txt
            -DOUT=${CMAKE_BINARY_DIR}/zip/README.txt -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/crlf.cmake
    COMMAND ${CMAKE_COMMAND} -DIN=${CMAKE_CURRENT_SOURCE_DIR}/LICENSE
            -DOUT=${CMAKE_BINARY_DIR}/zip/LICENSE.txt -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/crlf.cmake
    DEPENDS ${CMAKE_BINARY_DIR}/connbar.1 docs/README-windows.txt LICENSE cmake/crlf.cmake
    VERBATIM)
  add_custom_target(windows_texts ALL DEPENDS ${windows_texts})
  install(FILES ${windows_texts} DESTINATION .)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME connbar-${PROJECT_VERSION})
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
  set(CPACK_PACKAGE_NAME connbar)
  set(CPACK_STRIP_FILES ON)
  set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
  include(CPack)
else()
  include(GNUInstallDirs)
  install(TARGETS connbar RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${CMAKE_BINARY_DIR}/connbar.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  if(CONNBAR_INSTALL_DOCS)
    install(FILES README.md LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
  endif()
  # The nightly job's template units, under the prefix the install is given
  # (`cmake --install --prefix P` puts them in P/lib/systemd/system, which is
  # where systemd looks for /usr/local), running the program where that
  # install puts it; both decided at install time, DESTDIR before the path
  # and never in ExecStart. The Debian package places them with its own
  # helper instead.
  option(CONNBAR_INSTALL_UNITS "Install the systemd template units" ON)
  if(CONNBAR_INSTALL_UNITS)
    set(units_dir ${CMAKE_BINARY_DIR}/units)
    install(CODE "
      foreach(unit IN ITEMS connbar@.service connbar@.timer)
        file(READ \"${CMAKE_CURRENT_SOURCE_DIR}/examples/systemd/\${unit}\" text)
        set(binary \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/connbar\")
        if(IS_ABSOLUTE \"${CMAKE_INSTALL_BINDIR}\")
          set(binary \"${CMAKE_INSTALL_BINDIR}/connbar\")
        endif()
        string(REPLACE /usr/bin/connbar \"\${binary}\" text \"\${text}\")
        file(WRITE \"${units_dir}/\${unit}\" \"\${text}\")
      endforeach()")
    install(FILES ${units_dir}/connbar@.service ${units_dir}/connbar@.timer DESTINATION lib/systemd/system)
  endif()
endif()
