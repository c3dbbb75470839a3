# Warnings are set on each of this project's own targets, never on a directory,
# so nothing leaks into a parent project or into third-party code.
function(vantor_target_warnings target)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${target} PRIVATE -Wall -Wextra)
  elseif(MSVC)
    target_compile_options(${target} PRIVATE /W4)
  endif()
endfunction()
