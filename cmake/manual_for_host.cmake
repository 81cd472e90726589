# cmake -DIN=page -DOUT=page -DHOST=posix|windows -P manual_for_host.cmake:
# the manual page for one host. The page's source holds what differs
# between the hosts in blocks, `.\" {posix` to `.\" }posix` and the same
# for windows; the other host's blocks and every block marker are left out.
if(HOST STREQUAL "posix")
  set(other windows)
else()
  set(other posix)
endif()
# One list element a line; the characters a CMake list gives a meaning of
# its own to stand in for themselves meanwhile.
file(READ ${IN} text)
string(REPLACE ";" "@SEMICOLON@" text "${text}")
string(REPLACE "[" "@OPEN@" text "${text}")
string(REPLACE "]" "@CLOSE@" text "${text}")
string(REPLACE "\n" ";" lines "${text}")
set(page "")
set(skipping FALSE)
foreach(line IN LISTS lines)
  # A marker is a line of its own: text after it would be lost with it.
  if(line MATCHES "^\\.\\\\\" [{}]" AND NOT line MATCHES "^\\.\\\\\" [{}](posix|windows)$")
    message(FATAL_ERROR "${IN}: a block marker with more on its line: ${line}")
  endif()
  if(line STREQUAL ".\\\" {${other}")
    set(skipping TRUE)
  elseif(line STREQUAL ".\\\" }${other}")
    set(skipping FALSE)
  elseif(NOT skipping AND NOT line STREQUAL ".\\\" {${HOST}" AND NOT line STREQUAL ".\\\" }${HOST}")
    string(APPEND page "${line}\n")
  endif()
endforeach()
string(REPLACE "@SEMICOLON@" ";" page "${page}")
string(REPLACE "@OPEN@" "[" page "${page}")
string(REPLACE "@CLOSE@" "]" page "${page}")
string(REGEX REPLACE "\n\n$" "\n" page "${page}")
file(WRITE ${OUT} "${page}")
