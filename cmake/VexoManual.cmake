# vexo_add_manual(<source>.<section>.in COMPONENT <component>)
#
# Fills the project's version and release date into a hand-written manual
# page and installs it gzipped (gzip -n, so the same page gives the same
# bytes) into the section's man directory. The plain page stays in the build
# directory for the tests: <binary dir>/<name>.<section>. Windows has no man:
# there the page is rendered as plain UTF-8 text, <name>.txt at the top of
# the install.
function(vexo_add_manual source)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "COMPONENT" "")
  get_filename_component(page_name ${source} NAME_WLE)
  string(REGEX MATCH "[1-9]$" section ${page_name})
  if(NOT section)
    message(FATAL_ERROR "vexo_add_manual: ${source} is not named <page>.<section>.in")
  endif()
  set(page ${CMAKE_CURRENT_BINARY_DIR}/${page_name})
  configure_file(${source} ${page} @ONLY)
  if(WIN32)
    find_program(VEXO_GROFF groff REQUIRED)
    string(REGEX REPLACE "\\.[1-9]$" ".txt" text ${page_name})
    # No escapes for bold and underline (-c -b -u), CR LF line ends for
    # Notepad before Windows 10.
    add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${text}
      COMMAND ${VEXO_GROFF} -t -man -Tutf8 -P-c -P-b -P-u ${page} > ${text}.lf
      COMMAND sed -e "s/$/\\r/" ${text}.lf > ${text}
      DEPENDS ${page}
      VERBATIM)
    add_custom_target(manual_${page_name} ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/${text})
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${text} DESTINATION . COMPONENT ${arg_COMPONENT})
    return()
  endif()
  add_custom_command(OUTPUT ${page}.gz
    COMMAND gzip -9 -n -k -f ${page}
    DEPENDS ${page}
    VERBATIM)
  add_custom_target(manual_${page_name} ALL DEPENDS ${page}.gz)
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section} COMPONENT ${arg_COMPONENT})
endfunction()
