# cmake -DSOURCE_DIR=<repository> -DTS=<file.ts> -DLUPDATE=<lupdate> -P UpdateTranslations.cmake
# Brings TS up to date with the texts of the code: every tr() text of ui/
# and the shared messages of model/Messages.h. New texts arrive unfinished.
get_filename_component(work "${TS}" DIRECTORY)
set(messages "${work}/.messages-for-lupdate.cpp")
execute_process(COMMAND "${CMAKE_COMMAND}" -DHEADER=${SOURCE_DIR}/model/Messages.h -DOUTPUT=${messages}
                        -P ${CMAKE_CURRENT_LIST_DIR}/ExtractMessages.cmake
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND "${LUPDATE}" -silent -locations none -no-obsolete -source-language ja -target-language en
                        -I "${SOURCE_DIR}"
                        "${SOURCE_DIR}/ui" "${messages}" -ts "${TS}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
file(REMOVE "${messages}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "lupdate failed (${rc}):\n${out}")
endif()
