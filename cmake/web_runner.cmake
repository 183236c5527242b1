# The WebAssembly runner for the parity test (tests/web/parity): where emscripten is installed,
# the desktop build also builds the web build's node runner in web-runner/, with this build's
# CP932 tool. Without emscripten the test is skipped and says why.
find_program(SORA_EMCMAKE emcmake)
if(SORA_EMCMAKE AND SORA_SANITIZE STREQUAL "")
  set(SORA_WEB_RUNNER_DIR ${CMAKE_BINARY_DIR}/web-runner)
  # Debian's emscripten finds its node modules (for its optimiser) only on this path.
  set(sora_node_path "NODE_PATH=$ENV{NODE_PATH}:/usr/share/nodejs")
  cmake_host_system_information(RESULT sora_cores QUERY NUMBER_OF_LOGICAL_CORES)
  add_custom_target(web_runner ALL
    COMMAND ${CMAKE_COMMAND} -E env ${sora_node_path} ${SORA_EMCMAKE} ${CMAKE_COMMAND} -S ${CMAKE_SOURCE_DIR}
            -B ${SORA_WEB_RUNNER_DIR} -DCMAKE_BUILD_TYPE=Release -DSORA_WERROR=${SORA_WERROR}
            -DSORA_CP932_TOOL=$<TARGET_FILE:mkcp932> -DSORA_WEB_GAME_DIR=${SORA_GAME_DIR} > ${SORA_WEB_RUNNER_DIR}.log
    COMMAND ${CMAKE_COMMAND} -E env ${sora_node_path} ${CMAKE_COMMAND} --build ${SORA_WEB_RUNNER_DIR}
            --target soramina4-node --parallel ${sora_cores}
    DEPENDS mkcp932
    COMMENT "Building the WebAssembly runner with emscripten"
    VERBATIM)
endif()
