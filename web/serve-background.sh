# Sourced: serve_in_background FOLDER serves FOLDER with web/serve.py on a free port of
# 127.0.0.1 until the sourcing script exits, and sets SITE_URL to its address.
serve_in_background() {
  local address_file
  address_file="$(mktemp)"
  python3 "$(dirname "${BASH_SOURCE[0]}")/serve.py" "$1" 0 >"$address_file" &
  local server=$!
  trap "kill $server; rm -f '$address_file'" EXIT
  for _ in $(seq 50); do
    [ -s "$address_file" ] && break
    sleep 0.1
  done
  [ -s "$address_file" ] || { echo "serve_in_background: the server did not start" >&2; exit 1; }
  SITE_URL="$(head -1 "$address_file")"
}
