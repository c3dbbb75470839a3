# Installs the engine from the build <BUILD> into a scratch prefix, then builds
# each example of examples/ from there as the outside project it is, with
# find_package(Vantor), and runs it headless for a few hundred frames (the chaser up to 2,000: its path search only gets the time left in a short frame, so a busy machine needs more of them). The
# minimal example is also built by hand from the pkg-config file. Then: the
# network example builds, find_package() takes the versions it should and
# refuses the others, and the licences and the reference are installed.
#   cmake -DSOURCE=<repository> -DBUILD=<build> -DWORK=<scratch folder>
#         [-DCOMPILER=...] [-DLAUNCHER=...] -P examples_test.cmake
include(${CMAKE_CURRENT_LIST_DIR}/package_support.cmake)

file(REMOVE_RECURSE ${WORK})
set(prefix ${WORK}/prefix)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix}
                OUTPUT_QUIET RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "installing the engine from ${BUILD} failed")
endif()

# The minimal example walks nobody headless: it must start, run its frames
# and stop by itself.
package_configure(${SOURCE}/examples/minimal ${WORK}/minimal -DCMAKE_PREFIX_PATH=${prefix})
package_build(${WORK}/minimal)
package_run_headless(${WORK}/minimal ${WORK}/minimal/minimal 30)

# Ctrl+C or SIGTERM, as a person or a CI job stops a game: the game ends
# cleanly, with status 0 and its whole log. Before, it died with 130 or 143
# and an empty log.
foreach(signal INT TERM)
  file(REMOVE ${WORK}/minimal/vantor.log)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env VANTOR_CONFIG=${WORK}/minimal/headless-config.txt
                          ALSOFT_DRIVERS=null timeout --preserve-status -s ${signal} 2 ${WORK}/minimal/minimal
                  WORKING_DIRECTORY ${WORK}/minimal RESULT_VARIABLE result TIMEOUT 60)
  file(READ ${WORK}/minimal/vantor.log log)
  if(NOT result EQUAL 0 OR NOT log MATCHES "\\*\\* Game engine stopped \\*\\*")
    message(FATAL_ERROR "minimal stopped by SIG${signal} ended with '${result}'; its log:\n${log}")
  endif()
endforeach()

# The chaser's path search must bring it to the runner, who stands still.
package_configure(${SOURCE}/examples/chaser ${WORK}/chaser -DCMAKE_PREFIX_PATH=${prefix})
package_build(${WORK}/chaser)
package_run_headless(${WORK}/chaser ${WORK}/chaser/chaser 2000)
file(READ ${WORK}/chaser/vantor.log log)
if(NOT log MATCHES "Runner: caught, 2 lives left")
  message(FATAL_ERROR "the chaser never caught the runner:\n${log}")
endif()

# pkg-config: the flags alone build the minimal example.
find_program(PKG_CONFIG pkg-config REQUIRED)
file(GLOB_RECURSE pc_file ${prefix}/*/vantor.pc)
get_filename_component(pc_dir "${pc_file}" DIRECTORY)
execute_process(COMMAND ${CMAKE_COMMAND} -E env PKG_CONFIG_PATH=${pc_dir}
                        ${PKG_CONFIG} --cflags --libs vantor
                OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "pkg-config does not know vantor (looked in '${pc_dir}')")
endif()
separate_arguments(flags UNIX_COMMAND "${flags}")
file(MAKE_DIRECTORY ${WORK}/by-hand)
if(NOT COMPILER)
  set(COMPILER c++)
endif()
execute_process(COMMAND ${COMPILER} ${SOURCE}/examples/minimal/main.cpp -o ${WORK}/by-hand/minimal ${flags}
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "building the minimal example with pkg-config's flags failed")
endif()
package_run_headless(${WORK}/by-hand ${WORK}/by-hand/minimal 10)

# The network example builds outside the tree too (tests/network plays it).
package_configure(${SOURCE}/examples/netgame ${WORK}/netgame -DCMAKE_PREFIX_PATH=${prefix})
package_build(${WORK}/netgame)

# The versions a game may ask for: any, or one of the same major version no
# later than this one. A small game checks that the version macros say what
# the package says.
file(MAKE_DIRECTORY ${WORK}/version)
file(WRITE ${WORK}/version/main.cpp
  "#include <vantor/version.h>\n"
  "static_assert(VANTOR_VERSION_MAJOR == MAJOR && VANTOR_VERSION_MINOR == MINOR && VANTOR_VERSION_PATCH == PATCH, \"\");\n"
  "static_assert(VANTOR_VERSION_NUMBER == MAJOR * 10000 + MINOR * 100 + PATCH, \"\");\n"
  "int main() { return 0; }\n")
function(write_version_project asked)
  file(WRITE ${WORK}/version/CMakeLists.txt
    "cmake_minimum_required(VERSION 3.22)\n"
    "project(VersionCheck CXX)\n"
    "find_package(Vantor ${asked} REQUIRED)\n"
    "add_executable(version main.cpp)\n"
    "target_link_libraries(version PRIVATE vt::vt)\n"
    "target_compile_definitions(version PRIVATE MAJOR=\${Vantor_VERSION_MAJOR} MINOR=\${Vantor_VERSION_MINOR} "
    "PATCH=\${Vantor_VERSION_PATCH})\n")
  file(REMOVE_RECURSE ${WORK}/version/build)
endfunction()
foreach(asked "ANY" 4 4.14 4.15.0 4.16 5 3)
  if(asked STREQUAL "ANY")
    set(asked "")
  endif()
  write_version_project("${asked}")
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${WORK}/version -B ${WORK}/version/build -DCMAKE_PREFIX_PATH=${prefix}
                  OUTPUT_QUIET ERROR_QUIET RESULT_VARIABLE result)
  if(asked MATCHES "^(|4|4\\.14|4\\.15\\.0)$")
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "find_package(Vantor ${asked}) refused the installed engine")
    endif()
  elseif(result EQUAL 0)
    message(FATAL_ERROR "find_package(Vantor ${asked}) took the installed engine")
  endif()
endforeach()
# A game asking for 4.14 builds against it.
write_version_project(4.14)
package_configure(${WORK}/version ${WORK}/version/build -DCMAKE_PREFIX_PATH=${prefix})
package_build(${WORK}/version/build)

# The engine's licence and changelog, the font's licence beside the font (and
# beside the program that ships the font), and the reference.
foreach(file share/doc/Vantor/LICENSE share/doc/Vantor/CHANGELOG.md share/vantor/vt-font-license.txt
             share/doc/Vantor/reference/index.html share/doc/Vantor/reference/getting_started.html)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "the install lacks ${file}")
  endif()
endforeach()
if(NOT EXISTS ${WORK}/minimal/vt-font-license.txt)
  message(FATAL_ERROR "vantor_ship_font() left the font's licence behind")
endif()
