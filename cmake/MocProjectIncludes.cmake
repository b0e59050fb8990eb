# moc reads the headers a header includes, to learn the macros they define. The Qt and system
# headers teach it nothing it needs (Q_OBJECT, signals, slots and properties are its own words),
# yet reading them is nearly all of its time: about a second for each file of ours, against a few
# hundredths with only the project's folders. Every target that runs moc (AUTOMOC) therefore runs
# it through a wrapper that passes the project's include folders only. What moc writes is the same
# but for the headers a Qt header asks it to include beside its own (Q_MOC_INCLUDE), which the
# generated files do without. Where moc writes nothing that way, the wrapper runs it again as
# CMake called it.
#
# mirandel_moc_project_includes() is called once, after every folder is added.

get_target_property(MIRANDEL_QT_MOC Qt6::moc IMPORTED_LOCATION)
configure_file(${CMAKE_CURRENT_LIST_DIR}/moc-project-includes.sh.in
  ${PROJECT_BINARY_DIR}/moc-project-includes.sh
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE
  @ONLY)

function(mirandel_moc_project_includes directory)
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY")
      continue()
    endif()
    get_target_property(automoc ${target} AUTOMOC)
    if(automoc)
      set_property(TARGET ${target} PROPERTY AUTOMOC_EXECUTABLE ${PROJECT_BINARY_DIR}/moc-project-includes.sh)
    endif()
  endforeach()
  get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    mirandel_moc_project_includes(${subdirectory})
  endforeach()
endfunction()
