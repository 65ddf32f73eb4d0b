# make package: a Debian package built by CPack from the install rules, with
# the programs in /usr/games and the data in /usr/share/palisade
# (desktop/PackageStaging.cmake moves them there from the install's bin/).
# The runtime dependencies come from dpkg-shlibdeps when it is there, else
# from the list of the Debian packages of the libraries the programs link.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME palisade)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "The Palisade developers <developers@palisade.io>")
set(CPACK_PACKAGE_VENDOR "The Palisade developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "two-dimensional tower-defence game")
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Palisade is a tower-defence campaign. On the map you pick a level; in a"
    "battle you build, upgrade and sell towers beside the enemies' roads, drop"
    "bonus items, call waves early for extra money, and win stars and gold."
    "Every level has a normal and a hard mode, and the keys can be rebound.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://palisade.io")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Stripped programs (the debug information stays in the build tree), and the
# permissions Debian's policy asks of the control files.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/PackageStaging.cmake)
# The fonts are links into fonts-dejavu-core.
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
find_program(PALISADE_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(PALISADE_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "fonts-dejavu-core, libc6, libstdc++6, libgcc-s1, libpugixml1v5, libsdl2-2.0-0, libsdl2-image-2.0-0, libsdl2-ttf-2.0-0, libsdl2-mixer-2.0-0")
endif()
include(CPack)
