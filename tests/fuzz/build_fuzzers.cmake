# The fuzz build in BUILD_DIR, made with CLANGXX from SOURCE_DIR: cmake -DSOURCE_DIR=... -DBUILD_DIR=...
# -DCLANGXX=... -P build_fuzzers.cmake. Only the fuzzers and the libraries they link are built.
foreach(step configure build)
  if(step STREQUAL configure)
    set(command ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${BUILD_DIR} -DCMAKE_BUILD_TYPE=RelWithDebInfo
                -DCMAKE_CXX_COMPILER=${CLANGXX} -DTOLVEX_FUZZ=ON)
  else()
    set(command ${CMAKE_COMMAND} --build ${BUILD_DIR} --target tolvex_fuzzers -j 4)
  endif()
  execute_process(COMMAND ${command} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the fuzz build's ${step} step failed (${status})")
  endif()
endforeach()
