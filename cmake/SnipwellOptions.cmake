# Project-wide compile settings: warnings as errors everywhere, optional sanitizers.
# SNIPWELL_SANITIZE: OFF, ON (address + undefined) or thread (ThreadSanitizer, which cannot be
# combined with the address sanitizer).
set(SNIPWELL_SANITIZE OFF CACHE STRING "Sanitizers: OFF, ON (address + undefined) or thread")
set_property(CACHE SNIPWELL_SANITIZE PROPERTY STRINGS OFF ON thread)
string(TOLOWER "${SNIPWELL_SANITIZE}" _snipwell_sanitize)

add_library(snipwell_options INTERFACE)
target_compile_options(snipwell_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
  -Woverloaded-virtual -Wconversion -Wsign-conversion -Wnull-dereference
  -Wimplicit-fallthrough -Werror)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC 12 reports false positives from inlined standard library code at -O2/-O3 (std::variant,
  # std::function, std::string copies).
  target_compile_options(snipwell_options INTERFACE -Wno-maybe-uninitialized -Wno-null-dereference -Wno-restrict)
endif()

if(_snipwell_sanitize STREQUAL "thread")
  target_compile_options(snipwell_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(snipwell_options INTERFACE -fsanitize=thread)
elseif(_snipwell_sanitize MATCHES "^(on|yes|true|y|1)$")
  target_compile_options(snipwell_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  # Clang 14 cannot emit the function check's prologue for a coroutine that is not a member
  # ("Cannot represent a difference across sections"); the rest of the undefined set stays.
  target_compile_options(snipwell_options INTERFACE $<$<CXX_COMPILER_ID:Clang>:-fno-sanitize=function>)
  target_link_options(snipwell_options INTERFACE -fsanitize=address,undefined)
elseif(NOT _snipwell_sanitize MATCHES "^(off|no|false|n|0|)$")
  message(FATAL_ERROR "SNIPWELL_SANITIZE is '${SNIPWELL_SANITIZE}': use OFF, ON (address + undefined) or thread")
endif()

# Precompiled standard and JSON headers, for the sanitizer builds where compile time dominates.
# Off by default: the plain build also checks that every header compiles alone, which a
# precompiled prefix would hide.
option(SNIPWELL_PCH "Precompile the most used standard and library headers" OFF)
if(SNIPWELL_PCH)
  target_precompile_headers(snipwell_options INTERFACE
    <algorithm> <functional> <map> <memory> <optional> <string> <string_view> <vector>
    <nlohmann/json.hpp>)
endif()
