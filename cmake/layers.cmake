# zorsc_add_layer(NAME [FOLDER path] [USES layer...] [LIBRARIES system-library...])
#
# Makes the object library zorsc_NAME of the sources below FOLDER (NAME, unless given). A folder that an earlier
# layer has taken stays that layer's. USES names the layers whose headers it may include; any other include of a
# layer fails a test.
function(zorsc_add_layer name)
    cmake_parse_arguments(ARG "" "FOLDER" "USES;LIBRARIES" ${ARGN})
    if(NOT ARG_FOLDER)
        set(ARG_FOLDER ${name})
    endif()

    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${ARG_FOLDER}/*.cpp ${ARG_FOLDER}/*.h)
    get_property(taken GLOBAL PROPERTY ZORSC_LAYER_FILES)
    list(REMOVE_ITEM files "" ${taken})
    set_property(GLOBAL APPEND PROPERTY ZORSC_LAYER_FILES ${files})

    add_library(zorsc_${name} OBJECT ${files})
    list(TRANSFORM ARG_USES PREPEND zorsc_ OUTPUT_VARIABLE used)
    target_link_libraries(zorsc_${name} PUBLIC zorsc_base ${used} ${ARG_LIBRARIES})

    # CMake hands an object library's objects to its direct users only; this carries them all the way up.
    target_sources(zorsc_${name} INTERFACE $<TARGET_OBJECTS:zorsc_${name}>)

    set(allowed base ${ARG_FOLDER})
    foreach(layer IN LISTS used)
        get_target_property(folder ${layer} ZORSC_FOLDER)
        list(APPEND allowed ${folder})
    endforeach()
    set_target_properties(zorsc_${name} PROPERTIES ZORSC_FOLDER ${ARG_FOLDER})
    list(JOIN allowed "|" allowed)
    add_test(NAME layer_${name}_includes
             COMMAND ${CMAKE_COMMAND} "-DALLOWED=${allowed}" "-DFILES=${files}"
                     -P ${PROJECT_SOURCE_DIR}/cmake/check_includes.cmake)
endfunction()
