# Debian ships tweeny as headers without a CMake package; this finds them.
find_path(Tweeny_INCLUDE_DIR NAMES tweeny/tweeny.h tweeny.h PATH_SUFFIXES tweeny)
include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(Tweeny REQUIRED_VARS Tweeny_INCLUDE_DIR)
if(Tweeny_FOUND AND NOT TARGET tweeny::tweeny)
  add_library(tweeny::tweeny INTERFACE IMPORTED)
  set_target_properties(tweeny::tweeny PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${Tweeny_INCLUDE_DIR}")
endif()
mark_as_advanced(Tweeny_INCLUDE_DIR)
