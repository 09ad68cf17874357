; The installer of Sčítanie čísel for Windows (makensis, from packaging/windows/CMakeLists.txt).
; Run by a user, it installs for that user alone and needs no administrator rights; run elevated
; (a school's deployment, an administrator's prompt), it installs for all users. /CurrentUser and
; /AllUsers choose the mode explicitly, /S installs silently, and the uninstaller takes the same.
;
; A run does all of its job or none of it, and says which by its exit code (the installer's and
; the uninstaller's alike):
;   0     done
;   1     cancelled by the user
;   32    the installed program is running: nothing changed (interactively: close it and retry)
;   80    the folder holds a Project1.exe or Uninstall.exe that this installer did not put there
;   87    the folder given with /D= is not a full path
;   740   all users asked for without administrator rights
;   1603  writing failed: what the run had written is taken away again
;   1605  (uninstaller) the program is not installed in the uninstaller's folder
;   1638  the program is installed in the other mode, in another folder or from the MSI package
;
; Defined by the build: VERSION (1.2 or 1.2.3), PUBLISHER, PROGRAM (the Project1.exe to install),
; OUTFILE, ICON, UPGRADE_CODE (the MSI package's, to find an install made from it).

Unicode true
Target amd64-unicode
ManifestDPIAware true
SetCompressor /SOLID lzma
RequestExecutionLevel user

!include LogicLib.nsh
!include FileFunc.nsh
!include MUI2.nsh

!define PRODUCT "Sčítanie čísel"
; The folder's name stays ASCII: a shortcut keeps its target's path in the system's ANSI code
; page too, where letters such as č may not exist (they did not under Wine's default one).
!define FOLDER "Scitanie cisel"
!define PROGRAM_FILE "Project1.exe"
!define UNINSTALLER "Uninstall.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\ScitanieCisel"
!define ERROR_CANCELLED 1
!define ERROR_PROGRAM_RUNNING 32
!define ERROR_FOREIGN_FILE 80
!define ERROR_BAD_FOLDER 87
!define ERROR_ELEVATION_REQUIRED 740
!define ERROR_WRITE_FAILED 1603
!define ERROR_NOT_INSTALLED 1605
!define ERROR_INSTALLED_ELSEWHERE 1638

Name "${PRODUCT}"
OutFile "${OUTFILE}"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}.0.0"
VIFileVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=0 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=0 "FileDescription" "Inštalátor programu ${PRODUCT}"
VIAddVersionKey /LANG=0 "LegalCopyright" "${PUBLISHER}"

!define MUI_ABORTWARNING
; The installer and the uninstaller wear the program's own icon.
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\${PROGRAM_FILE}"
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE CheckFolderPage
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Slovak"

; 1 when this run installs (or uninstalls) for all users.
Var AllUsers
; The folder the uninstall entry of this mode names, empty when there is none.
Var RegisteredFolder

; Shows the reason (unless silent) and ends the run with its code.
!macro Fail code message
  MessageBox MB_ICONSTOP|MB_OK "${message}" /SD IDOK
  SetErrorLevel ${code}
  Quit
!macroend

; Deletes FILE, and then the folder FOLDER if empty, after this process has ended: a hidden
; cmd.exe tries a few times, a second apart (ping waits), and ends once the file is gone. It
; leaves the uninstaller alone once a new install has put its Project1.exe in the folder, and it
; starts in the temporary folder: a process's current folder cannot be removed.
!macro DeleteAfterExit file folder
  StrCpy $2 'if not exist "${folder}\${PROGRAM_FILE}" del /f /q "${file}" & rmdir "${folder}" & if not exist "${file}" exit'
  StrCpy $3 'ping -n 2 127.0.0.1'
  SetOutPath $TEMP
  ExecShell "" "$SYSDIR\cmd.exe" '/d /c "$3 & $2 & $3 & $2 & $3 & $3 & $2"' SW_HIDE
!macroend

; Started without _?=, the uninstaller runs as a copy in the temporary folder, which goes too.
!macro UnQuit code
  ${If} $EXEDIR != $INSTDIR
    !insertmacro DeleteAfterExit $EXEPATH $EXEDIR
  ${EndIf}
  SetErrorLevel ${code}
  Quit
!macroend
!macro UnFail code message
  MessageBox MB_ICONSTOP|MB_OK "${message}" /SD IDOK
  !insertmacro UnQuit ${code}
!macroend

; Decides the mode from the command line and the process's rights: all users when elevated,
; unless /CurrentUser says otherwise; /AllUsers without elevation is refused, not downgraded.
!macro ChooseInstallMode un
Function ${un}ChooseInstallMode
  UserInfo::GetAccountType
  Pop $0
  ${If} $0 == "Admin"
    StrCpy $AllUsers 1
  ${Else}
    StrCpy $AllUsers 0
  ${EndIf}
  ${GetParameters} $1
  ClearErrors
  ${GetOptions} $1 "/CurrentUser" $2
  ${IfNot} ${Errors}
    StrCpy $AllUsers 0
  ${EndIf}
  ClearErrors
  ${GetOptions} $1 "/AllUsers" $2
  ${IfNot} ${Errors}
    ${If} $0 != "Admin"
      ; Interactively, Windows is asked to start it again elevated: the installed programs' list
      ; starts an all-users uninstall without elevation. Silently, nobody is there to confirm.
      ${IfNot} ${Silent}
        ClearErrors
        !if "${un}" == "un."
          ExecShell "runas" "$INSTDIR\${UNINSTALLER}" "/AllUsers _?=$INSTDIR"
        !else
          ExecShell "runas" "$EXEPATH" "$1"
        !endif
        ${IfNot} ${Errors}
          Quit
        ${EndIf}
      ${EndIf}
      !if "${un}" == "un."
        !insertmacro UnFail ${ERROR_ELEVATION_REQUIRED} "Program je nainštalovaný pre všetkých používateľov: odinštalovať ho môže iba správca."
      !else
        !insertmacro Fail ${ERROR_ELEVATION_REQUIRED} "Inštalácia pre všetkých používateľov potrebuje práva správcu. Spustite ju ako správca alebo bez /AllUsers."
      !endif
    ${EndIf}
    StrCpy $AllUsers 1
  ${EndIf}
  ${If} $AllUsers == 1
    SetShellVarContext all
  ${Else}
    SetShellVarContext current
  ${EndIf}
  ReadRegStr $RegisteredFolder SHCTX "${UNINSTALL_KEY}" "InstallLocation"
FunctionEnd
!macroend
!insertmacro ChooseInstallMode ""
!insertmacro ChooseInstallMode "un."

; The installed program is running when its file cannot be opened for writing: Windows (and
; Wine) keep a running program's file from being written, deleted or replaced. Interactively
; the user is asked to close it and may retry; silently the run ends and nothing has changed.
!macro RefuseWhileRunning un
Function ${un}RefuseWhileRunning
  ${DoWhile} ${FileExists} "$INSTDIR\${PROGRAM_FILE}"
    ClearErrors
    FileOpen $0 "$INSTDIR\${PROGRAM_FILE}" a
    ${IfNot} ${Errors}
      FileClose $0
      Return
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "Program ${PRODUCT} je spustený. Zatvorte ho a zvoľte Skúsiť znova." /SD IDCANCEL IDRETRY retry
    !if "${un}" == "un."
      !insertmacro UnQuit ${ERROR_PROGRAM_RUNNING}
    !else
      SetErrorLevel ${ERROR_PROGRAM_RUNNING}
      Quit
    !endif
    retry:
  ${Loop}
FunctionEnd
!macroend
!insertmacro RefuseWhileRunning ""
!insertmacro RefuseWhileRunning "un."

; Takes the quotes and trailing spaces or backslashes off a folder and sets the error flag
; unless what is left is a full path (C:\... or \\server\...) free of quotes.
!define TrimFolder "!insertmacro TrimFolder"
!macro TrimFolder folder
  Push ${folder}
  Call TrimFolder
  Pop ${folder}
!macroend
Function TrimFolder
  Exch $0
  ${Do}
    StrCpy $1 $0 1 -1
    ${If} $1 == " "
    ${OrIf} $1 == '"'
    ${OrIf} $1 == "\"
      StrCpy $0 $0 -1
    ${Else}
      ${ExitDo}
    ${EndIf}
  ${Loop}
  StrCpy $1 $0 1
  ${If} $1 == '"'
    StrCpy $0 $0 "" 1
  ${EndIf}
  ClearErrors
  StrCpy $1 $0 2 1
  StrCpy $2 $0 2
  ${If} $1 != ":\"
  ${AndIf} $2 != "\\"
    SetErrors
  ${EndIf}
  StrLen $3 $0
  ${For} $2 0 $3
    StrCpy $1 $0 1 $2
    ${If} $1 == '"'
      SetErrors
    ${EndIf}
  ${Next}
  Exch $0
FunctionEnd

; Pushes what follows " /D=" on the process's own command line, or "" without one.
Function FolderOption
  System::Call 'kernel32::GetCommandLineW() w .r0'
  StrLen $1 $0
  ${For} $2 0 $1
    StrCpy $3 $0 4 $2
    ${If} $3 S== " /D="
      IntOp $2 $2 + 4
      StrCpy $0 $0 "" $2
      Push $0
      Return
    ${EndIf}
  ${Next}
  Push ""
FunctionEnd

Function .onInit
  Call ChooseInstallMode
  ; An install in the other mode, or from the MSI package, is never doubled by this one.
  ${If} $AllUsers == 1
    ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    StrCpy $1 "pre aktuálneho používateľa"
  ${Else}
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    StrCpy $1 "pre všetkých používateľov"
  ${EndIf}
  ${If} $0 != ""
    !insertmacro Fail ${ERROR_INSTALLED_ELSEWHERE} "Program ${PRODUCT} je už nainštalovaný $1 v priečinku $0. Najprv ho odinštalujte."
  ${EndIf}
  System::Call 'msi::MsiEnumRelatedProductsW(w "{${UPGRADE_CODE}}", i 0, i 0, w .r2) i .r0'
  ${If} $0 == 0
    !insertmacro Fail ${ERROR_INSTALLED_ELSEWHERE} "Program ${PRODUCT} je už nainštalovaný z balíka MSI. Najprv ho odinštalujte."
  ${EndIf}

  ; /D= (last on the line) chooses the folder, quoted or not; otherwise an install of this mode
  ; is upgraded where it is, or the mode's usual place is taken. The folder is read from the
  ; command line here: NSIS itself drops a /D= it cannot use (quoted, relative) without a word.
  Call FolderOption
  Pop $0
  ${If} $0 != ""
    StrCpy $1 $0
    ${TrimFolder} $1
    ${If} ${Errors}
      !insertmacro Fail ${ERROR_BAD_FOLDER} "Priečinok $0 nie je úplná cesta, napríklad /D=C:\Programy\${FOLDER}."
    ${EndIf}
    StrCpy $INSTDIR $1
  ${ElseIf} $RegisteredFolder != ""
    StrCpy $INSTDIR $RegisteredFolder
  ${ElseIf} $AllUsers == 1
    StrCpy $INSTDIR "$PROGRAMFILES64\${FOLDER}"
  ${Else}
    StrCpy $INSTDIR "$LOCALAPPDATA\Programs\${FOLDER}"
  ${EndIf}
  ; Asked before the first page too, not only when the files are written.
  ${If} $INSTDIR == $RegisteredFolder
    Call RefuseWhileRunning
  ${EndIf}
FunctionEnd

; The chosen folder must be this mode's install or hold none of the files this installer writes:
; another program's Project1.exe there is neither overwritten nor, later, uninstalled.
Function CheckFolder
  StrCpy $R0 0
  ${If} $INSTDIR == $RegisteredFolder
    Return
  ${EndIf}
  ; An uninstall that has just ended takes its Uninstall.exe away a moment later.
  ${For} $R2 1 50
    ${If} ${FileExists} "$INSTDIR\${PROGRAM_FILE}"
    ${OrIfNot} ${FileExists} "$INSTDIR\${UNINSTALLER}"
      ${Break}
    ${EndIf}
    Sleep 100
  ${Next}
  ${If} $RegisteredFolder != ""
    StrCpy $R0 ${ERROR_INSTALLED_ELSEWHERE}
    StrCpy $R1 "Program ${PRODUCT} je už nainštalovaný v priečinku $RegisteredFolder. Aktualizujte ho tam alebo ho najprv odinštalujte."
  ${ElseIf} ${FileExists} "$INSTDIR\${PROGRAM_FILE}"
  ${OrIf} ${FileExists} "$INSTDIR\${UNINSTALLER}"
    StrCpy $R0 ${ERROR_FOREIGN_FILE}
    StrCpy $R1 "V priečinku $INSTDIR už je súbor ${PROGRAM_FILE} alebo ${UNINSTALLER}, ktorý nepatrí tejto inštalácii. Zvoľte iný priečinok."
  ${EndIf}
FunctionEnd

Function CheckFolderPage
  Call CheckFolder
  ${If} $R0 != 0
    MessageBox MB_ICONSTOP|MB_OK $R1
    Abort
  ${EndIf}
FunctionEnd

; Takes away whatever this installer writes, for an uninstall or a failed install.
!macro RemoveInstalled un
Function ${un}RemoveInstalled
  Delete "$INSTDIR\${PROGRAM_FILE}.new"
  Delete "$INSTDIR\${UNINSTALLER}.new"
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
FunctionEnd
!macroend
!insertmacro RemoveInstalled ""
!insertmacro RemoveInstalled "un."

Section "${PRODUCT}"
  Call CheckFolder
  ${If} $R0 != 0
    !insertmacro Fail $R0 $R1
  ${EndIf}
  Call RefuseWhileRunning

  ; The new files are written beside the old ones first: a failure there leaves the old install
  ; (or nothing) as it was. Then the old ones are replaced.
  ClearErrors
  CreateDirectory "$INSTDIR"
  SetOutPath "$INSTDIR"
  ; The installer keeps no file times: its bytes depend on the program alone, not on when it was built.
  SetDateSave off
  File "/oname=${PROGRAM_FILE}.new" "${PROGRAM}"
  WriteUninstaller "$INSTDIR\${UNINSTALLER}.new"
  ${If} ${Errors}
    Call RemoveInstalled
    SetOutPath $TEMP
    ${If} $RegisteredFolder == ""
      RMDir "$INSTDIR"
    ${EndIf}
    !insertmacro Fail ${ERROR_WRITE_FAILED} "Súbory sa nepodarilo zapísať do priečinka $INSTDIR."
  ${EndIf}
  Delete "$INSTDIR\${PROGRAM_FILE}"
  Delete "$INSTDIR\${UNINSTALLER}"
  Rename "$INSTDIR\${PROGRAM_FILE}.new" "$INSTDIR\${PROGRAM_FILE}"
  Rename "$INSTDIR\${UNINSTALLER}.new" "$INSTDIR\${UNINSTALLER}"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\${PROGRAM_FILE}"

  ${If} $AllUsers == 1
    StrCpy $0 "/AllUsers"
  ${Else}
    StrCpy $0 "/CurrentUser"
  ${EndIf}
  ; SHCTX is HKLM for all users, HKCU for one. _?= runs the uninstaller where it is, so that its
  ; exit code is the uninstall's (see un.onInit).
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${PROGRAM_FILE},0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}" $0 _?=$INSTDIR'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" $0 /S _?=$INSTDIR'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $1 $2 $3
  IntFmt $1 "0x%08X" $1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $1
  ${If} ${Errors}
    ; Nothing half-made stays: the install is taken away whole.
    Call RemoveInstalled
    Delete "$INSTDIR\${PROGRAM_FILE}"
    Delete "$INSTDIR\${UNINSTALLER}"
    SetOutPath $TEMP
    RMDir "$INSTDIR"
    !insertmacro Fail ${ERROR_WRITE_FAILED} "Inštalácia sa nepodarila a bola vrátená späť."
  ${EndIf}
SectionEnd

; The uninstaller runs as registered, "Uninstall.exe ... _?=FOLDER", in place and to the end, so
; that whoever started it gets its real exit code. It cannot delete its own running file: once it
; has done all else, a hidden cmd.exe deletes the uninstaller and the folder after it has exited.
; Started without _?= (from the folder by hand), Windows runs a copy from the temporary folder,
; and the same cmd.exe takes that copy away too.
Function un.onInit
  Call un.ChooseInstallMode
  ${If} $RegisteredFolder != $INSTDIR
    !insertmacro UnFail ${ERROR_NOT_INSTALLED} "Program ${PRODUCT} nie je nainštalovaný v priečinku $INSTDIR. Nič sa nezmenilo."
  ${EndIf}
  Call un.RefuseWhileRunning
FunctionEnd

Section "Uninstall"
  Call un.RefuseWhileRunning
  ClearErrors
  Delete "$INSTDIR\${PROGRAM_FILE}"
  ${If} ${Errors}
    !insertmacro UnFail ${ERROR_PROGRAM_RUNNING} "Program ${PRODUCT} sa nepodarilo odstrániť: je spustený?"
  ${EndIf}
  Call un.RemoveInstalled
SectionEnd

Function un.onUninstSuccess
  ${If} $EXEDIR == $INSTDIR
    !insertmacro DeleteAfterExit "$INSTDIR\${UNINSTALLER}" $INSTDIR
  ${Else}
    Delete "$INSTDIR\${UNINSTALLER}"
    RMDir "$INSTDIR"
    !insertmacro DeleteAfterExit $EXEPATH $EXEDIR
  ${EndIf}
FunctionEnd
