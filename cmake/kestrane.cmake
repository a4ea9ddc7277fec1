# kestrane_library(NAME DIR [DEPS ...] [PRIVATE ...])
# Every source below DIR belongs to one static library. Include paths start at src/,
# so code says #include "stage/world/object.h".
function(kestrane_library name dir)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  foreach(skip ${ARG_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${dir}/${skip}/")
  endforeach()
  if(NOT sources)
    # A folder with headers only so far.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS} ${ARG_PRIVATE})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE ${KESTRANE_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE})
endfunction()

# Components register themselves when their object file is linked, so programs
# take every object of the component libraries.
function(kestrane_link_all target)
  foreach(lib ${ARGN})
    get_target_property(type ${lib} TYPE)
    if(type STREQUAL "STATIC_LIBRARY")
      target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
      # Another listed library may depend on this one plainly; it is whole everywhere.
      set_property(TARGET ${target} PROPERTY LINK_LIBRARY_OVERRIDE_${lib} WHOLE_ARCHIVE)
    else()
      target_link_libraries(${target} PRIVATE ${lib})
    endif()
  endforeach()
endfunction()

# kestrane_tests(NAME DIR LIBS...): one GoogleTest program for the tests below DIR.
function(kestrane_tests name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*_test.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources} ${PROJECT_SOURCE_DIR}/tests/support/test_main.cpp)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_options(${name} PRIVATE ${KESTRANE_WARNINGS})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock)
  kestrane_link_all(${name} ${ARGN})
  target_compile_definitions(${name} PRIVATE KESTRANE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  # The content folder as the game has it, baked files included.
  target_compile_definitions(${name} PRIVATE KESTRANE_CONTENT_DIR="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/content")
  add_dependencies(${name} kestrane-content)
  # Tests never touch the user's own folders: each test program moves the XDG homes into a
  # temporary folder of its own (tests/support/test_main.cpp), and the test presets point
  # them into the build for the other programs that tests run.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT
    "KESTRANE_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
