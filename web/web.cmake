# The browser build's files, in ${PROJECT_BINARY_DIR}/site: the page (index.html, shell.js,
# style), skyclash.js and skyclash.wasm, the data bundle (skyclash.data: the assets, the compiled
# catalogues and the fonts, mounted at /assets), the web app manifest with the game's icons and
# the service worker. Any static file host serves the folder as it is.
set(SKY_SITE ${PROJECT_BINARY_DIR}/site)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/web_deps.sh)
# The libraries this build found (tools/setup.sh starts afresh when the recipe names others).
set(SKY_WEB_PREFIX_USED ${SKY_WEB_PREFIX} CACHE INTERNAL "")
set(SKY_WEB_DATA ${PROJECT_BINARY_DIR}/web-data/assets)

# The data bundle's folder, made afresh whenever an asset or a catalogue changes.
file(GLOB_RECURSE SKY_ASSET_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
list(FILTER SKY_ASSET_FILES EXCLUDE REGEX "\\.pot?$")
set(SKY_WEB_DATA_STAMP ${PROJECT_BINARY_DIR}/web-data.stamp)
add_custom_command(OUTPUT ${SKY_WEB_DATA_STAMP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${SKY_WEB_DATA}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/assets ${SKY_WEB_DATA}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${SKY_WEB_DATA}/locale/*.po ${SKY_WEB_DATA}/locale/*.pot
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_BINARY_DIR}/locale ${SKY_WEB_DATA}/locale
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${SKY_WEB_PREFIX}/fonts ${SKY_WEB_DATA}/fonts
  COMMAND ${CMAKE_COMMAND} -E touch ${SKY_WEB_DATA_STAMP}
  DEPENDS ${SKY_ASSET_FILES} sky_catalogues
  COMMENT "Gathering the browser's data bundle")
add_custom_target(sky_web_data DEPENDS ${SKY_WEB_DATA_STAMP})
add_dependencies(skyclash sky_web_data)

set_target_properties(skyclash PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SKY_SITE} SUFFIX .js
                                          LINK_DEPENDS ${SKY_WEB_DATA_STAMP})
target_link_options(skyclash PRIVATE
  # The page (shell.js) calls main's automation entry and mounts the browser's storage.
  "SHELL:-s EXPORTED_FUNCTIONS=_main,_skyclash_command,_skyclash_uploaded"
  "SHELL:-s EXPORTED_RUNTIME_METHODS=ccall,FS,IDBFS,addRunDependency,removeRunDependency"
  -lidbfs.js
  "SHELL:-s ENVIRONMENT=web"
  "SHELL:-s ALLOW_MEMORY_GROWTH=1"
  "SHELL:-s INITIAL_MEMORY=67108864"
  "SHELL:-s MIN_WEBGL_VERSION=1"
  "SHELL:-s MAX_WEBGL_VERSION=2"
  "SHELL:-s FORCE_FILESYSTEM=1"
  # SDL's sound and timers call these helpers of the JS library by name.
  # (from a file: a '$' would not pass the build tool's quoting whole).
  "SHELL:-s DEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/web/library-funcs.json"
  "SHELL:--preload-file ${SKY_WEB_DATA}@/assets"
  "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/pre.js")
set_property(TARGET skyclash APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/web/pre.js)

# The page and what installs it as an app.
foreach(f index.html shell.js style.css manifest.webmanifest sw.js)
  configure_file(${PROJECT_SOURCE_DIR}/web/${f} ${SKY_SITE}/${f} COPYONLY)
endforeach()

# The app icons, drawn by the game's icon tool (run by node, on the build machine's files).
set(SKY_WEB_ICONS ${SKY_SITE}/icons/skyclash-192.png ${SKY_SITE}/icons/skyclash-512.png)
target_link_options(skyclash_icon PRIVATE "SHELL:-s NODERAWFS=1" "SHELL:-s ENVIRONMENT=node")
find_program(SKY_NODE node REQUIRED)
add_custom_command(OUTPUT ${SKY_WEB_ICONS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${SKY_SITE}/icons
  # This Emscripten's loader takes node's fetch for a browser's: without it, it reads the file.
  COMMAND ${SKY_NODE} --no-experimental-fetch $<TARGET_FILE:skyclash_icon> ${SKY_SITE}/icons 192 512
  DEPENDS skyclash_icon
  COMMENT "Drawing the page's app icons")
add_custom_target(sky_web_icons ALL DEPENDS ${SKY_WEB_ICONS})
