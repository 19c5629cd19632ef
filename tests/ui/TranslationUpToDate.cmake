# cmake -DSOURCE_DIR=... -DWORK=... -DLUPDATE=... -DLRELEASE=... -P TranslationUpToDate.cmake
# The English translation holds exactly the texts of the code, each one
# translated: a text added or changed without its translation fails here.
set(original "${SOURCE_DIR}/ui/translations/valgard-editor_en.ts")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(COPY "${original}" DESTINATION "${WORK}")
set(copy "${WORK}/valgard-editor_en.ts")
execute_process(COMMAND "${CMAKE_COMMAND}" -DSOURCE_DIR=${SOURCE_DIR} -DTS=${copy} -DLUPDATE=${LUPDATE}
                        -P ${SOURCE_DIR}/ui/translations/UpdateTranslations.cmake
                COMMAND_ERROR_IS_FATAL ANY)
file(READ "${original}" before)
file(READ "${copy}" after)
if(NOT before STREQUAL after)
  execute_process(COMMAND diff -u "${original}" "${copy}" OUTPUT_VARIABLE difference)
  message(FATAL_ERROR "the translation is behind the code; run scripts/update-translations and translate:\n${difference}")
endif()
execute_process(COMMAND "${LRELEASE}" "${copy}" -qm "${WORK}/check.qm" OUTPUT_VARIABLE out ERROR_VARIABLE out
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT out MATCHES " 0 unfinished" OR out MATCHES "Ignored")
  message(FATAL_ERROR "untranslated texts:\n${out}")
endif()
