# Every library comes from Debian's packages (scripts/setup.sh installs them).
find_package(PkgConfig REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(glm CONFIG REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
# stb's implementations are compiled into libstb: include the headers only.
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
