# SDL belongs to the engine layer: no source outside src/platform/ includes an SDL header or
# calls SDL. The linker cannot tell (SDL's headers sit in the system's include folder), so
# the sources are read.   cmake -DSOURCE_DIR=src -P SdlOnlyInPlatform.cmake
file(GLOB_RECURSE sources ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
set(offenders)
foreach(file ${sources})
  file(RELATIVE_PATH rel ${SOURCE_DIR} ${file})
  if(rel MATCHES "^platform/")
    continue()
  endif()
  file(STRINGS ${file} hits REGEX "#include[ \t]*<SDL|[^A-Za-z_]SDL_[A-Za-z]")
  if(hits)
    list(APPEND offenders "${rel}: ${hits}")
  endif()
endforeach()
if(offenders)
  string(REPLACE ";" "\n" text "${offenders}")
  message(FATAL_ERROR "SDL outside the engine layer:\n${text}")
endif()
