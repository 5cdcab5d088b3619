# The installation's documentation and the Debian package.
#
# `cpack -G DEB` in a build directory makes pebblix_VERSION_ARCH.deb from
# what `cmake --install` installs, under /usr: the programs in /usr/games
# (CMAKE_INSTALL_BINDIR, set in the top-level CMakeLists.txt), the pattern
# data and the help in /usr/share/pebblix (the programs look in
# ../share/pebblix beside their own folder), the menu entry, the icon, the
# AppStream metainfo, the manual pages and /usr/share/doc/pebblix.
#
# Included at the end of the top-level CMakeLists.txt, when every program's
# target exists.
include(GNUInstallDirs)

set(PEBBLIX_DEBIAN_SOURCE ${PROJECT_SOURCE_DIR}/data/debian)
set(PEBBLIX_PACKED_DIR ${CMAKE_BINARY_DIR}/packed)

# Manual pages and the changelog are installed compressed, as Debian wants
# them: gzip -9n keeps neither the file's name nor its time, so the same
# source gives the same bytes.
find_program(PEBBLIX_GZIP gzip REQUIRED)
set(PEBBLIX_PACKED_FILES)
function(pebblix_pack_file source packedName)
  set(copy ${PEBBLIX_PACKED_DIR}/${packedName})
  add_custom_command(OUTPUT ${copy}.gz
                     COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
                     COMMAND ${PEBBLIX_GZIP} -9nf ${copy}
                     DEPENDS ${source}
                     COMMENT "Compressing ${packedName}"
                     VERBATIM)
  set(PEBBLIX_PACKED_FILES ${PEBBLIX_PACKED_FILES} ${copy}.gz PARENT_SCOPE)
endfunction()

# One manual page (section 6, games) for every installed program.
set(PEBBLIX_MANUAL_PAGES)
foreach(program pebblix pebblix-gtp pebblix-review pebblix-match pebblix-random-player)
  if(TARGET ${program})
    pebblix_pack_file(${PROJECT_SOURCE_DIR}/data/man/${program}.6 ${program}.6)
    list(APPEND PEBBLIX_MANUAL_PAGES ${PEBBLIX_PACKED_DIR}/${program}.6.gz)
  endif()
endforeach()
pebblix_pack_file(${PEBBLIX_DEBIAN_SOURCE}/changelog changelog)
add_custom_target(pebblix_packed_docs ALL DEPENDS ${PEBBLIX_PACKED_FILES})

install(FILES ${PEBBLIX_MANUAL_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PEBBLIX_DEBIAN_SOURCE}/copyright ${PEBBLIX_PACKED_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/pebblix)

# The package is made from what the build made: cpack (and `make install`)
# do not build the whole tree again first, so that the package test can
# run cpack beside the other tests.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

# The package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pebblix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Pebblix developers")
set(CPACK_PACKAGE_CONTACT "The Pebblix developers <developers@pebblix.nl>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Go game against a computer player that explains its moves")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Directories 0755 whatever the umask of the one who packs.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The version stands alone (no Debian revision): the project packages
# itself, so the package is native and its changelog is changelog.gz.
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://pebblix.nl/")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The libraries the programs link (Qt 6, the C++ runtime) from dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own Dutch texts (the standard buttons of the dialogs); GNU Go as an
# opponent, and the referee of pebblix-match.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "gnugo")
# The long description; CPack puts the summary above it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"Pebblix plays the board game Go on 9x9, 13x13 and 19x19 boards, with up to
nine handicap stones: against a knowledge-based computer player, between
two people on one board, or the computer against itself. The computer
explains every move it values; its strength is set in six levels, the sixth
a tree search over several threads. Games are saved and loaded as SGF game
records and replayed move by move; the score is counted with the dead stones
marked. English and Dutch, with help pages in both.

Beside the desktop program come pebblix-gtp, the same engine speaking GTP
for GoGui, Sabaki, Lizzie, Kigo and server bridges; pebblix-review, which
reviews a game file and explains each player's mistakes; pebblix-match,
which plays pebblix-gtp against GNU Go or another GTP program with GNU Go
as referee; and pebblix-random-player, a GTP player of random moves.")

include(CPack)
