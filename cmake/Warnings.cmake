# Our own targets build clean under -Wall -Wextra with warnings as errors;
# third-party headers are included as system headers so they stay out of it.
function(he_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wno-missing-field-initializers)
endfunction()
