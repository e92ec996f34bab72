# Installs the programs, the bundled program folder and the desktop files, and packs them
# as a Debian package: `cpack` in the build folder writes lotavo_<version>_<arch>.deb.
# Installed, the program keeps its own folder in the user's data folder, seeded from
# share/lotavo at its first start.
include(GNUInstallDirs)

# Packing takes what is built; it does not build every test program first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(packaging ${PROJECT_SOURCE_DIR}/packaging)
install(TARGETS lotavo-draw RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET lotavo)
  install(TARGETS lotavo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/lotavo)
install(FILES ${packaging}/org.lotavo.Lotavo.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${packaging}/org.lotavo.Lotavo.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 48 64 128 256)
  install(FILES ${packaging}/icons/${size}x${size}/org.lotavo.Lotavo.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lotavo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Lotavo <lotavo@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "lucky draws for company events, on a projector")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# The libraries follow from the programs; what they load or open at run time is named.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n, fonts-noto-cjk, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "libreoffice-impress, libreoffice-calc, libreoffice-writer, cups")
include(CPack)
