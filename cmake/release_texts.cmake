# The texts that the release files carry, made from the source's own so that
# each text is written once: the Debian changelog and copyright file, from
# CHANGELOG.md and LICENSE, and the Windows program's text files.

# A file is rewritten only when its text changes, so that what is made from it
# is not made again at every configuration.
function(xorbench_write_if_changed path text)
  file(WRITE ${path}.new "${text}")
  configure_file(${path}.new ${path} COPYONLY)
  file(REMOVE ${path}.new)
endfunction()

# Each "## VERSION (YYYY-MM-DD)" of CHANGELOG.md becomes an entry, each "- "
# line an item, each line indented by two spaces the item's continuation.
# date_variable receives the newest entry's date.
function(xorbench_write_debian_changelog source destination maintainer date_variable)
  file(STRINGS ${source} lines)
  set(text "")
  set(newest_date "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^## ([^ ]+) \\(([0-9]+-[0-9]+-[0-9]+)\\)$")
      set(version ${CMAKE_MATCH_1})
      set(day ${CMAKE_MATCH_2})
      if(newest_date STREQUAL "")
        set(newest_date ${day})
      else()
        string(APPEND text "\n -- ${maintainer}  ${stamp}\n\n")
      endif()
      execute_process(COMMAND date -u -R -d "${day} 12:00"
        OUTPUT_VARIABLE stamp OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
      string(APPEND text "${PROJECT_NAME} (${version}) unstable; urgency=medium\n\n")
    elseif(line MATCHES "^- (.+)")
      string(APPEND text "  * ${CMAKE_MATCH_1}\n")
    elseif(line MATCHES "^  (.+)")
      string(APPEND text "    ${CMAKE_MATCH_1}\n")
    endif()
  endforeach()
  if(newest_date STREQUAL "")
    message(FATAL_ERROR "${source} names no version as \"## VERSION (YYYY-MM-DD)\"")
  endif()
  string(APPEND text "\n -- ${maintainer}  ${stamp}\n")
  xorbench_write_if_changed(${destination} "${text}")
  set(${date_variable} ${newest_date} PARENT_SCOPE)
endfunction()

# The machine-readable copyright format: the licence's copyright line, and its
# text as the License field's paragraphs (MIT is "Expat" in Debian's names).
function(xorbench_write_debian_copyright license destination)
  file(STRINGS ${license} lines)
  set(text "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n")
  string(APPEND text "Upstream-Name: ${PROJECT_NAME}\n\nFiles: *\n")
  set(in_terms FALSE)
  foreach(line IN LISTS lines)
    if(line MATCHES "^Copyright \\([cC]\\) (.+)")
      string(APPEND text "Copyright: ${CMAKE_MATCH_1}\nLicense: Expat\n")
      set(in_terms TRUE)
      set(leading_blank TRUE)
    elseif(in_terms AND line STREQUAL "")
      if(NOT leading_blank)
        string(APPEND text " .\n")
      endif()
    elseif(in_terms)
      string(APPEND text " ${line}\n")
      set(leading_blank FALSE)
    endif()
  endforeach()
  if(NOT in_terms)
    message(FATAL_ERROR "${license} has no \"Copyright (c) ...\" line")
  endif()
  xorbench_write_if_changed(${destination} "${text}")
endfunction()

# A text as Windows users' editors read it: CR LF line ends, and UTF-8 that is
# not plain ASCII marked as such with a byte order mark (Notepad before
# Windows 10 would otherwise read it in the system's code page).
function(xorbench_write_windows_text source destination)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  file(READ ${source} text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  # A byte of 0x80 or more, found among the bytes' hexadecimal pairs.
  string(HEX "${text}" bytes)
  if(bytes MATCHES "^([0-7][0-9a-f])*[89a-f]")
    string(ASCII 239 187 191 byte_order_mark)
    string(PREPEND text "${byte_order_mark}")
  endif()
  xorbench_write_if_changed(${destination} "${text}")
endfunction()
