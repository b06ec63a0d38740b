# Every library comes from Debian's packages (scripts/setup.sh installs them).
find_package(PkgConfig REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(glm CONFIG REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
# Debian's Bullet CMake config is broken (relative paths); its .pc file is not.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
