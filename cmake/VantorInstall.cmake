# Installs the engine: the library, its headers in include/vantor/<layer>/, the font
# and its licence, a CMake package (find_package(Vantor) gives vt::vt), a
# pkg-config file, and in share/doc/Vantor/ the licence, the changelog and the
# reference.
include(CMakePackageConfigHelpers)

set(VANTOR_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Vantor)
set(VANTOR_DATA_DIR ${CMAKE_INSTALL_DATADIR}/vantor)

install(TARGETS vt EXPORT VantorTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
# Each header in its layer's folder, include/vantor/<layer>/, as the engine's
# own sources include it; include/vantor/<name>.h forwards to it.
foreach(header layer IN ZIP_LISTS VT_HEADERS VT_HEADER_LAYERS)
  install(FILES ${header} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/vantor/${layer})
  get_filename_component(name ${header} NAME)
  if(NOT layer STREQUAL ".")
    install(FILES ${PROJECT_BINARY_DIR}/engine/include/vantor/${name} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/vantor)
  endif()
endforeach()
install(FILES ${VANTOR_FONT_SOURCE} DESTINATION ${VANTOR_DATA_DIR} RENAME vt-font.ttf)
if(VANTOR_FONT_LICENSE)
  install(FILES ${VANTOR_FONT_LICENSE} DESTINATION ${VANTOR_DATA_DIR} RENAME vt-font-license.txt)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/CHANGELOG.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
if(VANTOR_BUILD_REFERENCE)
  install(DIRECTORY ${VANTOR_REFERENCE_DIR}/html/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/reference)
endif()

install(EXPORT VantorTargets NAMESPACE vt:: DESTINATION ${VANTOR_CMAKE_DIR})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/VantorConfig.cmake.in
  ${PROJECT_BINARY_DIR}/VantorConfig.cmake
  INSTALL_DESTINATION ${VANTOR_CMAKE_DIR}
  PATH_VARS VANTOR_DATA_DIR CMAKE_INSTALL_INCLUDEDIR)
# A minor release keeps what games of its major version use: find_package(Vantor 4.14)
# takes 4.15, find_package(Vantor 4) any 4.x, and no other major version.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/VantorConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES
  ${PROJECT_BINARY_DIR}/VantorConfig.cmake
  ${PROJECT_BINARY_DIR}/VantorConfigVersion.cmake
  ${PROJECT_SOURCE_DIR}/cmake/VantorFont.cmake
  DESTINATION ${VANTOR_CMAKE_DIR})

# pkg-config: the library, C++17, and SFML's own pkg-config modules. The
# prefix is found from the file's own place, so `cmake --install --prefix`
# may put the engine anywhere.
file(RELATIVE_PATH VANTOR_PC_TO_PREFIX /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
string(REGEX REPLACE "/$" "" VANTOR_PC_TO_PREFIX "${VANTOR_PC_TO_PREFIX}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/vantor.pc.in ${PROJECT_BINARY_DIR}/vantor.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/vantor.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
