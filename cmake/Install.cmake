# Install rules (make install, PREFIX and DESTDIR) and the Debian package (make deb).
# Installed layout: bin/vetra, bin/vetra-cli (and vetra-cli-qt, which it hands Qt work to),
# share/vetra/ (the shipped program folder that seeds ~/.config/vetra/), the desktop entry, hicolor
# icons, AppStream metainfo and man pages.
include(GNUInstallDirs)

set(_gen ${CMAKE_BINARY_DIR}/install-data)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_command(
  OUTPUT ${_gen}/icons/hicolor/scalable/apps/vetra.svg
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/gen_app_icon.py ${_gen}/icons
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/gen_app_icon.py
  COMMENT "Drawing the program icon")
set(_gz)
foreach(_f man/vetra.1 man/vetra-cli.1 debian/changelog)
  get_filename_component(_n ${_f} NAME)
  add_custom_command(
    OUTPUT ${_gen}/${_n}.gz
    COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/data/${_f} > ${_gen}/${_n}.gz
    DEPENDS ${CMAKE_SOURCE_DIR}/data/${_f})
  list(APPEND _gz ${_gen}/${_n}.gz)
endforeach()
add_custom_target(install_data ALL DEPENDS ${_gen}/icons/hicolor/scalable/apps/vetra.svg ${_gz})

install(TARGETS vetra vetra-cli vetra-cli-qt RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The web engine module, loaded by the program with its first web tab.
install(TARGETS vetra_web_engine LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/vetra)
# The sound module, loaded with the first sound played.
install(TARGETS vetra_sound LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/vetra)
# The SSH module, loaded with the first SSH connection.
install(TARGETS vetra_ssh LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/vetra)
# The network module, loaded with the first WebSocket board or picture preview.
install(TARGETS vetra_net LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/vetra)
# The script engine module, loaded with the first script.
install(TARGETS vetra_script_engine LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/vetra)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/dist/ DESTINATION ${CMAKE_INSTALL_DATADIR}/vetra)
install(FILES ${VETRA_HELP_PAGES} DESTINATION ${CMAKE_INSTALL_DATADIR}/vetra)
# Read from here by the program, never seeded into a user's folder.
install(FILES ${VETRA_QM_FILES} DESTINATION ${CMAKE_INSTALL_DATADIR}/vetra/translations)
# The shipped site list; seeding copies it into a user's program folder only when missing.
install(FILES ${CMAKE_SOURCE_DIR}/data/seed/BBSList ${CMAKE_SOURCE_DIR}/data/seed/BBSList.zh_TW
              ${CMAKE_SOURCE_DIR}/data/seed/BBSList.en DESTINATION ${CMAKE_INSTALL_DATADIR}/vetra)
install(FILES ${CMAKE_SOURCE_DIR}/data/desktop/vetra.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/data/desktop/org.vetra.Vetra.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${_gen}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${_gen}/vetra.1.gz ${_gen}/vetra-cli.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/data/debian/copyright ${_gen}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/vetra)

# make deb: cpack -G DEB over the same rules, installed under /usr.
set(CPACK_PACKAGE_NAME vetra)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Vetra developers <vetra@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "client for Chinese telnet bulletin boards, with web tabs")
set(CPACK_PACKAGE_DESCRIPTION "Vetra connects to Chinese text-mode bulletin boards (BBS) over
telnet and shows each board in a tab of one window, beside web pages. It draws
the boards' ANSI colours, keeps GB and Big5 text whole and converts between
them, answers log-in prompts automatically, and keeps an address book of
sites. The package also holds vetra-cli, a headless ANSI viewer and
converter.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded or run at run time, so the library scan cannot see them: the X11 and Wayland platform
# plugins, the CJK terminal face, Qt's own Chinese texts and lrzsz's rz and sz for files.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-wayland, qt6-translations-l10n, fonts-wqy-zenhei, fontconfig, lrzsz")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_GENERATOR DEB)
include(CPack)
