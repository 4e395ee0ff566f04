#!/usr/bin/env bash
# Builds SDL2, SDL2_image, SDL2_mixer, FreeType and SDL2_ttf for the browser
# from Debian's source packages (with Debian's patches), once, into
# build/web-deps/. Later runs reuse it until this script or a source changes.
#
# Also sets up a writable copy of Debian's Emscripten cache there (Debian's
# own is frozen) and writes build/web-deps/env.sh, which points Emscripten
# at it: builds source it.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$(pwd -P)/build/web-deps  # the real path: env.sh outlives a link to this checkout
prefix=$root/prefix
sources=(libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf freetype)
jobs=$(nproc)

# --- Emscripten with a cache of its own --------------------------------------
emscripten_config() {
    local cfg=$root/emscripten.config
    if [ ! -f "$cfg" ]; then
        mkdir -p "$root"
        local share
        share=$(dirname "$(dpkg -L emscripten | grep -m1 '/\.emscripten$')")
        rm -rf "$root/emcache"
        cp -a "$share/cache" "$root/emcache"
        { grep -v -e '^FROZEN_CACHE' -e '^CACHE' "$share/.emscripten"
          echo "FROZEN_CACHE = False"
          echo "CACHE = '$root/emcache'"; } >"$cfg.tmp"
        mv "$cfg.tmp" "$cfg"
    fi
    echo "$cfg"
}
EM_CONFIG=$(emscripten_config)
# NODE_PATH: the optimiser's JS parser, which Debian keeps in its shared node modules.
cat >"$root/env.sh" <<EOF
export EM_CONFIG='$EM_CONFIG'
export NODE_PATH=\${NODE_PATH:+\$NODE_PATH:}/usr/share/nodejs
EOF
. "$root/env.sh"

# --- Debian's source packages, through a private apt state --------------------
# deb-src twins of the machine's own deb entries, so the system's apt is untouched.
fetch_sources() {
    local apt=$root/apt
    mkdir -p "$apt/sources" "$apt/lists/partial" "$apt/cache/archives/partial" "$root/src"
    local f
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -e "$f" ] && sed -E 's/^Types:.*\bdeb\b.*/Types: deb-src/' "$f" >"$apt/sources/$(basename "$f")"
    done
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -e "$f" ] && sed -nE 's/^deb[[:space:]]/deb-src /p' "$f" >"$apt/sources/$(basename "$f").list"
    done
    local opts=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt/sources"
                -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -qq)
    apt-get "${opts[@]}" update
    (cd "$root/src" && apt-get "${opts[@]}" source --download-only "${sources[@]}" 2>&1 |
        grep -v -e 'unsandboxed' -e '^Download complete' || true)
}

# Unpacks one source package into build/web-deps/work/PKG: its upstream
# tarball, its extra components (each in a folder of its name), Debian's patches.
unpack() {
    local pkg=$1 dir=$root/work/$1 t
    rm -rf "$dir" && mkdir -p "$dir"
    for t in "$root"/src/"$pkg"_*.orig.tar.* "$root"/src/"$pkg"_*.orig-*.tar.*; do
        [ -e "$t" ] && [ "${t%.asc}" = "$t" ] || continue
        local part=${t##*.orig}; part=${part#-}; part=${part%%.tar.*}
        mkdir -p "$dir/$part"
        tar -xf "$t" -C "$dir/$part" --strip-components=1
    done
    tar -xf "$root"/src/"$pkg"_*.debian.tar.* -C "$dir"
    [ -f "$dir/debian/patches/series" ] || return 0
    local p
    while read -r p _; do
        [ -z "$p" ] || [ "${p:0:1}" = "#" ] && continue
        patch -d "$dir" -p1 --forward -s <"$dir/debian/patches/$p" >&2
    done <"$dir/debian/patches/series"
}

# Configures, builds and installs one CMake project into the prefix.
build() {
    local pkg=$1; shift
    local src=$root/work/$pkg
    echo "web deps: building $pkg"
    unpack "$pkg"
    [ -z "${prepare:-}" ] || "$prepare" "$src"
    emcmake cmake -S "$src" -B "$root/work/$pkg-build" -G "Unix Makefiles" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
        -DBUILD_SHARED_LIBS=OFF "$@" >"$root/work/$pkg.log" 2>&1 ||
        { tail -30 "$root/work/$pkg.log"; exit 1; }
    { cmake --build "$root/work/$pkg-build" -j "$jobs" && cmake --install "$root/work/$pkg-build"; } \
        >>"$root/work/$pkg.log" 2>&1 || { tail -30 "$root/work/$pkg.log"; exit 1; }
}

stamp=$prefix/.built
key="$(cat "$0" tools/web/sdl/* | sha256sum | cut -c1-16) $(emcc --version | head -1)"
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$key" ]; then exit 0; fi

echo "web deps: fetching Debian's sources"
fetch_sources
rm -rf "$prefix" "$root/work"

# Without what the page never uses (it draws with WebGL only, from RGBA
# pictures and text): SDL's software renderer, YUV, RLE and its generic
# blitters with colour modulation, a fifth of SDL's share of the wasm; the
# joystick, haptic, sensor, power and locale subsystems (the game is played
# by touch and mouse); and with SDL's own iconv: the C library's carries the
# tables of every legacy East Asian charset, a seventh of the game's wasm,
# for text that is UTF-8. The resampler's table is worked out at start-up
# (tools/web/sdl/).
resampler_at_startup() {
    cp tools/web/sdl/SDL_audio_resampler_filter.h "$1/src/audio/"
}
prepare=resampler_at_startup build libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_SYSTEM_ICONV=OFF \
    -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_LOCALE=OFF \
    "-DCMAKE_C_FLAGS=-DSDL_VIDEO_RENDER_SW=0 -DSDL_HAVE_YUV=0 -DSDL_HAVE_RLE=0 -DSDL_HAVE_BLIT_AUTO=0"
build libsdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_JPG=OFF \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
    -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
    -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF \
    -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
# SDL_image's config asks for libpng even when stb reads its PNGs.
sed -i 's/^if(SDL2IMAGE_PNG AND NOT SDL2IMAGE_VENDORED/if(SDL2IMAGE_PNG AND NOT SDL2IMAGE_BACKEND_STB AND NOT SDL2IMAGE_VENDORED/' \
    "$prefix/lib/cmake/SDL2_image/SDL2_imageConfig.cmake"
build libsdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF \
    -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVPACK=OFF \
    -DSDL2MIXER_CMD=OFF
# FreeType with what the game's one TrueType font needs: its driver and
# tables, drawn smooth and unhinted (the text is large). The other drivers,
# the hinters, variations, embedded bitmaps, colour layers and compressed
# fonts were a fifth of the game's wasm.
truetype_only() {
    cat >"$1/include/freetype/config/ftmodule.h" <<'EOF'
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
EOF
    local option
    for option in FT_CONFIG_OPTION_USE_LZW FT_CONFIG_OPTION_USE_ZLIB FT_CONFIG_OPTION_POSTSCRIPT_NAMES \
        FT_CONFIG_OPTION_ADOBE_GLYPH_LIST TT_CONFIG_OPTION_BYTECODE_INTERPRETER TT_CONFIG_OPTION_GX_VAR_SUPPORT \
        TT_CONFIG_OPTION_EMBEDDED_BITMAPS TT_CONFIG_OPTION_COLOR_LAYERS TT_CONFIG_OPTION_BDF; do
        sed -i "s|^#define $option\\b|/* & */|" "$1/include/freetype/config/ftoption.h"
    done
}
prepare=truetype_only build freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF

# nlohmann-json is header-only: the machine's own copy serves the web build too.
mkdir -p "$prefix/include" "$prefix/share/cmake"
cp -r /usr/include/nlohmann "$prefix/include/"
cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
rm -rf "$root/work"
echo "$key" >"$stamp"
echo "web deps: ready in $prefix"
