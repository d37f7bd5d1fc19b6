# Every library the engine layer and the game link against, found once for the whole tree.
if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/web-dependencies.cmake)
else()
find_package(PkgConfig REQUIRED)
find_package(glm REQUIRED CONFIG)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(Threads REQUIRED)
# Models: tinygltf is one header (its reader is compiled in platform_render), meshoptimizer a library.
find_path(TINYGLTF_INCLUDE_DIR tiny_gltf.h REQUIRED)
find_package(meshoptimizer REQUIRED CONFIG)

# Physics and navigation: Debian ships no working CMake config for either.
pkg_check_modules(BULLET IMPORTED_TARGET bullet)
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation)
if(RECAST_INCLUDE_DIR)
  foreach(lib Recast Detour DetourCrowd)
    find_library(${lib}_LIB ${lib})
    if(${lib}_LIB AND NOT TARGET Recast::${lib})
      add_library(Recast::${lib} UNKNOWN IMPORTED)
      set_target_properties(Recast::${lib} PROPERTIES IMPORTED_LOCATION "${${lib}_LIB}"
                            INTERFACE_INCLUDE_DIRECTORIES "${RECAST_INCLUDE_DIR}")
    endif()
  endforeach()
endif()

# Window front end.
find_package(SDL2 CONFIG)
find_package(SDL2_mixer CONFIG)
find_package(OpenGL)
find_package(Freetype)
pkg_check_modules(STB IMPORTED_TARGET stb)
pkg_check_modules(IMGUI IMPORTED_TARGET imgui)
if(TARGET PkgConfig::IMGUI AND TARGET SDL2::SDL2)
  set_property(TARGET PkgConfig::IMGUI APPEND PROPERTY
    INTERFACE_LINK_LIBRARIES SDL2::SDL2 Freetype::Freetype ${CMAKE_DL_LIBS})
endif()

endif()  # EMSCRIPTEN

if(DINO_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(DINO_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()

# dino_add_tests(<target> <libs...>): one test binary from every *_test.cpp of the calling folder.
function(dino_add_tests name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
