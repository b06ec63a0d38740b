# Every library comes from Debian's packages (scripts/setup.sh installs them).
find_package(PkgConfig REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(glm CONFIG REQUIRED)
# Only the tests and the benchmarks need these: a packager who turns them off does not.
if(HE_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(HE_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
# Sound output; the Audio service falls back to a silent device when none opens.
find_package(OpenAL REQUIRED)
# Inflates a PNG's pixel data within its header's size before stb sees it (core/render/png_data_check.h).
find_package(ZLIB REQUIRED)
# stb's implementations are compiled into libstb.so: never define *_IMPLEMENTATION.
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)

# Recast/Detour ship neither a CMake config nor a .pc file: find the headers
# and the three libraries by hand and wrap them in imported targets, so their
# headers come in as system headers and stay out of our warnings.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
foreach(lib Recast Detour DetourCrowd)
  find_library(RECAST_${lib}_LIBRARY NAMES ${lib} REQUIRED)
  add_library(Recast::${lib} UNKNOWN IMPORTED)
  set_target_properties(Recast::${lib} PROPERTIES
    IMPORTED_LOCATION "${RECAST_${lib}_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${RECAST_INCLUDE_DIR}")
endforeach()
set_property(TARGET Recast::DetourCrowd APPEND PROPERTY INTERFACE_LINK_LIBRARIES Recast::Detour)

# Debian's Bullet CMake config is broken (relative paths); its .pc file is not.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
