# Runs slots-orvane in a window on a virtual X display for a few seconds of auto-spin and
# checks that the window path drew frames, took its last-frame screenshot and exited cleanly.
# Arguments: XVFB_RUN, PLAYER (its command line, words joined by |), ASSETS, WORKDIR, SHOT.
string(REPLACE "|" ";" player "${PLAYER}")
set(profile ${WORKDIR}/window-profile.db)
file(REMOVE ${profile} ${SHOT})
execute_process(
  COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x720x24" ${player} --assets ${ASSETS} --profile ${profile}
          --autoplay --seed 7 --seconds 10 --screenshot ${SHOT}
  WORKING_DIRECTORY ${WORKDIR}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE output
  ERROR_VARIABLE errors
  TIMEOUT 120)
message("${output}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the window player ended with status ${status}:\n${errors}")
endif()
string(REGEX MATCH "timing: window, ([0-9]+) frames" timing "${output}")
if(NOT timing OR CMAKE_MATCH_1 LESS 600)
  message(FATAL_ERROR "the window path did not draw its 600 frames:\n${output}\n${errors}")
endif()
if(NOT output MATCHES "spin 1: level 2, bet [0-9]+, win [0-9]+")
  message(FATAL_ERROR "no auto-spin finished in the window:\n${output}")
endif()
if(NOT output MATCHES "health: missing files 0, message boxes 0, frame errors 0")
  message(FATAL_ERROR "the window run was not healthy:\n${output}")
endif()
if(NOT EXISTS ${SHOT})
  message(FATAL_ERROR "the window's last frame was not saved to ${SHOT}")
endif()
file(SIZE ${SHOT} shot_size)
if(shot_size LESS 10000)
  message(FATAL_ERROR "the window's last frame ${SHOT} is only ${shot_size} bytes: nothing was drawn")
endif()
