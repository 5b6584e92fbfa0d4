; The Windows setup of Diodenmatrix: installs the checked program folder for the current user
; into %LOCALAPPDATA%\Programs\Diodenmatrix, without administrator rights, with a Start-menu
; entry, an optional desktop shortcut and an uninstaller that "Apps & Features" lists.
; Built by scripts/windows.sh (./package.sh windows) with Debian's makensis:
;   makensis -INPUTCHARSET UTF8 -DVERSION=1.6.0.0 -DYEAR=2026 -DSTAGE=<folder>
;            -DFILES=<files.nsh> -DSIZE_KB=<n> -DLICENCE=<Lizenz.txt> -DICON=<icon.ico>
;            -DOUTFILE=<setup.exe> setup.nsi
; FILES defines the macros InstallFiles and RemoveFiles: one File line for every file of the
; folder, and the Delete and RMDir lines that take exactly those away again.
; Silent: /S installs or removes without a question; /DESKTOP with /S adds the desktop shortcut.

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

Name "${PRODUCT} ${VERSION}"
Caption "${PRODUCT} ${VERSION} installieren"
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
VIAddVersionKey /LANG=1031 "FileDescription" "Diodenmatrix ${VERSION} installieren"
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
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

!include "${FILES}"

Section "Diodenmatrix (Programm, Startmenü)" SecProgram
    SectionIn RO
    ; Over an older installation: its uninstaller takes its own files away first (it stays,
    ; started with _?=, and is replaced below), so no file of an older version is left over.
    ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 != ""
    ${AndIf} ${FileExists} "$0\${UNINSTALLER}"
        ExecWait '"$0\${UNINSTALLER}" /S _?=$0'
        Delete "$0\${UNINSTALLER}"
        RMDir "$0"
    ${EndIf}

    !insertmacro InstallFiles
    SetOutPath "$INSTDIR"
    WriteUninstaller "$INSTDIR\${UNINSTALLER}"
    CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\diodenmatrix.exe" "" \
        "$INSTDIR\diodenmatrix.exe" 0 SW_SHOWNORMAL "" "Bosch Diodenmatrix berechnen"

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

Section "Uninstall"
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
