# Debian packages, one per install component:
#   vexo            the window            (component window)
#   vexo-cli        the command line      (component cli)
#   libnumtext-dev  numtext to build with (component numtext_development)
#   python3-vexo    the Python module     (component python)
# Made from a configured and built tree by
#   cpack --config <build dir>/CPackConfig.cmake -G DEB
# dpkg-shlibdeps (Debian: dpkg-dev) computes each package's library
# dependencies from its binaries.

if(WIN32)
  include(VexoWindowsPackaging)
  return()
endif()
if(BUILD_SHARED_LIBS)
  # A shared numtext would need a runtime package of its own, with shlibs
  # information for the programs' dependencies; the packages stay static.
  message(STATUS "Debian packages: only from a static build (BUILD_SHARED_LIBS is ON)")
  return()
endif()

set(CPACK_PACKAGE_NAME vexo)
set(CPACK_PACKAGE_VENDOR "The Vexo authors")
set(CPACK_PACKAGE_CONTACT "The Vexo authors <maintainers@users.noreply.c-seed-d788dd5f.example>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PROJECT_HOMEPAGE_URL})
# 0644 for the control files, as dpkg-deb makes them.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

set(CPACK_COMPONENTS_ALL cli numtext_development)
if(VEXO_BUILD_APP)
  list(PREPEND CPACK_COMPONENTS_ALL window)
endif()
# The Python module's package carries pybind11's licence, taken from Debian's
# pybind11-dev, as its code is compiled into the module.
set(pybind11_copyright_file /usr/share/doc/pybind11-dev/copyright)
if(VEXO_BUILD_PYTHON AND EXISTS ${pybind11_copyright_file})
  list(APPEND CPACK_COMPONENTS_ALL python)
elseif(VEXO_BUILD_PYTHON)
  message(STATUS "Debian packages: no python3-vexo without ${pybind11_copyright_file} (Debian's pybind11-dev)")
endif()

set(CPACK_DEBIAN_WINDOW_PACKAGE_NAME vexo)
set(CPACK_DEBIAN_WINDOW_DESCRIPTION "decimal number as an 80-bit float, in two forms, in a window
Vexo holds a decimal number as an x87 80-bit extended float and shows it in
two forms side by side. On every change of the text typed into its top box,
it shows the general form, 15 significant digits in fixed notation or with a
decimal exponent (1.5E-5), and the plain form, the same digits with no
exponent (0.000015). A text that is not a number brings up an error box.
The window's captions are in Russian.")
# The xcb platform plugin comes with libqt6gui6, which the binary's own
# dependencies bring; the icon's directories belong to the icon theme.
set(CPACK_DEBIAN_WINDOW_PACKAGE_DEPENDS "hicolor-icon-theme")
# Qt's own texts (the boxes' context menu, the error box's button) in the
# user's language.
set(CPACK_DEBIAN_WINDOW_PACKAGE_RECOMMENDS "qt6-translations-l10n")

set(CPACK_DEBIAN_CLI_PACKAGE_NAME vexo-cli)
set(CPACK_DEBIAN_CLI_DESCRIPTION "decimal numbers as 80-bit floats, in two forms, for scripts
vexo-cli parses each text given, or each line of standard input, as an x87
80-bit extended float and prints its general form (15 significant digits,
fixed or with a decimal exponent) and its plain form (the same digits with
no exponent), or the message for a text that is not a number. With --bits it
also prints the value's 80 bits. The digits are those of the Vexo window.")

set(CPACK_DEBIAN_NUMTEXT_DEVELOPMENT_PACKAGE_NAME libnumtext-dev)
set(CPACK_DEBIAN_NUMTEXT_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_NUMTEXT_DEVELOPMENT_DESCRIPTION "decimal texts of the x87 80-bit extended format (static library)
numtext converts between decimal texts and the x87 80-bit extended format in
integer arithmetic, so that it gives the same digits on every processor: the
general form with 15 significant digits, the parse of a decimal text with
its exact messages, and the plain decimal expansion.
This package holds numtext ${NUMTEXT_VERSION}: the static library, the C++20
headers, a CMake package (find_package(numtext ${NUMTEXT_VERSION_MAJOR})) and a
pkg-config file.")

if(python IN_LIST CPACK_COMPONENTS_ALL)
  set(CPACK_DEBIAN_PYTHON_PACKAGE_NAME python3-vexo)
  set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION python)
  set(CPACK_DEBIAN_PYTHON_DESCRIPTION "decimal texts as 80-bit floats, for Python, pandas and Dask
The Python 3 module vexo parses decimal texts as x87 80-bit extended floats
and gives their general form (15 significant digits, fixed or with a decimal
exponent), their plain form (the same digits with no exponent) and their 80
bits, digit for digit as the Vexo window and vexo-cli show them.
vexo.convert converts a list, a NumPy array or a pandas Series in one call,
with the GIL released; vexo.dask converts a Dask Series partition by
partition, on one machine or a cluster.")
  # The extension is built for one version of Python 3: Debian's.
  math(EXPR vexo_python_next_minor "${vexo_python_minor} + 1")
  set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS
    "python3 (>= ${vexo_python_major}.${vexo_python_minor}~), python3 (<< ${vexo_python_major}.${vexo_python_next_minor})")
  set(CPACK_DEBIAN_PYTHON_PACKAGE_SUGGESTS "python3-numpy, python3-pandas, python3-dask, python3-distributed")
  # Byte-compiled on install and cleaned on removal, as Debian's Python
  # packages are (py3compile and py3clean come with python3).
  foreach(script postinst prerm)
    configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/python3-vexo.${script}
      ${PROJECT_BINARY_DIR}/debian/python3-vexo-control/${script} COPYONLY)
    list(APPEND CPACK_DEBIAN_PYTHON_PACKAGE_CONTROL_EXTRA ${PROJECT_BINARY_DIR}/debian/python3-vexo-control/${script})
  endforeach()
  file(READ ${pybind11_copyright_file} pybind11_copyright)
  if(NOT pybind11_copyright MATCHES "\nFiles: \\*\nCopyright: ([^\n]+)\nLicense: BSD-3-Clause\\+CLA\n")
    message(FATAL_ERROR "${pybind11_copyright_file}: no 'Files: *' paragraph under License: BSD-3-Clause+CLA")
  endif()
  set(pybind11_copyright_line "${CMAKE_MATCH_1}")
  if(NOT pybind11_copyright MATCHES "\n(License: BSD-3-Clause\\+CLA\n( [^\n]*\n)+)")
    message(FATAL_ERROR "${pybind11_copyright_file}: no text of the licence BSD-3-Clause+CLA")
  endif()
  string(STRIP "${CMAKE_MATCH_1}" pybind11_licence)
  set(python_paragraphs "

Files: pybind11/*
Copyright: ${pybind11_copyright_line}
Comment: pybind11's headers, compiled into the module's extension
 vexo/_vexo.*.so, from Debian's pybind11-dev.
${pybind11_licence}")
endif()

# What Debian wants in every package's documentation directory: the licences
# as a machine-readable copyright file, and a changelog. Both are installed
# only by a component's own install, as cpack does it.

# text as a field's continuation lines: each line indented by a space, an
# empty line written " .".
function(vexo_debian_field_text text out)
  string(STRIP "${text}" text)
  while(text MATCHES "\n\n")
    string(REPLACE "\n\n" "\n.\n" text "${text}")
  endwhile()
  string(REPLACE "\n" "\n " text " ${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
if(NOT licence MATCHES "Copyright \\(c\\) ([^\n]+)\n+(Permission .*)$")
  message(FATAL_ERROR "LICENSE: no 'Copyright (c) ...' line followed by the permission text")
endif()
set(vexo_copyright "${CMAKE_MATCH_1}")
vexo_debian_field_text("${CMAKE_MATCH_2}" vexo_license_text)

# The window carries a font of its own, under its own licence.
set(font_licence_file ${PROJECT_SOURCE_DIR}/app/fonts/LiberationSans-LICENSE.txt)
file(READ ${font_licence_file} font_licence)
string(REGEX MATCHALL "[Cc]opyright \\(c\\) [^\n]+" font_copyrights "${font_licence}")
list(TRANSFORM font_copyrights REPLACE "^[Cc]opyright \\(c\\) " "")
list(JOIN font_copyrights "\n " font_copyright)
if(NOT font_copyright OR NOT font_licence MATCHES "(SIL OPEN FONT LICENSE Version 1\\.1.*)$")
  message(FATAL_ERROR "${font_licence_file}: no copyright lines, or no SIL Open Font License 1.1 text")
endif()
vexo_debian_field_text("${CMAKE_MATCH_1}" font_licence_text)
set(window_paragraphs "

Files: LiberationSans-Regular.ttf
Copyright: ${font_copyright}
Comment: Liberation Sans, built into /usr/bin/vexo as its window font, from
 Debian's fonts-liberation2.
License: OFL-1.1
${font_licence_text}")

set(vexo_debian_dir ${PROJECT_BINARY_DIR}/debian)
execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C date -u -R -d ${VEXO_RELEASE_DATE}
  OUTPUT_VARIABLE vexo_changelog_date OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(vexo_package_version ${CPACK_PACKAGE_VERSION})
foreach(component IN LISTS CPACK_COMPONENTS_ALL)
  string(TOUPPER ${component} upper)
  set(vexo_package ${CPACK_DEBIAN_${upper}_PACKAGE_NAME})
  set(doc_dir ${vexo_debian_dir}/${vexo_package})
  set(vexo_more_paragraphs "${${component}_paragraphs}")
  configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/copyright.in ${doc_dir}/copyright @ONLY)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in ${doc_dir}/changelog @ONLY)
  execute_process(COMMAND gzip -9 -n -f ${doc_dir}/changelog COMMAND_ERROR_IS_FATAL ANY)
  install(FILES ${doc_dir}/copyright ${doc_dir}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${vexo_package}
    COMPONENT ${component}
    EXCLUDE_FROM_ALL)
endforeach()

include(CPack)
