# cmake -DBUILD_DIR=… -DOWN=… -DHIGHER=… -P probe.cmake
# Builds the probe OWN, which includes a header of its own layer and must
# compile, then the probe HIGHER, the same source in the same target including
# a header of a higher layer, which must not.
foreach(probe OWN HIGHER)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${${probe}}
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  set(${probe}_RESULT ${result})
  set(${probe}_OUTPUT "${output}")
endforeach()
if(NOT OWN_RESULT EQUAL 0)
  message(FATAL_ERROR "${OWN}, which includes a header of its own layer, does not build:\n${OWN_OUTPUT}")
endif()
if(HIGHER_RESULT EQUAL 0)
  message(FATAL_ERROR "${HIGHER} built: a lower layer can include a header of a higher one")
endif()
