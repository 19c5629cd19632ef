# cmake -DEDITOR=... -DVERSION=... -P PrintOnlyOptions.cmake
# --help and --version print and exit 0 where no display is: the X11
# platform is asked for explicitly, with nothing to connect to.
foreach(option --help --version -v)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb
                          "${EDITOR}" ${option}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 30)
  if(option STREQUAL "--help")
    set(expected "Usage: .*valgard-editor.*--version.*--catalogue <DIR>")
  else()
    set(expected "^valgard-editor ${VERSION}\n$")
  endif()
  if(NOT rc EQUAL 0 OR NOT out MATCHES "${expected}")
    message(FATAL_ERROR "valgard-editor ${option}: status ${rc}\noutput: ${out}\nerrors: ${err}")
  endif()
endforeach()
