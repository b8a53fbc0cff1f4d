# Every .cpp below the named folders belongs to the target; new units need no CMake edit.
function(prominor_glob_sources out)
  set(all)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND all ${found})
  endforeach()
  set(${out} ${all} PARENT_SCOPE)
endfunction()

# One test program per top-level folder of tests/, from every *_test.cpp below it.
# LIBRARY is the layer the folder tests; the tests link that layer and those below only.
function(prominor_add_test_folder name dir library)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*_test.cpp)
  file(GLOB_RECURSE helpers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*_testlib.cpp)
  # Tests of the window side (*/qt/) belong to the GUI test program.
  list(FILTER found EXCLUDE REGEX "/qt/")
  list(FILTER helpers EXCLUDE REGEX "/qt/")
  if(NOT found)
    return()
  endif()
  add_executable(${name} ${found} ${helpers})
  target_link_libraries(${name} PRIVATE ${library} prominor_testsupport GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;PROMINOR_TEST=1")
endfunction()

# The test program of the window side: every *_test.cpp below the named folders' qt/
# sub-folders and app/, run with a QApplication on the offscreen platform.
function(prominor_add_gui_tests name library)
  set(found)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE more CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*_test.cpp)
    list(APPEND found ${more})
  endforeach()
  if(NOT found)
    return()
  endif()
  add_executable(${name} ${found} ${CMAKE_CURRENT_SOURCE_DIR}/support/qt/gui_test_main.cpp)
  target_link_libraries(${name} PRIVATE ${library} prominor_testsupport GTest::gtest Qt6::Test)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;PROMINOR_TEST=1")
endfunction()
