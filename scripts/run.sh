#!/usr/bin/env bash
# Installs what is missing, builds the suite and starts the main program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh
# On the first run the upgrade program lays out ~/Vorelta with the demo company without asking anything.
export VORELTA_INSTALLAZIONE=automatica
exec "${BUILD_DIR:-build}/bin/Contabilita" "$@"
