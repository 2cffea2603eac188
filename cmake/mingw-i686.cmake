# Cross-compiling the 32-bit x86 Windows program with Debian's MinGW-w64
# (g++-mingw-w64-i686). The program compiles against the system's own Win32 and
# runtime headers and links the Microsoft C runtime; the C++ and gcc runtimes
# are linked in statically, so xorbench.exe runs from a bare folder with no
# MinGW DLL beside it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

set(XORBENCH_MINGW_TRIPLET i686-w64-mingw32)
# The POSIX-threads flavour of the compiler, whichever the system's default is:
# its C++ library has std::mutex, which GoogleTest needs for the unit tests
# built here (tests/windows/); the program itself starts no thread.
set(CMAKE_C_COMPILER ${XORBENCH_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${XORBENCH_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${XORBENCH_MINGW_TRIPLET}-windres)
# windres runs its preprocessor through the shell unless it writes to a
# temporary file; then it starts it itself, and a quote or a $ in the resource
# file's path reaches the preprocessor as it is.
set(CMAKE_RC_FLAGS_INIT --use-temp-file)

# Headers and libraries come from the MinGW tree only; programs run here.
set(CMAKE_FIND_ROOT_PATH /usr/${XORBENCH_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# -static also takes in the thread library of the POSIX-threads flavour of the
# compiler; system DLLs (kernel32, user32, ...) stay dynamic through their
# import libraries.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
