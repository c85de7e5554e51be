# A Debian package of the installed tree: `cpack -G DEB` in the build folder.
#   /usr/bin/tubrix, /usr/bin/tubrix-cli
#   /usr/share/tubrix/template         what a new data folder is made from
#   /usr/share/applications, /usr/share/icons   desktop menu entry and icon
set(CPACK_PACKAGE_NAME tubrix)
set(CPACK_PACKAGE_VENDOR "Quorvin Software")
set(CPACK_PACKAGE_CONTACT "Quorvin Software <support@quorvin-software.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "Refrigerant line sizing for split air conditioners and heat pumps")
set(CPACK_PACKAGE_DESCRIPTION "Tubrix recommends the liquid and suction line sizes of a split \
system with their pressure drops, capacity loss, refrigerant charge and required accessories, \
and keeps the designs as systems under jobs.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.quorvin-software.example")
# The libraries the programs link come from dpkg-shlibdeps where it is
# installed; the Qt platform plugins are loaded at run time, so they are named.
find_program(TUBRIX_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(TUBRIX_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libc6, libstdc++6, libsqlite3-0, libzip4, libqt6core6 (>= 6.2), libqt6gui6 (>= 6.2), "
    "libqt6widgets6 (>= 6.2), libqt6printsupport6 (>= 6.2), qt6-qpa-plugins")
  string(REPLACE ";" "" CPACK_DEBIAN_PACKAGE_DEPENDS "${CPACK_DEBIAN_PACKAGE_DEPENDS}")
endif()
# Every Debian package carries its copyright notice and its changelog in
# /usr/share/doc/<package>, the changelog compressed as policy asks
# (gzip -9n: no name or time stamp, so the package builds the same twice).
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog
               @ONLY)
find_program(TUBRIX_GZIP gzip)
if(TUBRIX_GZIP)
  execute_process(COMMAND ${TUBRIX_GZIP} -9nc ${CMAKE_BINARY_DIR}/packaging/changelog
                  OUTPUT_FILE ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
  install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz DESTINATION share/doc/tubrix
          PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endif()
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright DESTINATION share/doc/tubrix
        PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
