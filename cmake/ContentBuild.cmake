# The game reads its content from ${VELMORA_CONTENT_OUT}: the authored files of content/
# (copied, not linked: the game refuses a file whose real location is outside its content
# folder, so a link there cannot reach the rest of the system), PNGs rasterised from the SVG art (repacked for
# a fast decode) and WAVs synthesised from the sound recipes. Generated files never go into the source tree.
set(VELMORA_CONTENT_SRC ${PROJECT_SOURCE_DIR}/content)
set(VELMORA_CONTENT_OUT ${CMAKE_BINARY_DIR}/content)
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

file(GLOB_RECURSE content_files CONFIGURE_DEPENDS RELATIVE ${VELMORA_CONTENT_SRC} ${VELMORA_CONTENT_SRC}/*)
set(content_outputs)
set(content_sprites)
# The sprite index: every sprite (built or copied PNG) by its folder, so the game finds a
# folder's pictures without listing folders. Written from this list at configure time, and
# the glob above re-runs the configure step when art is added or removed.
set(VELMORA_SPRITE_INDEX art/sprites.json)
foreach(rel ${content_files})
  set(src ${VELMORA_CONTENT_SRC}/${rel})
  get_filename_component(ext ${rel} LAST_EXT)
  get_filename_component(name ${rel} NAME)
  get_filename_component(dir ${rel} DIRECTORY)
  get_filename_component(stem ${rel} NAME_WLE)
  if(name STREQUAL "README.md")
    continue()
  elseif(rel STREQUAL VELMORA_SPRITE_INDEX)
    message(FATAL_ERROR "content/${rel}: the build writes the sprite index there; rename this file")
  elseif(ext STREQUAL ".svg")
    set(out ${VELMORA_CONTENT_OUT}/${dir}/${stem}.png)
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${VELMORA_CONTENT_OUT}/${dir}
      COMMAND ${RSVG_CONVERT} --format=png --output=${out}.svg.png ${src}
      COMMAND pngrepack ${out}.svg.png ${out}
      COMMAND ${CMAKE_COMMAND} -E remove ${out}.svg.png
      DEPENDS ${src} pngrepack VERBATIM)
    list(APPEND content_sprites ${dir}/${stem})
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
    if(ext STREQUAL ".png")
      list(APPEND content_sprites ${dir}/${stem})
    endif()
  endif()
  list(APPEND content_outputs ${out})
endforeach()

# {"format": "velmora-sprites/1", "folders": {"art/demo": ["art/demo/cup", ...], ...}}, folders
# and sprites sorted by name. Only the sprites directly in a folder are listed under it.
list(REMOVE_DUPLICATES content_sprites)
list(SORT content_sprites)
set(sprite_folders)
foreach(sprite ${content_sprites})
  get_filename_component(folder ${sprite} DIRECTORY)
  list(APPEND sprite_folders "${folder}")
endforeach()
list(REMOVE_DUPLICATES sprite_folders)
list(SORT sprite_folders)
set(index_json "{\n  \"format\": \"velmora-sprites/1\",\n  \"folders\": {")
set(folder_sep "")
foreach(folder ${sprite_folders})
  string(APPEND index_json "${folder_sep}\n    \"${folder}\": [")
  set(sprite_sep "")
  foreach(sprite ${content_sprites})
    get_filename_component(sprite_folder ${sprite} DIRECTORY)
    if(sprite_folder STREQUAL folder)
      string(APPEND index_json "${sprite_sep}\"${sprite}\"")
      set(sprite_sep ", ")
    endif()
  endforeach()
  string(APPEND index_json "]")
  set(folder_sep ",")
endforeach()
string(APPEND index_json "\n  }\n}\n")
# Rewritten only when it changes, so an unchanged index copies nothing.
set(index_staged ${CMAKE_BINARY_DIR}/content-sprite-index.json)
file(CONFIGURE OUTPUT ${index_staged} CONTENT "${index_json}" @ONLY)
set(index_out ${VELMORA_CONTENT_OUT}/${VELMORA_SPRITE_INDEX})
add_custom_command(OUTPUT ${index_out}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VELMORA_CONTENT_OUT}/art
  COMMAND ${CMAKE_COMMAND} -E copy ${index_staged} ${index_out}
  DEPENDS ${index_staged} VERBATIM)
list(APPEND content_outputs ${index_out})
add_custom_target(content ALL DEPENDS ${content_outputs})
