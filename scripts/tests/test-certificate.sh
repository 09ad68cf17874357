# Sourced by the release tests: make_test_certificate FOLDER makes a throwaway code-signing
# certificate in FOLDER (cert.pem, and key.pem encrypted with the password in password.txt) and
# exports SIGN_CERT, SIGN_KEY and SIGN_PASSWORD_FILE, which have scripts/release.sh sign with it.
make_test_certificate() {
  local folder=$1
  mkdir -p "$folder"
  printf 'correct horse battery staple\n' >"$folder/password.txt"
  openssl req -x509 -newkey rsa:3072 -sha256 -days 3650 -utf8 -subj "/CN=Sčítanie čísel test/O=Test school" \
    -addext extendedKeyUsage=codeSigning -addext keyUsage=digitalSignature \
    -keyout "$folder/key.pem" -passout "file:$folder/password.txt" -out "$folder/cert.pem" 2>/dev/null
  export SIGN_CERT=$folder/cert.pem SIGN_KEY=$folder/key.pem SIGN_PASSWORD_FILE=$folder/password.txt
}
