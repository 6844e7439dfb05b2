#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Kalvora need.
# Quick when everything is present; needs root (or sudo) otherwise.
set -euo pipefail

PACKAGES=(
    build-essential cmake ninja-build ccache pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev
    libpq-dev postgresql-15 postgresql-client-15
    libgtest-dev googletest libbenchmark-dev
    xvfb xauth fonts-dejavu-core fonts-liberation poppler-utils util-linux openssl
)

missing=()
for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
# The package's own cluster is not used (Kalvora starts a private one); keep it from being created.
if ! dpkg-query -W postgresql-common >/dev/null 2>&1; then
    $SUDO mkdir -p /etc/postgresql-common/createcluster.d
    echo "create_main_cluster = false" | $SUDO tee /etc/postgresql-common/createcluster.d/kalvora.conf >/dev/null
fi
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
