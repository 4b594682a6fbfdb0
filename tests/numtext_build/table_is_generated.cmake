# cmake -DPYTHON=... -DGENERATOR=... -DTABLE=... -P table_is_generated.cmake
# Fails, showing the difference, when TABLE is not byte for byte what
# GENERATOR prints.
execute_process(COMMAND ${PYTHON} ${GENERATOR} OUTPUT_VARIABLE generated RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${GENERATOR} failed: ${status}")
endif()
file(READ ${TABLE} committed)
if(NOT generated STREQUAL committed)
  get_filename_component(name ${TABLE} NAME)
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${name}.generated "${generated}")
  execute_process(COMMAND diff -u ${TABLE} ${CMAKE_CURRENT_BINARY_DIR}/${name}.generated)
  message(FATAL_ERROR "${TABLE} is not what ${GENERATOR} prints (diff above: + generated); "
    "run it again and commit its output")
endif()
