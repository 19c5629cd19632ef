# cmake -DBUILD_DIR=... -DOUT=... -DAPP_ID=... -DGUI=ON|OFF -DVERSION=... -DDPKG_DEB=... -DCPACK=...
#       [-DLINTIAN=...] -P CheckPackage.cmake
# Builds the Debian packages with cpack and checks their files and fields:
# valgard-srm with the command-line tool alone, and (with the GUI)
# valgard-editor, which depends on it. lintian, when given, must find
# nothing to report.
file(REMOVE_RECURSE "${OUT}")
execute_process(COMMAND "${CPACK}" --config "${BUILD_DIR}/CPackConfig.cmake" -G DEB -B "${OUT}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cpack -G DEB failed (${rc}):\n${out}")
endif()
set(packages valgard-srm)
if(GUI)
  list(APPEND packages valgard-editor)
endif()
file(GLOB debs "${OUT}/*.deb")
list(LENGTH debs count)
list(LENGTH packages wanted)
if(NOT count EQUAL wanted)
  message(FATAL_ERROR "expected the packages ${packages} in ${OUT}, found: ${debs}")
endif()

set(valgard-srm_files ./usr/bin/valgard-srm ./usr/share/man/man1/valgard-srm.1.gz
    ./usr/share/doc/valgard-srm/copyright ./usr/share/doc/valgard-srm/changelog.gz
    ./usr/share/bash-completion/completions/valgard-srm ./usr/share/zsh/vendor-completions/_valgard-srm
    ./usr/share/fish/vendor_completions.d/valgard-srm.fish)
set(valgard-editor_files ./usr/bin/valgard-editor ./usr/share/man/man1/valgard-editor.1.gz
    ./usr/share/doc/valgard-editor/copyright ./usr/share/doc/valgard-editor/changelog.gz
    ./usr/share/applications/${APP_ID}.desktop ./usr/share/metainfo/${APP_ID}.metainfo.xml
    ./usr/share/icons/hicolor/scalable/apps/${APP_ID}.svg
    ./usr/share/bash-completion/completions/valgard-editor)
# Each program's files in its own package only.
set(valgard-srm_foreign ./usr/bin/valgard-editor ./usr/share/applications/)
set(valgard-editor_foreign ./usr/bin/valgard-srm ./usr/share/man/man1/valgard-srm.1.gz)
# The libraries come from dpkg-shlibdeps, not from a hand-written list; the
# tool (its C++ run-time linked in) needs no toolkit and no font.
set(valgard-srm_needed libc6)
set(valgard-srm_refused libqt6core6 libqt6gui6 libqt6widgets6 fonts-ipafont-gothic valgard-editor)
set(valgard-editor_needed libc6 libstdc\\+\\+6 libqt6core6 libqt6widgets6 libqt6gui6 fonts-ipafont-gothic
    "valgard-srm \\(= ${VERSION}\\)")
set(valgard-editor_refused)

foreach(package ${packages})
  set(deb "${OUT}/${package}_${VERSION}_")
  file(GLOB deb "${deb}*.deb")
  if(NOT deb)
    message(FATAL_ERROR "no package ${package} among ${debs}")
  endif()
  execute_process(COMMAND "${DPKG_DEB}" -c ${deb} OUTPUT_VARIABLE listing RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "dpkg-deb -c failed on ${deb}")
  endif()
  set(missing)
  foreach(f ${${package}_files})
    string(FIND "${listing}" " ${f}\n" at)
    if(at EQUAL -1)
      list(APPEND missing ${f})
    endif()
  endforeach()
  if(missing)
    message(FATAL_ERROR "not in ${package}: ${missing}\n${listing}")
  endif()
  foreach(f ${${package}_foreign})
    string(FIND "${listing}" " ${f}" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "${package} holds ${f}, which belongs to the other package\n${listing}")
    endif()
  endforeach()

  foreach(name Package Version Depends)
    execute_process(COMMAND "${DPKG_DEB}" -f ${deb} ${name} OUTPUT_VARIABLE value
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    set(field_${name} "${value}")
  endforeach()
  if(NOT field_Package STREQUAL package OR NOT field_Version STREQUAL VERSION)
    message(FATAL_ERROR "${deb}: package ${field_Package} version ${field_Version}")
  endif()
  foreach(dep ${${package}_needed})
    if(NOT field_Depends MATCHES "(^|, )${dep}( |,|$)")
      message(FATAL_ERROR "${package}: Depends lacks ${dep}: ${field_Depends}")
    endif()
  endforeach()
  foreach(dep ${${package}_refused})
    if(field_Depends MATCHES "(^|, )${dep}( |,|$)")
      message(FATAL_ERROR "${package}: Depends holds ${dep}: ${field_Depends}")
    endif()
  endforeach()

  if(LINTIAN)
    # Errors and warnings; the hardening tags too, whatever their level, in
    # the hardened builds (a sanitizer build packs what it instruments).
    execute_process(COMMAND "${LINTIAN}" --no-cfg --fail-on none --display-info ${deb}
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    set(lintian_refused "(^|\n)[EW]: ")
    if(HARDENED)
      set(lintian_refused "(^|\n)([EW]: |I: [^ ]+ hardening-)")
    endif()
    if(NOT rc EQUAL 0 OR out MATCHES "${lintian_refused}")
      message(FATAL_ERROR "lintian ${package} (status ${rc}):\n${out}${err}")
    endif()
  endif()
endforeach()
