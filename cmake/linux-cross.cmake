# Cross build for another Linux machine with Debian's cross compilers, run
# here under Debian's qemu-user (the dynamically linked one, so that
# faketime, preloaded into it, moves the guest's clock too). Set
# CONNBAR_TRIPLE (arm-linux-gnueabihf, aarch64-linux-gnu, i686-linux-gnu,
# s390x-linux-gnu) and CONNBAR_QEMU (qemu-arm, qemu-aarch64, qemu-i386,
# qemu-s390x). The programs are linked statically: qemu needs no sysroot,
# and no binfmt_misc, which a container may lack, since the tests start
# each program through the emulator themselves.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_CXX_COMPILER ${CONNBAR_TRIPLE}-g++)
set(CMAKE_C_COMPILER ${CONNBAR_TRIPLE}-gcc)
set(CMAKE_FIND_ROOT_PATH /usr/${CONNBAR_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
# -U LD_PRELOAD: faketime's library is the host's, for qemu, not the guest's.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/${CONNBAR_QEMU};-U;LD_PRELOAD)
