# The Debian package: cpack -G DEB in the build folder. Its runtime dependencies come
# from dpkg-shlibdeps; the platform plugins are loaded at run time, so they are named.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME valdrix)
set(CPACK_PACKAGE_VENDOR "Valdrix")
set(CPACK_PACKAGE_CONTACT "Valdrix developers <packages@valdrix.net>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "find and replace the same text in many web pages at once")
set(CPACK_PACKAGE_DESCRIPTION "Valdrix changes the same piece of text or code in many web pages at
once. Files are gathered into a replace list by hand or from a folder tree
matching a mask; a run asks Change, Skip or Always Change at each hit. SAFE
mode only finds and counts, Undo applies the replacement the other way round.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# The paths compiled into the program (the man page's help path, the installed-copy
# check) are those of CMAKE_INSTALL_PREFIX, so the package uses the same prefix.
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${VALDRIX_HOMEPAGE_URL})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# Qt's own dialogs (file dialogs, Yes/No buttons) in the desktop's language; Liberation
# Sans, metric-compatible with Arial, gives the windows their designed widths.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, qt6-translations-l10n, fonts-liberation2")
include(CPack)
