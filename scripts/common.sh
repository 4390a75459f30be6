# Shared by the scripts beside it: packages, the build and the Wine prefix.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$root/build

export WINEPREFIX=$build/wine WINEARCH=win64 WINEDEBUG=-all
# No prompts for Mono or Gecko, no menu entries, and a crash ends the program instead of starting a debugger.
export WINEDLLOVERRIDES='mscoree,mshtml=;winedbg.exe,winemenubuilder.exe=d'
export LC_ALL=C.UTF-8
unset DISPLAY WAYLAND_DISPLAY

fail() {
    echo "${0##*/}: $*" >&2
    exit 1
}

# Installs those of the named Debian packages that are missing.
need_packages() {
    command -v dpkg-query >/dev/null || fail "this needs Debian 12, to install: $*"
    local package missing=() sudo=()
    for package; do
        [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    if ((EUID != 0)); then
        command -v sudo >/dev/null || fail "sudo is missing; as root, run: apt-get install ${missing[*]}"
        sudo=(sudo)
    fi
    echo "Installing ${missing[*]}${sudo:+ (through sudo)}"
    "${sudo[@]}" apt-get update -qq &&
        "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
            apt-get install -qq --no-install-recommends "${missing[@]}" >/dev/null ||
        fail "could not install ${missing[*]}"
}

# Builds the named targets, or all of them.
build_targets() {
    need_packages cmake ninja-build g++-mingw-w64-x86-64-posix googletest wine wine64 netbase
    [[ -f $build/build.ninja ]] || (cd "$root" && cmake --preset default --log-level=WARNING >/dev/null)
    cmake --build "$build" ${1:+--target "$@"}
}

# Builds cmake/native for a purpose (fuzz or bench) with the given compiler, in build/native/PURPOSE.
build_native() {
    local folder=$build/native/$1
    need_packages cmake ninja-build
    [[ -f $folder/build.ninja ]] || cmake -S "$root/cmake/native" -B "$folder" -G Ninja --log-level=WARNING \
        -DZORSC_PURPOSE="$1" -DCMAKE_CXX_COMPILER="$2" >/dev/null
    cmake --build "$folder"
}

# Makes the prefix if there is none and leaves its server running for a few seconds. Wine's own services must start
# here, where they inherit no pipe that a caller would wait on.
start_wine() {
    mkdir -p "$WINEPREFIX"
    wineserver -p5 </dev/null &>/dev/null || true # It may run already.
    [[ -f $WINEPREFIX/system.reg ]] || echo "Making the Wine prefix in build/wine" >&2
    wine cmd /c exit </dev/null &>/dev/null || fail "Wine does not start"
}

# The project's C and C++ files.
source_files() {
    (cd "$root" && find . -path ./build -prune -o -type f \( -name '*.[ch]' -o -name '*.cpp' \) -printf '%P\n' | sort)
}
