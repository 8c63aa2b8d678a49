<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko_KR" sourcelanguage="en">
<context>
    <name>DockMenu</name>
    <message>
        <source>Recently Opened</source>
        <extracomment>Dock menu section.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apps</source>
        <extracomment>Dock menu section: every app.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kestrane %1 (%2)</source>
        <extracomment>Check for updates: title with the version and build.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AppIconStyle</name>
    <message>
        <source>Graphite</source>
        <extracomment>App icon style.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Daylight</source>
        <extracomment>App icon style.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Indigo</source>
        <extracomment>App icon style.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BundleLaunch</name>
    <message>
        <source>Its Info.plist could not be read (%1).</source>
        <extracomment>Launch failure: the app&apos;s Info.plist could not be read; %1 says why.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The app names no program to start.</source>
        <extracomment>Launch failure: the app bundle names no program to start.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Its program “%1” does not exist.</source>
        <extracomment>Launch failure: the program of the app bundle does not exist; %1 is its path.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Its program lies outside the app.</source>
        <extracomment>Launch failure: the app&apos;s program is a link to a file outside the app.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Its program is not a file that can be run.</source>
        <extracomment>Launch failure: the app&apos;s program is not a file that can be run.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Its program could not be started (%1).</source>
        <extracomment>Launch failure: the system refused to start the app&apos;s program; %1 says why.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>unexpected argument “%1”; kestrane --help lists the options</source>
        <extracomment>Command line: a word that is no option; %1 is the word. Followed by how to see the options.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>option “%1” needs a value</source>
        <extracomment>Command line: an option given without the value it needs; %1 is the option.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown option “%1”; kestrane --help lists the options</source>
        <extracomment>Command line: an unknown option; %1 is the option. Followed by how to see the options.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Usage: kestrane [--help] [--version] [-Name value …]</source>
        <extracomment>Command line help: the usage line.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shows the launcher, a full-screen grid of your apps, and keeps running without a window. Running it again shows or hides the launcher of the copy that runs; bind it to a key in your desktop&apos;s keyboard settings.</source>
        <extracomment>Command line help: what the program does.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show this help and quit.</source>
        <extracomment>Command line help: the option that prints the help.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the version and build number and quit.</source>
        <extracomment>Command line help: the option that prints the version.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set a setting for this run only, for example:</source>
        <extracomment>Command line help: launch arguments, each a setting&apos;s name and a value for one run.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>start without showing the launcher</source>
        <extracomment>Command line help: the launch argument that starts without showing the launcher.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>echo the log to standard error</source>
        <extracomment>Command line help: the launch argument that echoes the log.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>open the launcher in a window</source>
        <extracomment>Command line help: the launch argument that opens the launcher in a window.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Qt&apos;s own options (-platform, -display, -style, …) are accepted too.</source>
        <extracomment>Command line help: Qt&apos;s own options work too.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DesktopLaunch</name>
    <message>
        <source>Its desktop entry could not be read (%1).</source>
        <extracomment>Launch failure: the app&apos;s desktop entry file could not be read; %1 says why.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Its desktop entry names no program to start.</source>
        <extracomment>Launch failure: the app&apos;s desktop entry names no program to start.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The command in its desktop entry is malformed (%1).</source>
        <extracomment>Launch failure: the command in the app&apos;s desktop entry is malformed; %1 says how.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The program “%1” was not found.</source>
        <extracomment>Launch failure: the app&apos;s program is not installed; %1 is the program&apos;s name.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No terminal was found to run it in.</source>
        <extracomment>Launch failure: the app runs in a terminal window and no terminal program is installed.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder “%1” it starts in does not exist.</source>
        <extracomment>Launch failure: the folder the app must start in does not exist; %1 is the folder.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Its program could not be started (%1).</source>
        <extracomment>Launch failure: the system refused to start the app&apos;s program; %1 names it and says why.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The app did not answer the request to open (%1).</source>
        <extracomment>Launch failure: the app did not answer the request to open; %1 is the error.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GridItemAccessibility</name>
    <message>
        <source>folder</source>
        <extracomment>VoiceOver: what a folder in the grid is.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>app</source>
        <extracomment>VoiceOver: what an app in the grid is.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UniformType</name>
    <message>
        <source>Business</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Developer Tools</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Education</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Entertainment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Games</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Action Games</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adventure Games</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arcade Games</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Board Games</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Card Games</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Casino Games</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dice Games</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Educational Games</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Family Games</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kids Games</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Music Games</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Puzzle Games</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Racing Games</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Role Playing Games</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Simulation Games</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sports Games</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Strategy Games</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trivia Games</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Word Games</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Graphics &amp; Design</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Healthcare &amp; Fitness</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lifestyle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Medical</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Music</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>News</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Photography</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Productivity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Social Networking</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sports</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Travel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Utilities</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Weather</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Uninstaller</name>
    <message>
        <source>Move “%1” to the Trash?</source>
        <extracomment>Uninstall confirmation title.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kestrane::AboutPane</name>
    <message>
        <source>Version %1 (%2)</source>
        <extracomment>About: version and build.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your apps, one gesture away, the way Launchpad showed them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check for Updates…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kestrane::AdvancedPane</name>
    <message>
        <source>Trackpad</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Let go at least this fast and it finishes opening or closing, however little you pinched; slower, it goes whichever way is nearer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pinch Sensitivity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Less</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>More</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Release Speed That Finishes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fast</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trackpad Settings…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Me How…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hot Corner</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wait Before Opening</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Launchpad Key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Key Code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The key could not be caught.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Layout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The layout is saved as it changes; the last ten versions are kept in Backups next to it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Launchpad Layout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show in File Manager</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Layout File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sort All Apps by Name…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arrangement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The system’s own pinch (Apps) and spread (Show Desktop) gestures are on, so both will happen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The system’s own pinch and spread gestures are off.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press a key…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use Another Key…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kestrane::AppearancePane</name>
    <message>
        <source>Browsing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open As</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paged</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scroll</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browsing Style</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sort By</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>While apps are sorted they cannot be rearranged by dragging. Your own arrangement comes back with Custom.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opening and Closing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Where You Left Off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First Page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When Opening</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>With the Pointer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Main Display</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click Empty Space to Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Columns</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Icon Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Names</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Background and Motion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Background Blur</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Background Darkness</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Animation Speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kestrane::AppsPane</name>
    <message>
        <source>Launchers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opening either from Kestrane only brings up a launcher again. Hidden, they are left out of the grid and of search.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide Kestrane</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide Apps, the System&apos;s Launcher</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hidden Apps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide an app from its context menu in the launcher.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folders Searched for Apps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Folder…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No hidden apps.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kestrane::GeneralPane</name>
    <message>
        <source>Launch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start at Login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keyboard Shortcut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Launchpad Key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Needs permission in Privacy &amp; Security › %1 to catch the key before the system does.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open System Settings…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pinch with Thumb and Three Fingers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trackpad</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hot Corner</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Menu Bar Icon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings Only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recently Opened Apps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Apps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dock Menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>App Icon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kestrane restarts in the new language straight away.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Same as the System</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kestrane::GestureHintView</name>
    <message>
        <source>Trackpad Gestures</source>
        <extracomment>Gesture hint window title (not shown, read by VoiceOver).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turn Off Two System Gestures</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This closes by itself once they are off.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Later</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pinch with your thumb and three fingers to open Kestrane, and spread them to close it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pinching and spreading with your thumb and three fingers also opens the system’s own “%1” and “%2”. Turn both off, and the same gestures open and close Kestrane alone — smooth and delightful.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open System Settings › %1.</source>
        <extracomment>Gesture hint step; the name of the Trackpad settings.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click “%1” at the top.</source>
        <extracomment>Gesture hint step; the name of the More Gestures tab.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turn off “%1” and “%2”.</source>
        <extracomment>Gesture hint step; the names of the two gestures.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open %1 Settings</source>
        <extracomment>Gesture hint button; the name of the Trackpad settings.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kestrane::GridView</name>
    <message>
        <source>Search</source>
        <extracomment>Placeholder in the search field at the top of the launcher.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Results</source>
        <extracomment>Shown in place of the icons when a search finds no app.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search results</source>
        <extracomment>VoiceOver: the grid while searching.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apps</source>
        <extracomment>VoiceOver: the grid of apps.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <extracomment>VoiceOver: which page is showing.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kestrane::KeyInputView</name>
    <message>
        <source>Search</source>
        <extracomment>Placeholder in the search field at the top of the launcher.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kestrane::SettingsWindow</name>
    <message>
        <source>Kestrane Settings</source>
        <extracomment>Settings window title (not shown, read by VoiceOver).</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kestrane::ShortcutRecorder</name>
    <message>
        <source>Press a shortcut…</source>
        <extracomment>Shortcut recorder: waiting for the user to press a key combination.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keyboard Shortcut</source>
        <extracomment>Shortcut recorder: the accessible name of the control.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kestrane::TrackpadSettingsPicture</name>
    <message>
        <source>Picture: in %1 › %2, “%3” and “%4” are turned off.</source>
        <extracomment>VoiceOver description of the gesture hint&apos;s picture.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
