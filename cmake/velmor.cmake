# velmor_library(target folder deps...): a static library of every source in the folder,
# and when tests/<folder>/ has sources, its one test program.
function(velmor_library target folder)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  if(ARGN)
    target_link_libraries(${target} PUBLIC ${ARGN})
  endif()
  if(VELMOR_TESTS)
    file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp)
    if(tests)
      add_executable(test_${target} ${tests})
      target_link_libraries(test_${target} PRIVATE ${target} velmor_test_support)
      gtest_discover_tests(test_${target}
        WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}/tests/${folder}
        PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy"
        DISCOVERY_TIMEOUT 60)
    endif()
  endif()
endfunction()
