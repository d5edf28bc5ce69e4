# The layer rule: a library may include the headers of the libraries it links (directly
# or through them) and no others. Every library of ours is made with vx_add_layer; once
# all are made, vx_check_layers() writes down which header belongs to which library and
# adds a step, run before any library is compiled, that fails on a back-include, on an
# include of a header no library owns, or on a library that links one kept for others.

# vx_add_layer(<name> [LAYERS <our libraries below>...] [QT <Qt libraries>...]
#              [ONLY_FOR <our libraries above>...])
# ONLY_FOR names the only libraries that may link this one (and so include its headers):
# what the composition roots keep for themselves.
function(vx_add_layer name)
  cmake_parse_arguments(ARG "" "" "LAYERS;QT;ONLY_FOR" ${ARGN})
  add_library(${name} STATIC)
  target_link_libraries(${name} PRIVATE vx_flags)
  target_link_libraries(${name} PUBLIC ${ARG_LAYERS})
  foreach(qt IN LISTS ARG_QT)
    target_link_libraries(${name} PUBLIC Qt6::${qt})
  endforeach()
  set_property(GLOBAL APPEND PROPERTY VX_LAYERS ${name})
  set_property(GLOBAL PROPERTY VX_LAYER_BELOW_${name} ${ARG_LAYERS})
  set_property(GLOBAL PROPERTY VX_LAYER_ONLY_FOR_${name} ${ARG_ONLY_FOR})
endfunction()

# The libraries a layer may include from: itself and all below it.
function(_vx_layer_reach name out)
  set(reach ${name})
  get_property(below GLOBAL PROPERTY VX_LAYER_BELOW_${name})
  foreach(lower IN LISTS below)
    _vx_layer_reach(${lower} lower_reach)
    list(APPEND reach ${lower_reach})
  endforeach()
  list(REMOVE_DUPLICATES reach)
  set(${out} ${reach} PARENT_SCOPE)
endfunction()

function(vx_check_layers)
  get_property(layers GLOBAL PROPERTY VX_LAYERS)
  set(generated_root ${CMAKE_BINARY_DIR}/generated)
  set(content "set(VX_LAYERS ${layers})\n")
  set(all_sources)
  foreach(layer IN LISTS layers)
    get_target_property(sources ${layer} SOURCES)
    get_target_property(source_dir ${layer} SOURCE_DIR)
    set(files)
    set(headers)
    foreach(source IN LISTS sources)
      if(source MATCHES "^\\$<")
        continue()
      endif()
      if(NOT IS_ABSOLUTE "${source}")
        set(source ${source_dir}/${source})
      endif()
      cmake_path(NORMAL_PATH source)
      if(NOT source MATCHES "\\.(h|cpp)$")
        continue()
      endif()
      list(APPEND files ${source})
      if(source MATCHES "\\.h$")
        cmake_path(IS_PREFIX generated_root "${source}" NORMALIZE in_generated)
        if(in_generated)
          file(RELATIVE_PATH relative ${generated_root} ${source})
        else()
          file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${source})
        endif()
        list(APPEND headers ${relative})
      endif()
    endforeach()
    _vx_layer_reach(${layer} reach)
    get_property(only_for GLOBAL PROPERTY VX_LAYER_ONLY_FOR_${layer})
    string(APPEND content "set(VX_FILES_${layer} \"${files}\")\n")
    string(APPEND content "set(VX_ONLY_FOR_${layer} \"${only_for}\")\n")
    string(APPEND content "set(VX_HEADERS_${layer} \"${headers}\")\n")
    string(APPEND content "set(VX_REACH_${layer} \"${reach}\")\n")
    list(APPEND all_sources ${files})
  endforeach()
  set(layers_file ${CMAKE_BINARY_DIR}/vx_layers.cmake)
  file(GENERATE OUTPUT ${layers_file} CONTENT "${content}")
  set(stamp ${CMAKE_BINARY_DIR}/vx_layers.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DLAYERS_FILE=${layers_file} -P ${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${all_sources} ${layers_file} ${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake
    COMMENT "Checking the layer rule"
    VERBATIM)
  add_custom_target(vx_layer_rule DEPENDS ${stamp})
  foreach(layer IN LISTS layers)
    add_dependencies(${layer} vx_layer_rule)
  endforeach()
endfunction()
