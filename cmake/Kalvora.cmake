# Migration scripts are compiled into the client so that it can create and upgrade a database alone.
file(GLOB_RECURSE KALVORA_SQL CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/db/*.sql)
set(KALVORA_QRC ${CMAKE_BINARY_DIR}/kalvora_db.qrc)
set(_qrc "<RCC><qresource prefix=\"/\">\n")
foreach(f ${KALVORA_SQL})
    string(APPEND _qrc "<file alias=\"${f}\">${CMAKE_SOURCE_DIR}/${f}</file>\n")
endforeach()
string(APPEND _qrc "</qresource></RCC>\n")
file(CONFIGURE OUTPUT ${KALVORA_QRC} CONTENT "${_qrc}")
qt_add_resources(KALVORA_DB_RESOURCES ${KALVORA_QRC})
set_property(SOURCE ${KALVORA_QRC} APPEND PROPERTY OBJECT_DEPENDS ${KALVORA_SQL})

# One static library per folder; sources are picked up by glob so a new form needs no CMake edit.
# The application and business folders are object libraries: their forms register themselves from
# static objects, which a static archive would drop when nothing refers to them.
function(kalvora_library name dir)
    cmake_parse_arguments(ARG "OBJECT" "" "DEPS" ${ARGN})
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.h)
    if(NOT srcs)
        set(srcs ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
    endif()
    if(ARG_OBJECT)
        add_library(${name} OBJECT ${srcs})
    else()
        add_library(${name} STATIC ${srcs})
    endif()
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# One test program per folder under tests/, each test case a CTest test that needs the database
# (or the fixture named instead).
function(kalvora_test_dir dir)
    cmake_parse_arguments(ARG "" "" "LIBS;FIXTURES" ${ARGN})
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*_test.cpp)
    if(NOT srcs)
        return()
    endif()
    string(REPLACE "/" "_" exe "test_${dir}")
    # One fixture and one environment variable each: the discovered tests' property lists cannot
    # carry a list value (the rest of the list would be read as other properties, TIMEOUT lost).
    set(fixtures testdb)
    set(lock)
    if(ARG_FIXTURES)
        set(fixtures ${ARG_FIXTURES})
        set(lock RESOURCE_LOCK ${ARG_FIXTURES})
    endif()
    add_executable(${exe} ${srcs} ${KALVORA_SANITIZER_OPTIONS})
    target_link_libraries(${exe} PRIVATE kalvora_testsupport ${ARG_LIBS})
    gtest_discover_tests(${exe}
        DISCOVERY_MODE PRE_TEST
        # Listing a sanitized program's tests on a busy machine takes longer than the default 5 s.
        DISCOVERY_TIMEOUT 120
        TEST_PREFIX "${dir}."
        PROPERTIES FIXTURES_REQUIRED "${fixtures}"
                   ${lock}
                   ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
                   TIMEOUT 300)
endfunction()
