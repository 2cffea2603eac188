# What `cmake --install` puts where. On Windows, one folder to unpack and run:
# the program, its README, changelog and licence as Windows text files, and the
# samples. Elsewhere the GNU layout: the program, its man page, its
# documentation (with the Debian copyright file and changelog, which a package
# must carry) and the samples.
set(xorbench_samples samples/rings.bmp samples/tiles.bmp)
include(${CMAKE_CURRENT_LIST_DIR}/release_texts.cmake)
set(texts ${PROJECT_BINARY_DIR}/release-texts)

if(WIN32)
  # The README of the folder stands on its own: the project's README.md links
  # documents and pictures that the folder does not hold.
  xorbench_write_windows_text(${PROJECT_SOURCE_DIR}/docs/README-windows.txt ${texts}/README.txt)
  xorbench_write_windows_text(${PROJECT_SOURCE_DIR}/CHANGELOG.md ${texts}/CHANGELOG.txt)
  xorbench_write_windows_text(${PROJECT_SOURCE_DIR}/LICENSE ${texts}/LICENSE.txt)
  install(TARGETS xorbench RUNTIME DESTINATION .)
  install(FILES ${texts}/README.txt ${texts}/CHANGELOG.txt ${texts}/LICENSE.txt DESTINATION .)
  install(FILES ${xorbench_samples} DESTINATION samples)
  return()
endif()

include(GNUInstallDirs)

set(XORBENCH_MAINTAINER "the xorbench authors <xorbench@example.org>" CACHE STRING
  "The packages' maintainer, as Debian writes one: a name and an address")

xorbench_write_debian_changelog(${PROJECT_SOURCE_DIR}/CHANGELOG.md ${texts}/changelog
  "${XORBENCH_MAINTAINER}" XORBENCH_RELEASE_DATE)
xorbench_write_debian_copyright(${PROJECT_SOURCE_DIR}/LICENSE ${texts}/copyright)
# The man page's NAME line begins in lower case, as man pages' do.
string(SUBSTRING "${PROJECT_DESCRIPTION}" 0 1 first_letter)
string(SUBSTRING "${PROJECT_DESCRIPTION}" 1 -1 rest)
string(TOLOWER "${first_letter}" first_letter)
set(XORBENCH_MAN_SUMMARY "${first_letter}${rest}")
set(samples_dir ${CMAKE_INSTALL_DATADIR}/xorbench/samples)

# The changelog is installed compressed, as Debian expects: gzip -9 without a
# name or a time stamp, so that the bytes depend on the text alone.
add_custom_command(OUTPUT ${texts}/changelog.gz
  COMMAND gzip -9nkf ${texts}/changelog DEPENDS ${texts}/changelog VERBATIM)
add_custom_target(compressed_texts ALL DEPENDS ${texts}/changelog.gz)

install(TARGETS xorbench RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The man page is written by the install itself, for its own prefix.
install(CODE "
  set(XORBENCH_MAN_TEMPLATE [==[${PROJECT_SOURCE_DIR}/docs/xorbench.1.in]==])
  set(XORBENCH_MAN_PAGE [==[${texts}/installed/xorbench.1.gz]==])
  set(XORBENCH_SAMPLES_DIR [==[${samples_dir}]==])
  set(XORBENCH_DOC_DIR [==[${CMAKE_INSTALL_DOCDIR}]==])
  set(PROJECT_VERSION [==[${PROJECT_VERSION}]==])
  set(XORBENCH_RELEASE_DATE [==[${XORBENCH_RELEASE_DATE}]==])
  set(XORBENCH_MAN_SUMMARY [==[${XORBENCH_MAN_SUMMARY}]==])
  include([==[${CMAKE_CURRENT_LIST_DIR}/install_man_page.cmake]==])")
install(FILES ${texts}/installed/xorbench.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES README.md LICENSE ${texts}/copyright ${texts}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${xorbench_samples} DESTINATION ${samples_dir})
