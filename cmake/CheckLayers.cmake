# Run by the build (see LayerRule.cmake): fails when a file of a library includes a
# header of a library above it or beside it, or one that belongs to no library, and when
# a library links (directly or through others) one kept for other libraries.
cmake_policy(SET CMP0057 NEW) # IN_LIST
include(${LAYERS_FILE})

foreach(layer IN LISTS VX_LAYERS)
  foreach(header IN LISTS VX_HEADERS_${layer})
    set(owner_of_${header} ${layer})
  endforeach()
endforeach()

set(faults)
foreach(layer IN LISTS VX_LAYERS)
  foreach(lower IN LISTS VX_REACH_${layer})
    if(NOT lower STREQUAL layer AND VX_ONLY_FOR_${lower} AND NOT layer IN_LIST VX_ONLY_FOR_${lower})
      list(JOIN VX_ONLY_FOR_${lower} ", " keepers)
      list(APPEND faults "${layer} links ${lower}, which only ${keepers} may link")
    endif()
  endforeach()
  foreach(file IN LISTS VX_FILES_${layer})
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" included "${line}")
      if(NOT included MATCHES "/")
        continue() # moc output and the like, next to the file
      endif()
      if(NOT DEFINED owner_of_${included})
        list(APPEND faults "${file}: includes ${included}, which belongs to no library")
        continue()
      endif()
      set(owner ${owner_of_${included}})
      if(NOT owner IN_LIST VX_REACH_${layer})
        list(APPEND faults "${file} (${layer}): includes ${included} of ${owner}, which ${layer} does not link")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Layer rule broken:\n  ${text}")
endif()
