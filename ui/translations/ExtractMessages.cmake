# cmake -DHEADER=model/Messages.h -DOUTPUT=messages.cpp -P ExtractMessages.cmake
# The shared messages live in Qt-free code; this writes each of them as a
# QT_TRANSLATE_NOOP in the context "Messages" so that lupdate finds them. The
# windows translate them in that context (ui/MessageText.h).
file(READ "${HEADER}" header)
string(REGEX MATCHALL "constexpr const char\\* k[A-Za-z0-9]+ =[ \r\n]*(\"[^\"]*\"[ \r\n]*)+;" definitions "${header}")
set(lines "// Generated from ${HEADER} for lupdate; not compiled.\n")
foreach(definition ${definitions})
  string(REGEX REPLACE "^[^\"]+" "" literals "${definition}")
  string(REGEX REPLACE ";$" "" literals "${literals}")
  # Adjacent literals are one text.
  string(REGEX REPLACE "\"[ \r\n]+\"" "" literals "${literals}")
  string(APPEND lines "QT_TRANSLATE_NOOP(\"Messages\", ${literals});\n")
endforeach()
file(WRITE "${OUTPUT}" "${lines}")
