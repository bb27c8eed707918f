# Sourced by the run and test scripts: installs the Debian packages named in
# the arguments that are not installed yet, and does nothing when all are.
ensure_packages() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null | grep -qx installed || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# What building and running the program needs (Qt's translations give Qt's own texts in
# Spanish, qt6-wayland lets it run natively on Wayland), and building its Debian package as
# the README says (CPack needs dpkg-shlibdeps from dpkg-dev, and file); SQLite keeps the journal.
BUILD_PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev libjpeg62-turbo-dev libsqlite3-dev
    fonts-liberation2 qt6-translations-l10n qt6-wayland dpkg-dev file)

# What the tests need on top: an X session, a window manager, X tools, the
# screen-reader stack (dbus-run-session is in dbus-daemon) and the Orca screen
# reader, the desktop-file validators, lintian for the package, the PDF and
# clipboard tools that read back a kept reading, and a Wayland compositor with XWayland
# (python3-xlib asks its X window manager to maximise, as a taskbar would); the Spanish
# locale's definition and glibc's messages in Spanish, for the tests run as our users run.
TEST_PACKAGES=(xvfb xauth xdotool x11-utils imagemagick openbox dbus-bin dbus-daemon dbus-x11
    locales libc-l10n at-spi2-core python3-pyatspi gir1.2-atspi-2.0 orca qt6-qpa-plugins desktop-file-utils
    appstream lintian fonts-dejavu-core poppler-utils xclip weston xwayland python3-xlib)

# What the benchmark needs on top of the build: the X libraries of its timing tool, an
# X session with a window manager to run in, and callgrind to count instructions.
BENCH_PACKAGES=(libx11-dev libxdamage-dev libxtst-dev xvfb xauth openbox x11-utils valgrind)

# configure_and_build BUILD_DIR: configures once, then builds what changed.
configure_and_build() {
    local dir=$1
    if [ ! -f "$dir/build.ninja" ]; then
        cmake -S "$ROOT" -B "$dir" -G Ninja
    fi
    cmake --build "$dir" -j "$(nproc)"
}
