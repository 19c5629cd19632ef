# cmake -DSOURCE_DIR=<repository> -DTS=<file.ts> -DLUPDATE=<lupdate> -P UpdateTranslations.cmake
# Brings TS up to date with the texts of the code: every tr() text of ui/
# and the shared warnings of ui/MessageText.h. New texts arrive unfinished.
execute_process(COMMAND "${LUPDATE}" -silent -locations none -no-obsolete -source-language ja -target-language en
                        -I "${SOURCE_DIR}" "${SOURCE_DIR}/ui" -ts "${TS}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "lupdate failed (${rc}):\n${out}")
endif()
