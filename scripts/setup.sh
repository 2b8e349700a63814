#!/bin/sh
# Installs the Debian packages Quorvel needs, only those that are missing.
set -e
PKGS="cmake ninja-build g++ libgtest-dev libbenchmark-dev qt6-base-dev libqscintilla2-qt6-dev
libexpat1-dev g++-mingw-w64-x86-64 g++-mingw-w64-i686 binutils-mingw-w64-x86-64 wine wine64
xvfb xauth clang libclang-rt-14-dev libxml2-utils time pkg-config libxcb1-dev xdotool imagemagick xclip openbox x11-utils
designer-qt6"
missing=""
for p in $PKGS; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed"; then
        missing="$missing $p"
    fi
done
if [ -n "$missing" ]; then
    echo "Installing:$missing"
    if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
    $SUDO apt-get update
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends $missing
fi
