# The browser build's libraries: everything from build/web-deps/prefix (see scripts/setup-web),
# as the same target names the desktop build finds, so the source folders link them unchanged.
# Navigation has no Recast here: the browser build's navigation runs on the npm package's wasm.
set(prefix "${DINO_WEB_PREFIX}")
if(NOT EXISTS "${prefix}/.complete")
  message(FATAL_ERROR "The browser build's libraries are missing: run scripts/setup web")
endif()

function(dino_web_target name)
  cmake_parse_arguments(arg "" "" "INCLUDES;LIBS;OPTIONS" ${ARGN})
  if(NOT TARGET ${name})
    add_library(${name} INTERFACE IMPORTED GLOBAL)
  endif()
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${arg_INCLUDES}"
                        INTERFACE_LINK_LIBRARIES "${arg_LIBS}" INTERFACE_LINK_OPTIONS "${arg_OPTIONS}")
endfunction()

dino_web_target(glm::glm INCLUDES ${prefix}/include)
dino_web_target(nlohmann_json::nlohmann_json INCLUDES ${prefix}/include)
dino_web_target(Threads::Threads)  # one thread in the browser
dino_web_target(PkgConfig::BULLET INCLUDES ${prefix}/include/bullet
  LIBS ${prefix}/lib/libBulletDynamics.a ${prefix}/lib/libBulletCollision.a ${prefix}/lib/libLinearMath.a)
dino_web_target(SDL2::SDL2 INCLUDES ${prefix}/include/SDL2 LIBS ${prefix}/lib/libSDL2.a)
dino_web_target(SDL2_mixer::SDL2_mixer INCLUDES ${prefix}/include/SDL2 LIBS ${prefix}/lib/libSDL2_mixer.a)
dino_web_target(OpenGL::GL OPTIONS "SHELL:-sMIN_WEBGL_VERSION=2" "SHELL:-sMAX_WEBGL_VERSION=2")
dino_web_target(meshoptimizer::meshoptimizer INCLUDES ${prefix}/include LIBS ${prefix}/lib/libmeshoptimizer.a)
dino_web_target(PkgConfig::STB INCLUDES ${prefix}/include/stb LIBS ${prefix}/lib/libstb.a)
dino_web_target(PkgConfig::IMGUI INCLUDES ${prefix}/include/imgui LIBS ${prefix}/lib/libimgui.a SDL2::SDL2)
set(DINO_WEB ON)
