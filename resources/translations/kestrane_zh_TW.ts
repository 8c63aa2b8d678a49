<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW" sourcelanguage="en">
<context>
    <name>AppActions</name>
    <message>
        <source>Open</source>
        <extracomment>Context menu: open the app or folder.</extracomment>
        <translation>開啟</translation>
    </message>
    <message>
        <source>Rename</source>
        <extracomment>Context menu: rename a folder.</extracomment>
        <translation>重新命名</translation>
    </message>
    <message>
        <source>Dissolve Folder</source>
        <extracomment>Context menu: ungroup a folder; its apps take its place.</extracomment>
        <translation>解散資料夾</translation>
    </message>
    <message>
        <source>Show in File Manager</source>
        <extracomment>Context menu: show the app's file selected in the desktop's file manager.</extracomment>
        <translation>在檔案管理員中顯示</translation>
    </message>
    <message>
        <source>Properties</source>
        <extracomment>Context menu: open the file manager's properties window of the app's file.</extracomment>
        <translation>屬性</translation>
    </message>
    <message>
        <source>Rename…</source>
        <extracomment>Context menu: give the app another name in the launcher.</extracomment>
        <translation>重新命名…</translation>
    </message>
    <message>
        <source>Use Original Name</source>
        <extracomment>Context menu: drop the name given in the launcher.</extracomment>
        <translation>使用原始名稱</translation>
    </message>
    <message>
        <source>Hide</source>
        <extracomment>Context menu: take the app off the launcher's pages.</extracomment>
        <translation>隱藏</translation>
    </message>
    <message>
        <source>Add to Favorites</source>
        <extracomment>Context menu: pin the app to the dock (the desktop's favourite apps).
----------
Button that adds the app to the dock's favourite apps.</extracomment>
        <translation>加入喜好</translation>
    </message>
    <message>
        <source>Move to Trash…</source>
        <extracomment>Context menu: uninstall the app.</extracomment>
        <translation>移到垃圾桶…</translation>
    </message>
    <message>
        <source>Apps installed for the whole system cannot be removed here.</source>
        <extracomment>Why uninstalling is unavailable.</extracomment>
        <translation>為整個系統安裝的應用程式無法在此移除。</translation>
    </message>
    <message numerus="yes">
        <source>Open %n Apps</source>
        <extracomment>Context menu, several apps marked: open them all.</extracomment>
        <translation><numerusform>開啟 %n 個 App</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>Hide %n Apps</source>
        <extracomment>Context menu, several apps marked.</extracomment>
        <translation><numerusform>隱藏 %n 個 App</numerusform></translation>
    </message>
    <message>
        <source>Move to Folder</source>
        <extracomment>Context menu: submenu of folders.</extracomment>
        <translation>移到資料夾</translation>
    </message>
    <message>
        <source>New Folder</source>
        <extracomment>Context menu: make a folder from the selection.</extracomment>
        <translation>新增資料夾</translation>
    </message>
    <message>
        <source>Move Out of Folder</source>
        <extracomment>Context menu: take the app out of its folder.</extracomment>
        <translation>移出資料夾</translation>
    </message>
    <message>
        <source>“%1” is already in the favorites</source>
        <extracomment>Alert when the app is already among the dock's favourite apps.</extracomment>
        <translation>「%1」已在喜好中</translation>
    </message>
    <message>
        <source>Add “%1” to the favorites?</source>
        <extracomment>Confirmation title for adding the app to the dock's favourite apps.</extracomment>
        <translation>要將「%1」加入喜好嗎？</translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>Cancel button.</extracomment>
        <translation>取消</translation>
    </message>
    <message>
        <source>“%1” could not be added to the favorites</source>
        <extracomment>Alert when the dock's list of favourite apps could not be read or written.</extracomment>
        <translation>無法將「%1」加入喜好</translation>
    </message>
    <message>
        <source>This desktop keeps its favorites in a form Kestrane cannot use.</source>
        <extracomment>Alert text: the desktop keeps its favourite apps in a form Kestrane cannot use.</extracomment>
        <translation>此桌面儲存喜好項目的方式 Kestrane 無法使用。</translation>
    </message>
    <message>
        <source>This system keeps no settings, so the favorites cannot be saved.</source>
        <extracomment>Alert text: the system keeps settings in memory only, so the favourites cannot be saved.</extracomment>
        <translation>此系統不儲存設定，因此無法儲存喜好項目。</translation>
    </message>
    <message>
        <source>The favorites are locked by the system's settings.</source>
        <extracomment>Alert text: the desktop's settings do not allow the favourites to change.</extracomment>
        <translation>喜好項目已被系統設定鎖定。</translation>
    </message>
    <message>
        <source>The desktop's settings did not keep the new list.</source>
        <extracomment>Alert text: the desktop's settings store did not keep the new list of favourites.</extracomment>
        <translation>桌面設定未能保留新的列表。</translation>
    </message>
</context>
<context>
    <name>AppCoordinator</name>
    <message>
        <source>“%1” is not available</source>
        <extracomment>Alert title: the app's volume is not connected.</extracomment>
        <translation>無法使用「%1」</translation>
    </message>
    <message>
        <source>Connect “%1” to open it.</source>
        <extracomment>Alert text: the app's volume is not connected.</extracomment>
        <translation>請連接「%1」以開啟此應用程式。</translation>
    </message>
    <message>
        <source>“%1” could not be opened</source>
        <extracomment>Alert title: an app could not be opened; %1 is its name.</extracomment>
        <translation>無法開啟「%1」</translation>
    </message>
    <message>
        <source>Kestrane %1 (%2)</source>
        <extracomment>Check for updates: title with the version and build.</extracomment>
        <translation>Kestrane %1（%2）</translation>
    </message>
    <message>
        <source>This copy was built from source, so there is nowhere to check for updates. Updates come with your system's packages.</source>
        <extracomment>Check for updates: no update feed; updates come with the system's packages.</extracomment>
        <translation>此副本是從原始碼建置的，因此無處可檢查更新。更新會隨系統的套件一併提供。</translation>
    </message>
</context>
<context>
    <name>AppDelegate</name>
    <message>
        <source>Settings…</source>
        <extracomment>App menu item.</extracomment>
        <translation>設定…</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>關於 %1</translation>
    </message>
    <message>
        <source>Quit %1</source>
        <translation>結束 %1</translation>
    </message>
    <message>
        <source>Edit</source>
        <extracomment>Menu title.</extracomment>
        <translation>編輯</translation>
    </message>
    <message>
        <source>Undo</source>
        <extracomment>Edit menu item.</extracomment>
        <translation>復原</translation>
    </message>
    <message>
        <source>Redo</source>
        <extracomment>Edit menu item.</extracomment>
        <translation>重做</translation>
    </message>
    <message>
        <source>Cut</source>
        <extracomment>Edit menu item.</extracomment>
        <translation>剪下</translation>
    </message>
    <message>
        <source>Copy</source>
        <extracomment>Edit menu item.</extracomment>
        <translation>複製</translation>
    </message>
    <message>
        <source>Paste</source>
        <extracomment>Edit menu item.</extracomment>
        <translation>貼上</translation>
    </message>
    <message>
        <source>Select All</source>
        <extracomment>Edit menu item.</extracomment>
        <translation>全選</translation>
    </message>
    <message>
        <source>Window</source>
        <extracomment>Menu title.</extracomment>
        <translation>視窗</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Window menu item.</extracomment>
        <translation>關閉</translation>
    </message>
</context>
<context>
    <name>AppIconStyle</name>
    <message>
        <source>Graphite</source>
        <extracomment>App icon style.</extracomment>
        <translation>石墨</translation>
    </message>
    <message>
        <source>Daylight</source>
        <extracomment>App icon style.</extracomment>
        <translation>日光</translation>
    </message>
    <message>
        <source>Indigo</source>
        <extracomment>App icon style.</extracomment>
        <translation>靛藍</translation>
    </message>
</context>
<context>
    <name>BundleLaunch</name>
    <message>
        <source>Its Info.plist could not be read (%1).</source>
        <extracomment>Launch failure: the app's Info.plist could not be read; %1 says why.</extracomment>
        <translation>無法讀取其 Info.plist（%1）。</translation>
    </message>
    <message>
        <source>The app names no program to start.</source>
        <extracomment>Launch failure: the app bundle names no program to start.</extracomment>
        <translation>此應用程式未指定要啟動的程式。</translation>
    </message>
    <message>
        <source>Its program “%1” does not exist.</source>
        <extracomment>Launch failure: the program of the app bundle does not exist; %1 is its path.</extracomment>
        <translation>其程式「%1」不存在。</translation>
    </message>
    <message>
        <source>Its program lies outside the app.</source>
        <extracomment>Launch failure: the app's program is a link to a file outside the app.</extracomment>
        <translation>其程式位於應用程式之外。</translation>
    </message>
    <message>
        <source>Its program is not a file that can be run.</source>
        <extracomment>Launch failure: the app's program is not a file that can be run.</extracomment>
        <translation>其程式不是可執行的檔案。</translation>
    </message>
    <message>
        <source>Its program could not be started (%1).</source>
        <extracomment>Launch failure: the system refused to start the app's program; %1 says why.</extracomment>
        <translation>無法啟動其程式（%1）。</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>unexpected argument “%1”; kestrane --help lists the options</source>
        <extracomment>Command line: a word that is no option; %1 is the word. Followed by how to see the options.</extracomment>
        <translation>非預期的引數「%1」；執行 kestrane --help 可列出所有選項</translation>
    </message>
    <message>
        <source>option “%1” needs a value</source>
        <extracomment>Command line: an option given without the value it needs; %1 is the option.</extracomment>
        <translation>選項「%1」需要一個值</translation>
    </message>
    <message>
        <source>unknown option “%1”; kestrane --help lists the options</source>
        <extracomment>Command line: an unknown option; %1 is the option. Followed by how to see the options.</extracomment>
        <translation>不明的選項「%1」；執行 kestrane --help 可列出所有選項</translation>
    </message>
    <message>
        <source>Usage: kestrane [--help] [--version] [-Name value …]</source>
        <extracomment>Command line help: the usage line.</extracomment>
        <translation>用法：kestrane [--help] [--version] [-名稱 值 …]</translation>
    </message>
    <message>
        <source>Shows the launcher, a full-screen grid of your apps, and keeps running without a window. Running it again shows or hides the launcher of the copy that runs; bind it to a key in your desktop's keyboard settings.</source>
        <extracomment>Command line help: what the program does.</extracomment>
        <translation>顯示啟動器——一個全螢幕的應用程式格狀畫面，並在沒有視窗時繼續執行。再次執行會顯示或隱藏正在執行之副本的啟動器；可在桌面的鍵盤設定中將它綁定到某個按鍵。</translation>
    </message>
    <message>
        <source>Show this help and quit.</source>
        <extracomment>Command line help: the option that prints the help.</extracomment>
        <translation>顯示此說明並結束。</translation>
    </message>
    <message>
        <source>Show the version and build number and quit.</source>
        <extracomment>Command line help: the option that prints the version.</extracomment>
        <translation>顯示版本與組建編號並結束。</translation>
    </message>
    <message>
        <source>Set a setting for this run only, for example:</source>
        <extracomment>Command line help: launch arguments, each a setting's name and a value for one run.</extracomment>
        <translation>僅為本次執行設定一項設定，例如：</translation>
    </message>
    <message>
        <source>start without showing the launcher</source>
        <extracomment>Command line help: the launch argument that starts without showing the launcher.</extracomment>
        <translation>啟動時不顯示啟動器</translation>
    </message>
    <message>
        <source>echo the log to standard error</source>
        <extracomment>Command line help: the launch argument that echoes the log.</extracomment>
        <translation>將記錄同時輸出到標準錯誤</translation>
    </message>
    <message>
        <source>open the launcher in a window</source>
        <extracomment>Command line help: the launch argument that opens the launcher in a window.</extracomment>
        <translation>在視窗中開啟啟動器</translation>
    </message>
    <message>
        <source>Qt's own options (-platform, -display, -style, …) are accepted too.</source>
        <extracomment>Command line help: Qt's own options work too.</extracomment>
        <translation>也接受 Qt 本身的選項（-platform、-display、-style、…）。</translation>
    </message>
    <message>
        <source>argument “%1” is not UTF-8 text</source>
        <extracomment>Command line: an argument whose bytes are not UTF-8 text; %1 is the argument, its other bytes in hexadecimal.</extracomment>
        <translation>引數「%1」不是 UTF-8 文字</translation>
    </message>
</context>
<context>
    <name>DesktopLaunch</name>
    <message>
        <source>Its desktop entry could not be read (%1).</source>
        <extracomment>Launch failure: the app's desktop entry file could not be read; %1 says why.</extracomment>
        <translation>無法讀取其桌面項目檔（%1）。</translation>
    </message>
    <message>
        <source>Its desktop entry names no program to start.</source>
        <extracomment>Launch failure: the app's desktop entry names no program to start.</extracomment>
        <translation>其桌面項目檔未指定要啟動的程式。</translation>
    </message>
    <message>
        <source>The command in its desktop entry is malformed (%1).</source>
        <extracomment>Launch failure: the command in the app's desktop entry is malformed; %1 says how.</extracomment>
        <translation>其桌面項目檔中的指令格式錯誤（%1）。</translation>
    </message>
    <message>
        <source>The program “%1” was not found.</source>
        <extracomment>Launch failure: the app's program is not installed; %1 is the program's name.</extracomment>
        <translation>找不到程式「%1」。</translation>
    </message>
    <message>
        <source>No terminal was found to run it in.</source>
        <extracomment>Launch failure: the app runs in a terminal window and no terminal program is installed.</extracomment>
        <translation>找不到可用來執行它的終端機。</translation>
    </message>
    <message>
        <source>The folder “%1” it starts in does not exist.</source>
        <extracomment>Launch failure: the folder the app must start in does not exist; %1 is the folder.</extracomment>
        <translation>其工作資料夾「%1」不存在。</translation>
    </message>
    <message>
        <source>Its program could not be started (%1).</source>
        <extracomment>Launch failure: the system refused to start the app's program; %1 names it and says why.</extracomment>
        <translation>無法啟動其程式（%1）。</translation>
    </message>
    <message>
        <source>The app did not answer the request to open (%1).</source>
        <extracomment>Launch failure: the app did not answer the request to open; %1 is the error.</extracomment>
        <translation>此應用程式未回應開啟要求（%1）。</translation>
    </message>
</context>
<context>
    <name>DockMenu</name>
    <message>
        <source>Recently Opened</source>
        <extracomment>Section of the menu of Kestrane's entry in a dock or task manager: the apps opened last.</extracomment>
        <translation>最近開啟</translation>
    </message>
    <message>
        <source>Apps</source>
        <extracomment>Section of the menu of Kestrane's entry in a dock or task manager: every app.</extracomment>
        <translation>應用程式</translation>
    </message>
</context>
<context>
    <name>GridItemAccessibility</name>
    <message>
        <source>folder</source>
        <extracomment>Screen readers: what a folder in the grid is.</extracomment>
        <translation>資料夾</translation>
    </message>
    <message>
        <source>app</source>
        <extracomment>Screen readers: what an app in the grid is.</extracomment>
        <translation>應用程式</translation>
    </message>
</context>
<context>
    <name>HotCornerTrigger</name>
    <message>
        <source>Kestrane cannot see the pointer over other apps here: hot corners work only in an X11 session.</source>
        <extracomment>Settings: why a chosen hot corner does nothing (in a Wayland session, or without an X server).</extracomment>
        <translation>Kestrane 在此無法看到其他應用程式上方的指標：熱角僅在 X11 工作階段中有效。</translation>
    </message>
</context>
<context>
    <name>LauncherMenu</name>
    <message>
        <source>Open Kestrane</source>
        <extracomment>Tray icon menu: shows the launcher.</extracomment>
        <translation>開啟 Kestrane</translation>
    </message>
    <message>
        <source>Settings…</source>
        <extracomment>Launcher menu.</extracomment>
        <translation>設定…</translation>
    </message>
    <message>
        <source>Sort By</source>
        <extracomment>Launcher menu section.</extracomment>
        <translation>排序方式</translation>
    </message>
    <message>
        <source>Custom</source>
        <extracomment>Sort order: as arranged.</extracomment>
        <translation>自訂</translation>
    </message>
    <message>
        <source>Name</source>
        <extracomment>Sort order.</extracomment>
        <translation>名稱</translation>
    </message>
    <message>
        <source>A to Z</source>
        <extracomment>Sort by name, ascending.</extracomment>
        <translation>A 到 Z</translation>
    </message>
    <message>
        <source>Z to A</source>
        <extracomment>Sort by name, descending.</extracomment>
        <translation>Z 到 A</translation>
    </message>
    <message>
        <source>Date Added</source>
        <extracomment>Sort order.</extracomment>
        <translation>加入日期</translation>
    </message>
    <message>
        <source>Newest First</source>
        <extracomment>Sort by date added.</extracomment>
        <translation>最新的在前</translation>
    </message>
    <message>
        <source>Oldest First</source>
        <extracomment>Sort by date added.</extracomment>
        <translation>最舊的在前</translation>
    </message>
    <message>
        <source>Date Last Opened</source>
        <extracomment>Sort order.</extracomment>
        <translation>上次開啟日期</translation>
    </message>
    <message>
        <source>Most Recent First</source>
        <extracomment>Sort by date last opened.</extracomment>
        <translation>最近的在前</translation>
    </message>
    <message>
        <source>Least Recent First</source>
        <extracomment>Sort by date last opened.</extracomment>
        <translation>最早的在前</translation>
    </message>
    <message>
        <source>Most Used</source>
        <extracomment>Sort order: most launches first.</extracomment>
        <translation>最常使用</translation>
    </message>
    <message>
        <source>Browsing Style</source>
        <extracomment>Launcher menu section.</extracomment>
        <translation>瀏覽方式</translation>
    </message>
    <message>
        <source>Paged</source>
        <extracomment>Browsing style.</extracomment>
        <translation>分頁</translation>
    </message>
    <message>
        <source>Scroll</source>
        <extracomment>Browsing style.</extracomment>
        <translation>捲動</translation>
    </message>
    <message>
        <source>Check for Updates…</source>
        <extracomment>Launcher menu.</extracomment>
        <translation>檢查更新…</translation>
    </message>
    <message>
        <source>Quit Kestrane</source>
        <extracomment>Launcher menu.</extracomment>
        <translation>結束 Kestrane</translation>
    </message>
</context>
<context>
    <name>LauncherShortcut</name>
    <message>
        <source>%1 is taken by another program.</source>
        <extracomment>Settings: the global shortcut is held by another program; the combination.</extracomment>
        <translation>%1 已被其他程式佔用。</translation>
    </message>
</context>
<context>
    <name>LaunchpadKeyTrigger</name>
    <message>
        <source>The key could not be caught.</source>
        <extracomment>Settings: the launcher key could not be caught (another program holds it, or it names no key).</extracomment>
        <translation>無法擷取該按鍵。</translation>
    </message>
    <message>
        <source>In a Wayland session, Kestrane cannot catch keys that other apps receive.</source>
        <extracomment>Settings: why the Launchpad key or the shortcut does nothing in a Wayland session.</extracomment>
        <translation>在 Wayland 工作階段中，Kestrane 無法擷取其他應用程式接收的按鍵。</translation>
    </message>
    <message>
        <source>Keys can only be caught on an X11 display.</source>
        <extracomment>Settings: why the Launchpad key or the shortcut does nothing without an X server.</extracomment>
        <translation>只有在 X11 顯示環境下才能擷取按鍵。</translation>
    </message>
</context>
<context>
    <name>LayoutController</name>
    <message>
        <source>No arrangement from a Mac found</source>
        <extracomment>Alert title when there is no arrangement of a Mac's Launchpad to import.</extracomment>
        <translation>找不到來自 Mac 的佈局</translation>
    </message>
    <message>
        <source>No arrangement from the Launchpad of macOS 15 or earlier was found. To bring yours over, copy the folder “com.apple.dock.launchpad” from the Mac into %1.</source>
        <extracomment>Alert text when importing the old Launchpad arrangement fails; %1 is the folder (~/.local/share/Kestrane/Darwin) to put the copied database into.</extracomment>
        <translation>找不到 macOS 15 或更早版本中 Launchpad 的排列。若要移轉您的排列，請將 Mac 上的「com.apple.dock.launchpad」資料夾拷貝到 %1。</translation>
    </message>
    <message>
        <source>That file is from a newer version of Kestrane.</source>
        <extracomment>Settings: layout import failed.</extracomment>
        <translation>該檔案來自較新版本的 Kestrane。</translation>
    </message>
    <message>
        <source>Folder</source>
        <extracomment>Name of a new folder whose apps declare no category.</extracomment>
        <translation>資料夾</translation>
    </message>
</context>
<context>
    <name>LayoutOrder</name>
    <message>
        <source>General</source>
        <extracomment>Settings tab.</extracomment>
        <translation>一般</translation>
    </message>
    <message>
        <source>Appearance</source>
        <extracomment>Settings tab.</extracomment>
        <translation>外觀</translation>
    </message>
    <message>
        <source>Apps</source>
        <extracomment>Settings tab.</extracomment>
        <translation>應用程式</translation>
    </message>
    <message>
        <source>Advanced</source>
        <extracomment>Settings tab.</extracomment>
        <translation>進階</translation>
    </message>
    <message>
        <source>About</source>
        <extracomment>Settings tab.</extracomment>
        <translation>關於</translation>
    </message>
    <message>
        <source>Top Left</source>
        <extracomment>Hot corner.</extracomment>
        <translation>左上角</translation>
    </message>
    <message>
        <source>Top Right</source>
        <extracomment>Hot corner.</extracomment>
        <translation>右上角</translation>
    </message>
    <message>
        <source>Bottom Left</source>
        <extracomment>Hot corner.</extracomment>
        <translation>左下角</translation>
    </message>
    <message>
        <source>Bottom Right</source>
        <extracomment>Hot corner.</extracomment>
        <translation>右下角</translation>
    </message>
    <message>
        <source>Custom</source>
        <extracomment>Sort order: as arranged.</extracomment>
        <translation>自訂</translation>
    </message>
    <message>
        <source>Name, A to Z</source>
        <extracomment>Sort order.</extracomment>
        <translation>名稱，A 到 Z</translation>
    </message>
    <message>
        <source>Name, Z to A</source>
        <extracomment>Sort order.</extracomment>
        <translation>名稱，Z 到 A</translation>
    </message>
    <message>
        <source>Date Added, Newest First</source>
        <extracomment>Sort order.</extracomment>
        <translation>加入日期，最新的在前</translation>
    </message>
    <message>
        <source>Date Added, Oldest First</source>
        <extracomment>Sort order.</extracomment>
        <translation>加入日期，最舊的在前</translation>
    </message>
    <message>
        <source>Date Last Opened, Most Recent First</source>
        <extracomment>Sort order.</extracomment>
        <translation>上次開啟日期，最近的在前</translation>
    </message>
    <message>
        <source>Date Last Opened, Least Recent First</source>
        <extracomment>Sort order.</extracomment>
        <translation>上次開啟日期，最早的在前</translation>
    </message>
    <message>
        <source>Most Used</source>
        <extracomment>Sort order: most launches first.</extracomment>
        <translation>最常使用</translation>
    </message>
</context>
<context>
    <name>SettingsModel</name>
    <message numerus="yes">
        <source>Listening to %n touchpad(s).</source>
        <extracomment>Settings: pinch status.</extracomment>
        <translation><numerusform>正在監聽 %n 個觸控板。</numerusform></translation>
    </message>
    <message>
        <source>Unavailable: %1</source>
        <extracomment>Settings: pinch status.</extracomment>
        <translation>無法使用：%1</translation>
    </message>
    <message>
        <source>Off.</source>
        <extracomment>Settings: pinch status.</extracomment>
        <translation>已關閉。</translation>
    </message>
    <message>
        <source>Allow Kestrane in System Settings › General › Login Items.</source>
        <extracomment>Settings: login item needs approval.</extracomment>
        <translation>請在設定 › 一般 › 登入項目中允許 Kestrane。</translation>
    </message>
    <message>
        <source>Accessibility</source>
        <extracomment>Settings: the Accessibility pane of Privacy &amp; Security, as macOS 26 names it.</extracomment>
        <translation>無障礙功能</translation>
    </message>
    <message>
        <source>Imported the arrangement from a Mac, if there was one.</source>
        <extracomment>Settings: after importing the arrangement a Mac's Launchpad kept.</extracomment>
        <translation>已匯入來自 Mac 的佈局（如果有的話）。</translation>
    </message>
    <message>
        <source>Exported to %1.</source>
        <extracomment>Settings: after exporting.</extracomment>
        <translation>已匯出至 %1。</translation>
    </message>
    <message>
        <source>Imported %1.</source>
        <extracomment>Settings: after importing a file.</extracomment>
        <translation>已匯入 %1。</translation>
    </message>
    <message>
        <source>Add</source>
        <extracomment>Settings: button in the folder chooser.</extracomment>
        <translation>加入</translation>
    </message>
    <message>
        <source>Sort all apps by name?</source>
        <extracomment>Confirmation title for resetting the layout.</extracomment>
        <translation>要依名稱排序所有應用程式嗎？</translation>
    </message>
    <message>
        <source>Folders and your arrangement are replaced by one alphabetical list. The previous layout is kept as a backup.</source>
        <extracomment>Confirmation text for resetting the layout.</extracomment>
        <translation>資料夾和您的排列將由一份依字母排序的清單取代。先前的佈局會保留為備份。</translation>
    </message>
    <message>
        <source>Sort by Name</source>
        <extracomment>Button that resets the layout.</extracomment>
        <translation>依名稱排序</translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>Cancel button.</extracomment>
        <translation>取消</translation>
    </message>
    <message>
        <source>no touchpad found</source>
        <extracomment>Settings: why the pinch is unavailable.</extracomment>
        <translation>找不到觸控板</translation>
    </message>
    <message>
        <source>no permission to read the touchpad (%1); add the user to the group “input” (which can read every keyboard too), or install Kestrane’s touchpad rule (70-kestrane-touchpad.rules), then log in again</source>
        <extracomment>Settings: why the pinch is unavailable. %1 is the device file; "input" is the group's name and 70-kestrane-touchpad.rules a file name, both left as they are.</extracomment>
        <translation>沒有讀取觸控板的權限（%1）；請將使用者加入「input」群組（該群組也能讀取所有鍵盤），或安裝 Kestrane 的觸控板規則（70-kestrane-touchpad.rules），然後重新登入</translation>
    </message>
    <message>
        <source>the touchpad’s data no longer has the expected layout</source>
        <extracomment>Settings: why the pinch is unavailable.</extracomment>
        <translation>觸控板的資料已不再是預期的格式</translation>
    </message>
    <message>
        <source>the touchpad could not be read (%1)</source>
        <extracomment>Settings: why the pinch is unavailable. %1 is the system's own message, left as it is.</extracomment>
        <translation>無法讀取觸控板（%1）</translation>
    </message>
    <message>
        <source>There is no home folder to keep the autostart entry in.</source>
        <extracomment>Settings: the login item cannot be turned on.</extracomment>
        <translation>沒有可存放自動啟動項目的個人檔案夾。</translation>
    </message>
    <message>
        <source>Kestrane’s location cannot be written into an autostart entry.</source>
        <extracomment>Settings: the login item cannot be turned on.</extracomment>
        <translation>無法將 Kestrane 的位置寫入自動啟動項目。</translation>
    </message>
</context>
<context>
    <name>ShortcutService</name>
    <message>
        <source>Show or Hide the Launcher</source>
        <extracomment>The name of Kestrane's global shortcut in the desktop's keyboard settings.</extracomment>
        <translation>顯示或隱藏啟動器</translation>
    </message>
    <message>
        <source>Launcher Key</source>
        <extracomment>The name of Kestrane's launcher key (a key that shows or hides the launcher) in the desktop's keyboard settings.</extracomment>
        <translation>啟動器鍵</translation>
    </message>
</context>
<context>
    <name>UniformType</name>
    <message>
        <source>Business</source>
        <translation>商業</translation>
    </message>
    <message>
        <source>Developer Tools</source>
        <translation>開發者工具</translation>
    </message>
    <message>
        <source>Education</source>
        <translation>教育</translation>
    </message>
    <message>
        <source>Entertainment</source>
        <translation>娛樂</translation>
    </message>
    <message>
        <source>Finance</source>
        <translation>財務</translation>
    </message>
    <message>
        <source>Games</source>
        <translation>遊戲</translation>
    </message>
    <message>
        <source>Action Games</source>
        <translation>動作遊戲</translation>
    </message>
    <message>
        <source>Adventure Games</source>
        <translation>冒險遊戲</translation>
    </message>
    <message>
        <source>Arcade Games</source>
        <translation>街機遊戲</translation>
    </message>
    <message>
        <source>Board Games</source>
        <translation>桌上遊戲</translation>
    </message>
    <message>
        <source>Card Games</source>
        <translation>紙牌遊戲</translation>
    </message>
    <message>
        <source>Casino Games</source>
        <translation>賭場遊戲</translation>
    </message>
    <message>
        <source>Dice Games</source>
        <translation>骰子遊戲</translation>
    </message>
    <message>
        <source>Educational Games</source>
        <translation>教育遊戲</translation>
    </message>
    <message>
        <source>Family Games</source>
        <translation>家庭遊戲</translation>
    </message>
    <message>
        <source>Kids Games</source>
        <translation>兒童遊戲</translation>
    </message>
    <message>
        <source>Music Games</source>
        <translation>音樂遊戲</translation>
    </message>
    <message>
        <source>Puzzle Games</source>
        <translation>益智遊戲</translation>
    </message>
    <message>
        <source>Racing Games</source>
        <translation>賽車遊戲</translation>
    </message>
    <message>
        <source>Role Playing Games</source>
        <translation>角色扮演遊戲</translation>
    </message>
    <message>
        <source>Simulation Games</source>
        <translation>模擬遊戲</translation>
    </message>
    <message>
        <source>Sports Games</source>
        <translation>運動遊戲</translation>
    </message>
    <message>
        <source>Strategy Games</source>
        <translation>策略遊戲</translation>
    </message>
    <message>
        <source>Trivia Games</source>
        <translation>問答遊戲</translation>
    </message>
    <message>
        <source>Word Games</source>
        <translation>文字遊戲</translation>
    </message>
    <message>
        <source>Graphics &amp; Design</source>
        <translation>圖形與設計</translation>
    </message>
    <message>
        <source>Healthcare &amp; Fitness</source>
        <translation>健康與健身</translation>
    </message>
    <message>
        <source>Lifestyle</source>
        <translation>生活風格</translation>
    </message>
    <message>
        <source>Medical</source>
        <translation>醫療</translation>
    </message>
    <message>
        <source>Music</source>
        <translation>音樂</translation>
    </message>
    <message>
        <source>News</source>
        <translation>新聞</translation>
    </message>
    <message>
        <source>Photography</source>
        <translation>攝影</translation>
    </message>
    <message>
        <source>Productivity</source>
        <translation>生產力</translation>
    </message>
    <message>
        <source>Reference</source>
        <translation>參考</translation>
    </message>
    <message>
        <source>Social Networking</source>
        <translation>社交</translation>
    </message>
    <message>
        <source>Sports</source>
        <translation>運動</translation>
    </message>
    <message>
        <source>Travel</source>
        <translation>旅遊</translation>
    </message>
    <message>
        <source>Utilities</source>
        <translation>工具程式</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>影片</translation>
    </message>
    <message>
        <source>Weather</source>
        <translation>天氣</translation>
    </message>
</context>
<context>
    <name>UninstallModel</name>
    <message>
        <source>Application</source>
        <extracomment>Uninstall sheet: group of the app itself.</extracomment>
        <translation>應用程式</translation>
    </message>
    <message>
        <source>Data</source>
        <extracomment>Uninstall sheet group: an app's data files (~/.local/share and the like).</extracomment>
        <translation>資料</translation>
    </message>
    <message>
        <source>Cached Files</source>
        <extracomment>Uninstall sheet group: an app's cache (~/.cache).</extracomment>
        <translation>快取檔案</translation>
    </message>
    <message>
        <source>Configuration Files</source>
        <extracomment>Uninstall sheet group: an app's configuration (~/.config).</extracomment>
        <translation>設定檔</translation>
    </message>
    <message>
        <source>Containers</source>
        <extracomment>Uninstall sheet group.</extracomment>
        <translation>容器</translation>
    </message>
    <message>
        <source>Shared Containers</source>
        <extracomment>Uninstall sheet group (Group Containers).</extracomment>
        <translation>共享容器</translation>
    </message>
    <message>
        <source>State</source>
        <extracomment>Uninstall sheet group: what an app keeps between runs (~/.local/state).</extracomment>
        <translation>狀態</translation>
    </message>
    <message>
        <source>Website Data</source>
        <extracomment>Uninstall sheet group (HTTPStorages, WebKit, cookies).</extracomment>
        <translation>網站資料</translation>
    </message>
    <message>
        <source>Logs</source>
        <extracomment>Uninstall sheet group.</extracomment>
        <translation>記錄檔</translation>
    </message>
    <message>
        <source>Login and Background Items</source>
        <extracomment>Uninstall sheet group (launch agents, as System Settings calls them).</extracomment>
        <translation>登入項目與背景項目</translation>
    </message>
</context>
<context>
    <name>UninstallSheet</name>
    <message>
        <source>Show in File Manager</source>
        <extracomment>Tooltip of the button that shows a leftover in the file manager.</extracomment>
        <translation>在檔案管理員中顯示</translation>
    </message>
    <message>
        <source>It was installed for all users: only an administrator can remove it.</source>
        <translation>它是為所有使用者安裝的：只有管理員才能移除它。</translation>
    </message>
    <message>
        <source>All</source>
        <translation>全部</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Move to Trash</source>
        <translation>移到垃圾桶</translation>
    </message>
</context>
<context>
    <name>Uninstaller</name>
    <message>
        <source>Move “%1” to the Trash?</source>
        <extracomment>Uninstall confirmation title.</extracomment>
        <translation>要將「%1」移到垃圾桶嗎？</translation>
    </message>
    <message>
        <source>It was installed for all users: only an administrator can remove it.</source>
        <translation>它是為所有使用者安裝的：只有管理員才能移除它。</translation>
    </message>
    <message>
        <source>Apps installed for the whole system cannot be removed here.</source>
        <extracomment>Why uninstalling is unavailable.</extracomment>
        <translation>為整個系統安裝的應用程式無法在此移除。</translation>
    </message>
    <message>
        <source>Quit it first, then move it to the Trash.</source>
        <extracomment>Alert text: quit the app before uninstalling.</extracomment>
        <translation>請先結束此應用程式，再將它移到垃圾桶。</translation>
    </message>
    <message>
        <source>Another file system is mounted here, so it stays where it is.</source>
        <extracomment>Uninstall sheet: why an entry cannot be moved to the Trash.</extracomment>
        <translation>此處掛載了另一個檔案系統，因此它會保留在原處。</translation>
    </message>
    <message>
        <source>Another file system is mounted inside it, so it stays where it is.</source>
        <extracomment>Uninstall sheet: why an entry cannot be moved to the Trash.</extracomment>
        <translation>其中掛載了另一個檔案系統，因此它會保留在原處。</translation>
    </message>
    <message>
        <source>The mounted file systems cannot be read, so it stays where it is.</source>
        <extracomment>Uninstall sheet: why an entry cannot be moved to the Trash.</extracomment>
        <translation>無法讀取已掛載的檔案系統，因此它會保留在原處。</translation>
    </message>
    <message>
        <source>It lies on the system’s own disk, which keeps no Trash, so it stays where it is.</source>
        <extracomment>Uninstall sheet: why an entry cannot be moved to the Trash.</extracomment>
        <translation>它位於系統本身的磁碟上，那裡沒有垃圾桶，因此會留在原處。</translation>
    </message>
    <message>
        <source>It cannot be moved to the Trash.</source>
        <extracomment>Why a file could not be moved to the Trash.</extracomment>
        <translation>無法將其移到垃圾桶。</translation>
    </message>
    <message>
        <source>It is in the Trash already.</source>
        <extracomment>Why a file could not be moved to the Trash.</extracomment>
        <translation>它已在垃圾桶中。</translation>
    </message>
    <message>
        <source>It changed since it was listed, so it stays where it is.</source>
        <extracomment>Why a file could not be moved to the Trash: it was replaced by another since the sheet listed it.</extracomment>
        <translation>列出後它已變更,因此保留在原處。</translation>
    </message>
    <message>
        <source>There is no Trash that can safely take it.</source>
        <extracomment>Why a file could not be moved to the Trash.</extracomment>
        <translation>沒有可以安全接收它的垃圾桶。</translation>
    </message>
    <message>
        <source>It lies on another file system than its Trash.</source>
        <extracomment>Why a file could not be moved to the Trash: it would have to be copied.</extracomment>
        <translation>它與其垃圾桶位於不同的檔案系統。</translation>
    </message>
    <message>
        <source>Its record in the Trash could not be written: %1</source>
        <extracomment>Why a file could not be moved to the Trash; %1 is the system's reason.</extracomment>
        <translation>無法寫入它在垃圾桶中的紀錄:%1</translation>
    </message>
    <message>
        <source>The Trash holds too many items of that name.</source>
        <extracomment>Why a file could not be moved to the Trash.</extracomment>
        <translation>垃圾桶中同名項目過多。</translation>
    </message>
    <message>
        <source>The record of the interrupted uninstall cannot be read.</source>
        <extracomment>Why an interrupted uninstall could not be finished.</extracomment>
        <translation>無法讀取被中斷的解除安裝紀錄。</translation>
    </message>
    <message>
        <source>It belongs to an item that could not be moved.</source>
        <extracomment>Why a file was not moved to the Trash.</extracomment>
        <translation>它屬於一個無法移動的項目。</translation>
    </message>
</context>
<context>
    <name>kestrane::AboutPane</name>
    <message>
        <source>Version %1 (%2)</source>
        <extracomment>About: version and build.</extracomment>
        <translation>版本 %1（%2）</translation>
    </message>
    <message>
        <source>Your apps, one gesture away, on the pages of a full-screen grid.</source>
        <extracomment>About: what Kestrane is.</extracomment>
        <translation>您的應用程式，一個手勢即可呈現，排列在全螢幕網格的各頁上。</translation>
    </message>
    <message>
        <source>Check for Updates…</source>
        <translation>檢查更新…</translation>
    </message>
</context>
<context>
    <name>kestrane::AdvancedPane</name>
    <message>
        <source>Touchpad</source>
        <extracomment>Settings section: the pinch on a touchpad.</extracomment>
        <translation>觸控板</translation>
    </message>
    <message>
        <source>Let go at least this fast and it finishes opening or closing, however little you pinched; slower, it goes whichever way is nearer.</source>
        <translation>放開手指時只要達到此速度，無論捏合幅度多小，都會完成開啟或關閉；速度較慢時，則往較接近的一方完成。</translation>
    </message>
    <message>
        <source>Pinch Sensitivity</source>
        <translation>捏合靈敏度</translation>
    </message>
    <message>
        <source>Less</source>
        <translation>較低</translation>
    </message>
    <message>
        <source>More</source>
        <translation>較高</translation>
    </message>
    <message>
        <source>Release Speed That Finishes</source>
        <translation>完成動作所需的放開速度</translation>
    </message>
    <message>
        <source>Slow</source>
        <translation>慢</translation>
    </message>
    <message>
        <source>Fast</source>
        <translation>快</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>狀態</translation>
    </message>
    <message>
        <source>Touchpad Settings…</source>
        <extracomment>Settings button: opens the desktop's own touchpad settings.</extracomment>
        <translation>觸控板設定…</translation>
    </message>
    <message>
        <source>Show Me How…</source>
        <translation>告訴我怎麼做…</translation>
    </message>
    <message>
        <source>Hot Corner</source>
        <translation>熱角</translation>
    </message>
    <message>
        <source>Wait Before Opening</source>
        <translation>開啟前等待</translation>
    </message>
    <message>
        <source>Launcher Key</source>
        <extracomment>Settings section: the key that shows or hides the launcher from anywhere.</extracomment>
        <translation>啟動器鍵</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>預設</translation>
    </message>
    <message>
        <source>Key</source>
        <extracomment>Settings row: which key is the launcher key; its name follows.</extracomment>
        <translation>按鍵</translation>
    </message>
    <message>
        <source>The key could not be caught.</source>
        <translation>無法擷取該按鍵。</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>佈局</translation>
    </message>
    <message>
        <source>The layout is saved as it changes; the last ten versions are kept in Backups next to it.</source>
        <translation>佈局會在變更時自動儲存；最近的十個版本會保留在其旁邊的 Backups 資料夾中。</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>匯入</translation>
    </message>
    <message>
        <source>Arrangement from a Mac</source>
        <extracomment>Settings row: bring over the arrangement a Mac's Launchpad kept (its database, copied here).</extracomment>
        <translation>來自 Mac 的佈局</translation>
    </message>
    <message>
        <source>Export…</source>
        <translation>匯出…</translation>
    </message>
    <message>
        <source>Import…</source>
        <translation>匯入…</translation>
    </message>
    <message>
        <source>Show in File Manager</source>
        <translation>在檔案管理員中顯示</translation>
    </message>
    <message>
        <source>Layout File</source>
        <translation>佈局檔案</translation>
    </message>
    <message>
        <source>Sort All Apps by Name…</source>
        <translation>依名稱排序所有應用程式…</translation>
    </message>
    <message>
        <source>Arrangement</source>
        <translation>排列</translation>
    </message>
    <message>
        <source>A gesture program also acts on a pinch of four or five fingers, so both will happen.</source>
        <extracomment>Settings: a gesture program (touchégg, libinput-gestures or fusuma) also acts on the pinch.</extracomment>
        <translation>另有手勢程式也會回應四指或五指捏合，因此兩者都會發生。</translation>
    </message>
    <message>
        <source>No other program acts on a pinch of four or five fingers.</source>
        <extracomment>Settings: no gesture program acts on the pinch besides Kestrane.</extracomment>
        <translation>沒有其他程式回應四指或五指捏合。</translation>
    </message>
    <message>
        <source>Press a key…</source>
        <translation>請按下按鍵…</translation>
    </message>
    <message>
        <source>Use Another Key…</source>
        <translation>使用其他按鍵…</translation>
    </message>
</context>
<context>
    <name>kestrane::AppearancePane</name>
    <message>
        <source>Browsing</source>
        <translation>瀏覽</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>全螢幕</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>視窗</translation>
    </message>
    <message>
        <source>Open As</source>
        <translation>開啟方式</translation>
    </message>
    <message>
        <source>Paged</source>
        <translation>分頁</translation>
    </message>
    <message>
        <source>Scroll</source>
        <translation>捲動</translation>
    </message>
    <message>
        <source>Browsing Style</source>
        <translation>瀏覽方式</translation>
    </message>
    <message>
        <source>Sort By</source>
        <translation>排序方式</translation>
    </message>
    <message>
        <source>While apps are sorted they cannot be rearranged by dragging. Your own arrangement comes back with Custom.</source>
        <translation>應用程式排序時無法以拖曳重新排列。選擇「自訂」即可恢復您自己的排列。</translation>
    </message>
    <message>
        <source>Opening and Closing</source>
        <translation>開啟與關閉</translation>
    </message>
    <message>
        <source>Where You Left Off</source>
        <translation>上次離開的位置</translation>
    </message>
    <message>
        <source>First Page</source>
        <translation>第一頁</translation>
    </message>
    <message>
        <source>When Opening</source>
        <translation>開啟時</translation>
    </message>
    <message>
        <source>With the Pointer</source>
        <translation>跟隨指標</translation>
    </message>
    <message>
        <source>Main Display</source>
        <translation>主顯示器</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>顯示器</translation>
    </message>
    <message>
        <source>Click Empty Space to Close</source>
        <translation>按一下空白處即可關閉</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>網格</translation>
    </message>
    <message>
        <source>Columns</source>
        <translation>欄數</translation>
    </message>
    <message>
        <source>Rows</source>
        <translation>列數</translation>
    </message>
    <message>
        <source>Icon Size</source>
        <translation>圖示大小</translation>
    </message>
    <message>
        <source>Show Names</source>
        <translation>顯示名稱</translation>
    </message>
    <message>
        <source>Background and Motion</source>
        <translation>背景與動態</translation>
    </message>
    <message>
        <source>Background Blur</source>
        <translation>背景模糊</translation>
    </message>
    <message>
        <source>Background Darkness</source>
        <translation>背景暗度</translation>
    </message>
    <message>
        <source>Animation Speed</source>
        <translation>動畫速度</translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation>還原預設值</translation>
    </message>
</context>
<context>
    <name>kestrane::AppsPane</name>
    <message>
        <source>Launchers</source>
        <translation>啟動器</translation>
    </message>
    <message>
        <source>Opening either from Kestrane only brings up a launcher again. Hidden, they are left out of the grid and of search.</source>
        <translation>從 Kestrane 開啟其中任何一個，都只會再次叫出啟動器。隱藏後，它們就不會出現在網格與搜尋結果中。</translation>
    </message>
    <message>
        <source>Hide Kestrane</source>
        <translation>隱藏 Kestrane</translation>
    </message>
    <message>
        <source>Hide Apps, the System's Launcher</source>
        <extracomment>Settings switch: leave out "Apps", the launcher app of macOS, where a copy of it was brought over.</extracomment>
        <translation>隱藏系統啟動器「應用程式」</translation>
    </message>
    <message>
        <source>Hidden Apps</source>
        <translation>隱藏的應用程式</translation>
    </message>
    <message>
        <source>Hide an app from its context menu in the launcher.</source>
        <translation>在啟動器中透過應用程式的右鍵選單即可將其隱藏。</translation>
    </message>
    <message>
        <source>Folders Searched for Apps</source>
        <translation>搜尋應用程式的資料夾</translation>
    </message>
    <message>
        <source>Add Folder…</source>
        <translation>加入資料夾…</translation>
    </message>
    <message>
        <source>No hidden apps.</source>
        <translation>沒有隱藏的應用程式。</translation>
    </message>
    <message>
        <source>Show Again</source>
        <translation>重新顯示</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>移除</translation>
    </message>
    <message>
        <source>Opening Kestrane from its own launcher only brings the launcher up again. Hidden, it is left out of the grid and of search.</source>
        <extracomment>Settings: the note under "Hide Kestrane" when it is the only launcher to hide.</extracomment>
        <translation>從 Kestrane 自己的啟動器開啟 Kestrane，只會再次叫出啟動器。隱藏後，它就不會出現在網格與搜尋結果中。</translation>
    </message>
</context>
<context>
    <name>kestrane::GeneralPane</name>
    <message>
        <source>Launch</source>
        <translation>啟動</translation>
    </message>
    <message>
        <source>Start at Login</source>
        <translation>登入時啟動</translation>
    </message>
    <message>
        <source>Keyboard Shortcut</source>
        <translation>鍵盤快捷鍵</translation>
    </message>
    <message>
        <source>Launcher Key</source>
        <extracomment>Settings switch: a key that shows or hides the launcher from anywhere (by default the Launchpad key of Apple keyboards, XF86LaunchB); which key is chosen under Advanced.</extracomment>
        <translation>啟動器鍵</translation>
    </message>
    <message>
        <source>Needs permission in Privacy &amp; Security › %1 to catch the key before the system does.</source>
        <translation>需要在隱私權與安全性 › %1 中授予權限，才能搶在系統之前擷取該按鍵。</translation>
    </message>
    <message>
        <source>Open System Settings…</source>
        <translation>開啟設定…</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>關閉</translation>
    </message>
    <message>
        <source>Pinch with Thumb and Three Fingers</source>
        <translation>以拇指和三指捏合</translation>
    </message>
    <message>
        <source>Touchpad</source>
        <extracomment>Settings: which gesture on the touchpad opens and closes the launcher.</extracomment>
        <translation>觸控板</translation>
    </message>
    <message>
        <source>Hot Corner</source>
        <translation>熱角</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>外觀</translation>
    </message>
    <message>
        <source>Show Tray Icon</source>
        <extracomment>Settings switch: Kestrane's icon in the tray of the desktop's panel (its menu opens the launcher, the settings, or quits).</extracomment>
        <translation>在系統匣中顯示圖示</translation>
    </message>
    <message>
        <source>Settings Only</source>
        <translation>僅設定</translation>
    </message>
    <message>
        <source>Recently Opened Apps</source>
        <translation>最近開啟的應用程式</translation>
    </message>
    <message>
        <source>All Apps</source>
        <translation>所有應用程式</translation>
    </message>
    <message>
        <source>Dock or Task Manager Menu</source>
        <extracomment>Settings: what the menu of Kestrane's entry in a dock or task manager (its right-click menu) lists.</extracomment>
        <translation>停駐列或工作管理員選單</translation>
    </message>
    <message>
        <source>App Icon</source>
        <translation>應用程式圖示</translation>
    </message>
    <message>
        <source>Kestrane restarts in the new language straight away.</source>
        <translation>Kestrane 會立即以新語言重新啟動。</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>語言</translation>
    </message>
    <message>
        <source>Same as the System</source>
        <translation>與系統相同</translation>
    </message>
    <message>
        <source>This desktop has no system tray, so the icon cannot be shown.</source>
        <extracomment>Settings: under the switch of the tray icon, while it is on and the desktop has neither a StatusNotifierItem host nor an XEmbed system tray to show it in.</extracomment>
        <translation>此桌面沒有系統匣，因此無法顯示此圖示。</translation>
    </message>
</context>
<context>
    <name>kestrane::GestureHintView</name>
    <message>
        <source>Touchpad Gestures</source>
        <extracomment>Gesture hint window title: how to make the touchpad's pinch open Kestrane alone.</extracomment>
        <translation>觸控板手勢</translation>
    </message>
    <message>
        <source>Turn Off Two System Gestures</source>
        <translation>關閉兩個系統手勢</translation>
    </message>
    <message>
        <source>This closes by itself once they are off.</source>
        <translation>關閉它們後，此視窗會自動關閉。</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>稍後</translation>
    </message>
    <message>
        <source>All Set</source>
        <translation>一切就緒</translation>
    </message>
    <message>
        <source>Pinch with your thumb and three fingers to open Kestrane, and spread them to close it.</source>
        <translation>以拇指和三根手指捏合即可開啟 Kestrane，張開則可將其關閉。</translation>
    </message>
    <message>
        <source>Pinching and spreading with your thumb and three fingers also opens the system’s own “%1” and “%2”. Turn both off, and the same gestures open and close Kestrane alone — smooth and delightful.</source>
        <translation>以拇指和三根手指捏合與張開時，也會開啟系統本身的「%1」和「%2」。將兩者都關閉後，相同的手勢就只會開啟和關閉 Kestrane——流暢又愉快。</translation>
    </message>
    <message>
        <source>Open System Settings › %1.</source>
        <extracomment>Gesture hint step; the name of the Trackpad settings.</extracomment>
        <translation>開啟設定 › %1。</translation>
    </message>
    <message>
        <source>Click “%1” at the top.</source>
        <extracomment>Gesture hint step; the name of the More Gestures tab.</extracomment>
        <translation>按一下頂端的「%1」。</translation>
    </message>
    <message>
        <source>Turn off “%1” and “%2”.</source>
        <extracomment>Gesture hint step; the names of the two gestures.</extracomment>
        <translation>關閉「%1」和「%2」。</translation>
    </message>
    <message>
        <source>Open %1 Settings</source>
        <extracomment>Gesture hint button; the name of the Trackpad settings.</extracomment>
        <translation>開啟%1設定</translation>
    </message>
    <message>
        <source>Turn Off the Pinch Gestures of %1</source>
        <extracomment>Gesture hint title; the gesture program found (touchégg, libinput-gestures or fusuma).</extracomment>
        <translation>關閉 %1 的捏合手勢</translation>
    </message>
    <message>
        <source>Pinching and spreading with your thumb and three fingers also runs what %1 does with a pinch. Turn its pinch gestures off, and the same gestures open and close Kestrane alone — smooth and delightful.</source>
        <extracomment>Gesture hint; the gesture program found.</extracomment>
        <translation>用拇指和三根手指捏合或張開時,%1 為捏合設定的動作也會執行。關閉這些手勢後,同樣的手勢只會開啟和關閉 Kestrane,流暢自如。</translation>
    </message>
    <message>
        <source>Open %1, the settings of %2.</source>
        <extracomment>Gesture hint step; the settings program (Touché), then the gesture program (touchégg).</extracomment>
        <translation>開啟 %2 的設定程式 %1。</translation>
    </message>
    <message>
        <source>Open %1, the configuration file of %2.</source>
        <extracomment>Gesture hint step; a file's path, then the gesture program.</extracomment>
        <translation>開啟 %2 的設定檔 %1。</translation>
    </message>
    <message>
        <source>Remove its pinch gestures for four and five fingers (type “PINCH”).</source>
        <extracomment>Gesture hint step for touchégg; PINCH is a word of its configuration, not translated.</extracomment>
        <translation>刪除四指和五指的捏合手勢(類型「PINCH」)。</translation>
    </message>
    <message>
        <source>Put a “#” before each “gesture pinch” line with 4, 5 or no finger count.</source>
        <extracomment>Gesture hint step for libinput-gestures; “gesture pinch” is a word of its configuration, not translated.</extracomment>
        <translation>在手指數為 4、5 或未寫明的每一行「gesture pinch」前加上「#」。</translation>
    </message>
    <message>
        <source>Under “pinch:”, delete the entries “4:” and “5:” with what they hold.</source>
        <extracomment>Gesture hint step for fusuma; “pinch:”, “4:” and “5:” are words of its configuration, not translated.</extracomment>
        <translation>在「pinch:」下刪除「4:」和「5:」項目及其內容。</translation>
    </message>
    <message>
        <source>Save the file, then restart %1.</source>
        <extracomment>Gesture hint step; the gesture program.</extracomment>
        <translation>儲存檔案,然後重新啟動 %1。</translation>
    </message>
    <message>
        <source>Close %1, then restart %2.</source>
        <extracomment>Gesture hint step; the settings program (Touché), then the gesture program.</extracomment>
        <translation>關閉 %1,然後重新啟動 %2。</translation>
    </message>
    <message>
        <source>Save the file, then run “libinput-gestures-setup restart”.</source>
        <extracomment>Gesture hint step for libinput-gestures; the command is not translated.</extracomment>
        <translation>儲存檔案,然後執行「libinput-gestures-setup restart」。</translation>
    </message>
    <message>
        <source>Open %1</source>
        <extracomment>Gesture hint button; the settings program of the gesture program (Touché).</extracomment>
        <translation>開啟 %1</translation>
    </message>
    <message>
        <source>Open Configuration File</source>
        <extracomment>Gesture hint button: opens the gesture program's configuration file.</extracomment>
        <translation>開啟設定檔</translation>
    </message>
</context>
<context>
    <name>kestrane::GridView</name>
    <message>
        <source>Search</source>
        <extracomment>Placeholder in the search field at the top of the launcher.</extracomment>
        <translation>搜尋</translation>
    </message>
    <message>
        <source>No Results</source>
        <extracomment>Shown in place of the icons when a search finds no app.</extracomment>
        <translation>沒有結果</translation>
    </message>
    <message>
        <source>Search results</source>
        <extracomment>Screen readers: the grid while searching.</extracomment>
        <translation>搜尋結果</translation>
    </message>
    <message>
        <source>Apps</source>
        <extracomment>Screen readers: the grid of apps.</extracomment>
        <translation>應用程式</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <extracomment>Screen readers: which page is showing.</extracomment>
        <translation>第 %1 頁，共 %2 頁</translation>
    </message>
</context>
<context>
    <name>kestrane::KeyInputView</name>
    <message>
        <source>Search</source>
        <extracomment>Placeholder in the search field at the top of the launcher.</extracomment>
        <translation>搜尋</translation>
    </message>
</context>
<context>
    <name>kestrane::SettingsWindow</name>
    <message>
        <source>Kestrane Settings</source>
        <extracomment>Settings window title (not shown, read by VoiceOver).</extracomment>
        <translation>Kestrane 設定</translation>
    </message>
</context>
<context>
    <name>kestrane::ShortcutRecorder</name>
    <message>
        <source>Press a shortcut…</source>
        <extracomment>Shortcut recorder: waiting for the user to press a key combination.</extracomment>
        <translation>請按下快捷鍵…</translation>
    </message>
    <message>
        <source>Keyboard Shortcut</source>
        <extracomment>Shortcut recorder: the accessible name of the control.</extracomment>
        <translation>鍵盤快捷鍵</translation>
    </message>
    <message>
        <source>A combination the desktop already uses does nothing here</source>
        <extracomment>Shortcut recorder, while waiting for a combination in a Wayland session: a combination the desktop uses itself (GNOME's or Plasma's own shortcuts) never reaches Kestrane.</extracomment>
        <translation>桌面已在使用的組合鍵在此沒有作用</translation>
    </message>
</context>
<context>
    <name>kestrane::TrackpadSettingsPicture</name>
    <message>
        <source>Picture: in %1 › %2, “%3” and “%4” are turned off.</source>
        <extracomment>Screen readers: the description of the gesture hint's picture.</extracomment>
        <translation>圖片：在 %1 › %2 中，「%3」和「%4」已關閉。</translation>
    </message>
</context>
<context>
    <name>FileManagerRequest</name>
    <message>
        <source>The file manager could not be opened</source>
        <extracomment>Alert title: neither the file manager nor a program that opens folders could show a file.</extracomment>
        <translation>無法開啟檔案管理器</translation>
    </message>
    <message>
        <source>No file manager answered, and no program could open the folder “%1”.</source>
        <extracomment>Alert text: %1 is the folder that was to be shown.</extracomment>
        <translation>沒有檔案管理器回應，也沒有程式能開啟資料夾「%1」。</translation>
    </message>
    <message>
        <source>The properties of “%1” could not be shown</source>
        <extracomment>Alert title: the user chose &quot;Properties&quot; for an app, and no file manager could show its properties window. %1 is the app&apos;s file name.</extracomment>
        <translation>無法顯示「%1」的內容</translation>
    </message>
    <message>
        <source>No file manager answered to show them, and no program could open the folder “%1” instead.</source>
        <extracomment>Alert text: no file manager answered the request for an app&apos;s properties, and opening the folder that holds the app failed too. %1 is that folder.</extracomment>
        <translation>沒有檔案管理器回應以顯示內容，也沒有程式能改為開啟資料夾「%1」。</translation>
    </message>
</context>
<context>
    <name>SystemErrorText</name>
    <message>
        <source>No such file or directory</source>
        <extracomment>An error of the system, as the C library words it.</extracomment>
        <translation>沒有此一檔案或目錄</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <extracomment>An error of the system, as the C library words it.</extracomment>
        <translation>權限不足</translation>
    </message>
    <message>
        <source>Operation not permitted</source>
        <extracomment>An error of the system, as the C library words it.</extracomment>
        <translation>不允許的操作</translation>
    </message>
    <message>
        <source>Read-only file system</source>
        <extracomment>An error of the system, as the C library words it.</extracomment>
        <translation>唯讀檔案系統</translation>
    </message>
    <message>
        <source>No space left on device</source>
        <extracomment>An error of the system, as the C library words it.</extracomment>
        <translation>裝置上已無空間</translation>
    </message>
    <message>
        <source>Disk quota exceeded</source>
        <extracomment>An error of the system, as the C library words it.</extracomment>
        <translation>超過磁碟配額</translation>
    </message>
    <message>
        <source>Device or resource busy</source>
        <extracomment>An error of the system, as the C library words it.</extracomment>
        <translation>裝置或系統資源忙碌中</translation>
    </message>
    <message>
        <source>Invalid cross-device link</source>
        <extracomment>An error of the system, as the C library words it.</extracomment>
        <translation>無效的裝置間連結</translation>
    </message>
    <message>
        <source>Directory not empty</source>
        <extracomment>An error of the system, as the C library words it.</extracomment>
        <translation>目錄不是空的</translation>
    </message>
    <message>
        <source>Input/output error</source>
        <extracomment>An error of the system, as the C library words it.</extracomment>
        <translation>輸入/輸出錯誤</translation>
    </message>
    <message>
        <source>Too many levels of symbolic links</source>
        <extracomment>An error of the system, as the C library words it.</extracomment>
        <translation>符號連結的層數過多</translation>
    </message>
    <message>
        <source>Not a directory</source>
        <extracomment>An error of the system, as the C library words it.</extracomment>
        <translation>不是目錄</translation>
    </message>
    <message>
        <source>Is a directory</source>
        <extracomment>An error of the system, as the C library words it.</extracomment>
        <translation>是一個目錄</translation>
    </message>
    <message>
        <source>File exists</source>
        <extracomment>An error of the system, as the C library words it.</extracomment>
        <translation>檔案已存在</translation>
    </message>
    <message>
        <source>File name too long</source>
        <extracomment>An error of the system, as the C library words it.</extracomment>
        <translation>檔案名稱太長</translation>
    </message>
    <message>
        <source>System error %1</source>
        <extracomment>An error of the system that has no text in this language; %1 is its number.</extracomment>
        <translation>系統錯誤 %1</translation>
    </message>
</context>
<context>
    <name>KeySymbols</name>
    <message>
        <source>Key %1</source>
        <extracomment>A key that has no name; %1 is its number (the X keycode).</extracomment>
        <translation>按鍵 %1</translation>
    </message>
</context>
</TS>