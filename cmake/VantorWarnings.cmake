# Warnings are set on each of this project's own targets, never on a directory,
# so nothing leaks into a parent project or into third-party code. With
# VANTOR_WERROR they are errors, so that the build stays warning-free.
function(vantor_target_warnings target)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${target} PRIVATE -Wall -Wextra $<$<BOOL:${VANTOR_WERROR}>:-Werror>)
  elseif(MSVC)
    target_compile_options(${target} PRIVATE /W4 $<$<BOOL:${VANTOR_WERROR}>:/WX>)
  endif()
endfunction()
