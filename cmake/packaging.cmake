# The Debian package, which `make package` makes with CPack from a Linux build
# (tools/make-packages; it writes the zip of the Windows program itself, from
# the mingw-i686 build's install). What goes in is what cmake/install.cmake
# installs.
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VENDOR "the xorbench authors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${PROJECT_DESCRIPTION})
# The long description, in lines that fit a terminal of 80 columns.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "xorbench asks for two 32-bit Windows bitmaps in an open-file dialog,"
  "checks them, and combines their pixels byte by byte with exclusive-or"
  "100 times between two readings of the processor's time-stamp counter."
  "It prints the count, and shows the combined image in a window until a"
  "key is pressed in the terminal or the window is closed."
  ""
  "Its messages are Japanese, written as Shift_JIS (code page 932) bytes."
  "The man page gives them in English. Two sample images come with it.")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # xorbench_VERSION_ARCHITECTURE.deb
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${XORBENCH_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)  # the libraries' packages, from dpkg-shlibdeps
include(CPack)
