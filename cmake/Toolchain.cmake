# Compiler launcher, warnings and sanitizers shared by every target.

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_C_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
  set(CMAKE_CXX_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
endif()

# Linking the test programs and benchmarks is a large share of a clean
# build on two cores; lld does it in a fraction of the default linker's time.
include(CheckLinkerFlag)
check_linker_flag(CXX "-fuse-ld=lld" VENTOMAP_HAS_LLD)
if(VENTOMAP_HAS_LLD)
  add_link_options(-fuse-ld=lld)
endif()

add_library(ventomap_warnings INTERFACE)
target_compile_options(ventomap_warnings INTERFACE -Wall -Wextra)

if(VENTOMAP_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "VENTOMAP_FUZZ needs clang (libFuzzer): configure with CXX=clang++")
  endif()
  set(VENTOMAP_SANITIZE ON CACHE BOOL "" FORCE)
  # The libraries are instrumented for coverage and the fuzz targets are
  # compiled and linked with libFuzzer (fuzz/CMakeLists.txt). Test
  # programs and seed writers are not: the fuzzer never runs their code,
  # and the instrumentation only lengthened their compilation.
  set(VENTOMAP_COVERAGE_OPTIONS -fsanitize=fuzzer-no-link)
endif()

if(VENTOMAP_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# A unity build compiles a batch of sources as one translation unit, so the
# headers they share (the framework's, the standard library's, GoogleTest)
# are parsed once per batch instead of once per source. Batches of 16 keep
# enough translation units per target for two to eight cores. Names with
# internal linkage therefore share a batch: a helper wanted by several
# sources belongs in a header, a file-local one gets a name of its own.
# Single-source programs (fuzz targets, seed writers, benchmarks) stay out.
set(VENTOMAP_UNITY_BATCH_SIZE 16 CACHE STRING "Sources per translation unit of a unity build")
function(ventomap_unity_build target)
  set_target_properties(${target} PROPERTIES
    UNITY_BUILD ${VENTOMAP_UNITY_BUILD}
    UNITY_BUILD_BATCH_SIZE ${VENTOMAP_UNITY_BATCH_SIZE})
endfunction()

# Every library of the system is a folder of sources gathered by glob:
# adding a class means adding its header and source, nothing else.
# WINDOW marks a library of the window layer: no fuzz target can link
# GTK, so such a library is left without coverage instrumentation.
function(ventomap_library name)
  cmake_parse_arguments(ARG "WINDOW" "" "DIRS;LINK;PUBLIC_INCLUDE" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  add_library(${name} STATIC ${sources})
  # Explicit instantiations stay out of the batches (see the sources).
  foreach(source IN LISTS sources)
    if(source MATCHES "Instantiations\\.cpp$")
      set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
  target_include_directories(${name} PUBLIC ${ARG_PUBLIC_INCLUDE})
  target_link_libraries(${name} PUBLIC ${ARG_LINK} PRIVATE ventomap_warnings)
  if(NOT ARG_WINDOW)
    target_compile_options(${name} PRIVATE ${VENTOMAP_COVERAGE_OPTIONS})
  endif()
  ventomap_unity_build(${name})
endfunction()

# A companion library in the application's Frameworks folder, loaded by
# name: only its entry points leave it, and the static libraries it links
# stay inside, so they never meet the program's own copies.
function(ventomap_framework name)
  cmake_parse_arguments(ARG "" "SUFFIX" "SOURCES;LINK" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINK} ventomap_warnings)
  target_link_options(${name} PRIVATE -Wl,--exclude-libs,ALL)
  set_target_properties(${name} PROPERTIES
    PREFIX "" SUFFIX "${ARG_SUFFIX}"
    CXX_VISIBILITY_PRESET hidden
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/Ventomap/Frameworks)
  install(TARGETS ${name} LIBRARY DESTINATION bin/Frameworks)
endfunction()
