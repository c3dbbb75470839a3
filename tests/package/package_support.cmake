# Shared steps of the tests that build a project outside this repository
# against the engine. Every failure stops the script with FATAL_ERROR, which
# CTest reports as a failed test.

# Configures the project in <source> into <build>, with the compiler (and
# compiler launcher) of the enclosing build.
function(package_configure source build)
  set(args -S ${source} -B ${build} -DCMAKE_BUILD_TYPE=Release)
  if(COMPILER)
    list(APPEND args -DCMAKE_CXX_COMPILER=${COMPILER})
  endif()
  if(LAUNCHER)
    list(APPEND args -DCMAKE_CXX_COMPILER_LAUNCHER=${LAUNCHER})
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} ${args} ${ARGN} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "configuring ${source} failed")
  endif()
endfunction()

function(package_build build)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${build} -j 2 RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "building ${build} failed")
  endif()
endfunction()

# Runs <program> [args...] in the folder <dir> with a configuration that turns
# the window off, and fails unless it ends by itself with status 0.
function(package_run_headless dir program)
  file(WRITE ${dir}/headless-config.txt "headless:true,\nframe_time:5,\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env VANTOR_CONFIG=${dir}/headless-config.txt
                          ALSOFT_DRIVERS=null ${program} ${ARGN}
                  WORKING_DIRECTORY ${dir} RESULT_VARIABLE result TIMEOUT 120)
  if(NOT result EQUAL 0)
    if(EXISTS ${dir}/vantor.log)
      file(READ ${dir}/vantor.log log)
      message("vantor.log:\n${log}")
    endif()
    message(FATAL_ERROR "${program} ended with '${result}'")
  endif()
endfunction()
