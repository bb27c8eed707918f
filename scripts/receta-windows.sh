# Sourced by scripts/windows and scripts/test: what the Windows cache is built from. The cache
# is stamped with this recipe's digest, so that a change here (a new Debian version, a patch
# left out, an option) rebuilds it once in ./scripts/windows, and ./scripts/test, which never
# builds Qt, skips a stale one.
CACHE_WINDOWS=${XDG_CACHE_HOME:-$HOME/.cache}/vironda-windows
LISTO_WINDOWS=$CACHE_WINDOWS/listo # holds the digest of the recipe it was built from

# No OpenGL (as configure -no-opengl), nor the tablet support whose Wintab header Debian's
# tarball leaves out, nor what the program doesn't use.
QT_OPCIONES=(-DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DBUILD_SHARED_LIBS=ON -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DINPUT_opengl=no
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_tabletevent=OFF)
JPEG_OPCIONES=(-DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF)
# SQLite as the journal uses it: one thread at a time per connection, no extensions loaded.
SQLITE_OPCIONES=(-O2 -DSQLITE_THREADSAFE=1 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DQS=0)

# Debian's patches that a Windows build cannot take, by package; each with its reason.
QT_PARCHES_FUERA=()
SQLITE_PARCHES_FUERA=()

version_de() { dpkg-query -W -f='${Version}' "$1" 2>/dev/null || echo ninguna; }

# receta_windows: the digest of all the above and of the Debian versions the sources match.
receta_windows() {
    {
        echo "receta 2: parches de Debian aplicados"
        echo "qt6-base $(version_de qt6-base-dev)" "${QT_OPCIONES[@]}" "${QT_PARCHES_FUERA[@]}"
        echo "libjpeg-turbo $(version_de libjpeg62-turbo-dev)" "${JPEG_OPCIONES[@]}"
        echo "sqlite3 $(version_de libsqlite3-dev)" "${SQLITE_OPCIONES[@]}" "${SQLITE_PARCHES_FUERA[@]}"
    } | sha256sum | cut -d ' ' -f 1
}

# cache_windows_al_dia: the cache is built, from this very recipe.
cache_windows_al_dia() {
    [ -f "$LISTO_WINDOWS" ] && [ "$(cat "$LISTO_WINDOWS")" = "$(receta_windows)" ]
}
