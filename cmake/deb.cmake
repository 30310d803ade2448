# `make deb`: the game as a Debian package, built by CPack from what the
# install rules put in place (the game stripped, its manual page, the README,
# the desktop entry and the icon) and what a package carries beside them
# (cmake/deb_staging.cmake). The package depends on what dpkg-shlibdeps finds
# the game linked against.
set(duqitan_maintainer "duqitan maintainers <maintainers@users.noreply.c-seed-050d8fd7.example>")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME duqitan)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${duqitan_maintainer})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # duqitan_VERSION_ARCH.deb
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Chinese text role-playing game for the terminal")
set(CPACK_PACKAGE_DESCRIPTION
    "苍岚问渡奇谭: pick one of four heroes of the Journey to the West, walk a
world of 21 places, fight the guardian of each place in turn-based battles,
buy gear in the shop, learn skills from the bosses and save to continue later.
All of its texts are Chinese; it plays in a UTF-8 or GBK terminal.")
set(CPACK_DEB_STAGING_SOURCE ${PROJECT_SOURCE_DIR})
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${PROJECT_BINARY_DIR}/changelog @ONLY)
set(CPACK_DEB_STAGING_CHANGELOG ${PROJECT_BINARY_DIR}/changelog)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/deb_staging.cmake)
include(CPack)
