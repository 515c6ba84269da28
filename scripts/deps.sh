#!/usr/bin/env bash
# Installs the Debian 12 packages that the build, the programs and the tests need. Idempotent.
set -euo pipefail

PACKAGES=(
    # toolchain
    build-essential cmake ninja-build ccache pkg-config lld
    # Qt 6
    qt6-base-dev qt6-base-dev-tools libgl-dev
    # the toolkit's own dialogs in Italian
    qt6-translations-l10n
    # databases
    libsqlcipher-dev sqlcipher
    # crypto, archives, network, documents
    libsodium-dev qtkeychain-qt6-dev
    # PDF writing, merging and rendering; mail; spreadsheets
    libqpdf-dev qpdf libpoppler-qt6-dev poppler-utils libcurl4-openssl-dev libxlsxwriter-dev python3-aiosmtpd openssl
    # backup program: archives, the account database through ODBC (in tests through the SQLite driver)
    libzip-dev unixodbc-dev unixodbc libsqliteodbc
    # tests and benchmarks
    libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth zbar-tools
    # spell check of the HTML editor (the command line checks the suggestions in the tests)
    libhunspell-dev hunspell-it hunspell
    # scanner interface of the document archive (tests use its "test" scanner)
    libsane-dev
    # fonts the prints and the main window use
    fonts-liberation
    # opening documents and mail with the desktop's programs
    xdg-utils
    # finding running programs' windows (X11)
    libxcb1-dev
    # the updater's signature check; test signing keys and the test update service
    gpgv gnupg python3 python3-pyftpdlib
)

missing=()
for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO="sudo"
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
