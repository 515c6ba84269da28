# Shared build settings of the suite's targets.

set(SUITE_WARNINGS -Wall -Wextra -Wno-unused-parameter)

# Warnings fail the build (CI sets it, through scripts/build.sh). Not by -Werror: a flag of its own would keep these
# objects apart from every other build's in the compiler cache; a launcher fails a compile that warned instead, cached
# or not.
option(SUITE_WERROR "Fail every compile that warns" OFF)
if(SUITE_WERROR)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_CURRENT_LIST_DIR}/warnings-fail.sh ${CMAKE_CXX_COMPILER_LAUNCHER})
    set(CMAKE_C_COMPILER_LAUNCHER ${CMAKE_CURRENT_LIST_DIR}/warnings-fail.sh ${CMAKE_C_COMPILER_LAUNCHER})
endif()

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

# Test sources are compiled in batches: one object for SUITE_TEST_BATCH sources of a program reads the shared headers
# (the test framework, the fixtures, the libraries' own) and instantiates their templates once instead of once each,
# which halves what the tests cost to compile. 1 compiles every source alone.
set(SUITE_TEST_BATCH 8 CACHE STRING "Test sources compiled together in one object (1: each alone)")

# suite_defined_names(FILE OUT [USED]): the names FILE defines at its top level (functions, variables, types,
# aliases, macros), as far as a line that begins with one shows them, and in USED those it brings in from elsewhere
# (using-declarations, qualified). Two sources of one batch that define the same name clash, though each alone compiles: a
# file-local helper is local to the whole batch.
function(suite_defined_names file out)
    file(STRINGS ${file} lines REGEX "^[A-Za-z#]")
    set(names "")
    set(used "")
    foreach(line IN LISTS lines)
        if(line MATCHES "^#define ([A-Za-z_][A-Za-z0-9_]*)")
            list(APPEND names ${CMAKE_MATCH_1})
        elseif(line MATCHES "^(struct|class|union|enum class|enum struct|enum) ([A-Za-z_][A-Za-z0-9_]*)")
            list(APPEND names ${CMAKE_MATCH_2})
        elseif(line MATCHES "^using ([A-Za-z_][A-Za-z0-9_]*) =")
            list(APPEND names ${CMAKE_MATCH_1})
        elseif(line MATCHES "^using ([A-Za-z0-9_:]*::[A-Za-z_][A-Za-z0-9_]*);")
            list(APPEND used ${CMAKE_MATCH_1})
        elseif(line MATCHES "^(namespace|using|template|typedef|extern|static_assert|TEST|TYPED_TEST|INSTANTIATE|#)")
        elseif(line MATCHES "^[A-Za-z_][A-Za-z0-9_:<>,*& ]*[ *&]([A-Za-z_][A-Za-z0-9_]*) *(\\(|\\[|=|\\{|;)")
            list(APPEND names ${CMAKE_MATCH_1})
        endif()
    endforeach()
    list(REMOVE_DUPLICATES names)
    set(${out} ${names} PARENT_SCOPE)
    if(ARGC GREATER 2)
        set(${ARGV2} ${used} PARENT_SCOPE)
    endif()
endfunction()

# suite_batch_sources(TARGET SOURCES...): the sources of the test program TARGET in batches of SUITE_TEST_BATCH. A
# batch includes its sources by their path in the tree, so that it reads the same in every clone and the compiler
# cache serves them all; the sources stay in the target (for the editor and the moc scan) but are compiled only through
# their batch. A source joins the first batch with room whose sources have its using-directives and (with the test
# headers they include) define none of the names it defines; a source that includes its own moc output is compiled
# alone, as the moc step expects.
function(suite_batch_sources target)
    set(batched "")
    foreach(src IN LISTS ARGN)
        cmake_path(ABSOLUTE_PATH src BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
        cmake_path(IS_PREFIX CMAKE_SOURCE_DIR ${src} NORMALIZE in_tree)
        if(src MATCHES "\\.cpp$" AND in_tree AND EXISTS ${src})
            file(STRINGS ${src} moc REGEX "#include \"[^\"]*\\.moc\"")
            if(NOT moc)
                list(APPEND batched ${src})
            endif()
        endif()
    endforeach()
    # The batches follow what the sources define: a changed source regroups them at the next build.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${batched})
    list(LENGTH batched n)
    if(SUITE_TEST_BATCH LESS_EQUAL 1 OR n LESS 2)
        return()
    endif()
    list(SORT batched)
    # Batches of nearly equal size: ceil(n / ceil(n / SUITE_TEST_BATCH)).
    math(EXPR batches "(${n} + ${SUITE_TEST_BATCH} - 1) / ${SUITE_TEST_BATCH}")
    math(EXPR size "(${n} + ${batches} - 1) / ${batches}")
    set(count 0)
    foreach(src IN LISTS batched)
        suite_defined_names(${src} own used)
        # The names it brings in and those of the test headers it includes are shared with the sources that bring in
        # or include the same: a clash only with what another source defines itself, or brings in from elsewhere.
        set(shared "")
        set(used_short "")
        foreach(u IN LISTS used)
            string(REGEX REPLACE ".*::" "" u "${u}")
            list(APPEND used_short ${u})
        endforeach()
        list(APPEND shared ${used_short})
        # Its includes, each by its path in the tree where it is beside the source, and the macros it defines for them.
        set(headers_${src} "")
        file(STRINGS ${src} includes REGEX "^#(include [\"<][^\">]*[\">]|define )")
        cmake_path(GET src PARENT_PATH here)
        foreach(line IN LISTS includes)
            if(line MATCHES "^#define ")
                list(APPEND headers_${src} "${line}")
                continue()
            endif()
            string(REGEX REPLACE "^#include ([\"<][^\">]*[\">]).*" "\\1" inc "${line}")
            string(REGEX REPLACE "^[\"<](.*)[\">]$" "\\1" path "${inc}")
            if(inc MATCHES "^\"")
                if(EXISTS ${here}/${path})
                    set(path ${here}/${path})
                    cmake_path(RELATIVE_PATH path BASE_DIRECTORY ${CMAKE_SOURCE_DIR} OUTPUT_VARIABLE rel)
                    set(inc "\"${rel}\"")
                else()
                    set(path ${CMAKE_SOURCE_DIR}/${path})
                endif()
                if(path MATCHES "/tests/" AND EXISTS ${path})
                    suite_defined_names(${path} names)
                    list(APPEND shared ${names})
                endif()
            endif()
            list(APPEND headers_${src} "${inc}")
        endforeach()
        # A using-directive reaches every source after it in the batch: only sources with the same ones go together.
        file(STRINGS ${src} directives REGEX "^using namespace [A-Za-z0-9_:]+;")
        list(SORT directives)
        string(JOIN "," directives "${directives}")
        set(placed -1)
        set(k 0)
        while(k LESS count AND placed EQUAL -1)
            list(LENGTH files_${k} taken)
            set(clash FALSE)
            if(taken GREATER_EQUAL size OR NOT directives STREQUAL "${directives_${k}}")
                set(clash TRUE)
            endif()
            # What it defines against what the batch defines or shares, what it shares against what the batch defines,
            # and a name it brings in against the same name brought in from elsewhere.
            foreach(pair IN ITEMS "own;own_${k}" "own;shared_${k}" "shared;own_${k}" "used_short;used_short_${k}")
                list(GET pair 0 mine)
                list(GET pair 1 theirs)
                foreach(name IN LISTS ${mine})
                    if(NOT clash AND name IN_LIST ${theirs})
                        if(NOT mine STREQUAL "used_short")
                            set(clash TRUE)
                        else()
                            # The same short name: a clash unless both bring in the same one.
                            list(FIND used_short ${name} i)
                            list(GET used ${i} u)
                            if(NOT u IN_LIST used_${k})
                                set(clash TRUE)
                            endif()
                        endif()
                    endif()
                endforeach()
            endforeach()
            if(NOT clash)
                set(placed ${k})
            endif()
            math(EXPR k "${k} + 1")
        endwhile()
        if(placed EQUAL -1)
            set(placed ${count})
            set(directives_${count} "${directives}")
            math(EXPR count "${count} + 1")
        endif()
        list(APPEND files_${placed} ${src})
        list(APPEND own_${placed} ${own})
        list(APPEND shared_${placed} ${shared})
        list(APPEND used_${placed} ${used})
        list(APPEND used_short_${placed} ${used_short})
    endforeach()
    set(dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_batches)
    math(EXPR last "${count} - 1")
    foreach(k RANGE ${last})
        list(LENGTH files_${k} taken)
        if(taken LESS 2)
            continue() # alone: compiled as it is
        endif()
        # Every header first, in the order the sources include them: each is read as it is when its source is compiled
        # alone, before any source's using-directive.
        set(headers "")
        foreach(src IN LISTS files_${k})
            list(APPEND headers ${headers_${src}})
        endforeach()
        list(REMOVE_DUPLICATES headers)
        set(content "")
        foreach(inc IN LISTS headers)
            if(inc MATCHES "^#define ")
                string(APPEND content "${inc}\n")
            else()
                string(APPEND content "#include ${inc}\n")
            endif()
        endforeach()
        foreach(src IN LISTS files_${k})
            cmake_path(RELATIVE_PATH src BASE_DIRECTORY ${CMAKE_SOURCE_DIR} OUTPUT_VARIABLE rel)
            string(APPEND content "#include \"${rel}\"\n")
            set_property(SOURCE ${src} TARGET_DIRECTORY ${target} PROPERTY HEADER_FILE_ONLY TRUE)
            set_property(SOURCE ${src} TARGET_DIRECTORY ${target} PROPERTY SUITE_BATCH ${dir}/batch${k}.cpp)
        endforeach()
        file(CONFIGURE OUTPUT ${dir}/batch${k}.cpp CONTENT "${content}" @ONLY)
        target_sources(${target} PRIVATE ${dir}/batch${k}.cpp)
    endforeach()
endfunction()

# suite_tests(NAME PREFIX SOURCES ... [LIBS ...]): a GoogleTest program whose CTest names begin with PREFIX.
function(suite_tests name)
    cmake_parse_arguments(A "" "PREFIX" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${A_SOURCES})
    suite_batch_sources(${name} ${A_SOURCES})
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
                # A source compiled in a batch takes the definition through its batch.
                get_property(batch SOURCE ${src} TARGET_DIRECTORY ${target} PROPERTY SUITE_BATCH)
                if(batch)
                    set(src ${batch})
                endif()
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
