# Builds tests/package/subproject, an outside project that adds this repository
# with add_subdirectory(), and runs its program headless.
#   cmake -DSOURCE=<repository> -DWORK=<scratch folder> [-DCOMPILER=...]
#         [-DLAUNCHER=...] -P subdirectory_test.cmake
include(${CMAKE_CURRENT_LIST_DIR}/package_support.cmake)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
package_configure(${CMAKE_CURRENT_LIST_DIR}/subproject ${WORK}/build -DVANTOR_SOURCE=${SOURCE})
package_build(${WORK}/build)
package_run_headless(${WORK}/build ${WORK}/build/outside)
