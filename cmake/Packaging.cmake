# Installing and packaging: the game, the runner and the content under one
# prefix (bin/, share/haunted-escape/), with a desktop entry, an icon and the
# licences; `cpack --preset release` (or cpack in any build folder) makes a .deb.

# A build tree looks like an installed prefix to the executables: app/ sits
# where bin/ would, and share/haunted-escape is the source's content folder,
# so one rule finds content in both (platform/content_dir.h).
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/share)
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/content ${CMAKE_BINARY_DIR}/share/${HE_GAME_NAME} SYMBOLIC)

install(TARGETS haunted-escape haunted-runner RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/${HE_GAME_NAME})
install(FILES packaging/${HE_GAME_NAME}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/${HE_GAME_NAME}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps)
# Debian looks for a package's licence at share/doc/<package>/copyright.
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${HE_GAME_NAME} RENAME copyright)

set(CPACK_PACKAGE_NAME ${HE_GAME_NAME})
set(CPACK_PACKAGE_VENDOR "The Haunted Escape developers")
set(CPACK_PACKAGE_CONTACT "The Haunted Escape developers <haunted-escape@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "First-person horror and escape game")
set(CPACK_PACKAGE_DESCRIPTION "Walk through a haunted house, a tunnel, a temple and a tower, carry one item at a time, open doors and solve puzzles while a ghost watches. Plays with keyboard and mouse, a gamepad or a touch screen.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The library packages the executables link against, read from the binaries themselves.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# SDL opens the GL libraries itself at run time (GLX for a window, EGL for the
# runner's offscreen drawing), so no binary names them and shlibdeps cannot see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libegl1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
set(CPACK_STRIP_FILES ON)
include(CPack)
