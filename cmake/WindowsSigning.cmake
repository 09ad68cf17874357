# Authenticode signing of what the Windows build hands out, with osslsigncode: set
# WINDOWS_SIGN_CERT (the certificate chain, PEM) and WINDOWS_SIGN_KEY (its private key, PEM), and
# WINDOWS_SIGN_PASSWORD_FILE when the key has a password; scripts/release.sh sets them from
# SIGN_CERT, SIGN_KEY and SIGN_PASSWORD_FILE. Without a certificate nothing is signed.
set(WINDOWS_SIGN_CERT "" CACHE FILEPATH "Code-signing certificate chain (PEM); empty: the Windows files are not signed")
set(WINDOWS_SIGN_KEY "" CACHE FILEPATH "Private key (PEM) of WINDOWS_SIGN_CERT")
set(WINDOWS_SIGN_PASSWORD_FILE "" CACHE FILEPATH "File holding the password of WINDOWS_SIGN_KEY; empty: the key has none")

if(WINDOWS_SIGN_CERT AND NOT WINDOWS_SIGN_KEY)
  message(FATAL_ERROR "WINDOWS_SIGN_CERT is set without WINDOWS_SIGN_KEY, its private key")
endif()
if(WINDOWS_SIGN_KEY AND NOT WINDOWS_SIGN_CERT)
  message(FATAL_ERROR "WINDOWS_SIGN_KEY is set without WINDOWS_SIGN_CERT, its certificate")
endif()
set(WINDOWS_SIGNING_INPUTS)
if(WINDOWS_SIGN_CERT)
  find_program(OSSLSIGNCODE_EXECUTABLE osslsigncode REQUIRED
               DOC "osslsigncode, which signs the Windows files (package osslsigncode)")
  foreach(file WINDOWS_SIGN_CERT WINDOWS_SIGN_KEY WINDOWS_SIGN_PASSWORD_FILE)
    if(${file} AND NOT EXISTS "${${file}}")
      message(FATAL_ERROR "${file}=${${file}}: no such file")
    endif()
    if(${file})
      list(APPEND WINDOWS_SIGNING_INPUTS "${${file}}")
    endif()
  endforeach()
endif()
# Switching signing on or off, to another certificate, or to another SOURCE_DATE_EPOCH (the
# signing time, and the time stamp strip writes in a program's header) rebuilds the files: they
# depend on this record of the setting, rewritten only when it changes.
set(WINDOWS_SIGNING_SETTING ${CMAKE_BINARY_DIR}/windows-signing.txt)
file(CONFIGURE OUTPUT ${WINDOWS_SIGNING_SETTING}
     CONTENT "${WINDOWS_SIGN_CERT}\n${WINDOWS_SIGN_KEY}\n${WINDOWS_SIGN_PASSWORD_FILE}\n$ENV{SOURCE_DATE_EPOCH}\n")
list(APPEND WINDOWS_SIGNING_INPUTS ${WINDOWS_SIGNING_SETTING})

# windows_sign_step(<var> <file>): in <var>, the COMMAND that signs <file> in place when a
# certificate is set, else nothing; a custom command that makes <file> ends with it and depends
# on ${WINDOWS_SIGNING_INPUTS}.
function(windows_sign_step var file)
  if(WINDOWS_SIGN_CERT)
    set(${var} COMMAND bash ${PROJECT_SOURCE_DIR}/cmake/sign-windows-file.sh ${OSSLSIGNCODE_EXECUTABLE}
                       ${WINDOWS_SIGN_CERT} ${WINDOWS_SIGN_KEY} "${WINDOWS_SIGN_PASSWORD_FILE}" ${file}
        PARENT_SCOPE)
  else()
    set(${var} "" PARENT_SCOPE)
  endif()
endfunction()
