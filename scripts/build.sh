#!/usr/bin/env bash
# Configures and builds the whole suite into build/ (or $BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/vorelta-ccache}
export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(pwd)}
# Fresh clones in other folders share the cache: paths relative to the clone, precompiled header by its checksum.
export CCACHE_NOHASHDIR=1 CCACHE_PCH_EXTSUM=1
# In CI (CI set, as .ci/run runs) a compiler warning fails the build.
options=()
case "${CI:-}" in
    "" | 0 | false) ;;
    *) options+=(-DSUITE_WERROR=ON) ;;
esac
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
    cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} "${options[@]}"
elif [ ${#options[@]} -gt 0 ] && ! grep -q '^SUITE_WERROR:BOOL=ON$' "$BUILD_DIR/CMakeCache.txt"; then
    cmake "$BUILD_DIR" "${options[@]}"
fi
cmake --build "$BUILD_DIR" "$@"
