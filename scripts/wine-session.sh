# Sourced by the scripts that run Windows programs on a screen under Wine: a test prefix of their
# own (scripts/wine-prefix.sh: Wine's fonts, the Slovak locale) in a temporary folder, its Wine on
# a private X server (scripts/xsession.sh), and the locale that gives it code page 1250.
# start_wine_session makes it all and takes it away again on exit; WINE_SESSION_DIR is the
# temporary folder, which the caller may use for its own files too.
source "$(dirname "${BASH_SOURCE[0]}")/xsession.sh"

start_wine_session() {
    WINE_SESSION_DIR=$(mktemp -d)
    export WINEPREFIX=$WINE_SESSION_DIR/prefix WINEDEBUG=-all
    trap stop_wine_session EXIT
    # The prefix's Wine keeps the display it first started on, this one.
    start_x_server
    bash "$(dirname "${BASH_SOURCE[0]}")/wine-prefix.sh" "$WINEPREFIX" >/dev/null ||
        fail "scripts/wine-prefix.sh could not make a prefix"
    export LANG=sk_SK.UTF-8  # code page 1250, as wine-prefix.sh made the prefix
    unset LC_ALL
}

stop_wine_session() {
    # The prefix's Wine processes go first, before the X server they hold.
    wineserver -k 2>/dev/null || true
    stop_x_session
    rm -rf "$WINE_SESSION_DIR"
}
