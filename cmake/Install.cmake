# `cmake --install` puts the program where a Linux desktop finds it: the two executables, the menu
# entry, the file types it opens, the target icon in the hicolor theme, the manual pages, the AppStream
# metadata and the copyright and changelog. CPack makes a Debian package of the same files.
include(GNUInstallDirs)

install(TARGETS adatta-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

set(ADATTA_HOMEPAGE "https://adatta.example.org/"
    CACHE STRING "The project's web page, ending in /; the README's screenshots are published under screenshots/")
# Debian's name, whatever the project is called in CMake.
set(ADATTA_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/adatta)
set(ADATTA_PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)
find_program(ADATTA_PARSECHANGELOG dpkg-parsechangelog REQUIRED)
find_program(ADATTA_GZIP gzip REQUIRED)
find_program(ADATTA_HELP2MAN help2man REQUIRED)

# The documents show the newest release's date, never the build's, so every build makes the same files.
set(ADATTA_CHANGELOG ${ADATTA_SOURCE_ROOT}/packaging/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ADATTA_CHANGELOG})
execute_process(COMMAND ${ADATTA_PARSECHANGELOG} -l ${ADATTA_CHANGELOG} -S Timestamp
                OUTPUT_VARIABLE ADATTA_RELEASE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(ADATTA_SAVED_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
set(ENV{SOURCE_DATE_EPOCH} ${ADATTA_RELEASE_EPOCH})
string(TIMESTAMP ADATTA_RELEASE_DATE "%Y-%m-%d" UTC)
string(TIMESTAMP ADATTA_RELEASE_MONTH "%B %Y" UTC)
set(ENV{SOURCE_DATE_EPOCH} "${ADATTA_SAVED_EPOCH}")

# Gzips SOURCE into OUTPUT as Debian wants it (best compression, no name or time inside); OUTPUT joins
# the files the documents target makes.
set(ADATTA_DOCUMENTS)
function(adatta_gzip source output)
  add_custom_command(OUTPUT ${output} COMMAND ${ADATTA_GZIP} -9nc ${source} > ${output} DEPENDS ${source})
  set(ADATTA_DOCUMENTS ${ADATTA_DOCUMENTS} ${output} PARENT_SCOPE)
endfunction()

adatta_gzip(${ADATTA_CHANGELOG} ${ADATTA_PACKAGING_OUT}/changelog.gz)
install(FILES ${ADATTA_SOURCE_ROOT}/packaging/copyright ${ADATTA_PACKAGING_OUT}/changelog.gz
        DESTINATION ${ADATTA_DOC_DIR})
# Tags lintian reports only for information, each accepted with its reason.
install(FILES ${ADATTA_SOURCE_ROOT}/packaging/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME adatta)

# adatta-cli's manual page is its --help, with the examples and exit statuses of adatta-cli.h2m.
set(ADATTA_CLI_MAN ${ADATTA_PACKAGING_OUT}/man/adatta-cli.1)
add_custom_command(
  OUTPUT ${ADATTA_CLI_MAN}
  COMMAND ${CMAKE_COMMAND} -DHELP2MAN=${ADATTA_HELP2MAN} -DPROGRAM=$<TARGET_FILE:adatta-cli>
          -DVERSION=${PROJECT_VERSION} -DEPOCH=${ADATTA_RELEASE_EPOCH}
          -DINCLUDE=${ADATTA_SOURCE_ROOT}/packaging/adatta-cli.h2m -DOUTPUT=${ADATTA_CLI_MAN}
          -P ${ADATTA_SOURCE_ROOT}/cmake/CliManPage.cmake
  DEPENDS adatta-cli ${ADATTA_SOURCE_ROOT}/packaging/adatta-cli.h2m ${ADATTA_SOURCE_ROOT}/cmake/CliManPage.cmake
  VERBATIM)
adatta_gzip(${ADATTA_CLI_MAN} ${ADATTA_CLI_MAN}.gz)
install(FILES ${ADATTA_CLI_MAN}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

if(ADATTA_BUILD_UI)
  find_package(Qt6 REQUIRED COMPONENTS Gui Svg)

  install(TARGETS adatta RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # A private module of the program, not a library for others: in its own folder, as Debian keeps them.
  # The program loads it by its full path, so the dynamic linker's cache never needs to know it.
  install(TARGETS adatta_analysis LIBRARY DESTINATION lib/adatta)

  configure_file(${ADATTA_SOURCE_ROOT}/packaging/adatta.1.in ${ADATTA_PACKAGING_OUT}/man/adatta.1 @ONLY)
  adatta_gzip(${ADATTA_PACKAGING_OUT}/man/adatta.1 ${ADATTA_PACKAGING_OUT}/man/adatta.1.gz)
  install(FILES ${ADATTA_PACKAGING_OUT}/man/adatta.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

  # What software centres list. The screenshots are the README's, published under the homepage.
  set(ADATTA_APPSTREAM_ID "org.example.adatta" CACHE STRING "AppStream id, the reverse of the project's domain")
  set(ADATTA_SCREENSHOTS_URL "${ADATTA_HOMEPAGE}screenshots/")
  configure_file(${ADATTA_SOURCE_ROOT}/packaging/adatta.metainfo.xml.in
                 ${ADATTA_PACKAGING_OUT}/${ADATTA_APPSTREAM_ID}.metainfo.xml @ONLY)
  install(FILES ${ADATTA_PACKAGING_OUT}/${ADATTA_APPSTREAM_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

  configure_file(${ADATTA_SOURCE_ROOT}/packaging/adatta.desktop.in
                 ${CMAKE_BINARY_DIR}/packaging/adatta.desktop @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/packaging/adatta.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  # Design files and .s2p files, named so the desktop entry can claim them.
  install(FILES ${ADATTA_SOURCE_ROOT}/packaging/adatta-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
          RENAME adatta.xml)

  set(ADATTA_ICON_DIR ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
  install(FILES ${ADATTA_SOURCE_ROOT}/ui/art/target-32.svg DESTINATION ${ADATTA_ICON_DIR}/scalable/apps
          RENAME adatta.svg)

  # The fixed sizes come from the window icon's own drawings, each made for its size.
  add_executable(adatta_render_icon ${ADATTA_SOURCE_ROOT}/packaging/RenderIcon.cpp)
  target_link_libraries(adatta_render_icon PRIVATE Qt6::Gui Qt6::Svg)
  set(ADATTA_ICON_PNGS)
  foreach(side 16 32)
    set(png ${CMAKE_BINARY_DIR}/packaging/icons/${side}x${side}/adatta.png)
    add_custom_command(
      OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging/icons/${side}x${side}
      COMMAND adatta_render_icon ${ADATTA_SOURCE_ROOT}/ui/art/target-${side}.svg ${side} ${png}
      DEPENDS adatta_render_icon ${ADATTA_SOURCE_ROOT}/ui/art/target-${side}.svg
      VERBATIM)
    list(APPEND ADATTA_ICON_PNGS ${png})
    install(FILES ${png} DESTINATION ${ADATTA_ICON_DIR}/${side}x${side}/apps)
  endforeach()
  add_custom_target(adatta_icons ALL DEPENDS ${ADATTA_ICON_PNGS})
endif()
add_custom_target(adatta_documents ALL DEPENDS ${ADATTA_DOCUMENTS})

# The Debian package: `cpack -G DEB` in a configured and built tree (scripts/package.sh).
set(ADATTA_PACKAGE_MAINTAINER "Adatta developers <adatta@example.org>"
    CACHE STRING "Maintainer field of the Debian package")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME adatta)
set(CPACK_PACKAGE_VENDOR "Adatta")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "matching networks for single-stage BJT RF amplifiers")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ADATTA_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${ADATTA_HOMEPAGE}")
# Lines of at most 79 characters, as Debian's tools show them.
set(CPACK_PACKAGE_DESCRIPTION
    "Adatta designs the input and output matching of a single-stage
bipolar-transistor RF amplifier: the simultaneous conjugate match, a shorted
shunt stub and a quarter-wave transformer at each port, and a check of the
design. It also shows the stability and gain figures on a Smith chart, the
frequency response of the designed amplifier and its lines realised in
microstrip, and exports ngspice netlists and PDF reports. The program speaks
Italian.

adatta-cli runs the same calculations from the command line.")
# The netlists it writes run in ngspice.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS ngspice)

# The libraries the programs and the module link, as dpkg-shlibdeps names their packages. CPack's own
# run of it (CPACK_DEBIAN_PACKAGE_SHLIBDEPS) would also add maintainer scripts that call ldconfig for any
# shared object under /usr/lib, the private module's folder included; so cpack runs it here instead,
# when it starts (cmake/DebianDepends.cmake). The windows ask for Liberation Sans by name, and load Qt's
# Italian texts for its dialogs and buttons, neither of which any library pulls in.
set(ADATTA_DEB_BINARIES $<TARGET_FILE:adatta-cli>)
if(ADATTA_BUILD_UI)
  list(APPEND ADATTA_DEB_BINARIES $<TARGET_FILE:adatta> $<TARGET_FILE:adatta_analysis>)
endif()
file(GENERATE OUTPUT ${ADATTA_PACKAGING_OUT}/DebianDepends.cmake
     CONTENT "set(ADATTA_DEB_BINARIES \"${ADATTA_DEB_BINARIES}\")
set(ADATTA_DEB_OTHER_DEPENDS \"fonts-liberation2, qt6-translations-l10n\")
set(ADATTA_DEB_WORK \"${ADATTA_PACKAGING_OUT}/shlibdeps\")
include(\"${ADATTA_SOURCE_ROOT}/cmake/DebianDepends.cmake\")
")
set(CPACK_PROJECT_CONFIG_FILE ${ADATTA_PACKAGING_OUT}/DebianDepends.cmake)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
include(CPack)
