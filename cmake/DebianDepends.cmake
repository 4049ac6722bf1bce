# Read by cpack when it starts: the Debian package's Depends, from dpkg-shlibdeps on the built programs.
#   ADATTA_DEB_BINARIES: the built executables and module; ADATTA_DEB_OTHER_DEPENDS: packages no library
#   brings; ADATTA_DEB_WORK: a scratch folder (dpkg-shlibdeps wants a debian/control there, even empty)
find_program(ADATTA_SHLIBDEPS dpkg-shlibdeps REQUIRED)
file(MAKE_DIRECTORY ${ADATTA_DEB_WORK}/debian)
file(TOUCH ${ADATTA_DEB_WORK}/debian/control)
set(arguments)
foreach(binary IN LISTS ADATTA_DEB_BINARIES)
  list(APPEND arguments -e${binary})
endforeach()
execute_process(COMMAND ${ADATTA_SHLIBDEPS} -O --ignore-missing-info ${arguments}
                WORKING_DIRECTORY ${ADATTA_DEB_WORK}
                OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
# It warns that the files are not yet in the package's folder, which does not change what it finds.
if(NOT status EQUAL 0 OR NOT output MATCHES "shlibs:Depends=([^\n]*)")
  message(FATAL_ERROR "dpkg-shlibdeps did not name the libraries' packages:\n${errors}")
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${ADATTA_DEB_OTHER_DEPENDS}, ${CMAKE_MATCH_1}")
