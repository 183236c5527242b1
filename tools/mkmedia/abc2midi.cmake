# Compiles one ABC score into a Standard MIDI File and fails on any error or
# warning abc2midi reports (it exits with 0 even when it has skipped notes).
#   cmake -DABC2MIDI=... -DIN=score.abc -DOUT=piece.mid -P abc2midi.cmake
execute_process(
  COMMAND ${ABC2MIDI} ${IN} -o ${OUT}
  RESULT_VARIABLE rc
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR out MATCHES "Error|Warning" OR err MATCHES "Error|Warning")
  file(REMOVE ${OUT})
  message(FATAL_ERROR "abc2midi could not compile ${IN} cleanly:\n${out}${err}")
endif()
