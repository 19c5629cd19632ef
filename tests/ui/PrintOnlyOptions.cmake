# cmake -DEDITOR=... -DVERSION=... -P PrintOnlyOptions.cmake
# --help, --version and a command line in error print and exit where no
# display is: the X11 platform is asked for explicitly, with nothing to
# connect to. An error is a usage error: status 2, a message on stderr.
# Arguments of one case are joined by "|".
set(cases "--help" "--version" "-v" "--bogus" "-x" "--catalogue" "a.srm|b.srm" "-platform|xcb|--bogus"
          "--style=fusion|one.srm|two.srm")
foreach(case IN LISTS cases)
  string(REPLACE "|" " " shown "${case}")
  string(REPLACE "|" ";" args "${case}")
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb
                          "${EDITOR}" ${args}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 30)
  if(case STREQUAL "--help")
    set(want_rc 0)
    set(want_out "Usage: .*valgard-editor.*--version.*--catalogue <DIR>")
    set(want_err "^$")
  elseif(case MATCHES "^-(v|-version)$")
    set(want_rc 0)
    set(want_out "^valgard-editor ${VERSION}\n$")
    set(want_err "^$")
  else()
    set(want_rc 2)
    set(want_out "^$")
    set(want_err "^valgard-editor: .+\nTry 'valgard-editor --help' for more information.\n$")
  endif()
  if(NOT rc EQUAL want_rc OR NOT out MATCHES "${want_out}" OR NOT err MATCHES "${want_err}")
    message(FATAL_ERROR "valgard-editor ${shown}: status ${rc}\noutput: ${out}\nerrors: ${err}")
  endif()
endforeach()
