# The browser build (emscripten), included by the top-level CMakeLists.txt in place of the
# desktop's targets. ./dev web configures it with the library prefix that tools/web/build-libs.sh
# made (LAPDOGS_WEB_PREFIX). Two programs come out of it:
#   lapdogs.js/.wasm/.data  the game for the page (platform/web/site holds the page around it)
#   lapdogs_node.js/.wasm   the command-line game, for node: headless runs give the same dump
#                           as the native game's
# The browser backend is the desktop's SDL, SQLite, FriBidi and stand-in code where a page can
# run it, with platform/web in place of libcurl, OpenSSL, sockets and xdg-open.

set(web_prefix "${LAPDOGS_WEB_PREFIX}")
if(NOT web_prefix OR NOT EXISTS "${web_prefix}/lib/libSDL2.a")
    message(FATAL_ERROR "LAPDOGS_WEB_PREFIX must name the prefix of tools/web/build-libs.sh")
endif()

# emscripten 3.1.6's libc++ lacks <coroutine>, <stop_token> and std::jthread: compat/ has them.
set(web_includes
    "${CMAKE_SOURCE_DIR}/src/platform/web/compat"
    "${CMAKE_SOURCE_DIR}/src"
    "${web_prefix}/include"
    "${web_prefix}/include/SDL2"
    "${web_prefix}/include/cairo"
    "${web_prefix}/include/pixman-1"
    "${web_prefix}/include/fribidi")
# Symmetric transfer between coroutines needs tail calls; two catch blocks need exceptions.
set(web_flags -mtail-call -fexceptions)
add_compile_options(${web_flags})
add_link_options(${web_flags})

function(web_library name)
    set(sources "")
    foreach(dir IN LISTS ARGN)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp")
        list(APPEND sources ${found})
    endforeach()
    set(web_sources ${sources} PARENT_SCOPE)
endfunction()

web_library(platform platform/engine platform/services)
add_library(lapdogs_platform STATIC ${web_sources})
web_library(game core game board ui ads services scene)
add_library(lapdogs_game STATIC ${web_sources})
web_library(headless platform/headless)
add_library(lapdogs_headless STATIC ${web_sources})
web_library(backend platform/desktop platform/web)
# What a page cannot do: libcurl, OpenSSL, TCP sockets.
list(FILTER web_sources EXCLUDE REGEX
     "platform/desktop/(CurlHttp|OpensslCipher|DaytimeSocket)\\.cpp$")
add_library(lapdogs_backend STATIC ${web_sources})
foreach(target lapdogs_platform lapdogs_game lapdogs_headless lapdogs_backend)
    target_include_directories(${target} PUBLIC ${web_includes})
    if(CMAKE_BUILD_TYPE MATCHES "Rel")
        target_compile_options(${target} PRIVATE -O2)
    endif()
endforeach()

set(web_libraries lapdogs_game lapdogs_backend lapdogs_headless lapdogs_platform
    "${web_prefix}/lib/libSDL2_ttf.a" "${web_prefix}/lib/libfreetype.a"
    "${web_prefix}/lib/libSDL2_image.a" "${web_prefix}/lib/libSDL2_mixer.a"
    "${web_prefix}/lib/libSDL2.a" "${web_prefix}/lib/libcairo.a"
    "${web_prefix}/lib/libpixman-1.a" "${web_prefix}/lib/libfribidi.a"
    "${web_prefix}/lib/libsqlite3.a" "${web_prefix}/lib/libmbedcrypto.a"
    "${web_prefix}/lib/libpugixml.a")
# SDL's sound resumes the page's audio at the first touch through these two library functions.
# (Their names start with "$", which a shell would expand: they are read from a file.)
file(WRITE "${CMAKE_BINARY_DIR}/library-functions.json"
     "[\"$autoResumeAudioContext\", \"$dynCall\"]")
set(web_common_link
    -lidbfs.js -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sFETCH=1
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/library-functions.json")

# The game for the page.
add_executable(lapdogs "${CMAKE_SOURCE_DIR}/src/app/web/WebMain.cpp"
    "${CMAKE_SOURCE_DIR}/src/app/CommonServices.cpp" "${CMAKE_SOURCE_DIR}/src/app/AdStandIns.cpp"
    "${CMAKE_SOURCE_DIR}/src/app/HostFrame.cpp" "${CMAKE_SOURCE_DIR}/src/app/WindowScene.cpp")
target_link_libraries(lapdogs PRIVATE ${web_libraries})
set(web_fonts /usr/share/fonts/truetype/dejavu)
target_link_options(lapdogs PRIVATE ${web_common_link} -sENVIRONMENT=web -sMAX_WEBGL_VERSION=2
    -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
    "--preload-file=${CMAKE_SOURCE_DIR}/assets@/assets"
    "--preload-file=${LAPDOGS_WEB_FONTS}@${web_fonts}"
    "--exclude-file=*.md")

# The command-line game for node (headless runs; the real file system through NODERAWFS).
file(GLOB app_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/app/*.cpp")
# No window, and no balance simulator (its charts need Cairo's PNG writer, left out of the page).
list(FILTER app_sources EXCLUDE REGEX "app/(WindowMode|WindowScene|Simulate|Sim[A-Za-z]*)\\.cpp$")
add_executable(lapdogs_node ${app_sources} "${CMAKE_SOURCE_DIR}/src/app/web/NoWindow.cpp")
target_link_libraries(lapdogs_node PRIVATE ${web_libraries})
target_compile_definitions(lapdogs_node PRIVATE LAPDOGS_ASSETS_DIR="${CMAKE_SOURCE_DIR}/assets")
target_link_options(lapdogs_node PRIVATE ${web_common_link} -sENVIRONMENT=node -sNODERAWFS=1
    -sEXIT_RUNTIME=1)
