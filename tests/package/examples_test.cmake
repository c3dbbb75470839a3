# Installs the engine from the build <BUILD> into a scratch prefix, then builds
# each example of examples/ from there as the outside project it is, with
# find_package(Vantor), and runs it headless for a few hundred frames (the chaser up to 2,000: its path search only gets the time left in a short frame, so a busy machine needs more of them). The
# minimal example is also built by hand from the pkg-config file.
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
