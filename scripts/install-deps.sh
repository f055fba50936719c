#!/usr/bin/env bash
# Installs the Debian 12 packages the build and the tests need; installs
# nothing when everything is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config git
  # A linker several times quicker than the default one on our test programs.
  lld
  libgtest-dev libgmock-dev libbenchmark-dev
  libglib2.0-dev libxml2-dev zlib1g-dev libicu-dev
  libcairo2-dev libgdk-pixbuf-2.0-dev libpng-dev libgif-dev
  # Whole-buffer inflating: a folder's photo thumbnails.
  libdeflate-dev
  libpango1.0-dev libfontconfig-dev libharfbuzz-dev fonts-dejavu-core fonts-liberation2
  clang-14 libclang-rt-14-dev
  poppler-utils qpdf
  libgtkmm-4.0-dev librsvg2-common
  # glib-compile-resources: the dialog windows' .ui files and pictures
  # compiled into the program.
  libglib2.0-dev-bin
  # xmodmap (x11-xserver-utils): the window tests bind the characters they
  # type beyond ASCII to spare keys.
  xvfb xauth xdotool x11-xserver-utils imagemagick
  # E-mail goes to the user's mail program through xdg-email.
  xdg-utils
  libreoffice-writer-nogui libreoffice-impress-nogui
  # An outside reader of the Microsoft Project XML export: the stylesheet
  # that turns it into a planner file, run by xsltproc.
  xsltproc planner-data
  # The calendar export library's iCalendar files, and an outside reader
  # of them for the tests.
  libical-dev python3-icalendar
  # The zip layer's library, and the outside reader its tests check with.
  libminizip-dev unzip
  # Spelling: enchant-2 over hunspell, with the dictionaries of the three
  # interface languages.
  libenchant-2-dev hunspell-en-us hunspell-de-de hunspell-fr
  # The brainstorm's sounds: libcanberra plays our WAV files.
  libcanberra-dev
  # The desktop entry's checker, the MIME database the installed types
  # join, and the session bus a second start hands its files over on.
  desktop-file-utils shared-mime-info dbus-daemon
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  apt_get=(apt-get)
  [[ $(id -u) -eq 0 ]] || apt_get=(sudo apt-get)
  "${apt_get[@]}" update -qq
  DEBIAN_FRONTEND=noninteractive "${apt_get[@]}" install -y -qq --no-install-recommends "${missing[@]}"
fi

# Makes a UTF-8 locale the tests switch to, unless it is there already;
# without it those tests are skipped.
make_locale() {
  local name="$1"
  locale -a 2>/dev/null | grep -qi "^${name}\.utf-\?8$" && return 0
  local cmd=(localedef -i "$name" -f UTF-8 "$name.UTF-8")
  [[ $(id -u) -eq 0 ]] || cmd=(sudo "${cmd[@]}")
  "${cmd[@]}" || echo "could not make the $name.UTF-8 locale; its tests are skipped" >&2
}

# A decimal comma: numbers in files and on screen keep their full stop
# whatever LC_NUMERIC says.
make_locale de_DE
# Case rules that differ from ASCII's (the dotless i): file labels read
# whatever LC_CTYPE says.
make_locale tr_TR
