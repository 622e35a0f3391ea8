# The Debian package: `cpack -G DEB` (or the package target) in a Release build makes
# pelvoran_<version>_amd64.deb from what `cmake --install` puts in place.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pelvoran)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Pelvoran SE maintainers")
set(CPACK_PACKAGE_CONTACT "Pelvoran SE maintainers <maintainers@users.noreply.c-seed-07373614.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "composes decorative title strips of tiles and exports them as images")
# CPack indents each line for the control file and turns an empty one into " ."; Debian wants
# no line over 80 columns.
set(CPACK_PACKAGE_DESCRIPTION [=[
Pelvoran SE composes a decorative title strip out of a list of tiles: each
tile is a short text inside its own rectangle, rounded rectangle, circle or
ellipse, with its own fill, frame and text colours, text height, vertical
position and invert flag. The tiles stand side by side on a common
background; neighbours with the same frame colour share one frame line.

The window (pelvoran, in Japanese) previews the strip, saves and opens *.pvd
project files (CP932, compatible with existing files) and exports the strip
as BMP, PNG, JPEG or SVG, optionally anti-aliased by 2x2 or 4x4
supersampling. pelvoran-export does the same export without a display, one
project or a batch at a time.]=])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/compress_documents.cmake
                            ${CMAKE_CURRENT_LIST_DIR}/drop_build_comments.cmake)
# What Debian asks of every package's documentation folder: the licence in its machine-readable
# form, and the package's changelog (a package made here is native: it has no Debian revision,
# so its changelog is changelog.gz, compressed when the package is made).
include(GNUInstallDirs)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${PROJECT_SOURCE_DIR}/packaging/changelog
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/pelvoran)

# pelvoran_1.0_amd64.deb: the Debian file name, without a revision.
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from the binaries (dpkg-shlibdeps); the fonts that the default tile and
# label fonts resolve to, and Qt's own translations for the window's dialogs, do not.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, fonts-liberation2, qt6-translations-l10n")
# Japanese is typed through an input method: fcitx5's Qt 6 front end, or ibus, which Qt 6
# reaches through a plugin of its own.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fcitx5-frontend-qt6 | ibus")

include(CPack)
