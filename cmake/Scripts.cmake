# The game's scripts, one folder per subsystem. They register themselves by
# class name from static initialisers, so they are linked as object files:
# a static archive would let the linker drop registrations nobody names.
set(HE_SCRIPT_DIRS flow controls interaction doors enemy objectives ads text3d scenery makeup)
set(HE_SCRIPT_SOURCES)
foreach(dir IN LISTS HE_SCRIPT_DIRS)
  file(GLOB dir_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
  list(APPEND HE_SCRIPT_SOURCES ${dir_sources})
endforeach()
if(HE_SCRIPT_SOURCES)
  add_library(he_scripts OBJECT ${HE_SCRIPT_SOURCES})
else()
  # No subsystem has landed yet: an interface target keeps the executables linkable.
  add_library(he_scripts INTERFACE)
endif()
target_link_libraries(he_scripts INTERFACE he_core)
if(HE_SCRIPT_SOURCES)
  target_link_libraries(he_scripts PUBLIC he_core)
  he_warnings(he_scripts)
endif()
