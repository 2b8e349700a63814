#!/bin/bash
# Builds a generated program (main.cpp, WinFrames.h, wfCallbacks.h,
# resources.rc in one folder) the way the designer's build does: windres
# turns resources.rc into resources.o, then g++ compiles main.cpp with the
# default compiler settings (the four default libraries from the tool
# chain's library folder, static linking, "-Wall -mwindows -O3") plus our
# include folder for the mixed-case header names.
#
#   build_program.sh --arch x86_64|i686 --source DIR --out DIR --include DIR
#                    [--rc-include DIR]... [--name NAME] [--main FILE]
#
# --main takes the fixed main file from FILE instead of the source folder
# (the hand-written stand-ins share the generator's main.cpp); the program's
# files are then built from a copy in OUT/src.
#
# Writes OUT/resources.o and OUT/Exe/NAME.exe (NAME defaults to "program").
# Exit code 77 when the 32-bit cross compiler is not installed.
set -u

arch="" source="" out="" include="" name="program" main=""
rc_includes=()
while [ $# -gt 0 ]; do
    case "$1" in
        --arch) arch="$2"; shift 2 ;;
        --source) source="$2"; shift 2 ;;
        --out) out="$2"; shift 2 ;;
        --include) include="$2"; shift 2 ;;
        --rc-include)
            # windres runs in the source folder, so relative folders are made absolute first.
            dir="$(cd "$2" 2>/dev/null && pwd)" || { echo "FAILED: no folder $2" >&2; exit 1; }
            rc_includes+=(--include-dir "$dir"); shift 2 ;;
        --name) name="$2"; shift 2 ;;
        --main) main="$2"; shift 2 ;;
        *) echo "build_program.sh: unknown argument: $1" >&2; exit 2 ;;
    esac
done
if [ -z "$arch" ] || [ -z "$source" ] || [ -z "$out" ] || [ -z "$include" ]; then
    echo "build_program.sh: --arch, --source, --out and --include are required" >&2
    exit 2
fi

cxx="$arch-w64-mingw32-g++"
windres="$arch-w64-mingw32-windres"
if ! command -v "$cxx" >/dev/null || ! command -v "$windres" >/dev/null; then
    if [ "$arch" = i686 ]; then
        echo "SKIPPED: the 32-bit cross tool chain ($cxx, $windres) is not installed"
        exit 77
    fi
    echo "FAILED: the cross tool chain ($cxx, $windres) is not installed" >&2
    exit 1
fi

if [ -n "$main" ]; then
    [ -f "$main" ] || { echo "FAILED: no main file $main" >&2; exit 1; }
    mkdir -p "$out/src" || exit 1
    cp -R "$source/." "$out/src/" && cp "$main" "$out/src/main.cpp" || exit 1
    source="$out/src"
fi

for f in main.cpp WinFrames.h wfCallbacks.h resources.rc; do
    if [ ! -f "$source/$f" ]; then
        echo "FAILED: $source has no $f" >&2
        exit 1
    fi
done

source="$(cd "$source" && pwd)"
include="$(cd "$include" 2>/dev/null && pwd)" || { echo "FAILED: no include folder" >&2; exit 1; }
mkdir -p "$out/Exe" || exit 1
out="$(cd "$out" && pwd)"
rm -f "$out/resources.o" "$out/Exe/$name.exe"

# The designer hands libraries to g++ as files of the tool chain's library folder.
libs=()
for lib in libgdi32.a libuser32.a libkernel32.a libcomctl32.a; do
    path="$("$cxx" -print-file-name="$lib")"
    if [ ! -f "$path" ]; then
        echo "FAILED: $cxx has no $lib" >&2
        exit 1
    fi
    libs+=("$path")
done

# Relative file names in the resource script are taken from the source folder.
echo "+ $windres resources.rc $out/resources.o"
(cd "$source" && "$windres" --include-dir "$source" "${rc_includes[@]}" resources.rc "$out/resources.o") || {
    echo "FAILED: windres could not compile $source/resources.rc" >&2
    exit 1
}

args=(-o "$out/Exe/$name.exe" "$source/main.cpp" "$out/resources.o" "${libs[@]}" -static -Wall -mwindows -O3 -I "$include")
echo "+ $cxx ${args[*]}"
"$cxx" "${args[@]}" || {
    echo "FAILED: $cxx could not build $source/main.cpp" >&2
    exit 1
}
echo "built $out/Exe/$name.exe"
