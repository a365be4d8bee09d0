#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need. Quiet and quick when all are present.
set -euo pipefail

packages=(
    g++ cmake ninja-build ccache pkg-config
    liblua5.4-dev
    protobuf-compiler libprotobuf-dev libprotoc-dev
    libssl-dev openssl
    libasio-dev
    libcurl4-openssl-dev
    nlohmann-json3-dev
    libzip-dev zip
    libpng-dev
    libsqlite3-dev
    libgtest-dev libgmock-dev
    libbenchmark-dev
    libisal-dev libtinyxml2-dev
    lua-lpeg-dev lua-bitop-dev lua-socket-dev lua-cjson-dev
    clang-16 libclang-rt-16-dev
    python3
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
