# The game reads its content from ${VELMORA_CONTENT_OUT}: the authored files of content/
# (copied, not linked: the game refuses a file whose real location is outside its content
# folder, so a link there cannot reach the rest of the system), PNGs rasterised from the SVG art (repacked for
# a fast decode) and WAVs synthesised from the sound recipes. Generated files never go into the source tree.
set(VELMORA_CONTENT_SRC ${PROJECT_SOURCE_DIR}/content)
set(VELMORA_CONTENT_OUT ${CMAKE_BINARY_DIR}/content)
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

file(GLOB_RECURSE content_files CONFIGURE_DEPENDS RELATIVE ${VELMORA_CONTENT_SRC} ${VELMORA_CONTENT_SRC}/*)
set(content_outputs)
foreach(rel ${content_files})
  set(src ${VELMORA_CONTENT_SRC}/${rel})
  get_filename_component(ext ${rel} LAST_EXT)
  get_filename_component(name ${rel} NAME)
  get_filename_component(dir ${rel} DIRECTORY)
  get_filename_component(stem ${rel} NAME_WLE)
  if(name STREQUAL "README.md")
    continue()
  elseif(ext STREQUAL ".svg")
    set(out ${VELMORA_CONTENT_OUT}/${dir}/${stem}.png)
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${VELMORA_CONTENT_OUT}/${dir}
      COMMAND ${RSVG_CONVERT} --format=png --output=${out}.svg.png ${src}
      COMMAND pngrepack ${out}.svg.png ${out}
      COMMAND ${CMAKE_COMMAND} -E remove ${out}.svg.png
      DEPENDS ${src} pngrepack VERBATIM)
  elseif(ext STREQUAL ".sfx")
    set(out ${VELMORA_CONTENT_OUT}/${dir}/${stem}.wav)
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${VELMORA_CONTENT_OUT}/${dir}
      COMMAND sfxsynth ${src} ${out}
      DEPENDS ${src} sfxsynth VERBATIM)
  else()
    set(out ${VELMORA_CONTENT_OUT}/${rel})
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${VELMORA_CONTENT_OUT}/${dir}
      COMMAND ${CMAKE_COMMAND} -E rm -f ${out}
      COMMAND ${CMAKE_COMMAND} -E copy ${src} ${out}
      DEPENDS ${src} VERBATIM)
  endif()
  list(APPEND content_outputs ${out})
endforeach()
add_custom_target(content ALL DEPENDS ${content_outputs})
