<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en">
<context>
    <name>AppActions</name>
    <message>
        <source>Open</source>
        <extracomment>Context menu: open the app or folder.</extracomment>
        <translation>開く</translation>
    </message>
    <message>
        <source>Rename</source>
        <extracomment>Context menu: rename a folder.</extracomment>
        <translation>名前を変更</translation>
    </message>
    <message>
        <source>Dissolve Folder</source>
        <extracomment>Context menu: ungroup a folder; its apps take its place.</extracomment>
        <translation>フォルダーを解除</translation>
    </message>
    <message>
        <source>Show in File Manager</source>
        <extracomment>Context menu: show the app's file selected in the desktop's file manager.</extracomment>
        <translation>ファイルマネージャーで表示</translation>
    </message>
    <message>
        <source>Properties</source>
        <extracomment>Context menu: open the file manager's properties window of the app's file.</extracomment>
        <translation>プロパティ</translation>
    </message>
    <message>
        <source>Rename…</source>
        <extracomment>Context menu: give the app another name in the launcher.</extracomment>
        <translation>名前を変更…</translation>
    </message>
    <message>
        <source>Use Original Name</source>
        <extracomment>Context menu: drop the name given in the launcher.</extracomment>
        <translation>元の名前を使用</translation>
    </message>
    <message>
        <source>Hide</source>
        <extracomment>Context menu: take the app off the launcher's pages.</extracomment>
        <translation>非表示にする</translation>
    </message>
    <message>
        <source>Add to Favorites</source>
        <extracomment>Context menu: pin the app to the dock (the desktop's favourite apps).
----------
Button that adds the app to the dock's favourite apps.</extracomment>
        <translation>お気に入りに追加</translation>
    </message>
    <message>
        <source>Move to Trash…</source>
        <extracomment>Context menu: uninstall the app.</extracomment>
        <translation>ゴミ箱へ移動…</translation>
    </message>
    <message>
        <source>Apps installed for the whole system cannot be removed here.</source>
        <extracomment>Why uninstalling is unavailable.</extracomment>
        <translation>システム全体にインストールされたアプリはここでは削除できません。</translation>
    </message>
    <message numerus="yes">
        <source>Open %n Apps</source>
        <extracomment>Context menu, several apps marked: open them all.</extracomment>
        <translation><numerusform>%n 個のアプリを開く</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>Hide %n Apps</source>
        <extracomment>Context menu, several apps marked.</extracomment>
        <translation><numerusform>%n 個のアプリを隠す</numerusform></translation>
    </message>
    <message>
        <source>Move to Folder</source>
        <extracomment>Context menu: submenu of folders.</extracomment>
        <translation>フォルダーへ移動</translation>
    </message>
    <message>
        <source>New Folder</source>
        <extracomment>Context menu: make a folder from the selection.</extracomment>
        <translation>新しいフォルダー</translation>
    </message>
    <message>
        <source>Move Out of Folder</source>
        <extracomment>Context menu: take the app out of its folder.</extracomment>
        <translation>フォルダーから出す</translation>
    </message>
    <message>
        <source>“%1” is already in the favorites</source>
        <extracomment>Alert when the app is already among the dock's favourite apps.</extracomment>
        <translation>「%1」はすでにお気に入りにあります</translation>
    </message>
    <message>
        <source>Add “%1” to the favorites?</source>
        <extracomment>Confirmation title for adding the app to the dock's favourite apps.</extracomment>
        <translation>「%1」をお気に入りに追加しますか？</translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>Cancel button.</extracomment>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>“%1” could not be added to the favorites</source>
        <extracomment>Alert when the dock's list of favourite apps could not be read or written.</extracomment>
        <translation>「%1」をお気に入りに追加できませんでした</translation>
    </message>
    <message>
        <source>This desktop keeps its favorites in a form Kestrane cannot use.</source>
        <extracomment>Alert text: the desktop keeps its favourite apps in a form Kestrane cannot use.</extracomment>
        <translation>このデスクトップのお気に入りは、Kestrane が扱えない形式で保存されています。</translation>
    </message>
    <message>
        <source>This system keeps no settings, so the favorites cannot be saved.</source>
        <extracomment>Alert text: the system keeps settings in memory only, so the favourites cannot be saved.</extracomment>
        <translation>このシステムは設定を保存しないため、お気に入りを保存できません。</translation>
    </message>
    <message>
        <source>The favorites are locked by the system's settings.</source>
        <extracomment>Alert text: the desktop's settings do not allow the favourites to change.</extracomment>
        <translation>お気に入りはシステムの設定でロックされています。</translation>
    </message>
    <message>
        <source>The desktop's settings did not keep the new list.</source>
        <extracomment>Alert text: the desktop's settings store did not keep the new list of favourites.</extracomment>
        <translation>デスクトップの設定に新しいリストが保存されませんでした。</translation>
    </message>
</context>
<context>
    <name>AppCoordinator</name>
    <message>
        <source>“%1” is not available</source>
        <extracomment>Alert title: the app's volume is not connected.</extracomment>
        <translation>「%1」は利用できません</translation>
    </message>
    <message>
        <source>Connect “%1” to open it.</source>
        <extracomment>Alert text: the app's volume is not connected.</extracomment>
        <translation>開くには「%1」を接続してください。</translation>
    </message>
    <message>
        <source>“%1” could not be opened</source>
        <extracomment>Alert title: an app could not be opened; %1 is its name.</extracomment>
        <translation>「%1」を開けませんでした</translation>
    </message>
    <message>
        <source>Kestrane %1 (%2)</source>
        <extracomment>Check for updates: title with the version and build.</extracomment>
        <translation>Kestrane %1（%2）</translation>
    </message>
    <message>
        <source>This copy was built from source, so there is nowhere to check for updates. Updates come with your system's packages.</source>
        <extracomment>Check for updates: no update feed; updates come with the system's packages.</extracomment>
        <translation>このコピーはソースからビルドされたため、アップデートを確認する場所がありません。アップデートはシステムのパッケージとして提供されます。</translation>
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
        <translation>%1 について</translation>
    </message>
    <message>
        <source>Quit %1</source>
        <translation>%1 を終了</translation>
    </message>
    <message>
        <source>Edit</source>
        <extracomment>Menu title.</extracomment>
        <translation>編集</translation>
    </message>
    <message>
        <source>Undo</source>
        <extracomment>Edit menu item.</extracomment>
        <translation>元に戻す</translation>
    </message>
    <message>
        <source>Redo</source>
        <extracomment>Edit menu item.</extracomment>
        <translation>やり直す</translation>
    </message>
    <message>
        <source>Cut</source>
        <extracomment>Edit menu item.</extracomment>
        <translation>切り取り</translation>
    </message>
    <message>
        <source>Copy</source>
        <extracomment>Edit menu item.</extracomment>
        <translation>コピー</translation>
    </message>
    <message>
        <source>Paste</source>
        <extracomment>Edit menu item.</extracomment>
        <translation>貼り付け</translation>
    </message>
    <message>
        <source>Select All</source>
        <extracomment>Edit menu item.</extracomment>
        <translation>すべて選択</translation>
    </message>
    <message>
        <source>Window</source>
        <extracomment>Menu title.</extracomment>
        <translation>ウィンドウ</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Window menu item.</extracomment>
        <translation>閉じる</translation>
    </message>
</context>
<context>
    <name>AppIconStyle</name>
    <message>
        <source>Graphite</source>
        <extracomment>App icon style.</extracomment>
        <translation>グラファイト</translation>
    </message>
    <message>
        <source>Daylight</source>
        <extracomment>App icon style.</extracomment>
        <translation>デイライト</translation>
    </message>
    <message>
        <source>Indigo</source>
        <extracomment>App icon style.</extracomment>
        <translation>インディゴ</translation>
    </message>
</context>
<context>
    <name>BundleLaunch</name>
    <message>
        <source>Its Info.plist could not be read (%1).</source>
        <extracomment>Launch failure: the app's Info.plist could not be read; %1 says why.</extracomment>
        <translation>Info.plist を読み込めませんでした（%1）。</translation>
    </message>
    <message>
        <source>The app names no program to start.</source>
        <extracomment>Launch failure: the app bundle names no program to start.</extracomment>
        <translation>このアプリには起動するプログラムが指定されていません。</translation>
    </message>
    <message>
        <source>Its program “%1” does not exist.</source>
        <extracomment>Launch failure: the program of the app bundle does not exist; %1 is its path.</extracomment>
        <translation>プログラム「%1」が存在しません。</translation>
    </message>
    <message>
        <source>Its program lies outside the app.</source>
        <extracomment>Launch failure: the app's program is a link to a file outside the app.</extracomment>
        <translation>プログラムがアプリの外部にあります。</translation>
    </message>
    <message>
        <source>Its program is not a file that can be run.</source>
        <extracomment>Launch failure: the app's program is not a file that can be run.</extracomment>
        <translation>プログラムが実行可能なファイルではありません。</translation>
    </message>
    <message>
        <source>Its program could not be started (%1).</source>
        <extracomment>Launch failure: the system refused to start the app's program; %1 says why.</extracomment>
        <translation>プログラムを起動できませんでした（%1）。</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>unexpected argument “%1”; kestrane --help lists the options</source>
        <extracomment>Command line: a word that is no option; %1 is the word. Followed by how to see the options.</extracomment>
        <translation>予期しない引数「%1」です。オプションの一覧は kestrane --help で表示できます</translation>
    </message>
    <message>
        <source>option “%1” needs a value</source>
        <extracomment>Command line: an option given without the value it needs; %1 is the option.</extracomment>
        <translation>オプション「%1」には値が必要です</translation>
    </message>
    <message>
        <source>unknown option “%1”; kestrane --help lists the options</source>
        <extracomment>Command line: an unknown option; %1 is the option. Followed by how to see the options.</extracomment>
        <translation>不明なオプション「%1」です。オプションの一覧は kestrane --help で表示できます</translation>
    </message>
    <message>
        <source>Usage: kestrane [--help] [--version] [-Name value …]</source>
        <extracomment>Command line help: the usage line.</extracomment>
        <translation>使い方: kestrane [--help] [--version] [-名前 値 …]</translation>
    </message>
    <message>
        <source>Shows the launcher, a full-screen grid of your apps, and keeps running without a window. Running it again shows or hides the launcher of the copy that runs; bind it to a key in your desktop's keyboard settings.</source>
        <extracomment>Command line help: what the program does.</extracomment>
        <translation>ランチャー（アプリを並べた全画面のグリッド）を表示し、ウインドウがなくても動作し続けます。もう一度実行すると、動作中のコピーのランチャーを表示または非表示にします。デスクトップのキーボード設定でキーに割り当ててください。</translation>
    </message>
    <message>
        <source>Show this help and quit.</source>
        <extracomment>Command line help: the option that prints the help.</extracomment>
        <translation>このヘルプを表示して終了します。</translation>
    </message>
    <message>
        <source>Show the version and build number and quit.</source>
        <extracomment>Command line help: the option that prints the version.</extracomment>
        <translation>バージョンとビルド番号を表示して終了します。</translation>
    </message>
    <message>
        <source>Set a setting for this run only, for example:</source>
        <extracomment>Command line help: launch arguments, each a setting's name and a value for one run.</extracomment>
        <translation>この実行に限って設定を変更します。例:</translation>
    </message>
    <message>
        <source>start without showing the launcher</source>
        <extracomment>Command line help: the launch argument that starts without showing the launcher.</extracomment>
        <translation>ランチャーを表示せずに起動する</translation>
    </message>
    <message>
        <source>echo the log to standard error</source>
        <extracomment>Command line help: the launch argument that echoes the log.</extracomment>
        <translation>ログを標準エラー出力にも書き出す</translation>
    </message>
    <message>
        <source>open the launcher in a window</source>
        <extracomment>Command line help: the launch argument that opens the launcher in a window.</extracomment>
        <translation>ランチャーをウインドウで開く</translation>
    </message>
    <message>
        <source>Qt's own options (-platform, -display, -style, …) are accepted too.</source>
        <extracomment>Command line help: Qt's own options work too.</extracomment>
        <translation>Qt 自身のオプション（-platform、-display、-style、…）も使えます。</translation>
    </message>
    <message>
        <source>argument “%1” is not UTF-8 text</source>
        <extracomment>Command line: an argument whose bytes are not UTF-8 text; %1 is the argument, its other bytes in hexadecimal.</extracomment>
        <translation>引数「%1」は UTF-8 のテキストではありません</translation>
    </message>
</context>
<context>
    <name>DesktopLaunch</name>
    <message>
        <source>Its desktop entry could not be read (%1).</source>
        <extracomment>Launch failure: the app's desktop entry file could not be read; %1 says why.</extracomment>
        <translation>デスクトップエントリを読み込めませんでした（%1）。</translation>
    </message>
    <message>
        <source>Its desktop entry names no program to start.</source>
        <extracomment>Launch failure: the app's desktop entry names no program to start.</extracomment>
        <translation>デスクトップエントリに起動するプログラムが指定されていません。</translation>
    </message>
    <message>
        <source>The command in its desktop entry is malformed (%1).</source>
        <extracomment>Launch failure: the command in the app's desktop entry is malformed; %1 says how.</extracomment>
        <translation>デスクトップエントリのコマンドが不正です（%1）。</translation>
    </message>
    <message>
        <source>The program “%1” was not found.</source>
        <extracomment>Launch failure: the app's program is not installed; %1 is the program's name.</extracomment>
        <translation>プログラム「%1」が見つかりませんでした。</translation>
    </message>
    <message>
        <source>No terminal was found to run it in.</source>
        <extracomment>Launch failure: the app runs in a terminal window and no terminal program is installed.</extracomment>
        <translation>実行に使う端末が見つかりませんでした。</translation>
    </message>
    <message>
        <source>The folder “%1” it starts in does not exist.</source>
        <extracomment>Launch failure: the folder the app must start in does not exist; %1 is the folder.</extracomment>
        <translation>作業フォルダー「%1」が存在しません。</translation>
    </message>
    <message>
        <source>Its program could not be started (%1).</source>
        <extracomment>Launch failure: the system refused to start the app's program; %1 names it and says why.</extracomment>
        <translation>プログラムを起動できませんでした（%1）。</translation>
    </message>
    <message>
        <source>The app did not answer the request to open (%1).</source>
        <extracomment>Launch failure: the app did not answer the request to open; %1 is the error.</extracomment>
        <translation>アプリが開く要求に応答しませんでした（%1）。</translation>
    </message>
</context>
<context>
    <name>DockMenu</name>
    <message>
        <source>Recently Opened</source>
        <extracomment>Section of the menu of Kestrane's entry in a dock or task manager: the apps opened last.</extracomment>
        <translation>最近開いた項目</translation>
    </message>
    <message>
        <source>Apps</source>
        <extracomment>Section of the menu of Kestrane's entry in a dock or task manager: every app.</extracomment>
        <translation>アプリ</translation>
    </message>
</context>
<context>
    <name>GridItemAccessibility</name>
    <message>
        <source>folder</source>
        <extracomment>Screen readers: what a folder in the grid is.</extracomment>
        <translation>フォルダー</translation>
    </message>
    <message>
        <source>app</source>
        <extracomment>Screen readers: what an app in the grid is.</extracomment>
        <translation>アプリ</translation>
    </message>
</context>
<context>
    <name>HotCornerTrigger</name>
    <message>
        <source>Kestrane cannot see the pointer over other apps here: hot corners work only in an X11 session.</source>
        <extracomment>Settings: why a chosen hot corner does nothing (in a Wayland session, or without an X server).</extracomment>
        <translation>ここでは Kestrane は他のアプリ上のポインタを認識できません。ホットコーナーは X11 セッションでのみ機能します。</translation>
    </message>
</context>
<context>
    <name>LauncherMenu</name>
    <message>
        <source>Open Kestrane</source>
        <extracomment>Tray icon menu: shows the launcher.</extracomment>
        <translation>Kestrane を開く</translation>
    </message>
    <message>
        <source>Settings…</source>
        <extracomment>Launcher menu.</extracomment>
        <translation>設定…</translation>
    </message>
    <message>
        <source>Sort By</source>
        <extracomment>Launcher menu section.</extracomment>
        <translation>並べ替え</translation>
    </message>
    <message>
        <source>Custom</source>
        <extracomment>Sort order: as arranged.</extracomment>
        <translation>カスタム</translation>
    </message>
    <message>
        <source>Name</source>
        <extracomment>Sort order.</extracomment>
        <translation>名前</translation>
    </message>
    <message>
        <source>A to Z</source>
        <extracomment>Sort by name, ascending.</extracomment>
        <translation>A から Z</translation>
    </message>
    <message>
        <source>Z to A</source>
        <extracomment>Sort by name, descending.</extracomment>
        <translation>Z から A</translation>
    </message>
    <message>
        <source>Date Added</source>
        <extracomment>Sort order.</extracomment>
        <translation>追加日</translation>
    </message>
    <message>
        <source>Newest First</source>
        <extracomment>Sort by date added.</extracomment>
        <translation>新しい順</translation>
    </message>
    <message>
        <source>Oldest First</source>
        <extracomment>Sort by date added.</extracomment>
        <translation>古い順</translation>
    </message>
    <message>
        <source>Date Last Opened</source>
        <extracomment>Sort order.</extracomment>
        <translation>最後に開いた日</translation>
    </message>
    <message>
        <source>Most Recent First</source>
        <extracomment>Sort by date last opened.</extracomment>
        <translation>新しい順</translation>
    </message>
    <message>
        <source>Least Recent First</source>
        <extracomment>Sort by date last opened.</extracomment>
        <translation>古い順</translation>
    </message>
    <message>
        <source>Most Used</source>
        <extracomment>Sort order: most launches first.</extracomment>
        <translation>使用頻度順</translation>
    </message>
    <message>
        <source>Browsing Style</source>
        <extracomment>Launcher menu section.</extracomment>
        <translation>表示方法</translation>
    </message>
    <message>
        <source>Paged</source>
        <extracomment>Browsing style.</extracomment>
        <translation>ページ</translation>
    </message>
    <message>
        <source>Scroll</source>
        <extracomment>Browsing style.</extracomment>
        <translation>スクロール</translation>
    </message>
    <message>
        <source>Check for Updates…</source>
        <extracomment>Launcher menu.</extracomment>
        <translation>アップデートを確認…</translation>
    </message>
    <message>
        <source>Quit Kestrane</source>
        <extracomment>Launcher menu.</extracomment>
        <translation>Kestrane を終了</translation>
    </message>
</context>
<context>
    <name>LauncherShortcut</name>
    <message>
        <source>%1 is taken by another program.</source>
        <extracomment>Settings: the global shortcut is held by another program; the combination.</extracomment>
        <translation>%1 は別のプログラムが使用しています。</translation>
    </message>
</context>
<context>
    <name>LaunchpadKeyTrigger</name>
    <message>
        <source>The key could not be caught.</source>
        <extracomment>Settings: the launcher key could not be caught (another program holds it, or it names no key).</extracomment>
        <translation>キーを捕捉できませんでした。</translation>
    </message>
    <message>
        <source>In a Wayland session, Kestrane cannot catch keys that other apps receive.</source>
        <extracomment>Settings: why the Launchpad key or the shortcut does nothing in a Wayland session.</extracomment>
        <translation>Wayland セッションでは、Kestrane は他のアプリが受け取るキーを捕捉できません。</translation>
    </message>
    <message>
        <source>Keys can only be caught on an X11 display.</source>
        <extracomment>Settings: why the Launchpad key or the shortcut does nothing without an X server.</extracomment>
        <translation>キーを捕捉できるのは X11 ディスプレイ上のみです。</translation>
    </message>
</context>
<context>
    <name>LayoutController</name>
    <message>
        <source>No arrangement from a Mac found</source>
        <extracomment>Alert title when there is no arrangement of a Mac's Launchpad to import.</extracomment>
        <translation>Mac からの配置が見つかりません</translation>
    </message>
    <message>
        <source>No arrangement from the Launchpad of macOS 15 or earlier was found. To bring yours over, copy the folder “com.apple.dock.launchpad” from the Mac into %1.</source>
        <extracomment>Alert text when importing the old Launchpad arrangement fails; %1 is the folder (~/.local/share/Kestrane/Darwin) to put the copied database into.</extracomment>
        <translation>macOS 15 以前の Launchpad の配置が見つかりませんでした。配置を移行するには、Mac から「com.apple.dock.launchpad」フォルダーを %1 にコピーしてください。</translation>
    </message>
    <message>
        <source>That file is from a newer version of Kestrane.</source>
        <extracomment>Settings: layout import failed.</extracomment>
        <translation>このファイルは新しいバージョンの Kestrane で作成されたものです。</translation>
    </message>
    <message>
        <source>Folder</source>
        <extracomment>Name of a new folder whose apps declare no category.</extracomment>
        <translation>フォルダー</translation>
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
        <translation>外観</translation>
    </message>
    <message>
        <source>Apps</source>
        <extracomment>Settings tab.</extracomment>
        <translation>アプリ</translation>
    </message>
    <message>
        <source>Advanced</source>
        <extracomment>Settings tab.</extracomment>
        <translation>詳細</translation>
    </message>
    <message>
        <source>About</source>
        <extracomment>Settings tab.</extracomment>
        <translation>情報</translation>
    </message>
    <message>
        <source>Top Left</source>
        <extracomment>Hot corner.</extracomment>
        <translation>左上</translation>
    </message>
    <message>
        <source>Top Right</source>
        <extracomment>Hot corner.</extracomment>
        <translation>右上</translation>
    </message>
    <message>
        <source>Bottom Left</source>
        <extracomment>Hot corner.</extracomment>
        <translation>左下</translation>
    </message>
    <message>
        <source>Bottom Right</source>
        <extracomment>Hot corner.</extracomment>
        <translation>右下</translation>
    </message>
    <message>
        <source>Custom</source>
        <extracomment>Sort order: as arranged.</extracomment>
        <translation>カスタム</translation>
    </message>
    <message>
        <source>Name, A to Z</source>
        <extracomment>Sort order.</extracomment>
        <translation>名前（A から Z）</translation>
    </message>
    <message>
        <source>Name, Z to A</source>
        <extracomment>Sort order.</extracomment>
        <translation>名前（Z から A）</translation>
    </message>
    <message>
        <source>Date Added, Newest First</source>
        <extracomment>Sort order.</extracomment>
        <translation>追加日（新しい順）</translation>
    </message>
    <message>
        <source>Date Added, Oldest First</source>
        <extracomment>Sort order.</extracomment>
        <translation>追加日（古い順）</translation>
    </message>
    <message>
        <source>Date Last Opened, Most Recent First</source>
        <extracomment>Sort order.</extracomment>
        <translation>最後に開いた日（新しい順）</translation>
    </message>
    <message>
        <source>Date Last Opened, Least Recent First</source>
        <extracomment>Sort order.</extracomment>
        <translation>最後に開いた日（古い順）</translation>
    </message>
    <message>
        <source>Most Used</source>
        <extracomment>Sort order: most launches first.</extracomment>
        <translation>使用頻度順</translation>
    </message>
</context>
<context>
    <name>SettingsModel</name>
    <message numerus="yes">
        <source>Listening to %n touchpad(s).</source>
        <extracomment>Settings: pinch status.</extracomment>
        <translation><numerusform>%n 台のタッチパッドを監視しています。</numerusform></translation>
    </message>
    <message>
        <source>Unavailable: %1</source>
        <extracomment>Settings: pinch status.</extracomment>
        <translation>利用できません: %1</translation>
    </message>
    <message>
        <source>Off.</source>
        <extracomment>Settings: pinch status.</extracomment>
        <translation>オフです。</translation>
    </message>
    <message>
        <source>Allow Kestrane in System Settings › General › Login Items.</source>
        <extracomment>Settings: login item needs approval.</extracomment>
        <translation>設定 › 一般 › ログイン項目で Kestrane を許可してください。</translation>
    </message>
    <message>
        <source>Accessibility</source>
        <extracomment>Settings: the Accessibility pane of Privacy &amp; Security, as macOS 26 names it.</extracomment>
        <translation>アクセシビリティ</translation>
    </message>
    <message>
        <source>Imported the arrangement from a Mac, if there was one.</source>
        <extracomment>Settings: after importing the arrangement a Mac's Launchpad kept.</extracomment>
        <translation>Mac の配置があればインポートしました。</translation>
    </message>
    <message>
        <source>Exported to %1.</source>
        <extracomment>Settings: after exporting.</extracomment>
        <translation>%1 にエクスポートしました。</translation>
    </message>
    <message>
        <source>Imported %1.</source>
        <extracomment>Settings: after importing a file.</extracomment>
        <translation>%1 をインポートしました。</translation>
    </message>
    <message>
        <source>Add</source>
        <extracomment>Settings: button in the folder chooser.</extracomment>
        <translation>追加</translation>
    </message>
    <message>
        <source>Sort all apps by name?</source>
        <extracomment>Confirmation title for resetting the layout.</extracomment>
        <translation>すべてのアプリを名前順に並べ替えますか？</translation>
    </message>
    <message>
        <source>Folders and your arrangement are replaced by one alphabetical list. The previous layout is kept as a backup.</source>
        <extracomment>Confirmation text for resetting the layout.</extracomment>
        <translation>フォルダーと現在の配置は、アルファベット順の 1 つのリストに置き換えられます。以前のレイアウトはバックアップとして保持されます。</translation>
    </message>
    <message>
        <source>Sort by Name</source>
        <extracomment>Button that resets the layout.</extracomment>
        <translation>名前順に並べ替え</translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>Cancel button.</extracomment>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>no touchpad found</source>
        <extracomment>Settings: why the pinch is unavailable.</extracomment>
        <translation>タッチパッドが見つかりません</translation>
    </message>
    <message>
        <source>no permission to read the touchpad (%1); add the user to the group “input” (which can read every keyboard too), or install Kestrane’s touchpad rule (70-kestrane-touchpad.rules), then log in again</source>
        <extracomment>Settings: why the pinch is unavailable. %1 is the device file; "input" is the group's name and 70-kestrane-touchpad.rules a file name, both left as they are.</extracomment>
        <translation>タッチパッドを読み取る権限がありません（%1）。ユーザーを「input」グループ（すべてのキーボードも読み取れます）に追加するか、Kestrane のタッチパッド規則（70-kestrane-touchpad.rules）をインストールしてから、ログインし直してください</translation>
    </message>
    <message>
        <source>the touchpad’s data no longer has the expected layout</source>
        <extracomment>Settings: why the pinch is unavailable.</extracomment>
        <translation>タッチパッドのデータが想定した形式ではなくなりました</translation>
    </message>
    <message>
        <source>the touchpad could not be read (%1)</source>
        <extracomment>Settings: why the pinch is unavailable. %1 is the system's own message, left as it is.</extracomment>
        <translation>タッチパッドを読み取れませんでした（%1）</translation>
    </message>
    <message>
        <source>There is no home folder to keep the autostart entry in.</source>
        <extracomment>Settings: the login item cannot be turned on.</extracomment>
        <translation>自動起動エントリを置くホームフォルダがありません。</translation>
    </message>
    <message>
        <source>Kestrane’s location cannot be written into an autostart entry.</source>
        <extracomment>Settings: the login item cannot be turned on.</extracomment>
        <translation>Kestrane の場所を自動起動エントリに書き込めません。</translation>
    </message>
</context>
<context>
    <name>ShortcutService</name>
    <message>
        <source>Show or Hide the Launcher</source>
        <extracomment>The name of Kestrane's global shortcut in the desktop's keyboard settings.</extracomment>
        <translation>ランチャーを表示／非表示</translation>
    </message>
    <message>
        <source>Launcher Key</source>
        <extracomment>The name of Kestrane's launcher key (a key that shows or hides the launcher) in the desktop's keyboard settings.</extracomment>
        <translation>ランチャーキー</translation>
    </message>
</context>
<context>
    <name>UniformType</name>
    <message>
        <source>Business</source>
        <translation>ビジネス</translation>
    </message>
    <message>
        <source>Developer Tools</source>
        <translation>開発ツール</translation>
    </message>
    <message>
        <source>Education</source>
        <translation>教育</translation>
    </message>
    <message>
        <source>Entertainment</source>
        <translation>エンターテインメント</translation>
    </message>
    <message>
        <source>Finance</source>
        <translation>ファイナンス</translation>
    </message>
    <message>
        <source>Games</source>
        <translation>ゲーム</translation>
    </message>
    <message>
        <source>Action Games</source>
        <translation>アクションゲーム</translation>
    </message>
    <message>
        <source>Adventure Games</source>
        <translation>アドベンチャーゲーム</translation>
    </message>
    <message>
        <source>Arcade Games</source>
        <translation>アーケードゲーム</translation>
    </message>
    <message>
        <source>Board Games</source>
        <translation>ボードゲーム</translation>
    </message>
    <message>
        <source>Card Games</source>
        <translation>カードゲーム</translation>
    </message>
    <message>
        <source>Casino Games</source>
        <translation>カジノゲーム</translation>
    </message>
    <message>
        <source>Dice Games</source>
        <translation>ダイスゲーム</translation>
    </message>
    <message>
        <source>Educational Games</source>
        <translation>教育ゲーム</translation>
    </message>
    <message>
        <source>Family Games</source>
        <translation>ファミリーゲーム</translation>
    </message>
    <message>
        <source>Kids Games</source>
        <translation>キッズゲーム</translation>
    </message>
    <message>
        <source>Music Games</source>
        <translation>音楽ゲーム</translation>
    </message>
    <message>
        <source>Puzzle Games</source>
        <translation>パズルゲーム</translation>
    </message>
    <message>
        <source>Racing Games</source>
        <translation>レースゲーム</translation>
    </message>
    <message>
        <source>Role Playing Games</source>
        <translation>ロールプレイングゲーム</translation>
    </message>
    <message>
        <source>Simulation Games</source>
        <translation>シミュレーションゲーム</translation>
    </message>
    <message>
        <source>Sports Games</source>
        <translation>スポーツゲーム</translation>
    </message>
    <message>
        <source>Strategy Games</source>
        <translation>ストラテジーゲーム</translation>
    </message>
    <message>
        <source>Trivia Games</source>
        <translation>クイズゲーム</translation>
    </message>
    <message>
        <source>Word Games</source>
        <translation>ワードゲーム</translation>
    </message>
    <message>
        <source>Graphics &amp; Design</source>
        <translation>グラフィック＆デザイン</translation>
    </message>
    <message>
        <source>Healthcare &amp; Fitness</source>
        <translation>ヘルスケア＆フィットネス</translation>
    </message>
    <message>
        <source>Lifestyle</source>
        <translation>ライフスタイル</translation>
    </message>
    <message>
        <source>Medical</source>
        <translation>メディカル</translation>
    </message>
    <message>
        <source>Music</source>
        <translation>ミュージック</translation>
    </message>
    <message>
        <source>News</source>
        <translation>ニュース</translation>
    </message>
    <message>
        <source>Photography</source>
        <translation>写真</translation>
    </message>
    <message>
        <source>Productivity</source>
        <translation>仕事効率化</translation>
    </message>
    <message>
        <source>Reference</source>
        <translation>リファレンス</translation>
    </message>
    <message>
        <source>Social Networking</source>
        <translation>ソーシャルネットワーキング</translation>
    </message>
    <message>
        <source>Sports</source>
        <translation>スポーツ</translation>
    </message>
    <message>
        <source>Travel</source>
        <translation>旅行</translation>
    </message>
    <message>
        <source>Utilities</source>
        <translation>ユーティリティ</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>ビデオ</translation>
    </message>
    <message>
        <source>Weather</source>
        <translation>天気</translation>
    </message>
</context>
<context>
    <name>UninstallModel</name>
    <message>
        <source>Application</source>
        <extracomment>Uninstall sheet: group of the app itself.</extracomment>
        <translation>アプリケーション</translation>
    </message>
    <message>
        <source>Data</source>
        <extracomment>Uninstall sheet group: an app's data files (~/.local/share and the like).</extracomment>
        <translation>データ</translation>
    </message>
    <message>
        <source>Cached Files</source>
        <extracomment>Uninstall sheet group: an app's cache (~/.cache).</extracomment>
        <translation>キャッシュファイル</translation>
    </message>
    <message>
        <source>Configuration Files</source>
        <extracomment>Uninstall sheet group: an app's configuration (~/.config).</extracomment>
        <translation>設定ファイル</translation>
    </message>
    <message>
        <source>Containers</source>
        <extracomment>Uninstall sheet group.</extracomment>
        <translation>コンテナ</translation>
    </message>
    <message>
        <source>Shared Containers</source>
        <extracomment>Uninstall sheet group (Group Containers).</extracomment>
        <translation>共有コンテナ</translation>
    </message>
    <message>
        <source>State</source>
        <extracomment>Uninstall sheet group: what an app keeps between runs (~/.local/state).</extracomment>
        <translation>状態</translation>
    </message>
    <message>
        <source>Website Data</source>
        <extracomment>Uninstall sheet group (HTTPStorages, WebKit, cookies).</extracomment>
        <translation>Web サイトのデータ</translation>
    </message>
    <message>
        <source>Logs</source>
        <extracomment>Uninstall sheet group.</extracomment>
        <translation>ログ</translation>
    </message>
    <message>
        <source>Login and Background Items</source>
        <extracomment>Uninstall sheet group (launch agents, as System Settings calls them).</extracomment>
        <translation>ログイン項目とバックグラウンド項目</translation>
    </message>
</context>
<context>
    <name>UninstallSheet</name>
    <message>
        <source>Show in File Manager</source>
        <extracomment>Tooltip of the button that shows a leftover in the file manager.</extracomment>
        <translation>ファイルマネージャーで表示</translation>
    </message>
    <message>
        <source>It was installed for all users: only an administrator can remove it.</source>
        <translation>すべてのユーザー向けにインストールされているため、管理者だけが削除できます。</translation>
    </message>
    <message>
        <source>All</source>
        <translation>すべて</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Move to Trash</source>
        <translation>ゴミ箱へ移動</translation>
    </message>
</context>
<context>
    <name>Uninstaller</name>
    <message>
        <source>Move “%1” to the Trash?</source>
        <extracomment>Uninstall confirmation title.</extracomment>
        <translation>「%1」をゴミ箱へ移動しますか？</translation>
    </message>
    <message>
        <source>It was installed for all users: only an administrator can remove it.</source>
        <translation>すべてのユーザー向けにインストールされているため、管理者だけが削除できます。</translation>
    </message>
    <message>
        <source>Apps installed for the whole system cannot be removed here.</source>
        <extracomment>Why uninstalling is unavailable.</extracomment>
        <translation>システム全体にインストールされたアプリはここでは削除できません。</translation>
    </message>
    <message>
        <source>Quit it first, then move it to the Trash.</source>
        <extracomment>Alert text: quit the app before uninstalling.</extracomment>
        <translation>先にアプリを終了してから、ゴミ箱へ移動してください。</translation>
    </message>
    <message>
        <source>Another file system is mounted here, so it stays where it is.</source>
        <extracomment>Uninstall sheet: why an entry cannot be moved to the Trash.</extracomment>
        <translation>ここには別のファイルシステムがマウントされているため、このまま残します。</translation>
    </message>
    <message>
        <source>Another file system is mounted inside it, so it stays where it is.</source>
        <extracomment>Uninstall sheet: why an entry cannot be moved to the Trash.</extracomment>
        <translation>この中に別のファイルシステムがマウントされているため、このまま残します。</translation>
    </message>
    <message>
        <source>The mounted file systems cannot be read, so it stays where it is.</source>
        <extracomment>Uninstall sheet: why an entry cannot be moved to the Trash.</extracomment>
        <translation>マウントされているファイルシステムを読み取れないため、このまま残します。</translation>
    </message>
    <message>
        <source>It lies on the system’s own disk, which keeps no Trash, so it stays where it is.</source>
        <extracomment>Uninstall sheet: why an entry cannot be moved to the Trash.</extracomment>
        <translation>システム自身のディスク上にあり、そこにはゴミ箱がないため、そのまま残ります。</translation>
    </message>
    <message>
        <source>It cannot be moved to the Trash.</source>
        <extracomment>Why a file could not be moved to the Trash.</extracomment>
        <translation>ゴミ箱に移動できません。</translation>
    </message>
    <message>
        <source>It is in the Trash already.</source>
        <extracomment>Why a file could not be moved to the Trash.</extracomment>
        <translation>すでにゴミ箱にあります。</translation>
    </message>
    <message>
        <source>It changed since it was listed, so it stays where it is.</source>
        <extracomment>Why a file could not be moved to the Trash: it was replaced by another since the sheet listed it.</extracomment>
        <translation>一覧に載せた後で変更されたため、そのまま残ります。</translation>
    </message>
    <message>
        <source>There is no Trash that can safely take it.</source>
        <extracomment>Why a file could not be moved to the Trash.</extracomment>
        <translation>安全に受け入れられるゴミ箱がありません。</translation>
    </message>
    <message>
        <source>It lies on another file system than its Trash.</source>
        <extracomment>Why a file could not be moved to the Trash: it would have to be copied.</extracomment>
        <translation>ゴミ箱とは別のファイルシステム上にあります。</translation>
    </message>
    <message>
        <source>Its record in the Trash could not be written: %1</source>
        <extracomment>Why a file could not be moved to the Trash; %1 is the system's reason.</extracomment>
        <translation>ゴミ箱の記録を書き込めませんでした: %1</translation>
    </message>
    <message>
        <source>The Trash holds too many items of that name.</source>
        <extracomment>Why a file could not be moved to the Trash.</extracomment>
        <translation>ゴミ箱に同じ名前の項目が多すぎます。</translation>
    </message>
    <message>
        <source>The record of the interrupted uninstall cannot be read.</source>
        <extracomment>Why an interrupted uninstall could not be finished.</extracomment>
        <translation>中断されたアンインストールの記録を読み込めません。</translation>
    </message>
    <message>
        <source>It belongs to an item that could not be moved.</source>
        <extracomment>Why a file was not moved to the Trash.</extracomment>
        <translation>移動できなかった項目に属しています。</translation>
    </message>
</context>
<context>
    <name>kestrane::AboutPane</name>
    <message>
        <source>Version %1 (%2)</source>
        <extracomment>About: version and build.</extracomment>
        <translation>バージョン %1（%2）</translation>
    </message>
    <message>
        <source>Your apps, one gesture away, on the pages of a full-screen grid.</source>
        <extracomment>About: what Kestrane is.</extracomment>
        <translation>ジェスチャー 1 つで、あなたのアプリを。全画面のグリッドのページに並べて。</translation>
    </message>
    <message>
        <source>Check for Updates…</source>
        <translation>アップデートを確認…</translation>
    </message>
</context>
<context>
    <name>kestrane::AdvancedPane</name>
    <message>
        <source>Touchpad</source>
        <extracomment>Settings section: the pinch on a touchpad.</extracomment>
        <translation>タッチパッド</translation>
    </message>
    <message>
        <source>Let go at least this fast and it finishes opening or closing, however little you pinched; slower, it goes whichever way is nearer.</source>
        <translation>指を離す速さがこれ以上なら、つまんだ量がわずかでも開く・閉じる動作が最後まで完了します。これより遅い場合は、近いほうの状態へ進みます。</translation>
    </message>
    <message>
        <source>Pinch Sensitivity</source>
        <translation>ピンチの感度</translation>
    </message>
    <message>
        <source>Less</source>
        <translation>低い</translation>
    </message>
    <message>
        <source>More</source>
        <translation>高い</translation>
    </message>
    <message>
        <source>Release Speed That Finishes</source>
        <translation>動作を完了させる離す速さ</translation>
    </message>
    <message>
        <source>Slow</source>
        <translation>遅い</translation>
    </message>
    <message>
        <source>Fast</source>
        <translation>速い</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状態</translation>
    </message>
    <message>
        <source>Touchpad Settings…</source>
        <extracomment>Settings button: opens the desktop's own touchpad settings.</extracomment>
        <translation>タッチパッドの設定…</translation>
    </message>
    <message>
        <source>Show Me How…</source>
        <translation>手順を表示…</translation>
    </message>
    <message>
        <source>Hot Corner</source>
        <translation>ホットコーナー</translation>
    </message>
    <message>
        <source>Wait Before Opening</source>
        <translation>開くまでの待ち時間</translation>
    </message>
    <message>
        <source>Launcher Key</source>
        <extracomment>Settings section: the key that shows or hides the launcher from anywhere.</extracomment>
        <translation>ランチャーキー</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>デフォルト</translation>
    </message>
    <message>
        <source>Key</source>
        <extracomment>Settings row: which key is the launcher key; its name follows.</extracomment>
        <translation>キー</translation>
    </message>
    <message>
        <source>The key could not be caught.</source>
        <translation>キーを捕捉できませんでした。</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>レイアウト</translation>
    </message>
    <message>
        <source>The layout is saved as it changes; the last ten versions are kept in Backups next to it.</source>
        <translation>レイアウトは変更のたびに保存され、直近 10 個のバージョンが同じ場所の Backups に保持されます。</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>インポート</translation>
    </message>
    <message>
        <source>Arrangement from a Mac</source>
        <extracomment>Settings row: bring over the arrangement a Mac's Launchpad kept (its database, copied here).</extracomment>
        <translation>Mac からの配置</translation>
    </message>
    <message>
        <source>Export…</source>
        <translation>エクスポート…</translation>
    </message>
    <message>
        <source>Import…</source>
        <translation>インポート…</translation>
    </message>
    <message>
        <source>Show in File Manager</source>
        <translation>ファイルマネージャーで表示</translation>
    </message>
    <message>
        <source>Layout File</source>
        <translation>レイアウトファイル</translation>
    </message>
    <message>
        <source>Sort All Apps by Name…</source>
        <translation>すべてのアプリを名前順に並べ替え…</translation>
    </message>
    <message>
        <source>Arrangement</source>
        <translation>配置</translation>
    </message>
    <message>
        <source>A gesture program also acts on a pinch of four or five fingers, so both will happen.</source>
        <extracomment>Settings: a gesture program (touchégg, libinput-gestures or fusuma) also acts on the pinch.</extracomment>
        <translation>ジェスチャーのプログラムも 4 本または 5 本指のピンチに反応するため、両方が起こります。</translation>
    </message>
    <message>
        <source>No other program acts on a pinch of four or five fingers.</source>
        <extracomment>Settings: no gesture program acts on the pinch besides Kestrane.</extracomment>
        <translation>4 本または 5 本指のピンチに反応するほかのプログラムはありません。</translation>
    </message>
    <message>
        <source>Press a key…</source>
        <translation>キーを押してください…</translation>
    </message>
    <message>
        <source>Use Another Key…</source>
        <translation>別のキーを使用…</translation>
    </message>
</context>
<context>
    <name>kestrane::AppearancePane</name>
    <message>
        <source>Browsing</source>
        <translation>表示</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>フルスクリーン</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>ウィンドウ</translation>
    </message>
    <message>
        <source>Open As</source>
        <translation>開き方</translation>
    </message>
    <message>
        <source>Paged</source>
        <translation>ページ</translation>
    </message>
    <message>
        <source>Scroll</source>
        <translation>スクロール</translation>
    </message>
    <message>
        <source>Browsing Style</source>
        <translation>表示方法</translation>
    </message>
    <message>
        <source>Sort By</source>
        <translation>並べ替え</translation>
    </message>
    <message>
        <source>While apps are sorted they cannot be rearranged by dragging. Your own arrangement comes back with Custom.</source>
        <translation>並べ替えが有効な間は、ドラッグでアプリを配置し直すことはできません。「カスタム」を選ぶと自分の配置に戻ります。</translation>
    </message>
    <message>
        <source>Opening and Closing</source>
        <translation>開閉</translation>
    </message>
    <message>
        <source>Where You Left Off</source>
        <translation>前回の位置</translation>
    </message>
    <message>
        <source>First Page</source>
        <translation>最初のページ</translation>
    </message>
    <message>
        <source>When Opening</source>
        <translation>開くとき</translation>
    </message>
    <message>
        <source>With the Pointer</source>
        <translation>ポインターのあるディスプレイ</translation>
    </message>
    <message>
        <source>Main Display</source>
        <translation>メインディスプレイ</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>ディスプレイ</translation>
    </message>
    <message>
        <source>Click Empty Space to Close</source>
        <translation>何もない場所をクリックして閉じる</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>グリッド</translation>
    </message>
    <message>
        <source>Columns</source>
        <translation>列</translation>
    </message>
    <message>
        <source>Rows</source>
        <translation>行</translation>
    </message>
    <message>
        <source>Icon Size</source>
        <translation>アイコンのサイズ</translation>
    </message>
    <message>
        <source>Show Names</source>
        <translation>名前を表示</translation>
    </message>
    <message>
        <source>Background and Motion</source>
        <translation>背景と動き</translation>
    </message>
    <message>
        <source>Background Blur</source>
        <translation>背景のぼかし</translation>
    </message>
    <message>
        <source>Background Darkness</source>
        <translation>背景の暗さ</translation>
    </message>
    <message>
        <source>Animation Speed</source>
        <translation>アニメーションの速度</translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation>デフォルトに戻す</translation>
    </message>
</context>
<context>
    <name>kestrane::AppsPane</name>
    <message>
        <source>Launchers</source>
        <translation>ランチャー</translation>
    </message>
    <message>
        <source>Opening either from Kestrane only brings up a launcher again. Hidden, they are left out of the grid and of search.</source>
        <translation>Kestrane からどちらを開いても、ランチャーがもう一度表示されるだけです。非表示にすると、グリッドと検索の対象から外れます。</translation>
    </message>
    <message>
        <source>Hide Kestrane</source>
        <translation>Kestrane を非表示</translation>
    </message>
    <message>
        <source>Hide Apps, the System's Launcher</source>
        <extracomment>Settings switch: leave out "Apps", the launcher app of macOS, where a copy of it was brought over.</extracomment>
        <translation>システムのランチャー「アプリ」を非表示</translation>
    </message>
    <message>
        <source>Hidden Apps</source>
        <translation>非表示のアプリ</translation>
    </message>
    <message>
        <source>Hide an app from its context menu in the launcher.</source>
        <translation>アプリを非表示にするには、ランチャーでそのアプリのコンテキストメニューを使います。</translation>
    </message>
    <message>
        <source>Folders Searched for Apps</source>
        <translation>アプリを検索するフォルダー</translation>
    </message>
    <message>
        <source>Add Folder…</source>
        <translation>フォルダーを追加…</translation>
    </message>
    <message>
        <source>No hidden apps.</source>
        <translation>非表示のアプリはありません。</translation>
    </message>
    <message>
        <source>Show Again</source>
        <translation>再表示</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Opening Kestrane from its own launcher only brings the launcher up again. Hidden, it is left out of the grid and of search.</source>
        <extracomment>Settings: the note under "Hide Kestrane" when it is the only launcher to hide.</extracomment>
        <translation>Kestrane を自身のランチャーから開いても、ランチャーがもう一度表示されるだけです。非表示にすると、グリッドと検索の対象から外れます。</translation>
    </message>
</context>
<context>
    <name>kestrane::GeneralPane</name>
    <message>
        <source>Launch</source>
        <translation>起動</translation>
    </message>
    <message>
        <source>Start at Login</source>
        <translation>ログイン時に起動</translation>
    </message>
    <message>
        <source>Keyboard Shortcut</source>
        <translation>キーボードショートカット</translation>
    </message>
    <message>
        <source>Launcher Key</source>
        <extracomment>Settings switch: a key that shows or hides the launcher from anywhere (by default the Launchpad key of Apple keyboards, XF86LaunchB); which key is chosen under Advanced.</extracomment>
        <translation>ランチャーキー</translation>
    </message>
    <message>
        <source>Needs permission in Privacy &amp; Security › %1 to catch the key before the system does.</source>
        <translation>システムより先にキーを捕捉するには、プライバシーとセキュリティ › %1 で許可が必要です。</translation>
    </message>
    <message>
        <source>Open System Settings…</source>
        <translation>設定を開く…</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>オフ</translation>
    </message>
    <message>
        <source>Pinch with Thumb and Three Fingers</source>
        <translation>親指と 3 本指でピンチ</translation>
    </message>
    <message>
        <source>Touchpad</source>
        <extracomment>Settings: which gesture on the touchpad opens and closes the launcher.</extracomment>
        <translation>タッチパッド</translation>
    </message>
    <message>
        <source>Hot Corner</source>
        <translation>ホットコーナー</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>外観</translation>
    </message>
    <message>
        <source>Show Tray Icon</source>
        <extracomment>Settings switch: Kestrane's icon in the tray of the desktop's panel (its menu opens the launcher, the settings, or quits).</extracomment>
        <translation>システムトレイにアイコンを表示</translation>
    </message>
    <message>
        <source>Settings Only</source>
        <translation>設定のみ</translation>
    </message>
    <message>
        <source>Recently Opened Apps</source>
        <translation>最近開いたアプリ</translation>
    </message>
    <message>
        <source>All Apps</source>
        <translation>すべてのアプリ</translation>
    </message>
    <message>
        <source>Dock or Task Manager Menu</source>
        <extracomment>Settings: what the menu of Kestrane's entry in a dock or task manager (its right-click menu) lists.</extracomment>
        <translation>ドックやタスクマネージャーのメニュー</translation>
    </message>
    <message>
        <source>App Icon</source>
        <translation>アプリのアイコン</translation>
    </message>
    <message>
        <source>Kestrane restarts in the new language straight away.</source>
        <translation>Kestrane はすぐに新しい言語で再起動します。</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>言語</translation>
    </message>
    <message>
        <source>Same as the System</source>
        <translation>システムと同じ</translation>
    </message>
    <message>
        <source>This desktop has no system tray, so the icon cannot be shown.</source>
        <extracomment>Settings: under the switch of the tray icon, while it is on and the desktop has neither a StatusNotifierItem host nor an XEmbed system tray to show it in.</extracomment>
        <translation>このデスクトップにはシステムトレイがないため、アイコンを表示できません。</translation>
    </message>
</context>
<context>
    <name>kestrane::GestureHintView</name>
    <message>
        <source>Touchpad Gestures</source>
        <extracomment>Gesture hint window title: how to make the touchpad's pinch open Kestrane alone.</extracomment>
        <translation>タッチパッドのジェスチャー</translation>
    </message>
    <message>
        <source>Turn Off Two System Gestures</source>
        <translation>2 つのシステムジェスチャーをオフにする</translation>
    </message>
    <message>
        <source>This closes by itself once they are off.</source>
        <translation>両方をオフにすると、このウィンドウは自動的に閉じます。</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>後で</translation>
    </message>
    <message>
        <source>All Set</source>
        <translation>設定完了</translation>
    </message>
    <message>
        <source>Pinch with your thumb and three fingers to open Kestrane, and spread them to close it.</source>
        <translation>親指と 3 本の指でピンチすると Kestrane が開き、指を広げると閉じます。</translation>
    </message>
    <message>
        <source>Pinching and spreading with your thumb and three fingers also opens the system’s own “%1” and “%2”. Turn both off, and the same gestures open and close Kestrane alone — smooth and delightful.</source>
        <translation>親指と 3 本の指でピンチやスプレッドをすると、システム独自の「%1」と「%2」も開きます。両方をオフにすれば、同じジェスチャーで Kestrane だけが開閉するようになります。スムーズで快適です。</translation>
    </message>
    <message>
        <source>Open System Settings › %1.</source>
        <extracomment>Gesture hint step; the name of the Trackpad settings.</extracomment>
        <translation>設定 › %1 を開きます。</translation>
    </message>
    <message>
        <source>Click “%1” at the top.</source>
        <extracomment>Gesture hint step; the name of the More Gestures tab.</extracomment>
        <translation>上部の「%1」をクリックします。</translation>
    </message>
    <message>
        <source>Turn off “%1” and “%2”.</source>
        <extracomment>Gesture hint step; the names of the two gestures.</extracomment>
        <translation>「%1」と「%2」をオフにします。</translation>
    </message>
    <message>
        <source>Open %1 Settings</source>
        <extracomment>Gesture hint button; the name of the Trackpad settings.</extracomment>
        <translation>%1の設定を開く</translation>
    </message>
    <message>
        <source>Turn Off the Pinch Gestures of %1</source>
        <extracomment>Gesture hint title; the gesture program found (touchégg, libinput-gestures or fusuma).</extracomment>
        <translation>%1 のピンチジェスチャーをオフにする</translation>
    </message>
    <message>
        <source>Pinching and spreading with your thumb and three fingers also runs what %1 does with a pinch. Turn its pinch gestures off, and the same gestures open and close Kestrane alone — smooth and delightful.</source>
        <extracomment>Gesture hint; the gesture program found.</extracomment>
        <translation>親指と 3 本の指でのピンチとスプレッドは、%1 がピンチに割り当てた動作も実行します。それらのジェスチャーをオフにすると、同じジェスチャーで Kestrane だけが開閉します。</translation>
    </message>
    <message>
        <source>Open %1, the settings of %2.</source>
        <extracomment>Gesture hint step; the settings program (Touché), then the gesture program (touchégg).</extracomment>
        <translation>%2 の設定アプリ %1 を開きます。</translation>
    </message>
    <message>
        <source>Open %1, the configuration file of %2.</source>
        <extracomment>Gesture hint step; a file's path, then the gesture program.</extracomment>
        <translation>%2 の設定ファイル %1 を開きます。</translation>
    </message>
    <message>
        <source>Remove its pinch gestures for four and five fingers (type “PINCH”).</source>
        <extracomment>Gesture hint step for touchégg; PINCH is a word of its configuration, not translated.</extracomment>
        <translation>4 本指と 5 本指のピンチジェスチャー(種類「PINCH」)を削除します。</translation>
    </message>
    <message>
        <source>Put a “#” before each “gesture pinch” line with 4, 5 or no finger count.</source>
        <extracomment>Gesture hint step for libinput-gestures; “gesture pinch” is a word of its configuration, not translated.</extracomment>
        <translation>指の数が 4、5、または指定なしの「gesture pinch」行の先頭に「#」を付けます。</translation>
    </message>
    <message>
        <source>Under “pinch:”, delete the entries “4:” and “5:” with what they hold.</source>
        <extracomment>Gesture hint step for fusuma; “pinch:”, “4:” and “5:” are words of its configuration, not translated.</extracomment>
        <translation>「pinch:」の下の「4:」と「5:」の項目を中身ごと削除します。</translation>
    </message>
    <message>
        <source>Save the file, then restart %1.</source>
        <extracomment>Gesture hint step; the gesture program.</extracomment>
        <translation>ファイルを保存し、%1 を再起動します。</translation>
    </message>
    <message>
        <source>Close %1, then restart %2.</source>
        <extracomment>Gesture hint step; the settings program (Touché), then the gesture program.</extracomment>
        <translation>%1 を閉じて、%2 を再起動します。</translation>
    </message>
    <message>
        <source>Save the file, then run “libinput-gestures-setup restart”.</source>
        <extracomment>Gesture hint step for libinput-gestures; the command is not translated.</extracomment>
        <translation>ファイルを保存し、「libinput-gestures-setup restart」を実行します。</translation>
    </message>
    <message>
        <source>Open %1</source>
        <extracomment>Gesture hint button; the settings program of the gesture program (Touché).</extracomment>
        <translation>%1 を開く</translation>
    </message>
    <message>
        <source>Open Configuration File</source>
        <extracomment>Gesture hint button: opens the gesture program's configuration file.</extracomment>
        <translation>設定ファイルを開く</translation>
    </message>
</context>
<context>
    <name>kestrane::GridView</name>
    <message>
        <source>Search</source>
        <extracomment>Placeholder in the search field at the top of the launcher.</extracomment>
        <translation>検索</translation>
    </message>
    <message>
        <source>No Results</source>
        <extracomment>Shown in place of the icons when a search finds no app.</extracomment>
        <translation>結果なし</translation>
    </message>
    <message>
        <source>Search results</source>
        <extracomment>Screen readers: the grid while searching.</extracomment>
        <translation>検索結果</translation>
    </message>
    <message>
        <source>Apps</source>
        <extracomment>Screen readers: the grid of apps.</extracomment>
        <translation>アプリ</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <extracomment>Screen readers: which page is showing.</extracomment>
        <translation>%1 / %2 ページ</translation>
    </message>
</context>
<context>
    <name>kestrane::KeyInputView</name>
    <message>
        <source>Search</source>
        <extracomment>Placeholder in the search field at the top of the launcher.</extracomment>
        <translation>検索</translation>
    </message>
</context>
<context>
    <name>kestrane::SettingsWindow</name>
    <message>
        <source>Kestrane Settings</source>
        <extracomment>Settings window title (not shown, read by VoiceOver).</extracomment>
        <translation>Kestrane の設定</translation>
    </message>
</context>
<context>
    <name>kestrane::ShortcutRecorder</name>
    <message>
        <source>Press a shortcut…</source>
        <extracomment>Shortcut recorder: waiting for the user to press a key combination.</extracomment>
        <translation>ショートカットを押してください…</translation>
    </message>
    <message>
        <source>Keyboard Shortcut</source>
        <extracomment>Shortcut recorder: the accessible name of the control.</extracomment>
        <translation>キーボードショートカット</translation>
    </message>
    <message>
        <source>A combination the desktop already uses does nothing here</source>
        <extracomment>Shortcut recorder, while waiting for a combination in a Wayland session: a combination the desktop uses itself (GNOME's or Plasma's own shortcuts) never reaches Kestrane.</extracomment>
        <translation>デスクトップがすでに使っている組み合わせは、ここでは何も起こしません</translation>
    </message>
</context>
<context>
    <name>kestrane::TrackpadSettingsPicture</name>
    <message>
        <source>Picture: in %1 › %2, “%3” and “%4” are turned off.</source>
        <extracomment>Screen readers: the description of the gesture hint's picture.</extracomment>
        <translation>図: %1 › %2 で「%3」と「%4」がオフになっています。</translation>
    </message>
</context>
<context>
    <name>FileManagerRequest</name>
    <message>
        <source>The file manager could not be opened</source>
        <extracomment>Alert title: neither the file manager nor a program that opens folders could show a file.</extracomment>
        <translation>ファイルマネージャを開けませんでした</translation>
    </message>
    <message>
        <source>No file manager answered, and no program could open the folder “%1”.</source>
        <extracomment>Alert text: %1 is the folder that was to be shown.</extracomment>
        <translation>応答するファイルマネージャがなく、フォルダ「%1」を開けるプログラムもありませんでした。</translation>
    </message>
    <message>
        <source>The properties of “%1” could not be shown</source>
        <extracomment>Alert title: the user chose &quot;Properties&quot; for an app, and no file manager could show its properties window. %1 is the app&apos;s file name.</extracomment>
        <translation>「%1」のプロパティを表示できませんでした</translation>
    </message>
    <message>
        <source>No file manager answered to show them, and no program could open the folder “%1” instead.</source>
        <extracomment>Alert text: no file manager answered the request for an app&apos;s properties, and opening the folder that holds the app failed too. %1 is that folder.</extracomment>
        <translation>プロパティを表示するファイルマネージャが応答せず、代わりにフォルダ「%1」を開けるプログラムもありませんでした。</translation>
    </message>
</context>
<context>
    <name>SystemErrorText</name>
    <message>
        <source>No such file or directory</source>
        <extracomment>An error of the system, as the C library words it.</extracomment>
        <translation>そのようなファイルやディレクトリはありません</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <extracomment>An error of the system, as the C library words it.</extracomment>
        <translation>許可がありません</translation>
    </message>
    <message>
        <source>Operation not permitted</source>
        <extracomment>An error of the system, as the C library words it.</extracomment>
        <translation>許可されていない操作です</translation>
    </message>
    <message>
        <source>Read-only file system</source>
        <extracomment>An error of the system, as the C library words it.</extracomment>
        <translation>読み込み専用ファイルシステムです</translation>
    </message>
    <message>
        <source>No space left on device</source>
        <extracomment>An error of the system, as the C library words it.</extracomment>
        <translation>デバイスに空き領域がありません</translation>
    </message>
    <message>
        <source>Disk quota exceeded</source>
        <extracomment>An error of the system, as the C library words it.</extracomment>
        <translation>ディスク使用量制限を超過しました</translation>
    </message>
    <message>
        <source>Device or resource busy</source>
        <extracomment>An error of the system, as the C library words it.</extracomment>
        <translation>デバイスもしくはリソースがビジー状態です</translation>
    </message>
    <message>
        <source>Invalid cross-device link</source>
        <extracomment>An error of the system, as the C library words it.</extracomment>
        <translation>無効なクロスデバイスリンクです</translation>
    </message>
    <message>
        <source>Directory not empty</source>
        <extracomment>An error of the system, as the C library words it.</extracomment>
        <translation>ディレクトリが空ではありません</translation>
    </message>
    <message>
        <source>Input/output error</source>
        <extracomment>An error of the system, as the C library words it.</extracomment>
        <translation>入力/出力エラーです</translation>
    </message>
    <message>
        <source>Too many levels of symbolic links</source>
        <extracomment>An error of the system, as the C library words it.</extracomment>
        <translation>シンボリックリンクの階層が多すぎます</translation>
    </message>
    <message>
        <source>Not a directory</source>
        <extracomment>An error of the system, as the C library words it.</extracomment>
        <translation>ディレクトリではありません</translation>
    </message>
    <message>
        <source>Is a directory</source>
        <extracomment>An error of the system, as the C library words it.</extracomment>
        <translation>ディレクトリです</translation>
    </message>
    <message>
        <source>File exists</source>
        <extracomment>An error of the system, as the C library words it.</extracomment>
        <translation>ファイルが存在します</translation>
    </message>
    <message>
        <source>File name too long</source>
        <extracomment>An error of the system, as the C library words it.</extracomment>
        <translation>ファイル名が長すぎます</translation>
    </message>
    <message>
        <source>System error %1</source>
        <extracomment>An error of the system that has no text in this language; %1 is its number.</extracomment>
        <translation>システムエラー %1</translation>
    </message>
</context>
<context>
    <name>KeySymbols</name>
    <message>
        <source>Key %1</source>
        <extracomment>A key that has no name; %1 is its number (the X keycode).</extracomment>
        <translation>キー %1</translation>
    </message>
</context>
</TS>