#!/usr/bin/env bash
# Makes sure the library prefix of the browser build is in the machine's cache, and prints its
# folder:
#   tools/web/build-libs.sh CACHE_DIR
# emscripten's frozen cache has no SDL or any other port, so the libraries come from Debian's own
# source packages, built for wasm into one static prefix. That takes five to ten minutes, so a
# prefix is built once per machine and kept under CACHE_DIR, named by a key of what went into
# it: this script, the patches, the browser build's package list and the versions of the
# installed packages it names (the compiler, the header-only libraries), and the versions of the
# source packages. Every clone on the machine with the same inputs uses the same prefix; a change
# of any input builds a new one beside it.
#
# A prefix is built in a folder of its own and only then named by its key (a symbolic link made
# by one rename), so a build that is killed leaves nothing that looks complete; the next build
# clears its remains. A lock keeps two builds of the machine from building at once: the second
# waits and then finds the prefix made.
#
# The sources are fetched with a private apt configuration under CACHE_DIR/apt (the machine's
# apt sources as deb-src entries; /etc/apt is never touched) into CACHE_DIR/sources, where they
# stay for the next key.
set -euo pipefail
cache=$(realpath -m "$1")
here=$(cd "$(dirname "$0")" && pwd)
jobs=${LAPDOGS_JOBS:-4}
export NODE_PATH=/usr/share/nodejs
packages=(libsdl2 freetype libsdl2-ttf libsdl2-image libsdl2-mixer pixman cairo fribidi sqlite3
    mbedtls pugixml)
# How old the source lists may be before they are asked again (a new source version then makes a
# new key): a week.
lists_max_age_minutes=$((7 * 24 * 60))

mkdir -p "$cache/sources"
apt_dir="$cache/apt"
apt_opts=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt_dir/parts"
    -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache::Archives=$apt_dir/archives"
    -o Debug::NoLocking=1)

# The machine's apt sources, as source entries (only Debian's own archives: others may have none).
apt_config() {
    local fresh
    fresh=$(find "$apt_dir/lists/.updated" -mmin -"$lists_max_age_minutes" 2>/dev/null || true)
    [ -n "$fresh" ] && return 0
    mkdir -p "$apt_dir/parts" "$apt_dir/lists/partial" "$apt_dir/archives/partial"
    : >"$apt_dir/parts/debian-src.sources"
    local f
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        # Stanzas are separated by blank lines; keep the ones signed by Debian's archive key.
        awk -v RS= -v ORS='\n\n' '/debian-archive-keyring/ { sub(/Types: *deb[^\n]*/, "Types: deb-src"); print }' \
            "$f" >>"$apt_dir/parts/debian-src.sources"
    done
    : >"$apt_dir/parts/debian-src.list"
    if [ -f /etc/apt/sources.list ]; then
        grep -E '^deb +[^ ]*debian' /etc/apt/sources.list | sed 's/^deb /deb-src /' \
            >"$apt_dir/parts/debian-src.list" || true
    fi
    if [ ! -s "$apt_dir/parts/debian-src.sources" ] && [ ! -s "$apt_dir/parts/debian-src.list" ]; then
        printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: bookworm\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
            >"$apt_dir/parts/debian-src.sources"
    fi
    # Without a network, lists from before serve (they only ever name what was fetched then).
    if ! apt-get "${apt_opts[@]}" update -q >&2; then
        [ -f "$apt_dir/lists/.updated" ] || return 1
        echo "build-libs: the source lists could not be renewed; the old ones serve" >&2
        return 0
    fi
    touch "$apt_dir/lists/.updated"
}

# The version apt would fetch of the source package PKG.
source_version() {
    apt-get "${apt_opts[@]}" source --print-uris -qq "$1" |
        sed -n "s/^'[^']*' $1_\(.*\)\.dsc .*/\1/p" | head -n1
}

# The key of the prefix: everything that goes into it.
prefix_key() {
    local pkg
    {
        cat "$0" "$here"/patches/* "$here/packages.txt"
        grep -v -E '^\s*(#|$)' "$here/packages.txt" | xargs dpkg-query -W -f='${Package} ${Version}\n'
        for pkg in "${packages[@]}"; do
            echo "$pkg $(source_version "$pkg")"
        done
    } | sha256sum | cut -c1-16
}

# Unpacks the Debian source package PKG under the build's src/ and prints its folder. The
# downloaded files stay in the cache's sources/.
fetch() {
    local pkg="$1" version files orig
    files="$cache/sources/$pkg"
    if [ -d "$work/src/$pkg/tree" ]; then
        echo "$work/src/$pkg/tree"
        return 0
    fi
    version=$(source_version "$pkg")
    mkdir -p "$files" "$work/src/$pkg"
    if [ ! -f "$files/.complete-$version" ]; then
        # Some packages' Debian diff is missing from the mirror; the upstream tarball is enough.
        (cd "$files" && apt-get "${apt_opts[@]}" source -q --download-only "$pkg" >&2 || true)
        ls "$files"/*.orig.tar.* >/dev/null 2>&1 && touch "$files/.complete-$version"
    fi
    if ! dpkg-source -x --no-check "$files/${pkg}_${version}.dsc" "$work/src/$pkg/tree" >&2; then
        rm -rf "$work/src/$pkg/tree"
        orig=$(ls "$files/${pkg}_${version%-*}".orig.tar.* | head -n1)
        mkdir -p "$work/src/$pkg/tree"
        tar -C "$work/src/$pkg/tree" --strip-components=1 -xf "$orig"
    fi
    echo "$work/src/$pkg/tree"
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


sdl2() {
    cmake_lib sdl2 "$(fetch libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
        -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
}

freetype() {
    cmake_lib freetype "$(fetch freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
        -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

sdl2_ttf() {
    cmake_lib sdl2_ttf "$(fetch libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
        -DSDL2TTF_SAMPLES=OFF
}

sdl2_image() {
    cmake_lib sdl2_image "$(fetch libsdl2-image)" -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON \
        -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
        -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
        -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
        -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF \
        -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
}

sdl2_mixer() {
    # The game makes its sounds as PCM: only WAV is kept.
    cmake_lib sdl2_mixer "$(fetch libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF \
        -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF \
        -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF \
        -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_WAVE=ON
}

pixman() {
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
}

cairo() {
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
}

fribidi() {
    local src
    src=$(fetch fribidi)
    fresh_config_sub "$src"
    keep_generated_files "$src"
    (cd "$src" && make distclean >/dev/null 2>&1 || true
        emconfigure ./configure "${configure_flags[@]}" --disable-docs
        emmake make -j"$jobs" -C lib install)
    mkdir -p "$prefix/lib/pkgconfig"
    cp "$src/fribidi.pc" "$prefix/lib/pkgconfig/"
}

sqlite() {
    local src out="$work/build/sqlite"
    src=$(fetch sqlite3)
    rm -rf "$out" && mkdir -p "$out"
    # The amalgamation is made on the host (it needs tclsh), then compiled for wasm alone.
    (cd "$out" && "$src/configure" --disable-shared >/dev/null && make sqlite3.c sqlite3.h >/dev/null)
    emcc -O2 -c "$out/sqlite3.c" -o "$out/sqlite3.o" -DSQLITE_THREADSAFE=0 \
        -DSQLITE_OMIT_LOAD_EXTENSION
    emar rcs "$prefix/lib/libsqlite3.a" "$out/sqlite3.o"
    cp "$out/sqlite3.h" "$prefix/include/"
}

mbedtls() {
    cmake_lib mbedtls "$(fetch mbedtls)" -DENABLE_PROGRAMS=OFF -DENABLE_TESTING=OFF \
        -DUSE_SHARED_MBEDTLS_LIBRARY=OFF -DUSE_STATIC_MBEDTLS_LIBRARY=ON -DMBEDTLS_FATAL_WARNINGS=OFF
}

pugixml() {
    cmake_lib pugixml "$(fetch pugixml)" -DPUGIXML_BUILD_TESTS=OFF
}

# Header-only libraries come from the machine's own -dev packages.
headers() {
    rm -rf "$prefix/include/nlohmann" "$prefix/include/CLI" "$prefix/include/fmt" \
        "$prefix/include/fast_float"
    cp -r /usr/include/nlohmann /usr/include/CLI /usr/include/fmt /usr/include/fast_float \
        "$prefix/include/"
}

# Builds every library into PREFIX, with WORK for the sources and the build trees.
build_prefix() {
    prefix="$1"
    work="$2"
    mkdir -p "$prefix"/{include,lib} "$work"/{src,build}
    configure_flags=(--host=wasm32-unknown-emscripten --prefix="$prefix" --disable-shared
        --enable-static)
    export PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
    export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig"
    export CFLAGS="-O2"
    local part failed sdl_pid cairo_pid misc_pid pkg
    headers
    # Every source first, one after the other (apt keeps one list), then the independent builds
    # side by side, each with a share of the jobs.
    for pkg in "${packages[@]}"; do
        fetch "$pkg" >/dev/null
    done
    # (Each group is a subshell of plain lines, so that the first failing command ends it.)
    (set -e; sdl2; freetype; sdl2_ttf; sdl2_image; sdl2_mixer) >"$work/log-sdl.txt" 2>&1 &
    sdl_pid=$!
    (set -e; pixman; cairo) >"$work/log-cairo.txt" 2>&1 &
    cairo_pid=$!
    (set -e; fribidi; sqlite; mbedtls; pugixml) >"$work/log-misc.txt" 2>&1 &
    misc_pid=$!
    failed=0
    for part in sdl:$sdl_pid cairo:$cairo_pid misc:$misc_pid; do
        if ! wait "${part#*:}"; then
            echo "build-libs: ${part%%:*} failed; the end of $work/log-${part%%:*}.txt:" >&2
            tail -n 30 "$work/log-${part%%:*}.txt" >&2
            failed=1
        fi
    done
    [ "$failed" -eq 0 ]
}

# All in one function, read whole before it runs: an edit of this file during a build does not
# change the running build.
main() {
    local key started building old
    # One renewal of the source lists at a time.
    (flock 8; apt_config) 8>"$cache/.apt-lock"
    key=$(prefix_key)
    if [ ! -d "$cache/$key/prefix" ]; then
        exec 9>"$cache/.lock"
        flock 9
    fi
    if [ ! -d "$cache/$key/prefix" ]; then
        # What a killed build left: a folder no key links to (no build runs now: this one holds
        # the lock).
        for old in "$cache"/lib-*; do
            [ -d "$old" ] || continue
            find "$cache" -maxdepth 1 -type l -lname "$(basename "$old")" | grep -q . || rm -rf "$old"
        done
        started=$(date +%s)
        building=$(mktemp -d "$cache/lib-$key-XXXXXX")
        chmod 755 "$building"
        echo "build-libs: building the library prefix $key (five to ten minutes; logs in $building/work)" >&2
        build_prefix "$building/prefix" "$building/work" >&2
        mkdir -p "$cache/logs-$key"
        cp "$building"/work/log-*.txt "$cache/logs-$key/"
        rm -rf "$building/work"
        # The prefix's own files name the folder it was built in, so the folder stays where it
        # is and the key becomes a link to it, made whole by one rename.
        ln -sfn "$(basename "$building")" "$cache/.new-$key"
        mv -T "$cache/.new-$key" "$cache/$key"
        echo "build-libs: the library prefix $key is ready ($(($(date +%s) - started)) s)" >&2
        # Prefixes of older inputs go, but for the three newest (other clones may still use them).
        for old in $(find "$cache" -maxdepth 1 -type l -regextype egrep -regex '.*/[0-9a-f]{16}' \
            -printf '%T@ %p\n' | sort -rn | tail -n +4 | cut -d' ' -f2); do
            rm -rf "$cache/$(readlink "$old")" "$cache/logs-$(basename "$old")"
            rm -f "$old"
        done
    fi
    realpath "$cache/$key/prefix"
}

main "$@"
exit
