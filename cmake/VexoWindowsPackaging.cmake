# The Windows zip, vexo-<version>-windows-x86_64.zip, from the windows-dll
# preset's build:
#   cpack --preset windows-zip
# bin/          vexo-cli.exe, numtext.dll
# lib/          libnumtext.dll.a (the import library), the CMake package
#               (find_package(numtext 2)) and numtext.pc
# include/      numtext's headers
# vexo-cli.txt  the manual, LICENSE.txt, licences/ (what is linked in)
# Both programs' C++ runtime is linked in (cmake/toolchains/x86_64-w64-mingw32.cmake),
# so they need no DLL beyond the system's.

if(NOT BUILD_SHARED_LIBS)
  message(STATUS "Windows zip: only from a build with numtext.dll (BUILD_SHARED_LIBS is OFF)")
  return()
endif()

set(CPACK_PACKAGE_NAME vexo)
set(CPACK_PACKAGE_VENDOR "The Vexo authors")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME vexo-${PROJECT_VERSION}-windows-x86_64)
# One zip of everything: the programs, and what building against numtext needs.
set(CPACK_ARCHIVE_COMPONENT_INSTALL OFF)
set(CPACK_COMPONENTS_ALL cli numtext_runtime numtext_development)
set(CPACK_STRIP_FILES ON)

# The licences as text files with CR LF, for Notepad: Vexo's own, and those
# of the mingw-w64 runtime and GCC's runtime libraries that the programs and
# the DLL carry, from Debian's copyright files of the packages they come from.
set(vexo_licence_dir ${PROJECT_BINARY_DIR}/licences)
function(vexo_windows_text source destination)
  file(READ ${source} text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${destination} "${text}")
endfunction()
vexo_windows_text(${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_BINARY_DIR}/LICENSE.txt)
install(FILES ${PROJECT_BINARY_DIR}/LICENSE.txt DESTINATION . COMPONENT numtext_runtime)
foreach(runtime mingw-w64-x86-64-dev gcc-mingw-w64-x86-64-posix-runtime)
  set(copyright /usr/share/doc/${runtime}/copyright)
  if(NOT EXISTS ${copyright})
    message(FATAL_ERROR "Windows zip: no ${copyright} (Debian's ${runtime})")
  endif()
  vexo_windows_text(${copyright} ${vexo_licence_dir}/${runtime}.txt)
  install(FILES ${vexo_licence_dir}/${runtime}.txt DESTINATION licences COMPONENT numtext_runtime)
endforeach()

include(CPack)
