# The library loads its port libraries from its own folder. Programs that run it against the simulator therefore live on
# a stage of their own, with a copy of the DLL and the scripted port libraries, and build/bin/ holds only what ships.
set(ZORSC_STAGE ${PROJECT_BINARY_DIR}/stage)

add_custom_command(OUTPUT ${ZORSC_STAGE}/ZORSC.DLL DEPENDS zorsc
                   COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:zorsc> ${ZORSC_STAGE}/ZORSC.DLL)
add_custom_target(stage DEPENDS ${ZORSC_STAGE}/ZORSC.DLL)
add_dependencies(stage scripted_zorzqu1 scripted_zorzqu2 scripted_zorzqu3 zorzqu2)

function(zorsc_put_on_stage program)
    set_target_properties(${program} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ZORSC_STAGE})
    add_dependencies(${program} stage)
endfunction()
