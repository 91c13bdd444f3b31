#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when missing;
# with --fuzz also clang and its libFuzzer runtime (for fuzz/run.sh).
set -eu
packages=(build-essential cmake ninja-build flex bison zlib1g-dev libgtest-dev libasmjit-dev
          qt6-base-dev qt6-svg-dev qt6-image-formats-plugins fonts-dejavu-core xvfb
          xdotool openbox wmctrl x11-utils attr zip unzip desktop-file-utils shared-mime-info)
[ "${1:-}" = "--fuzz" ] && packages+=(clang libclang-rt-14-dev)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" </dev/null
