# The engine's HTML reference, made with Doxygen from the headers as a game
# sees them: each installed header is linked into
# reference/include/vantor/<layer>/, so every class page shows the include line
# a game writes (#include <vantor/world/Object.h>) and nothing that is not installed shows. The
# pages of doc/ are its guides, doc/groups.dox sorts the classes into groups.
#
# The target vt-reference builds it into <build>/reference/html/ (part of the
# build with VANTOR_BUILD_REFERENCE, on when Doxygen is there); the install
# puts it in share/doc/Vantor/reference/. scripts/reference.sh builds it with
# every Doxygen warning an error, as CI does.
set(VANTOR_REFERENCE_DIR ${PROJECT_BINARY_DIR}/reference)
set(reference_include ${VANTOR_REFERENCE_DIR}/include)
file(REMOVE_RECURSE ${reference_include})
file(MAKE_DIRECTORY ${reference_include}/vantor)
foreach(header layer IN ZIP_LISTS VT_HEADERS VT_HEADER_LAYERS)
  get_filename_component(name ${header} NAME)
  file(MAKE_DIRECTORY ${reference_include}/vantor/${layer})
  file(CREATE_LINK ${header} ${reference_include}/vantor/${layer}/${name} SYMBOLIC)
endforeach()

# doc/Doxyfile holds the settings; the paths are this build's.
set(reference_settings
  "@INCLUDE = ${PROJECT_SOURCE_DIR}/doc/Doxyfile"
  "PROJECT_NUMBER = ${PROJECT_VERSION}"
  "INPUT = ${PROJECT_SOURCE_DIR}/doc ${reference_include}"
  "USE_MDFILE_AS_MAINPAGE = ${PROJECT_SOURCE_DIR}/doc/reference.md"
  "OUTPUT_DIRECTORY = ${VANTOR_REFERENCE_DIR}"
  "FULL_PATH_NAMES = YES"
  "STRIP_FROM_PATH = ${reference_include} ${PROJECT_SOURCE_DIR}/doc"
  "STRIP_FROM_INC_PATH = ${reference_include}")
string(REPLACE ";" "\n" reference_settings "${reference_settings}")
file(WRITE ${VANTOR_REFERENCE_DIR}/Doxyfile "${reference_settings}\n")
# Inside the build a warning does not stop it: scripts/reference.sh is the check.
file(WRITE ${VANTOR_REFERENCE_DIR}/Doxyfile-build "@INCLUDE = ${VANTOR_REFERENCE_DIR}/Doxyfile\nWARN_AS_ERROR = NO\n")

find_package(Doxygen QUIET)
include(CMakeDependentOption)
cmake_dependent_option(VANTOR_BUILD_REFERENCE "Build the engine's HTML reference with the engine, and install it"
                       ${PROJECT_IS_TOP_LEVEL} "DOXYGEN_FOUND" OFF)
if(VANTOR_BUILD_REFERENCE)
  file(GLOB reference_pages CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/doc/*)
  set(reference_index ${VANTOR_REFERENCE_DIR}/html/index.html)
  add_custom_command(OUTPUT ${reference_index}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${VANTOR_REFERENCE_DIR}/html
    COMMAND Doxygen::doxygen ${VANTOR_REFERENCE_DIR}/Doxyfile-build
    DEPENDS ${VT_HEADERS} ${reference_pages}
    COMMENT "Building the engine's reference"
    VERBATIM)
  add_custom_target(vt-reference ALL DEPENDS ${reference_index})
endif()
