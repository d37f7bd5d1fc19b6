# The browser build: Debian's emscripten, with the libraries `scripts/setup web` built into
# build/web-deps/prefix. Used by `scripts/web` (cmake -DCMAKE_TOOLCHAIN_FILE=cmake/web-toolchain.cmake).
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

set(DINO_WEB_PREFIX "${CMAKE_CURRENT_LIST_DIR}/../build/web-deps/prefix" CACHE PATH "The browser build's libraries")
get_filename_component(DINO_WEB_PREFIX "${DINO_WEB_PREFIX}" ABSOLUTE)
list(APPEND CMAKE_FIND_ROOT_PATH "${DINO_WEB_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${DINO_WEB_PREFIX}")

# Exceptions are caught (the host bridge relies on it); what libc++ 13 lacks of C++20 comes from
# one header included ahead of every source.
set(CMAKE_CXX_FLAGS_INIT "-fexceptions -Wno-deprecated-experimental-coroutine -include ${CMAKE_CURRENT_LIST_DIR}/../src/platform/portability.h")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions")
# Debian's emcc finds its optimiser's node modules only through NODE_PATH; the links get it here,
# so `cmake --build build/web-cmake` works without scripts/web as well.
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
