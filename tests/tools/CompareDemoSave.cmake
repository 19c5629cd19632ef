# Regenerates the demo save into the build tree and compares it with the
# committed samples/demo.srm byte for byte.
#   cmake -DGENERATOR=<make_demo_save> -DOUTPUT=<file> -DEXPECTED=<file> -P CompareDemoSave.cmake
file(REMOVE ${OUTPUT})
execute_process(COMMAND ${GENERATOR} ${OUTPUT} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "make_demo_save failed (${rc})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT} ${EXPECTED} RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
  message(FATAL_ERROR "${EXPECTED} is not what make_demo_save writes now; "
                      "build the target update_demo_save and commit the file")
endif()
