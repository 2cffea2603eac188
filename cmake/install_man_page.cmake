# Writes the man page when `cmake --install` runs, for the prefix of that
# install (its --prefix, or the one CPack installs to), which the configuration
# cannot know: so the page names where the samples and the documentation
# really are. cmake/install.cmake runs it with these set:
#   XORBENCH_MAN_TEMPLATE  docs/xorbench.1.in
#   XORBENCH_MAN_PAGE      the compressed page to write, which install(FILES) then installs
#   XORBENCH_SAMPLES_DIR, XORBENCH_DOC_DIR  the two folders, relative to the prefix or not
#   PROJECT_VERSION, XORBENCH_RELEASE_DATE, XORBENCH_MAN_SUMMARY  the page's other values
cmake_policy(VERSION 3.22)

# A folder as this install puts it, whole and without "." or "..": a prefix
# given relative is taken, as the install takes it, from the current folder.
function(xorbench_installed_folder folder variable)
  if(NOT IS_ABSOLUTE "${folder}")
    set(folder "${CMAKE_INSTALL_PREFIX}/${folder}")
  endif()
  get_filename_component(folder "${folder}" ABSOLUTE)
  # A line end would begin a line of troff of the folder's making.
  if(folder MATCHES "[\r\n]")
    message(FATAL_ERROR "The man page cannot name the folder \"${folder}\": it holds a line end")
  endif()
  set(${variable} "${folder}" PARENT_SCOPE)
endfunction()

# A text as troff shows it unchanged: its backslashes, hyphens and quotes
# escaped, so that a folder's name reads, and copies, as it is.
function(xorbench_troff_text text variable)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REPLACE "'" "\\(aq" text "${text}")
  string(REPLACE "\"" "\\(dq" text "${text}")
  set(${variable} "${text}" PARENT_SCOPE)
endfunction()

xorbench_installed_folder("${XORBENCH_SAMPLES_DIR}" samples)
xorbench_installed_folder("${XORBENCH_DOC_DIR}" doc)
# The example's folder as a shell word: quoted where it holds more than
# letters, digits and the punctuation of plain paths.
if(samples MATCHES "^[A-Za-z0-9_./+-]+$")
  set(samples_word "${samples}")
else()
  string(REPLACE "'" "'\\''" samples_word "${samples}")
  set(samples_word "'${samples_word}'")
endif()
xorbench_troff_text("${samples}" XORBENCH_MAN_SAMPLES_DIR)
xorbench_troff_text("${doc}" XORBENCH_MAN_DOC_DIR)
xorbench_troff_text("${samples_word}" XORBENCH_MAN_SAMPLES_WORD)

get_filename_component(page_folder "${XORBENCH_MAN_PAGE}" DIRECTORY)
get_filename_component(page_name "${XORBENCH_MAN_PAGE}" NAME_WLE)
configure_file("${XORBENCH_MAN_TEMPLATE}" "${page_folder}/${page_name}" @ONLY)
# Compressed as man and Debian expect: gzip -9 without a name or a time stamp,
# so that the bytes depend on the text alone.
execute_process(COMMAND gzip -9n -c "${page_folder}/${page_name}"
  OUTPUT_FILE "${XORBENCH_MAN_PAGE}" COMMAND_ERROR_IS_FATAL ANY)
