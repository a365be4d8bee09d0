# Shared helpers: one static library per source folder, one test executable per folder.

set(VOR_WARNINGS -Wall -Wextra -Werror)
# GCC 12 at -O3 reports false overlaps, bounds and uninitialised members inside the standard
# library's string and vector code (its bugs 105329 and 107852, and the same false positive for
# strings in aggregates of an initializer list): keep them visible but not fatal.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    list(APPEND VOR_WARNINGS -Wno-restrict -Wno-error=array-bounds -Wno-error=stringop-overflow
        -Wno-error=maybe-uninitialized)
endif()
# The fuzz flavour is built by clang, whose warnings differ from the set above: shown, not fatal.
if(VOR_FUZZ)
    list(APPEND VOR_WARNINGS -Wno-error)
endif()

# vor_library(<name> DIRS <folders relative to the repository root> [DEPS <targets>])
# Sources are the *.cpp files directly inside each listed folder. A folder with no
# sources yet yields an interface library, so later work only adds files.
function(vor_library name)
    cmake_parse_arguments(A "" "" "DIRS;DEPS" ${ARGN})
    set(srcs)
    foreach(d IN LISTS A_DIRS)
        file(GLOB s CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${d}/*.cpp)
        list(APPEND srcs ${s})
    endforeach()
    if(srcs)
        add_library(${name} STATIC ${srcs})
        target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
        target_compile_options(${name} PRIVATE ${VOR_WARNINGS})
        target_link_libraries(${name} PUBLIC ${A_DEPS})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} INTERFACE ${A_DEPS})
    endif()
endfunction()

set(VOR_TEST_FILES ${PROJECT_BINARY_DIR}/test-files)
file(MAKE_DIRECTORY ${VOR_TEST_FILES}/tmp)
set(VOR_TEST_ENVIRONMENT env "VORTHANE_DATA_ROOT=${VOR_TEST_FILES}" "TMPDIR=${VOR_TEST_FILES}/tmp"
    "TEST_TMPDIR=${VOR_TEST_FILES}/tmp/")

# vor_test(<name> DIRS <folders> LIBS <targets> [LABELS <labels>])
# One GoogleTest executable; its tests are discovered by CTest when it runs.
function(vor_test name)
    cmake_parse_arguments(A "" "" "DIRS;LIBS;LABELS" ${ARGN})
    set(srcs)
    foreach(d IN LISTS A_DIRS)
        file(GLOB s CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${d}/*.cpp)
        list(APPEND srcs ${s})
    endforeach()
    if(NOT srcs)
        return()  # a folder whose tests have not been written yet
    endif()
    add_executable(${name} ${srcs})
    target_compile_options(${name} PRIVATE ${VOR_WARNINGS})
    target_link_libraries(${name} PRIVATE ${A_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    target_compile_definitions(${name} PRIVATE VOR_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    # Tests keep their files in the build tree: never in the user's folders or the shared /tmp.
    # The test discovery drops an escaped ';' from ENVIRONMENT, so the variables are set by
    # running each test (and its listing) through env.
    set_property(TARGET ${name} PROPERTY CROSSCOMPILING_EMULATOR ${VOR_TEST_ENVIRONMENT})
    set(props)
    if(A_LABELS)
        # The discovery takes one value per property, so several labels travel as one
        # ("sanitize,tsan"); ctest -L matches a label by regular expression, so each still selects.
        list(JOIN A_LABELS "," label_text)
        set(props PROPERTIES LABELS "${label_text}")
    endif()
    # tests_<label> builds just the executables of one label, so a sanitizer stage builds what it runs.
    foreach(label IN LISTS A_LABELS)
        if(NOT TARGET tests_${label})
            add_custom_target(tests_${label})
        endif()
        add_dependencies(tests_${label} ${name})
    endforeach()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 ${props})
endfunction()

# vor_bench(<name> SOURCES <files> LIBS <targets>)
function(vor_bench name)
    cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${A_SOURCES})
    target_compile_options(${name} PRIVATE ${VOR_WARNINGS})
    target_link_libraries(${name} PRIVATE ${A_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
