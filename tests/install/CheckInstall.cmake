# cmake -DBUILD_DIR=... -DPREFIX=... -DAPP_ID=... -DICON_SIZES=... -DGUI=ON|OFF -DVERSION=...
#       [-DDESKTOP_FILE_VALIDATE=...] [-DAPPSTREAMCLI=...] [-DMAN_PROGRAM=...] -P CheckInstall.cmake
# Installs the build into PREFIX and checks every file a user's system needs.
string(REPLACE " " ";" ICON_SIZES "${ICON_SIZES}")
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc}):\n${out}")
endif()

set(expected
  bin/valgard-srm
  share/man/man1/valgard-srm.1.gz
  share/doc/valgard-srm/copyright
  share/doc/valgard-srm/changelog.gz
  share/doc/valgard-srm/README.md
  share/bash-completion/completions/valgard-srm
  share/zsh/vendor-completions/_valgard-srm
  share/fish/vendor_completions.d/valgard-srm.fish)
if(GUI)
  list(APPEND expected
    bin/valgard-editor
    share/man/man1/valgard-editor.1.gz
    share/doc/valgard-editor/copyright
    share/doc/valgard-editor/changelog.gz
    share/bash-completion/completions/valgard-editor
    share/zsh/vendor-completions/_valgard-editor
    share/fish/vendor_completions.d/valgard-editor.fish
    share/applications/${APP_ID}.desktop
    share/metainfo/${APP_ID}.metainfo.xml
    share/icons/hicolor/scalable/apps/${APP_ID}.svg)
  foreach(size ${ICON_SIZES})
    list(APPEND expected share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
  endforeach()
endif()
foreach(f ${expected})
  if(NOT EXISTS "${PREFIX}/${f}")
    list(APPEND missing ${f})
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "not installed: ${missing}")
endif()

set(doc_dirs valgard-srm)
if(GUI)
  list(APPEND doc_dirs valgard-editor)
endif()
foreach(doc ${doc_dirs})
  file(READ "${PREFIX}/share/doc/${doc}/copyright" licence)
  if(NOT licence MATCHES "MIT License" OR NOT licence MATCHES "Valgard editor contributors")
    message(FATAL_ERROR "${doc}: the installed licence is not the MIT text of the Valgard editor contributors")
  endif()
endforeach()

# The installed bash completions load where bash-completion finds them.
set(programs valgard-srm)
if(GUI)
  list(APPEND programs valgard-editor)
endif()
foreach(program ${programs})
  execute_process(COMMAND bash --norc --noprofile -c
                          "source '${PREFIX}/share/bash-completion/completions/${program}' && complete -p ${program}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR NOT err STREQUAL "")
    message(FATAL_ERROR "the installed bash completion of ${program} does not load: ${err}")
  endif()
endforeach()

# The installed programs run from the prefix, and without a display.
function(run_without_display program expected_output)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb
                          "${PREFIX}/bin/${program}" --version
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 30)
  if(NOT rc EQUAL 0 OR NOT out STREQUAL "${expected_output}")
    message(FATAL_ERROR "installed ${program} --version: status ${rc}, output \"${out}\", errors \"${err}\"")
  endif()
endfunction()
run_without_display(valgard-srm "valgard-srm ${VERSION}\n")

if(GUI)
  run_without_display(valgard-editor "valgard-editor ${VERSION}\n")

  set(desktop "${PREFIX}/share/applications/${APP_ID}.desktop")
  file(STRINGS "${desktop}" exec_line REGEX "^Exec=")
  file(STRINGS "${desktop}" icon_line REGEX "^Icon=")
  if(NOT exec_line MATCHES "^Exec=valgard-editor( |$)" OR NOT icon_line STREQUAL "Icon=${APP_ID}")
    message(FATAL_ERROR "the launcher entry does not start valgard-editor with its icon: ${exec_line} ${icon_line}")
  endif()
  if(NOT DESKTOP_FILE_VALIDATE)
    message(FATAL_ERROR "desktop-file-validate is needed (Debian package desktop-file-utils)")
  endif()
  execute_process(COMMAND "${DESKTOP_FILE_VALIDATE}" "${desktop}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0 OR out MATCHES "error:")
    message(FATAL_ERROR "desktop-file-validate: ${out}")
  endif()
  if(APPSTREAMCLI)
    execute_process(COMMAND "${APPSTREAMCLI}" validate --no-net "${PREFIX}/share/metainfo/${APP_ID}.metainfo.xml"
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "appstreamcli validate: ${out}")
    endif()
  endif()
endif()

# man finds the pages under the prefix, as `man 1 valgard-srm` would.
if(MAN_PROGRAM)
  set(pages valgard-srm)
  if(GUI)
    list(APPEND pages valgard-editor)
  endif()
  foreach(page ${pages})
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env MANPAGER=cat MANWIDTH=80 LC_ALL=C.UTF-8
                            "${MAN_PROGRAM}" -M "${PREFIX}/share/man" 1 ${page}
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 0 OR NOT out MATCHES "NAME.*${page} - ")
      message(FATAL_ERROR "man 1 ${page}: status ${rc}: ${err}")
    endif()
  endforeach()
endif()
