# The browser build: Debian's Emscripten, and the libraries tools/web_deps.sh built for it in
# its cache folder outside the clone (the same folder and recipe number the script uses).
set(SKY_EMSCRIPTEN_TOOLCHAIN /usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
if(NOT EXISTS ${SKY_EMSCRIPTEN_TOOLCHAIN})
  message(FATAL_ERROR "Emscripten is not installed: run tools/setup.sh web")
endif()
include(${SKY_EMSCRIPTEN_TOOLCHAIN})
# emcc's JS optimiser needs acorn, which Debian keeps in its own node folder.
set(ENV{NODE_PATH} /usr/share/nodejs)

# Asked afresh at every configure: a new recipe number names a new folder (web.cmake configures
# again when the recipe changes).
execute_process(COMMAND ${CMAKE_CURRENT_LIST_DIR}/../tools/web_deps.sh --prefix
                OUTPUT_VARIABLE SKY_WEB_PREFIX OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT EXISTS ${SKY_WEB_PREFIX}/.done)
  message(FATAL_ERROR "The browser's libraries are not built in ${SKY_WEB_PREFIX}: "
                      "run tools/web_deps.sh (or tools/setup.sh web)")
endif()
# Ours first: Emscripten's own folder has an SDL2 package that asks for its download-only port.
list(PREPEND CMAKE_FIND_ROOT_PATH ${SKY_WEB_PREFIX})
list(PREPEND CMAKE_PREFIX_PATH ${SKY_WEB_PREFIX})
set(SDL2_DIR ${SKY_WEB_PREFIX}/lib/cmake/SDL2 CACHE PATH "SDL2 built for the browser" FORCE)
# The link runs the optimiser, which needs acorn at build time too.
set(CMAKE_C_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
