# velmor_library(target folder deps...): a static library of every source in the folder,
# and when tests/<folder>/ has sources, its one test program. A folder's main.cpp is a
# program's entry and never part of its library (a test program would otherwise start it).
# A velmor library whose folder has no sources yet stands for the libraries it names, so the
# layers above it link what lies below it.
function(velmor_library target folder)
  set_property(GLOBAL PROPERTY VELMOR_DEPS_${target} "${ARGN}")
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  if(NOT sources)
    return()
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  velmor_resolve_deps(deps ${ARGN})
  if(deps)
    target_link_libraries(${target} PUBLIC ${deps})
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

# The dependencies with every declared velmor library that was not built replaced by its own
# dependencies, recursively.
function(velmor_resolve_deps out)
  set(result)
  foreach(dep ${ARGN})
    get_property(declared GLOBAL PROPERTY VELMOR_DEPS_${dep} SET)
    if(declared AND NOT TARGET ${dep})
      get_property(inner GLOBAL PROPERTY VELMOR_DEPS_${dep})
      velmor_resolve_deps(resolved ${inner})
      list(APPEND result ${resolved})
    else()
      list(APPEND result ${dep})
    endif()
  endforeach()
  if(result)
    list(REMOVE_DUPLICATES result)
  endif()
  set(${out} ${result} PARENT_SCOPE)
endfunction()
