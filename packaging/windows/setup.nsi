; The Windows setup of Diodenmatrix: installs the checked program folder for the current user
; into %LOCALAPPDATA%\Programs\Diodenmatrix, without administrator rights, with a Start-menu
; folder (the window, a console for the command line, LIESMICH), an optional desktop shortcut
; and an uninstaller that "Apps & Features" lists. While Diodenmatrix runs from the folder,
; neither setup nor uninstaller changes anything: they ask to close it (/S: exit code 2).
; Built by scripts/windows.sh (./package.sh windows) with Debian's makensis:
;   makensis -INPUTCHARSET UTF8 -DVERSION=1.6.0.0 -DYEAR=2026 -DSTAGE=<folder>
;            -DFILES=<files.nsh> -DSIZE_KB=<n> -DLICENCE=<Lizenz.txt> -DICON=<icon.ico>
;            -DOUTFILE=<setup.exe> [-DUNINSTALLER_OUT=<file> | -DUNINSTALLER_IN=<file>] setup.nsi
; FILES defines the macros InstallFiles and RemoveFiles: one File line for every file of the
; folder, and the Delete and RMDir lines that take exactly those away again; and
; ForEachProgramFile MACRO, which inserts MACRO with each file's path inside the folder.
; Silent: /S installs or removes without a question; /DESKTOP with /S adds the desktop shortcut.
; Two runs, so that the uninstaller carries a version information of its own (makensis builds it
; from the setup's exe head, whose description would say "installieren"): the first, with
; -DUNINSTALLER_OUT=<file>, writes only the uninstaller to that file (its OUTFILE is of no use);
; the second, with -DUNINSTALLER_IN=<file>, the setup, which installs that file as it is. A run
; with neither makes a setup whose uninstaller is described as the setup is.

; A 64-bit setup for a 64-bit program: it runs wherever the program runs, and under a Wine
; without 32-bit support.
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma

!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh
!include Sections.nsh

!define PRODUCT "Diodenmatrix"
!define PUBLISHER "QX4ZR"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Diodenmatrix"
!define UNINSTALLER "Deinstallieren.exe"
; "Öffnen mit" offers the program for channel lists (.csv, .txt), without taking their default.
!define LIST_PROGID "Diodenmatrix.Kanalliste"
!define MENU "$SMPROGRAMS\${PRODUCT}"
; Exit code of a run that stopped because Diodenmatrix was still open.
!define EXIT_PROGRAM_OPEN 2

Name "${PRODUCT} ${VERSION}"
Caption "${PRODUCT} ${VERSION} installieren"
UninstallCaption "${PRODUCT} ${VERSION} deinstallieren"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
; A newer setup finds the folder of the installed one and installs over it.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
ShowInstDetails nevershow
ShowUninstDetails nevershow
BrandingText "${PRODUCT} ${VERSION}"

; The setup's own version information, German, from the program's one version.
VIProductVersion "${VERSION}"
VIFileVersion "${VERSION}"
VIAddVersionKey /LANG=1031 "ProductName" "QX4ZR Diodenmatrix"
VIAddVersionKey /LANG=1031 "CompanyName" "${PUBLISHER}"
!ifdef UNINSTALLER_OUT
VIAddVersionKey /LANG=1031 "FileDescription" "Diodenmatrix ${VERSION} deinstallieren"
!uninstfinalize 'cp "%1" "${UNINSTALLER_OUT}"'
!else
VIAddVersionKey /LANG=1031 "FileDescription" "Diodenmatrix ${VERSION} installieren"
!endif
VIAddVersionKey /LANG=1031 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "LegalCopyright" "© ${YEAR} ${PUBLISHER}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_WELCOMEPAGE_TEXT "Dieser Assistent installiert Diodenmatrix ${VERSION} für Sie \
    (ohne Administratorrechte) in Ihren Benutzerordner.$\r$\n$\r$\nDiodenmatrix berechnet \
    die Beschaltung des Kodiersockels von Bosch-Funkgeräten mit PLL für eine Wunschfrequenz.\
    $\r$\n$\r$\nEine ältere Version wird dabei ersetzt.$\r$\n$\r$\n$_CLICK"
!define MUI_LICENSEPAGE_TEXT_TOP "Nutzungsbestimmungen und Lizenzen"
!define MUI_LICENSEPAGE_TEXT_BOTTOM "Mit „Annehmen“ stimmen Sie diesen Bestimmungen zu."
!define MUI_COMPONENTSPAGE_NODESC
!define MUI_FINISHPAGE_RUN "$INSTDIR\diodenmatrix.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Diodenmatrix jetzt starten"
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\LIESMICH.txt"
!define MUI_FINISHPAGE_SHOWREADME_TEXT "LIESMICH.txt anzeigen"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${LICENCE}"
!insertmacro MUI_PAGE_COMPONENTS
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE CheckProgramsClosed
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!ifndef UNINSTALLER_IN
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!endif
!insertmacro MUI_LANGUAGE "German"

!include "${FILES}"

; A running Diodenmatrix (window or command line) holds its programs and DLLs open, and Windows
; lets nobody write them: a file of the folder $R7 that cannot be opened for writing is one the
; program holds. $R9 names the first such file, empty when there is none.
!macro FindHeldFile FILE
    ${If} $R9 == ""
    ${AndIf} ${FileExists} "$R7\${FILE}"
        ClearErrors
        FileOpen $R8 "$R7\${FILE}" a
        ${If} ${Errors}
            StrCpy $R9 "${FILE}"
        ${Else}
            FileClose $R8
        ${EndIf}
    ${EndIf}
!macroend

; WaitUntilClosed (for the setup) and un.WaitUntilClosed (for the uninstaller): returns once no
; file of the folder $R7 is held, after asking to close the program as long as one is; stops
; the whole run when the user chooses "Abbrechen" (and at once with /S), before anything changed.
!macro DefineWaitUntilClosed PREFIX
    Function ${PREFIX}WaitUntilClosed
        retry:
        StrCpy $R9 ""
        !insertmacro ForEachProgramFile FindHeldFile
        ${If} $R9 != ""
            MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
                "Diodenmatrix läuft noch. Bitte das Programm schließen und „Wiederholen“ wählen." \
                /SD IDCANCEL IDRETRY retry
            SetErrorLevel ${EXIT_PROGRAM_OPEN}
            Quit
        ${EndIf}
    FunctionEnd
!macroend
!insertmacro DefineWaitUntilClosed ""
!ifndef UNINSTALLER_IN
!insertmacro DefineWaitUntilClosed "un."
!endif

; The folder installed to, and the one of the installed version where that is another.
Function CheckProgramsClosed
    StrCpy $R7 "$INSTDIR"
    Call WaitUntilClosed
    ReadRegStr $R7 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $R7 != ""
    ${AndIf} $R7 != "$INSTDIR"
        Call WaitUntilClosed
    ${EndIf}
FunctionEnd

Section "Diodenmatrix (Programm, Startmenü)" SecProgram
    SectionIn RO
    ; Again here, for /S, which shows no pages, and for a program started since the last page.
    Call CheckProgramsClosed
    ; Over an older installation: its uninstaller takes its own files away first (it stays,
    ; started with _?=, and is replaced below), so no file of an older version is left over.
    ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 != ""
    ${AndIf} ${FileExists} "$0\${UNINSTALLER}"
        ExecWait '"$0\${UNINSTALLER}" /S _?=$0'
        Delete "$0\${UNINSTALLER}"
        RMDir "$0"
    ${EndIf}

!ifndef UNINSTALLER_OUT
    !insertmacro InstallFiles
!endif
    SetOutPath "$INSTDIR"
!ifdef UNINSTALLER_IN
    File "/oname=${UNINSTALLER}" "${UNINSTALLER_IN}"
!else
    WriteUninstaller "$INSTDIR\${UNINSTALLER}"
!endif
    ; The Start-menu folder: the window; a console in the program folder that shows the
    ; command line's help and then waits for its commands; LIESMICH. (Versions before had
    ; a single entry beside the folder.)
    Delete "$SMPROGRAMS\${PRODUCT}.lnk"
    CreateDirectory "${MENU}"
    CreateShortcut "${MENU}\${PRODUCT}.lnk" "$INSTDIR\diodenmatrix.exe" "" \
        "$INSTDIR\diodenmatrix.exe" 0 SW_SHOWNORMAL "" "Bosch Diodenmatrix berechnen"
    CreateShortcut "${MENU}\${PRODUCT}-Kommandozeile.lnk" "$SYSDIR\cmd.exe" \
        "/K diodenmatrix-cli.exe --help" "$INSTDIR\diodenmatrix-cli.exe" 0 SW_SHOWNORMAL "" \
        "Diodenmatrix auf der Kommandozeile: diodenmatrix-cli"
    CreateShortcut "${MENU}\LIESMICH.lnk" "$INSTDIR\LIESMICH.txt" "" "" 0 SW_SHOWNORMAL "" \
        "Installieren, Fenster, Kommandozeile, Lizenzen"

    ; The entry of "Apps & Features" (Programme und Features) for this user.
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\diodenmatrix.exe,0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1

    WriteRegStr HKCU "Software\Classes\${LIST_PROGID}" "" "Kanalliste für Diodenmatrix"
    WriteRegStr HKCU "Software\Classes\${LIST_PROGID}\DefaultIcon" "" "$INSTDIR\diodenmatrix.exe,0"
    WriteRegStr HKCU "Software\Classes\${LIST_PROGID}\shell\open\command" "" \
        '"$INSTDIR\diodenmatrix.exe" "%1"'
    WriteRegStr HKCU "Software\Classes\.csv\OpenWithProgids" "${LIST_PROGID}" ""
    WriteRegStr HKCU "Software\Classes\.txt\OpenWithProgids" "${LIST_PROGID}" ""
SectionEnd

Section /o "Verknüpfung auf dem Desktop" SecDesktop
    CreateShortcut "$DESKTOP\${PRODUCT}.lnk" "$INSTDIR\diodenmatrix.exe" "" \
        "$INSTDIR\diodenmatrix.exe" 0 SW_SHOWNORMAL "" "Bosch Diodenmatrix berechnen"
SectionEnd

Function .onInit
    ; An update keeps the desktop shortcut the user has; /DESKTOP on the command line ticks
    ; it too (for /S).
    ${If} ${FileExists} "$DESKTOP\${PRODUCT}.lnk"
        !insertmacro SelectSection ${SecDesktop}
    ${EndIf}
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/DESKTOP" $1
    ${IfNot} ${Errors}
        !insertmacro SelectSection ${SecDesktop}
    ${EndIf}
FunctionEnd

!ifndef UNINSTALLER_IN
Function un.onInit
    StrCpy $R7 "$INSTDIR"
    Call un.WaitUntilClosed
FunctionEnd

Section "Uninstall"
    Delete "${MENU}\${PRODUCT}.lnk"
    Delete "${MENU}\${PRODUCT}-Kommandozeile.lnk"
    Delete "${MENU}\LIESMICH.lnk"
    RMDir "${MENU}"
    Delete "$SMPROGRAMS\${PRODUCT}.lnk"
    Delete "$DESKTOP\${PRODUCT}.lnk"
    !insertmacro RemoveFiles
    Delete "$INSTDIR\${UNINSTALLER}"
    RMDir "$INSTDIR"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
    DeleteRegValue HKCU "Software\Classes\.csv\OpenWithProgids" "${LIST_PROGID}"
    DeleteRegValue HKCU "Software\Classes\.txt\OpenWithProgids" "${LIST_PROGID}"
    DeleteRegKey HKCU "Software\Classes\${LIST_PROGID}"
SectionEnd
!endif
