#!/usr/bin/env bash
# Installs the Debian packages that are missing, only those. Works as root
# and through sudo.
#   install-deps.sh run    what building and running the program need (./run)
#   install-deps.sh test   that, plus what the tests, benchmarks and the
#                          fuzzer need (./test); the default
set -euo pipefail

purpose=${1:-test}

run_packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  ffmpeg mencoder faad
  libavformat-dev libavcodec-dev libavutil-dev
  fonts-liberation2
)
# ffprobe comes with ffmpeg. Xvfb, xdotool, xclip and ImageMagick's import drive
# the program as a real X11 window; dvdauthor makes the DVD-Video fixture
# and genisoimage its disc image;
# weston and qt6-wayland run it as a Wayland client;
# clang builds the fuzzer and clang-format checks the style; desktop-file-validate checks the installed
# desktop entry; lintian and appstreamcli check the Debian package and its
# AppStream data, xprop the installed program's window; man renders the
# manual pages, bash-completion loads the completion, and shared-mime-info
# maps the desktop entry's types to the extensions the completion offers;
# dbus-run-session (dbus-daemon) gives the desktop notice test a session bus
# of its own, and the screen-reader journey one with the accessibility bus
# behind it (at-spi2-core), read through pyatspi (python3-pyatspi, on
# gir1.2-atspi-2.0). locales holds the definitions from which a journey makes
# a German locale of its own (localedef), as a German desktop has.
test_packages=(
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  clang libclang-rt-14-dev clang-format
  dvdauthor genisoimage
  xvfb xdotool imagemagick xclip
  weston qt6-wayland
  desktop-file-utils
  lintian appstream x11-utils
  man-db groff-base bash-completion shared-mime-info
  dbus-daemon at-spi2-core gir1.2-atspi-2.0 python3-pyatspi
  locales
)

case "$purpose" in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: $0 [run|test]" >&2; exit 64 ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
