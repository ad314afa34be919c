# Project-wide compile settings: warnings as errors everywhere, optional sanitizers.
option(SNIPWELL_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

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

if(SNIPWELL_SANITIZE)
  target_compile_options(snipwell_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(snipwell_options INTERFACE -fsanitize=address,undefined)
endif()
