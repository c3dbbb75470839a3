# vantor_ship_font(<target>) copies the engine's font next to the program
# <target> after each build, as vt-font.ttf: the file the engine opens when the
# configuration names no other font_file, and its licence as
# vt-font-license.txt. A game run from its build folder then needs nothing
# copied by hand.
#
# Whoever includes this file first stores the font's path in the global
# property VANTOR_FONT_FILE (the source tree's font inside a build, the
# installed copy for find_package(Vantor)).
function(vantor_ship_font target)
  get_property(font GLOBAL PROPERTY VANTOR_FONT_FILE)
  if(NOT font)
    message(FATAL_ERROR "vantor_ship_font(): the engine's font is not known")
  endif()
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${font} $<TARGET_FILE_DIR:${target}>/vt-font.ttf
    VERBATIM)
  # The font may be passed on only with its licence.
  get_property(license GLOBAL PROPERTY VANTOR_FONT_LICENSE_FILE)
  if(license)
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${license} $<TARGET_FILE_DIR:${target}>/vt-font-license.txt
      VERBATIM)
  endif()
endfunction()
