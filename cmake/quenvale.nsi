; The Windows installer: both programs, the page scripts under web\ beside them (for pages
; published with --script-base), the manual (its page, its Markdown and its pictures), the
; licences, Start menu entries for the program and the manual, and an uninstaller that takes
; away exactly what was installed.
;
; makensis -DVERSION=2.0.0 -DPROGRAMS=<folder of the .exe files> -DWEB=<folder holding
; publications\> -DMANUAL_FILES=<manual_files.nsh> -DLICENCE=<LICENSE.txt> -DICON=<quenvale.ico>
; -DOUTFILE=<setup.exe> quenvale.nsi
;
; manual_files.nsh defines the macros InstallManual and UninstallManual, which install and
; delete the manual's files one by one.

; A 64-bit installer, like the programs it installs: it runs where they run (a 64-bit wine
; has no 32-bit side).
Target amd64-unicode
SetCompressor /SOLID lzma
!include "MUI2.nsh"
!include "${MANUAL_FILES}"

!define PRODUCT "Quenvale"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
!define SCRIPTS "web\publications\software\Tavrin"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
RequestExecutionLevel admin
ShowInstDetails show
ShowUninstDetails show

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!insertmacro MUI_PAGE_LICENSE "${LICENCE}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileDescription" "${PRODUCT} ${VERSION} setup"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "LegalCopyright" "Quenvale 2.0 developers"

Function .onInit
  ; The programs are 64-bit: the 64-bit view of the registry and of Program Files.
  SetRegView 64
  SetShellVarContext all
FunctionEnd

Function un.onInit
  SetRegView 64
  SetShellVarContext all
FunctionEnd

Section "Install"
  SetOutPath "$INSTDIR"
  File "${PROGRAMS}\quenvale.exe"
  File "${PROGRAMS}\quenvale-convert.exe"
  File "/oname=LICENSE.txt" "${LICENCE}"
  !insertmacro InstallManual
  SetOutPath "$INSTDIR\${SCRIPTS}"
  File "${WEB}\publications\software\Tavrin\Tavrsrc1.js"
  File "${WEB}\publications\software\Tavrin\Tavrsrc2.js"
  File "${WEB}\publications\software\Tavrin\Tavrsrc3.js"
  SetOutPath "$INSTDIR"

  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateDirectory "$SMPROGRAMS\${PRODUCT}"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}\${PRODUCT}.lnk" "$INSTDIR\quenvale.exe"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}\${PRODUCT} manual.lnk" "$INSTDIR\manual.html"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT} ${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Quenvale 2.0 developers"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\quenvale.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; File by file, and folders only once empty: a folder the user chose that held other files
; keeps them.
Section "Uninstall"
  Delete "$SMPROGRAMS\${PRODUCT}\${PRODUCT}.lnk"
  Delete "$SMPROGRAMS\${PRODUCT}\${PRODUCT} manual.lnk"
  RMDir "$SMPROGRAMS\${PRODUCT}"

  Delete "$INSTDIR\${SCRIPTS}\Tavrsrc1.js"
  Delete "$INSTDIR\${SCRIPTS}\Tavrsrc2.js"
  Delete "$INSTDIR\${SCRIPTS}\Tavrsrc3.js"
  RMDir "$INSTDIR\web\publications\software\Tavrin"
  RMDir "$INSTDIR\web\publications\software"
  RMDir "$INSTDIR\web\publications"
  RMDir "$INSTDIR\web"
  Delete "$INSTDIR\quenvale.exe"
  Delete "$INSTDIR\quenvale-convert.exe"
  Delete "$INSTDIR\LICENSE.txt"
  !insertmacro UninstallManual
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"

  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
