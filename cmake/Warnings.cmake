# Our own targets build clean under -Wall -Wextra with GCC and clang; third-party
# headers are included as system headers so they stay out of it. Warnings become
# errors only where we watch them (the dev and CI presets): a user's build with a
# newer compiler must not stop on a warning that compiler has just learnt.
option(HE_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" OFF)

function(he_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-missing-field-initializers)
  if(HE_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
