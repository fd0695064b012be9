include(GoogleTest)

# Registers the test cases of one GoogleTest program. On Linux each case is its own CTest
# entry. Under Wine every start of a program costs seconds, so there the whole program is one
# entry (its cases still run and report one by one in the output).
function(orvane_add_gtest target)
  if(CMAKE_CROSSCOMPILING)
    add_test(NAME ${target} COMMAND ${target} --gtest_color=no)
    set_tests_properties(${target} PROPERTIES TIMEOUT 600)
  else()
    gtest_discover_tests(${target})
  endif()
endfunction()
