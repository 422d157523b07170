# The tests that run threads of the programs; the thread-sanitizer build makes only these.
add_custom_target(thread_tests)

# quell_add_test(NAME <name> SOURCES <files...> LIBS <targets...> [GUI] [THREADS] [TIMEOUT s])
# One GoogleTest executable run by CTest offscreen (on a 1920 x 1080 screen), in German, with a
# deadline. GUI: the tests get the application object of the UI layer. THREADS: the tests run
# threads of the programs, so they are also run under ThreadSanitizer (label "threads").
function(quell_add_test)
    cmake_parse_arguments(ARG "GUI;THREADS" "NAME;TIMEOUT" "SOURCES;LIBS" ${ARGN})
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 120)
    endif()
    add_executable(${ARG_NAME} ${ARG_SOURCES})
    target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock)
    if(ARG_GUI)
        target_link_libraries(${ARG_NAME} PRIVATE qh_gui_test_main)
    else()
        target_link_libraries(${ARG_NAME} PRIVATE GTest::gtest_main)
    endif()
    add_test(NAME ${ARG_NAME} COMMAND ${ARG_NAME})
    if(ARG_THREADS)
        set_tests_properties(${ARG_NAME} PROPERTIES LABELS threads)
        add_dependencies(thread_tests ${ARG_NAME})
    endif()
    set_tests_properties(${ARG_NAME} PROPERTIES
        TIMEOUT ${ARG_TIMEOUT}
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_SOURCE_DIR}/cmake/offscreen-screen.json;LANG=de_DE.UTF-8;LC_ALL=C.UTF-8;QH_DIST_DIR=${QH_DIST_DIR};LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/cmake/lsan.supp;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1;TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:die_after_fork=0:suppressions=${CMAKE_SOURCE_DIR}/cmake/tsan.supp")
endfunction()
