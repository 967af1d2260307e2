# Shared compile flags for every target of ours.
add_library(tb_flags INTERFACE)
target_compile_options(tb_flags INTERFACE -Wall -Wextra -Wno-missing-field-initializers)
# No fused multiply-adds: GCC fuses them on arm64 and not on amd64, which made the same scene's
# float results (navmesh cache keys, baked meshes) differ between the two CPUs.
target_compile_options(tb_flags INTERFACE -ffp-contract=off)
if(TB_WERROR)
  target_compile_options(tb_flags INTERFACE -Werror)
endif()
if(TB_SANITIZE)
  target_compile_options(tb_flags INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(tb_flags INTERFACE -fsanitize=address,undefined)
endif()

# tb_runnable(<target> <out-var>): a path that runs the target on this machine: the program
# itself, or, when cross-compiling, a small script that starts it under the emulator (for tests
# that start the game as a child process).
function(tb_runnable target out)
  if(CMAKE_CROSSCOMPILING_EMULATOR)
    set(wrapper ${CMAKE_CURRENT_BINARY_DIR}/${target}-emulated)
    list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " emulator)
    get_property(made DIRECTORY PROPERTY TB_RUNNABLE_${target})
    if(NOT made)
      set_property(DIRECTORY PROPERTY TB_RUNNABLE_${target} TRUE)
      file(GENERATE OUTPUT ${wrapper}
        CONTENT "#!/bin/sh\nexec ${emulator} \"$<TARGET_FILE:${target}>\" \"$@\"\n"
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    endif()
    set(${out} ${wrapper} PARENT_SCOPE)
  else()
    set(${out} $<TARGET_FILE:${target}> PARENT_SCOPE)
  endif()
endfunction()

# tb_host_module(NAME <name> [LIBS ...]): builds src/host/<name>/*.cpp into host_<name>.
function(tb_host_module)
  cmake_parse_arguments(M "" "NAME" "LIBS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    message(STATUS "host module ${M_NAME}: no sources yet, skipped")
    return()
  endif()
  add_library(host_${M_NAME} STATIC ${srcs})
  target_include_directories(host_${M_NAME} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(host_${M_NAME} PUBLIC tb_flags ${M_LIBS})
  set_property(GLOBAL APPEND PROPERTY TB_HOST_MODULES host_${M_NAME})
endfunction()

# tb_test(NAME <name> [SOURCES ...] [LIBS ...] [XVFB]): one GoogleTest executable registered with CTest.
# Without SOURCES every *.cpp of the calling folder is used.
function(tb_test)
  cmake_parse_arguments(T "XVFB" "NAME" "SOURCES;LIBS" ${ARGN})
  if(NOT T_SOURCES)
    file(GLOB T_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  if(NOT T_SOURCES)
    message(STATUS "test ${T_NAME}: no sources yet, skipped")
    return()
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  target_include_directories(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${T_NAME} PRIVATE tb_flags ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  # Tests read fixtures from the source tree; the game itself finds its data beside its executable.
  target_compile_definitions(${T_NAME} PRIVATE TB_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    TB_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content")
  if(T_XVFB)
    # Cross builds run the test program under the emulator inside Xvfb.
    add_test(NAME ${T_NAME}
      COMMAND xvfb-run -a -s "-screen 0 1280x720x24" ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:${T_NAME}>)
    set_tests_properties(${T_NAME} PROPERTIES LABELS "screen")
  else()
    add_test(NAME ${T_NAME} COMMAND ${T_NAME})
    set_tests_properties(${T_NAME} PROPERTIES LABELS "unit")
  endif()
  # TB_TEST_EMULATOR: what a test puts before its own program to start it again as a child.
  list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " emulator)
  set_tests_properties(${T_NAME} PROPERTIES
    ENVIRONMENT "SDL_AUDIODRIVER=dummy;ALSOFT_DRIVERS=null;TB_TEST=1;TB_TEST_EMULATOR=${emulator}")
endfunction()
