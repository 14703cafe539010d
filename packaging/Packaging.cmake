# The Debian package: `cpack -G DEB` in the build folder (scripts/package.sh).
# The program and its shipped files go to /usr/lib/orbeck-designer, a link in
# /usr/bin starts it; the desktop files go to /usr/share.

# cpack packs what the build made; it does not rebuild (scripts/package.sh builds first)
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(ORBECK_PKG_SRC ${CMAKE_CURRENT_LIST_DIR})
set(ORBECK_PKG_OUT ${CMAKE_BINARY_DIR}/packaging)
set(ORBECK_PKG_APPDIR lib/orbeck-designer)
set(ORBECK_ICON_SIZES 16 24 32 48 64 128 256)
set(ORBECK_MIME_ICON application-x-orbeck-designer-project)
find_program(ORBECK_GZIP gzip REQUIRED)

add_executable(orbeck_iconrender ${ORBECK_PKG_SRC}/IconRender.cpp)
target_link_libraries(orbeck_iconrender PRIVATE Qt6::Gui Qt6::Svg)
set_target_properties(orbeck_iconrender PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ORBECK_PKG_OUT})

set(_icon_pngs)
foreach(size ${ORBECK_ICON_SIZES})
  list(APPEND _icon_pngs ${ORBECK_PKG_OUT}/icons/${size}x${size}/apps/orbeck-designer.png
                         ${ORBECK_PKG_OUT}/icons/${size}x${size}/mimetypes/${ORBECK_MIME_ICON}.png)
endforeach()
add_custom_command(
  OUTPUT ${_icon_pngs}
  COMMAND orbeck_iconrender ${ORBECK_PKG_SRC}/orbeck-designer.svg ${ORBECK_PKG_OUT}/icons apps orbeck-designer
          ${ORBECK_ICON_SIZES}
  COMMAND orbeck_iconrender ${ORBECK_PKG_SRC}/${ORBECK_MIME_ICON}.svg ${ORBECK_PKG_OUT}/icons mimetypes
          ${ORBECK_MIME_ICON} ${ORBECK_ICON_SIZES}
  DEPENDS orbeck_iconrender ${ORBECK_PKG_SRC}/orbeck-designer.svg ${ORBECK_PKG_SRC}/${ORBECK_MIME_ICON}.svg
  COMMENT "Rendering the package's icons"
  VERBATIM)

# Debian wants the manual page and the changelog compressed, without a time stamp
configure_file(${ORBECK_PKG_SRC}/orbeck-designer.1 ${ORBECK_PKG_OUT}/orbeck-designer.1 @ONLY)
configure_file(${ORBECK_PKG_SRC}/changelog ${ORBECK_PKG_OUT}/changelog @ONLY)
configure_file(${ORBECK_PKG_SRC}/example.orbeck.Designer.metainfo.xml
               ${ORBECK_PKG_OUT}/example.orbeck.Designer.metainfo.xml @ONLY)
set(_gzipped)
foreach(f orbeck-designer.1 changelog)
  add_custom_command(
    OUTPUT ${ORBECK_PKG_OUT}/${f}.gz
    COMMAND ${ORBECK_GZIP} -9nkf ${ORBECK_PKG_OUT}/${f}
    DEPENDS ${ORBECK_PKG_OUT}/${f}
    VERBATIM)
  list(APPEND _gzipped ${ORBECK_PKG_OUT}/${f}.gz)
endforeach()

# The writable stores as generated: the build folder's own copies may hold a
# developer's recent projects and settings by now.
set(_sql ${CMAKE_SOURCE_DIR}/assets/sql)
file(GLOB _catalog_svgs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/catalog/svg/*.svg)
set(_stores ${ORBECK_PKG_OUT}/Settings/ApplicationSettings.db ${ORBECK_PKG_OUT}/Settings/Reports.db
            ${ORBECK_PKG_OUT}/Settings/DataBase.db)
add_custom_command(
  OUTPUT ${_stores}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${_stores}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ORBECK_PKG_OUT}/Settings
  COMMAND orbeck_assetgen appsettings ${_sql}/ApplicationSettings.sql ${ORBECK_PKG_OUT}/Settings/ApplicationSettings.db
  COMMAND orbeck_assetgen reports ${_sql}/Reports.sql ${ORBECK_PKG_OUT}/Settings/Reports.db
  COMMAND orbeck_assetgen catalog ${ORBECK_PKG_OUT}/Settings/DataBase.db
  DEPENDS orbeck_assetgen ${_sql}/ApplicationSettings.sql ${_sql}/Reports.sql ${_catalog_svgs}
  COMMENT "Generating the package's settings, report and catalogue databases"
  VERBATIM)

add_custom_target(orbeck_package_files ALL DEPENDS ${_icon_pngs} ${_gzipped} ${_stores})

# the launcher: a relative link, so an unpacked tree works too
file(CREATE_LINK ../${ORBECK_PKG_APPDIR}/Orbeck_Designer ${ORBECK_PKG_OUT}/orbeck-designer SYMBOLIC)

# --- install rules ----------------------------------------------------------------

install(TARGETS Orbeck_Designer RUNTIME DESTINATION ${ORBECK_PKG_APPDIR})
# the shipped files as the tests copy them: Settings/, Systems/, the documents
# and the language sets next to the program
install(DIRECTORY ${ORBECK_APP_DIR}/Settings ${ORBECK_APP_DIR}/Systems DESTINATION ${ORBECK_PKG_APPDIR}
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
        PATTERN "*.db" EXCLUDE PATTERN "*.part" EXCLUDE PATTERN "*-journal" EXCLUDE)
install(FILES ${_stores} DESTINATION ${ORBECK_PKG_APPDIR}/Settings)
install(CODE "
  file(GLOB _shipped \"${ORBECK_APP_DIR}/*.pdf\" \"${ORBECK_APP_DIR}/Orbeck_Designer.*\")
  file(INSTALL \${_shipped} DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${ORBECK_PKG_APPDIR}\"
       FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)")
install(FILES ${ORBECK_PKG_OUT}/orbeck-designer DESTINATION bin)

install(FILES ${ORBECK_PKG_SRC}/example.orbeck.Designer.desktop DESTINATION share/applications)
install(FILES ${ORBECK_PKG_OUT}/example.orbeck.Designer.metainfo.xml DESTINATION share/metainfo)
install(FILES ${ORBECK_PKG_SRC}/orbeck-designer.xml DESTINATION share/mime/packages)
install(FILES ${ORBECK_PKG_SRC}/orbeck-designer.svg DESTINATION share/icons/hicolor/scalable/apps)
install(FILES ${ORBECK_PKG_SRC}/${ORBECK_MIME_ICON}.svg DESTINATION share/icons/hicolor/scalable/mimetypes)
install(DIRECTORY ${ORBECK_PKG_OUT}/icons/ DESTINATION share/icons/hicolor)
install(FILES ${ORBECK_PKG_OUT}/orbeck-designer.1.gz DESTINATION share/man/man1)
install(FILES ${ORBECK_PKG_SRC}/copyright ${ORBECK_PKG_OUT}/changelog.gz DESTINATION share/doc/orbeck-designer)

# --- the package ------------------------------------------------------------------

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orbeck-designer)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Orbeck)
set(CPACK_PACKAGE_CONTACT "Orbeck Developer <designer@orbeck.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "lighting planner for buildings with Orbeck LED articles")
set(CPACK_PACKAGE_DESCRIPTION "Orbeck Designer plans the lighting of a home, an office or an industrial
building with the LED articles of the Orbeck catalogue. It works out the
luminous flux and the illuminance norm of every room, lets the user choose
catalogue articles until each room reaches its norm and prints the list
of chosen articles, grouped or floor by floor and room by room.")
set(CPACK_STRIP_FILES TRUE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.orbeck.example/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# the windows are laid out for Tahoma; Liberation stands in for the common
# faces the reports name
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wine, fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
include(CPack)
