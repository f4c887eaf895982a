#!/usr/bin/env bash
# Builds the libraries the browser build links, from Debian's own source packages, into one
# static prefix for emscripten:
#   tools/web/build-libs.sh PREFIX WORKDIR
# emscripten's frozen cache has no SDL or any other port, so everything comes from source. The
# sources are fetched with a private apt configuration under WORKDIR (the machine's apt sources
# as deb-src entries); /etc/apt is never touched. Each library leaves a stamp in the prefix that
# carries this script's and the patches' checksum, so a second run builds nothing and a change
# here builds everything again.
set -euo pipefail
prefix=$(realpath -m "$1")
work=$(realpath -m "$2")
here=$(cd "$(dirname "$0")" && pwd)
jobs=${LAPDOGS_JOBS:-4}
export NODE_PATH=/usr/share/nodejs

recipe=$(cat "$0" "$here"/patches/* | sha256sum | cut -c1-16)
mkdir -p "$prefix"/{include,lib} "$work"/{src,build}
stamps="$prefix/.stamps"
mkdir -p "$stamps"

built() { [ "$(cat "$stamps/$1" 2>/dev/null)" = "$recipe" ]; }
mark() { echo "$recipe" >"$stamps/$1"; }

# The machine's apt sources, as source entries (only Debian's own archives: others may have none).
apt_config() {
    local dir="$work/apt"
    [ -f "$dir/lists/.updated" ] && return 0
    mkdir -p "$dir/parts" "$dir/lists/partial" "$dir/archives/partial"
    : >"$dir/parts/debian-src.sources"
    local f
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        # Stanzas are separated by blank lines; keep the ones signed by Debian's archive key.
        awk -v RS= -v ORS='\n\n' '/debian-archive-keyring/ { sub(/Types: *deb[^\n]*/, "Types: deb-src"); print }' \
            "$f" >>"$dir/parts/debian-src.sources"
    done
    if [ -f /etc/apt/sources.list ]; then
        grep -E '^deb +[^ ]*debian' /etc/apt/sources.list | sed 's/^deb /deb-src /' \
            >"$dir/parts/debian-src.list" || true
    fi
    if [ ! -s "$dir/parts/debian-src.sources" ] && [ ! -s "$dir/parts/debian-src.list" ]; then
        printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: bookworm\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
            >"$dir/parts/debian-src.sources"
    fi
    apt-get "${apt_opts[@]}" update -q
    touch "$dir/lists/.updated"
}
apt_opts=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$work/apt/parts"
    -o "Dir::State::Lists=$work/apt/lists" -o "Dir::Cache::Archives=$work/apt/archives"
    -o Debug::NoLocking=1)

# Unpacks the Debian source package PKG under src/ and prints its folder.
fetch() {
    local pkg="$1" dir
    dir=$(find "$work/src/$pkg" -mindepth 1 -maxdepth 1 -type d -name "$pkg-*" 2>/dev/null | head -n1 || true)
    if [ -z "$dir" ]; then
        apt_config >&2
        mkdir -p "$work/src/$pkg"
        # Some packages' Debian diff is missing from the mirror; the upstream tarball is enough.
        (cd "$work/src/$pkg" && { apt-get "${apt_opts[@]}" source -q "$pkg" >&2 ||
            apt-get "${apt_opts[@]}" source -q --download-only "$pkg" >&2 || true; })
        dir=$(find "$work/src/$pkg" -mindepth 1 -maxdepth 1 -type d -name "$pkg-*" | head -n1)
        if [ -z "$dir" ]; then
            local orig
            orig=$(ls "$work/src/$pkg"/*.orig.tar.* | head -n1)
            tar -C "$work/src/$pkg" -xf "$orig"
            dir=$(find "$work/src/$pkg" -mindepth 1 -maxdepth 1 -type d -name "$pkg-*" | head -n1)
        fi
    fi
    echo "$dir"
}

cmake_lib() {
    local name="$1" src="$2"
    shift 2
    rm -rf "$work/build/$name"
    emcmake cmake -S "$src" -B "$work/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
        -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@"
    cmake --build "$work/build/$name" --parallel "$jobs"
    cmake --install "$work/build/$name"
}

# Autotools packages of this age know no wasm32 host: give them a newer config.sub.
fresh_config_sub() {
    local f
    for f in $(find "$1" -name config.sub); do cp /usr/share/misc/config.sub "$f"; done
}

# Debian's patches touch configure.ac and Makefile.am; make would then want autoconf and automake
# to make configure and the Makefiles again. The shipped ones are what we build with.
keep_generated_files() {
    find "$1" \( -name configure.ac -o -name 'configure.ac.*' -o -name '*.am' -o -name '*.m4' \) \
        -newer "$1/configure" -exec touch -d '2000-01-01' {} +
}

configure_flags=(--host=wasm32-unknown-emscripten --prefix="$prefix" --disable-shared
    --enable-static)
export PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig"
export CFLAGS="-O2"

sdl2() {
    built sdl2 && return 0
    cmake_lib sdl2 "$(fetch libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
        -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
    mark sdl2
}

freetype() {
    built freetype && return 0
    cmake_lib freetype "$(fetch freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
        -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
    mark freetype
}

sdl2_ttf() {
    built sdl2_ttf && return 0
    cmake_lib sdl2_ttf "$(fetch libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
        -DSDL2TTF_SAMPLES=OFF
    mark sdl2_ttf
}

sdl2_image() {
    built sdl2_image && return 0
    cmake_lib sdl2_image "$(fetch libsdl2-image)" -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON \
        -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
        -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
        -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
        -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF \
        -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
    mark sdl2_image
}

sdl2_mixer() {
    built sdl2_mixer && return 0
    # The game makes its sounds as PCM: only WAV is kept.
    cmake_lib sdl2_mixer "$(fetch libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF \
        -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF \
        -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF \
        -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_WAVE=ON
    mark sdl2_mixer
}

pixman() {
    built pixman && return 0
    local src
    src=$(fetch pixman)
    fresh_config_sub "$src"
    keep_generated_files "$src"
    (cd "$src" && make distclean >/dev/null 2>&1 || true
        emconfigure ./configure "${configure_flags[@]}" --disable-openmp --disable-mmx \
            --disable-sse2 --disable-ssse3 --disable-vmx --disable-arm-simd --disable-arm-neon \
            --disable-arm-iwmmxt --disable-arm-iwmmxt2 --disable-arm-a64-neon \
            --disable-mips-dspr2 --disable-loongson-mmi --disable-gcc-inline-asm \
            --disable-gtk --disable-libpng
        emmake make -j"$jobs" -C pixman install)
    mkdir -p "$prefix/lib/pkgconfig"
    cp "$src/pixman-1.pc" "$prefix/lib/pkgconfig/"
    mark pixman
}

cairo() {
    built cairo && return 0
    local src
    src=$(fetch cairo)
    fresh_config_sub "$src"
    keep_generated_files "$src"
    (cd "$src"
        # Its path walkers hand two-argument line_to functions to a three-argument callback
        # type; wasm checks the signature of every indirect call and traps.
        if ! grep -q lapdogs-wasm-line-to src/cairo-path-fill.c; then
            patch -p1 <"$here/patches/cairo-line-to-signatures.patch"
        fi
        make distclean >/dev/null 2>&1 || true
        ax_cv_c_float_words_bigendian=no \
        pixman_CFLAGS="-I$prefix/include/pixman-1" pixman_LIBS="-L$prefix/lib -lpixman-1" \
        CFLAGS="-O2 -DCAIRO_NO_MUTEX=1" \
        emconfigure ./configure "${configure_flags[@]}" --enable-xlib=no --enable-xlib-xrender=no \
            --enable-xcb=no --enable-xlib-xcb=no --enable-xcb-shm=no --enable-ft=no \
            --enable-fc=no --enable-png=no --enable-script=no --enable-ps=no --enable-pdf=no \
            --enable-svg=no --enable-gobject=no --enable-gl=no --enable-glesv2=no \
            --enable-egl=no --enable-pthread=no --enable-interpreter=no --enable-trace=no \
            --enable-symbol-lookup=no --disable-valgrind --enable-full-testing=no
        emmake make -j"$jobs" -C src ACLOCAL=true AUTOMAKE=true install)
    mark cairo
}

fribidi() {
    built fribidi && return 0
    local src
    src=$(fetch fribidi)
    fresh_config_sub "$src"
    keep_generated_files "$src"
    (cd "$src" && make distclean >/dev/null 2>&1 || true
        emconfigure ./configure "${configure_flags[@]}" --disable-docs
        emmake make -j"$jobs" -C lib install)
    mkdir -p "$prefix/lib/pkgconfig"
    cp "$src/fribidi.pc" "$prefix/lib/pkgconfig/"
    mark fribidi
}

sqlite() {
    built sqlite && return 0
    local src out="$work/build/sqlite"
    src=$(fetch sqlite3)
    rm -rf "$out" && mkdir -p "$out"
    # The amalgamation is made on the host (it needs tclsh), then compiled for wasm alone.
    (cd "$out" && "$src/configure" --disable-shared >/dev/null && make sqlite3.c sqlite3.h >/dev/null)
    emcc -O2 -c "$out/sqlite3.c" -o "$out/sqlite3.o" -DSQLITE_THREADSAFE=0 \
        -DSQLITE_OMIT_LOAD_EXTENSION
    emar rcs "$prefix/lib/libsqlite3.a" "$out/sqlite3.o"
    cp "$out/sqlite3.h" "$prefix/include/"
    mark sqlite
}

mbedtls() {
    built mbedtls && return 0
    cmake_lib mbedtls "$(fetch mbedtls)" -DENABLE_PROGRAMS=OFF -DENABLE_TESTING=OFF \
        -DUSE_SHARED_MBEDTLS_LIBRARY=OFF -DUSE_STATIC_MBEDTLS_LIBRARY=ON -DMBEDTLS_FATAL_WARNINGS=OFF
    mark mbedtls
}

pugixml() {
    built pugixml && return 0
    cmake_lib pugixml "$(fetch pugixml)" -DPUGIXML_BUILD_TESTS=OFF
    mark pugixml
}

# Header-only libraries come from the machine's own -dev packages.
headers() {
    built headers && return 0
    rm -rf "$prefix/include/nlohmann" "$prefix/include/CLI" "$prefix/include/fmt" \
        "$prefix/include/fast_float"
    cp -r /usr/include/nlohmann /usr/include/CLI /usr/include/fmt /usr/include/fast_float \
        "$prefix/include/"
    mark headers
}

# All in one function, read whole before it runs: an edit of this file during a build does not
# change the running build.
main() {
    local started part failed sdl_pid cairo_pid misc_pid
    started=$(date +%s)
    headers
    # Every source first, one after the other (apt keeps one list), then the independent builds side
    # by side, each with a share of the jobs.
    for pkg in libsdl2 freetype libsdl2-ttf libsdl2-image libsdl2-mixer pixman cairo fribidi sqlite3 \
        mbedtls pugixml; do
        fetch "$pkg" >/dev/null
    done
    # (Each group is a subshell of plain lines, so that the first failing command ends it.)
    (sdl2; freetype; sdl2_ttf; sdl2_image; sdl2_mixer) >"$work/log-sdl.txt" 2>&1 &
    sdl_pid=$!
    (pixman; cairo) >"$work/log-cairo.txt" 2>&1 &
    cairo_pid=$!
    (fribidi; sqlite; mbedtls; pugixml) >"$work/log-misc.txt" 2>&1 &
    misc_pid=$!
    failed=0
    for part in sdl:$sdl_pid cairo:$cairo_pid misc:$misc_pid; do
        if ! wait "${part#*:}"; then
            echo "build-libs: ${part%%:*} failed; the end of $work/log-${part%%:*}.txt:" >&2
            tail -n 30 "$work/log-${part%%:*}.txt" >&2
            failed=1
        fi
    done
    [ "$failed" -eq 0 ] || exit 1
    echo "build-libs: the library prefix is ready in $prefix ($(($(date +%s) - started)) s)"
}

main
exit
