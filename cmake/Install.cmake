# `cmake --install` puts the program where a Linux desktop finds it: the two executables, the menu
# entry, the file types it opens and the target icon in the hicolor theme. CPack makes a Debian package of the same files.
include(GNUInstallDirs)

install(TARGETS adatta-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

if(ADATTA_BUILD_UI)
  find_package(Qt6 REQUIRED COMPONENTS Gui Svg)

  install(TARGETS adatta RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # A private module of the program, not a library for others: in its own folder, as Debian keeps them.
  install(TARGETS adatta_analysis LIBRARY DESTINATION lib/adatta)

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

# The Debian package: `cpack -G DEB` in a configured and built tree (scripts/package.sh).
set(ADATTA_PACKAGE_MAINTAINER "Adatta developers <adatta@example.org>"
    CACHE STRING "Maintainer field of the Debian package")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME adatta)
set(CPACK_PACKAGE_VENDOR "Adatta")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ADATTA_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_PACKAGE_DESCRIPTION
    "Adatta designs the input and output matching of a single-stage bipolar-transistor\n\
RF amplifier: the simultaneous conjugate match, shorted shunt stubs and quarter-wave\n\
transformers, and a check of the design. adatta-cli runs the same calculations\n\
from the command line.")
# The libraries the executables link come from dpkg-shlibdeps; the windows ask for Liberation Sans by
# name, which no library pulls in.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2")
include(CPack)
