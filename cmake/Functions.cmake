# One CMake library per folder: the logic (no Qt) from the folder's *.cpp,
# and, when the folder has widgets/, a separate window target over Qt.
# Both compile their files a few at a time as one unit (UNITY_BUILD), which
# halves a tree's library build: the headers are parsed once per batch. So
# names local to one file (anonymous namespace, static) must differ from those
# of the other files of its folder.
function(tl_folder_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;WIDGET_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
  if(TESSELINK_HAVE_QT)
    file(GLOB widget_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/widgets/*.cpp)
    if(widget_sources)
      add_library(${name}_widgets STATIC ${widget_sources})
      target_link_libraries(${name}_widgets PUBLIC ${name} ${ARG_WIDGET_DEPS} Qt6::Widgets)
      set_target_properties(${name}_widgets PROPERTIES AUTOMOC ON UNITY_BUILD ON)
    endif()
  endif()
endfunction()

# An executable placed in the application folder under an exact file name
# (the adapters end in ".dll" and ".exe" although they are Linux programs).
function(tl_appdir_executable target filename)
  add_executable(${target} ${ARGN})
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME "${filename}" SUFFIX ""
    RUNTIME_OUTPUT_DIRECTORY "${TESSELINK_APPDIR}")
  add_dependencies(tl_appdir ${target})
endfunction()

# tl_appdir: depends on everything that goes into the application folder.
if(NOT TARGET tl_appdir)
  add_custom_target(tl_appdir)
endif()
