# The replay tests run the tolvex-replay executable itself, so it is built before them.
add_dependencies(test_tools_replay tolvex-replay)
