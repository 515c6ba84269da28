# Shared build settings of the suite's targets.

set(SUITE_WARNINGS -Wall -Wextra -Wno-unused-parameter)

# One precompiled header for every target: the Qt and standard headers that nearly every file includes.
add_library(suite_pch STATIC ${CMAKE_CURRENT_LIST_DIR}/pch.cpp)
target_link_libraries(suite_pch PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport)
target_compile_options(suite_pch PRIVATE ${SUITE_WARNINGS})
target_precompile_headers(suite_pch PRIVATE ${CMAKE_CURRENT_LIST_DIR}/pch.h)

# ccache hashes a precompiled header's content, which holds the clone's absolute paths: every fresh clone would miss.
# With pch_external_checksum it hashes "<gch>.sum" instead; that sum names what the header really depends on.
configure_file(${CMAKE_CURRENT_LIST_DIR}/pch.h ${CMAKE_BINARY_DIR}/CMakeFiles/suite_pch.h.stamp COPYONLY)
file(SHA256 ${CMAKE_CURRENT_LIST_DIR}/pch.h SUITE_PCH_SUM)
file(WRITE ${CMAKE_BINARY_DIR}/CMakeFiles/suite_pch.dir/cmake_pch.hxx.gch.sum
    "${SUITE_PCH_SUM} ${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION} ${CMAKE_BUILD_TYPE} Qt${Qt6_VERSION}\n")

function(suite_defaults target)
    target_compile_options(${target} PRIVATE ${SUITE_WARNINGS})
    target_link_libraries(${target} PRIVATE Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport)
    target_precompile_headers(${target} REUSE_FROM suite_pch)
endfunction()

# suite_library(NAME SOURCES ... [LIBS ...]): a shared library of the suite.
function(suite_library name)
    cmake_parse_arguments(A "" "" "SOURCES;LIBS;PUBLIC_LIBS" ${ARGN})
    add_library(${name} SHARED ${A_SOURCES})
    suite_defaults(${name})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE ${A_LIBS} PUBLIC ${A_PUBLIC_LIBS})
endfunction()

# suite_program(NAME SOURCES ... [LIBS ...]): a program of the suite.
function(suite_program name)
    cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${A_SOURCES})
    suite_defaults(${name})
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE ${A_LIBS})
endfunction()

# suite_tests(NAME PREFIX SOURCES ... [LIBS ...]): a GoogleTest program whose CTest names begin with PREFIX.
function(suite_tests name)
    cmake_parse_arguments(A "" "PREFIX" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${A_SOURCES})
    suite_defaults(${name})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE ${A_LIBS} suite_testing GTest::gtest GTest::gmock Qt6::Test)
    gtest_discover_tests(${name}
        TEST_PREFIX "${A_PREFIX}."
        DISCOVERY_MODE PRE_TEST
        # Disabled tests are the child halves of multi-process tests, run only by their parent test.
        TEST_FILTER "-DISABLED_*:*.DISABLED_*"
        DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
endfunction()

# suite_path_define(TARGET NAME VALUE): NAME="<VALUE relative to the build's folder>" only on the target's sources
# that use NAME; the program makes it absolute at run time (testing/BuildPaths.h). An absolute path differs from
# clone to clone and would keep the objects that carry it out of the compiler cache; defined on the whole target it
# would reach every other object of it too. The sources are read again whenever one changes, so a file that starts
# using NAME gets it. VALUE may be a generator expression ($<TARGET_FILE:...>).
function(suite_path_define target name value)
    get_target_property(sources ${target} SOURCES)
    get_target_property(dir ${target} SOURCE_DIR)
    set(used FALSE)
    foreach(src IN LISTS sources)
        cmake_path(ABSOLUTE_PATH src BASE_DIRECTORY ${dir})
        if(src MATCHES "\\.cpp$" AND EXISTS ${src})
            set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${src})
            file(STRINGS ${src} hits REGEX "${name}")
            if(hits)
                set_property(SOURCE ${src} TARGET_DIRECTORY ${target} APPEND PROPERTY
                    COMPILE_DEFINITIONS "${name}=\"$<PATH:RELATIVE_PATH,${value},${CMAKE_BINARY_DIR}>\"")
                set(used TRUE)
            endif()
        endif()
    endforeach()
    if(NOT used)
        message(FATAL_ERROR "suite_path_define: no source of ${target} uses ${name}")
    endif()
endfunction()
