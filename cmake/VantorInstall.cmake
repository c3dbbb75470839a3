# Installs the engine: the library, its headers in include/vantor/, the font,
# a CMake package (find_package(Vantor) gives vt::vt) and a pkg-config file.
include(CMakePackageConfigHelpers)

set(VANTOR_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Vantor)
set(VANTOR_DATA_DIR ${CMAKE_INSTALL_DATADIR}/vantor)

install(TARGETS vt EXPORT VantorTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(FILES ${VT_HEADERS} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/vantor)
install(FILES ${VANTOR_FONT_SOURCE} DESTINATION ${VANTOR_DATA_DIR} RENAME vt-font.ttf)

install(EXPORT VantorTargets NAMESPACE vt:: DESTINATION ${VANTOR_CMAKE_DIR})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/VantorConfig.cmake.in
  ${PROJECT_BINARY_DIR}/VantorConfig.cmake
  INSTALL_DESTINATION ${VANTOR_CMAKE_DIR}
  PATH_VARS VANTOR_DATA_DIR CMAKE_INSTALL_INCLUDEDIR)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/VantorConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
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
