# Our own targets build clean under -Wall -Wextra with GCC and clang; third-party
# headers are included as system headers so they stay out of it. Warnings become
# errors only where we watch them (the dev and CI presets): a user's build with a
# newer compiler must not stop on a warning that compiler has just learnt.
option(HE_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" OFF)

function(he_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-missing-field-initializers)
  # GCC 12 reports std::string concatenation at -O2 as out of bounds or
  # overlapping, depending on the strings' lengths: whether a build passed
  # depended on the length of the folder it was cloned into. The sanitizer
  # build checks real bounds as the tests run.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
     AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-restrict -Wno-stringop-overflow)
  endif()
  if(HE_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
