# Precompiled headers: the standard library, GoogleTest, nlohmann/json and the engine layer's
# most-included headers are parsed once per library instead of once per source.
# VELMORA_PCH=OFF builds without them; that build is the one that shows a source or header
# which uses a name without including its header (a precompiled header would supply it).

# The standard headers most of our sources include.
set(VELMORA_PCH_STANDARD
  <algorithm> <array> <cmath> <cstddef> <cstdint> <filesystem> <functional> <map> <memory>
  <optional> <span> <string> <string_view> <unordered_map> <utility> <vector>)

# velmora_precompile(TARGET HEADER...): TARGET's sources start from these headers, precompiled.
function(velmora_precompile target)
  if(VELMORA_PCH)
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()

# velmora_precompile_like(TARGET OTHER): TARGET's sources use OTHER's precompiled headers
# (same compile options; TARGET must see the headers OTHER precompiles).
function(velmora_precompile_like target other)
  if(VELMORA_PCH)
    target_precompile_headers(${target} REUSE_FROM ${other})
  endif()
endfunction()

# ccache hands out a cached object for a source built on a precompiled header only when told
# that the header's macros and __TIME__ may be left out of its key; without that every such
# compile misses. When ccache is the compiler launcher, it is started with that setting (on
# top of any CCACHE_SLOPPINESS of the configuring shell).
if(VELMORA_PCH)
  foreach(lang C CXX)
    set(launcher "${CMAKE_${lang}_COMPILER_LAUNCHER}")
    if(launcher)
      list(GET launcher 0 program)
      get_filename_component(program_name "${program}" NAME)
      if(program_name STREQUAL "ccache")
        set(sloppiness "pch_defines,time_macros")
        if(DEFINED ENV{CCACHE_SLOPPINESS} AND NOT "$ENV{CCACHE_SLOPPINESS}" STREQUAL "")
          set(sloppiness "$ENV{CCACHE_SLOPPINESS},${sloppiness}")
        endif()
        set(CMAKE_${lang}_COMPILER_LAUNCHER env "CCACHE_SLOPPINESS=${sloppiness}" ${launcher})
      endif()
    endif()
  endforeach()
endif()
