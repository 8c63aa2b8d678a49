<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>AppActions</name>
    <message>
        <source>Open</source>
        <extracomment>Context menu: open the app or folder.</extracomment>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Rename</source>
        <extracomment>Context menu: rename a folder.</extracomment>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>Dissolve Folder</source>
        <extracomment>Context menu: ungroup a folder; its apps take its place.</extracomment>
        <translation>Ordner auflösen</translation>
    </message>
    <message>
        <source>Show in File Manager</source>
        <extracomment>Context menu: show the app's file selected in the desktop's file manager.</extracomment>
        <translation>Im Dateimanager anzeigen</translation>
    </message>
    <message>
        <source>Properties</source>
        <extracomment>Context menu: open the file manager's properties window of the app's file.</extracomment>
        <translation>Eigenschaften</translation>
    </message>
    <message>
        <source>Rename…</source>
        <extracomment>Context menu: give the app another name in the launcher.</extracomment>
        <translation>Umbenennen …</translation>
    </message>
    <message>
        <source>Use Original Name</source>
        <extracomment>Context menu: drop the name given in the launcher.</extracomment>
        <translation>Ursprünglichen Namen verwenden</translation>
    </message>
    <message>
        <source>Hide</source>
        <extracomment>Context menu: take the app off the launcher's pages.</extracomment>
        <translation>Ausblenden</translation>
    </message>
    <message>
        <source>Add to Favorites</source>
        <extracomment>Context menu: pin the app to the dock (the desktop's favourite apps).
----------
Button that adds the app to the dock's favourite apps.</extracomment>
        <translation>Zu Favoriten hinzufügen</translation>
    </message>
    <message>
        <source>Move to Trash…</source>
        <extracomment>Context menu: uninstall the app.</extracomment>
        <translation>In den Papierkorb verschieben …</translation>
    </message>
    <message>
        <source>Apps installed for the whole system cannot be removed here.</source>
        <extracomment>Why uninstalling is unavailable.</extracomment>
        <translation>Systemweit installierte Anwendungen können hier nicht entfernt werden.</translation>
    </message>
    <message numerus="yes">
        <source>Open %n Apps</source>
        <extracomment>Context menu, several apps marked: open them all.</extracomment>
        <translation><numerusform>%n Anwendung öffnen</numerusform><numerusform>%n Anwendungen öffnen</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>Hide %n Apps</source>
        <extracomment>Context menu, several apps marked.</extracomment>
        <translation><numerusform>%n Anwendung ausblenden</numerusform><numerusform>%n Anwendungen ausblenden</numerusform></translation>
    </message>
    <message>
        <source>Move to Folder</source>
        <extracomment>Context menu: submenu of folders.</extracomment>
        <translation>In Ordner verschieben</translation>
    </message>
    <message>
        <source>New Folder</source>
        <extracomment>Context menu: make a folder from the selection.</extracomment>
        <translation>Neuer Ordner</translation>
    </message>
    <message>
        <source>Move Out of Folder</source>
        <extracomment>Context menu: take the app out of its folder.</extracomment>
        <translation>Aus Ordner entfernen</translation>
    </message>
    <message>
        <source>“%1” is already in the favorites</source>
        <extracomment>Alert when the app is already among the dock's favourite apps.</extracomment>
        <translation>„%1“ ist bereits in den Favoriten</translation>
    </message>
    <message>
        <source>Add “%1” to the favorites?</source>
        <extracomment>Confirmation title for adding the app to the dock's favourite apps.</extracomment>
        <translation>„%1“ zu den Favoriten hinzufügen?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>Cancel button.</extracomment>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>“%1” could not be added to the favorites</source>
        <extracomment>Alert when the dock's list of favourite apps could not be read or written.</extracomment>
        <translation>„%1“ konnte nicht zu den Favoriten hinzugefügt werden</translation>
    </message>
    <message>
        <source>This desktop keeps its favorites in a form Kestrane cannot use.</source>
        <extracomment>Alert text: the desktop keeps its favourite apps in a form Kestrane cannot use.</extracomment>
        <translation>Dieser Schreibtisch speichert seine Favoriten in einer Form, die Kestrane nicht verwenden kann.</translation>
    </message>
    <message>
        <source>This system keeps no settings, so the favorites cannot be saved.</source>
        <extracomment>Alert text: the system keeps settings in memory only, so the favourites cannot be saved.</extracomment>
        <translation>Dieses System speichert keine Einstellungen, daher können die Favoriten nicht gesichert werden.</translation>
    </message>
    <message>
        <source>The favorites are locked by the system's settings.</source>
        <extracomment>Alert text: the desktop's settings do not allow the favourites to change.</extracomment>
        <translation>Die Favoriten sind durch die Systemeinstellungen gesperrt.</translation>
    </message>
    <message>
        <source>The desktop's settings did not keep the new list.</source>
        <extracomment>Alert text: the desktop's settings store did not keep the new list of favourites.</extracomment>
        <translation>Die Einstellungen des Schreibtischs haben die neue Liste nicht behalten.</translation>
    </message>
</context>
<context>
    <name>AppCoordinator</name>
    <message>
        <source>“%1” is not available</source>
        <extracomment>Alert title: the app's volume is not connected.</extracomment>
        <translation>„%1“ ist nicht verfügbar</translation>
    </message>
    <message>
        <source>Connect “%1” to open it.</source>
        <extracomment>Alert text: the app's volume is not connected.</extracomment>
        <translation>Schließen Sie „%1“ an, um die Anwendung zu öffnen.</translation>
    </message>
    <message>
        <source>“%1” could not be opened</source>
        <extracomment>Alert title: an app could not be opened; %1 is its name.</extracomment>
        <translation>„%1“ konnte nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Kestrane %1 (%2)</source>
        <extracomment>Check for updates: title with the version and build.</extracomment>
        <translation>Kestrane %1 (%2)</translation>
    </message>
    <message>
        <source>This copy was built from source, so there is nowhere to check for updates. Updates come with your system's packages.</source>
        <extracomment>Check for updates: no update feed; updates come with the system's packages.</extracomment>
        <translation>Diese Kopie wurde aus dem Quellcode erstellt, daher gibt es keine Quelle für Aktualisierungen. Aktualisierungen kommen mit den Paketen Ihres Systems.</translation>
    </message>
</context>
<context>
    <name>AppDelegate</name>
    <message>
        <source>Settings…</source>
        <extracomment>App menu item.</extracomment>
        <translation>Einstellungen …</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>Über %1</translation>
    </message>
    <message>
        <source>Quit %1</source>
        <translation>%1 beenden</translation>
    </message>
    <message>
        <source>Edit</source>
        <extracomment>Menu title.</extracomment>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Undo</source>
        <extracomment>Edit menu item.</extracomment>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Redo</source>
        <extracomment>Edit menu item.</extracomment>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Cut</source>
        <extracomment>Edit menu item.</extracomment>
        <translation>Ausschneiden</translation>
    </message>
    <message>
        <source>Copy</source>
        <extracomment>Edit menu item.</extracomment>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Paste</source>
        <extracomment>Edit menu item.</extracomment>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Select All</source>
        <extracomment>Edit menu item.</extracomment>
        <translation>Alles auswählen</translation>
    </message>
    <message>
        <source>Window</source>
        <extracomment>Menu title.</extracomment>
        <translation>Fenster</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Window menu item.</extracomment>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>AppIconStyle</name>
    <message>
        <source>Graphite</source>
        <extracomment>App icon style.</extracomment>
        <translation>Graphit</translation>
    </message>
    <message>
        <source>Daylight</source>
        <extracomment>App icon style.</extracomment>
        <translation>Tageslicht</translation>
    </message>
    <message>
        <source>Indigo</source>
        <extracomment>App icon style.</extracomment>
        <translation>Indigoblau</translation>
    </message>
</context>
<context>
    <name>BundleLaunch</name>
    <message>
        <source>Its Info.plist could not be read (%1).</source>
        <extracomment>Launch failure: the app's Info.plist could not be read; %1 says why.</extracomment>
        <translation>Die Info.plist der Anwendung konnte nicht gelesen werden (%1).</translation>
    </message>
    <message>
        <source>The app names no program to start.</source>
        <extracomment>Launch failure: the app bundle names no program to start.</extracomment>
        <translation>Die Anwendung gibt kein zu startendes Programm an.</translation>
    </message>
    <message>
        <source>Its program “%1” does not exist.</source>
        <extracomment>Launch failure: the program of the app bundle does not exist; %1 is its path.</extracomment>
        <translation>Das Programm „%1“ der Anwendung existiert nicht.</translation>
    </message>
    <message>
        <source>Its program lies outside the app.</source>
        <extracomment>Launch failure: the app's program is a link to a file outside the app.</extracomment>
        <translation>Das Programm liegt außerhalb der Anwendung.</translation>
    </message>
    <message>
        <source>Its program is not a file that can be run.</source>
        <extracomment>Launch failure: the app's program is not a file that can be run.</extracomment>
        <translation>Das Programm ist keine ausführbare Datei.</translation>
    </message>
    <message>
        <source>Its program could not be started (%1).</source>
        <extracomment>Launch failure: the system refused to start the app's program; %1 says why.</extracomment>
        <translation>Das Programm konnte nicht gestartet werden (%1).</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>unexpected argument “%1”; kestrane --help lists the options</source>
        <extracomment>Command line: a word that is no option; %1 is the word. Followed by how to see the options.</extracomment>
        <translation>unerwartetes Argument „%1“; kestrane --help listet die Optionen auf</translation>
    </message>
    <message>
        <source>option “%1” needs a value</source>
        <extracomment>Command line: an option given without the value it needs; %1 is the option.</extracomment>
        <translation>Option „%1“ benötigt einen Wert</translation>
    </message>
    <message>
        <source>unknown option “%1”; kestrane --help lists the options</source>
        <extracomment>Command line: an unknown option; %1 is the option. Followed by how to see the options.</extracomment>
        <translation>unbekannte Option „%1“; kestrane --help listet die Optionen auf</translation>
    </message>
    <message>
        <source>Usage: kestrane [--help] [--version] [-Name value …]</source>
        <extracomment>Command line help: the usage line.</extracomment>
        <translation>Aufruf: kestrane [--help] [--version] [-Name Wert …]</translation>
    </message>
    <message>
        <source>Shows the launcher, a full-screen grid of your apps, and keeps running without a window. Running it again shows or hides the launcher of the copy that runs; bind it to a key in your desktop's keyboard settings.</source>
        <extracomment>Command line help: what the program does.</extracomment>
        <translation>Zeigt den Starter, ein bildschirmfüllendes Raster Ihrer Anwendungen, und läuft ohne Fenster weiter. Ein erneuter Aufruf zeigt oder verbirgt den Starter der laufenden Instanz; legen Sie ihn in den Tastatureinstellungen Ihrer Arbeitsumgebung auf eine Taste.</translation>
    </message>
    <message>
        <source>Show this help and quit.</source>
        <extracomment>Command line help: the option that prints the help.</extracomment>
        <translation>Diese Hilfe anzeigen und beenden.</translation>
    </message>
    <message>
        <source>Show the version and build number and quit.</source>
        <extracomment>Command line help: the option that prints the version.</extracomment>
        <translation>Version und Build-Nummer anzeigen und beenden.</translation>
    </message>
    <message>
        <source>Set a setting for this run only, for example:</source>
        <extracomment>Command line help: launch arguments, each a setting's name and a value for one run.</extracomment>
        <translation>Eine Einstellung nur für diesen Start setzen, zum Beispiel:</translation>
    </message>
    <message>
        <source>start without showing the launcher</source>
        <extracomment>Command line help: the launch argument that starts without showing the launcher.</extracomment>
        <translation>starten, ohne den Starter anzuzeigen</translation>
    </message>
    <message>
        <source>echo the log to standard error</source>
        <extracomment>Command line help: the launch argument that echoes the log.</extracomment>
        <translation>das Protokoll auch auf die Standardfehlerausgabe schreiben</translation>
    </message>
    <message>
        <source>open the launcher in a window</source>
        <extracomment>Command line help: the launch argument that opens the launcher in a window.</extracomment>
        <translation>den Starter in einem Fenster öffnen</translation>
    </message>
    <message>
        <source>Qt's own options (-platform, -display, -style, …) are accepted too.</source>
        <extracomment>Command line help: Qt's own options work too.</extracomment>
        <translation>Die Optionen von Qt selbst (-platform, -display, -style, …) werden ebenfalls angenommen.</translation>
    </message>
    <message>
        <source>argument “%1” is not UTF-8 text</source>
        <extracomment>Command line: an argument whose bytes are not UTF-8 text; %1 is the argument, its other bytes in hexadecimal.</extracomment>
        <translation>Argument „%1“ ist kein UTF-8-Text</translation>
    </message>
</context>
<context>
    <name>DesktopLaunch</name>
    <message>
        <source>Its desktop entry could not be read (%1).</source>
        <extracomment>Launch failure: the app's desktop entry file could not be read; %1 says why.</extracomment>
        <translation>Die Desktop-Datei der Anwendung konnte nicht gelesen werden (%1).</translation>
    </message>
    <message>
        <source>Its desktop entry names no program to start.</source>
        <extracomment>Launch failure: the app's desktop entry names no program to start.</extracomment>
        <translation>Die Desktop-Datei gibt kein zu startendes Programm an.</translation>
    </message>
    <message>
        <source>The command in its desktop entry is malformed (%1).</source>
        <extracomment>Launch failure: the command in the app's desktop entry is malformed; %1 says how.</extracomment>
        <translation>Der Befehl in der Desktop-Datei ist fehlerhaft (%1).</translation>
    </message>
    <message>
        <source>The program “%1” was not found.</source>
        <extracomment>Launch failure: the app's program is not installed; %1 is the program's name.</extracomment>
        <translation>Das Programm „%1“ wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>No terminal was found to run it in.</source>
        <extracomment>Launch failure: the app runs in a terminal window and no terminal program is installed.</extracomment>
        <translation>Es wurde kein Terminal gefunden, in dem sie laufen kann.</translation>
    </message>
    <message>
        <source>The folder “%1” it starts in does not exist.</source>
        <extracomment>Launch failure: the folder the app must start in does not exist; %1 is the folder.</extracomment>
        <translation>Der Startordner „%1“ existiert nicht.</translation>
    </message>
    <message>
        <source>Its program could not be started (%1).</source>
        <extracomment>Launch failure: the system refused to start the app's program; %1 names it and says why.</extracomment>
        <translation>Das Programm konnte nicht gestartet werden (%1).</translation>
    </message>
    <message>
        <source>The app did not answer the request to open (%1).</source>
        <extracomment>Launch failure: the app did not answer the request to open; %1 is the error.</extracomment>
        <translation>Die Anwendung hat nicht auf die Anfrage zum Öffnen geantwortet (%1).</translation>
    </message>
</context>
<context>
    <name>DockMenu</name>
    <message>
        <source>Recently Opened</source>
        <extracomment>Section of the menu of Kestrane's entry in a dock or task manager: the apps opened last.</extracomment>
        <translation>Zuletzt geöffnet</translation>
    </message>
    <message>
        <source>Apps</source>
        <extracomment>Section of the menu of Kestrane's entry in a dock or task manager: every app.</extracomment>
        <translation>Anwendungen</translation>
    </message>
</context>
<context>
    <name>GridItemAccessibility</name>
    <message>
        <source>folder</source>
        <extracomment>Screen readers: what a folder in the grid is.</extracomment>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>app</source>
        <extracomment>Screen readers: what an app in the grid is.</extracomment>
        <translation>Anwendung</translation>
    </message>
</context>
<context>
    <name>HotCornerTrigger</name>
    <message>
        <source>Kestrane cannot see the pointer over other apps here: hot corners work only in an X11 session.</source>
        <extracomment>Settings: why a chosen hot corner does nothing (in a Wayland session, or without an X server).</extracomment>
        <translation>Kestrane sieht den Zeiger über anderen Anwendungen hier nicht: Aktive Ecken funktionieren nur in einer X11-Sitzung.</translation>
    </message>
</context>
<context>
    <name>LauncherMenu</name>
    <message>
        <source>Open Kestrane</source>
        <extracomment>Tray icon menu: shows the launcher.</extracomment>
        <translation>Kestrane öffnen</translation>
    </message>
    <message>
        <source>Settings…</source>
        <extracomment>Launcher menu.</extracomment>
        <translation>Einstellungen …</translation>
    </message>
    <message>
        <source>Sort By</source>
        <extracomment>Launcher menu section.</extracomment>
        <translation>Sortieren nach</translation>
    </message>
    <message>
        <source>Custom</source>
        <extracomment>Sort order: as arranged.</extracomment>
        <translation>Benutzerdefiniert</translation>
    </message>
    <message>
        <source>Name</source>
        <extracomment>Sort order.</extracomment>
        <translation>Namen</translation>
    </message>
    <message>
        <source>A to Z</source>
        <extracomment>Sort by name, ascending.</extracomment>
        <translation>A bis Z</translation>
    </message>
    <message>
        <source>Z to A</source>
        <extracomment>Sort by name, descending.</extracomment>
        <translation>Z bis A</translation>
    </message>
    <message>
        <source>Date Added</source>
        <extracomment>Sort order.</extracomment>
        <translation>Hinzufügedatum</translation>
    </message>
    <message>
        <source>Newest First</source>
        <extracomment>Sort by date added.</extracomment>
        <translation>Neueste zuerst</translation>
    </message>
    <message>
        <source>Oldest First</source>
        <extracomment>Sort by date added.</extracomment>
        <translation>Älteste zuerst</translation>
    </message>
    <message>
        <source>Date Last Opened</source>
        <extracomment>Sort order.</extracomment>
        <translation>Zuletzt geöffnet</translation>
    </message>
    <message>
        <source>Most Recent First</source>
        <extracomment>Sort by date last opened.</extracomment>
        <translation>Neueste zuerst</translation>
    </message>
    <message>
        <source>Least Recent First</source>
        <extracomment>Sort by date last opened.</extracomment>
        <translation>Älteste zuerst</translation>
    </message>
    <message>
        <source>Most Used</source>
        <extracomment>Sort order: most launches first.</extracomment>
        <translation>Meistverwendet</translation>
    </message>
    <message>
        <source>Browsing Style</source>
        <extracomment>Launcher menu section.</extracomment>
        <translation>Blätterart</translation>
    </message>
    <message>
        <source>Paged</source>
        <extracomment>Browsing style.</extracomment>
        <translation>Seitenweise</translation>
    </message>
    <message>
        <source>Scroll</source>
        <extracomment>Browsing style.</extracomment>
        <translation>Fortlaufend</translation>
    </message>
    <message>
        <source>Check for Updates…</source>
        <extracomment>Launcher menu.</extracomment>
        <translation>Nach Aktualisierungen suchen …</translation>
    </message>
    <message>
        <source>Quit Kestrane</source>
        <extracomment>Launcher menu.</extracomment>
        <translation>Kestrane beenden</translation>
    </message>
</context>
<context>
    <name>LauncherShortcut</name>
    <message>
        <source>%1 is taken by another program.</source>
        <extracomment>Settings: the global shortcut is held by another program; the combination.</extracomment>
        <translation>%1 wird bereits von einem anderen Programm verwendet.</translation>
    </message>
</context>
<context>
    <name>LaunchpadKeyTrigger</name>
    <message>
        <source>The key could not be caught.</source>
        <extracomment>Settings: the launcher key could not be caught (another program holds it, or it names no key).</extracomment>
        <translation>Die Taste konnte nicht abgefangen werden.</translation>
    </message>
    <message>
        <source>In a Wayland session, Kestrane cannot catch keys that other apps receive.</source>
        <extracomment>Settings: why the Launchpad key or the shortcut does nothing in a Wayland session.</extracomment>
        <translation>In einer Wayland-Sitzung kann Kestrane keine Tasten abfangen, die andere Anwendungen empfangen.</translation>
    </message>
    <message>
        <source>Keys can only be caught on an X11 display.</source>
        <extracomment>Settings: why the Launchpad key or the shortcut does nothing without an X server.</extracomment>
        <translation>Tasten können nur unter X11 abgefangen werden.</translation>
    </message>
</context>
<context>
    <name>LayoutController</name>
    <message>
        <source>No arrangement from a Mac found</source>
        <extracomment>Alert title when there is no arrangement of a Mac's Launchpad to import.</extracomment>
        <translation>Keine Anordnung vom Mac gefunden</translation>
    </message>
    <message>
        <source>No arrangement from the Launchpad of macOS 15 or earlier was found. To bring yours over, copy the folder “com.apple.dock.launchpad” from the Mac into %1.</source>
        <extracomment>Alert text when importing the old Launchpad arrangement fails; %1 is the folder (~/.local/share/Kestrane/Darwin) to put the copied database into.</extracomment>
        <translation>Es wurde keine Anordnung aus dem Launchpad von macOS 15 oder älter gefunden. Um Ihre zu übernehmen, kopieren Sie den Ordner „com.apple.dock.launchpad“ vom Mac nach %1.</translation>
    </message>
    <message>
        <source>That file is from a newer version of Kestrane.</source>
        <extracomment>Settings: layout import failed.</extracomment>
        <translation>Diese Datei stammt aus einer neueren Version von Kestrane.</translation>
    </message>
    <message>
        <source>Folder</source>
        <extracomment>Name of a new folder whose apps declare no category.</extracomment>
        <translation>Ordner</translation>
    </message>
</context>
<context>
    <name>LayoutOrder</name>
    <message>
        <source>General</source>
        <extracomment>Settings tab.</extracomment>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Appearance</source>
        <extracomment>Settings tab.</extracomment>
        <translation>Darstellung</translation>
    </message>
    <message>
        <source>Apps</source>
        <extracomment>Settings tab.</extracomment>
        <translation>Anwendungen</translation>
    </message>
    <message>
        <source>Advanced</source>
        <extracomment>Settings tab.</extracomment>
        <translation>Erweitert</translation>
    </message>
    <message>
        <source>About</source>
        <extracomment>Settings tab.</extracomment>
        <translation>Info</translation>
    </message>
    <message>
        <source>Top Left</source>
        <extracomment>Hot corner.</extracomment>
        <translation>Oben links</translation>
    </message>
    <message>
        <source>Top Right</source>
        <extracomment>Hot corner.</extracomment>
        <translation>Oben rechts</translation>
    </message>
    <message>
        <source>Bottom Left</source>
        <extracomment>Hot corner.</extracomment>
        <translation>Unten links</translation>
    </message>
    <message>
        <source>Bottom Right</source>
        <extracomment>Hot corner.</extracomment>
        <translation>Unten rechts</translation>
    </message>
    <message>
        <source>Custom</source>
        <extracomment>Sort order: as arranged.</extracomment>
        <translation>Benutzerdefiniert</translation>
    </message>
    <message>
        <source>Name, A to Z</source>
        <extracomment>Sort order.</extracomment>
        <translation>Name, A bis Z</translation>
    </message>
    <message>
        <source>Name, Z to A</source>
        <extracomment>Sort order.</extracomment>
        <translation>Name, Z bis A</translation>
    </message>
    <message>
        <source>Date Added, Newest First</source>
        <extracomment>Sort order.</extracomment>
        <translation>Hinzugefügt, neueste zuerst</translation>
    </message>
    <message>
        <source>Date Added, Oldest First</source>
        <extracomment>Sort order.</extracomment>
        <translation>Hinzugefügt, älteste zuerst</translation>
    </message>
    <message>
        <source>Date Last Opened, Most Recent First</source>
        <extracomment>Sort order.</extracomment>
        <translation>Zuletzt geöffnet, neueste zuerst</translation>
    </message>
    <message>
        <source>Date Last Opened, Least Recent First</source>
        <extracomment>Sort order.</extracomment>
        <translation>Zuletzt geöffnet, älteste zuerst</translation>
    </message>
    <message>
        <source>Most Used</source>
        <extracomment>Sort order: most launches first.</extracomment>
        <translation>Meistverwendet</translation>
    </message>
</context>
<context>
    <name>SettingsModel</name>
    <message numerus="yes">
        <source>Listening to %n touchpad(s).</source>
        <extracomment>Settings: pinch status.</extracomment>
        <translation><numerusform>Hört auf %n Touchpad.</numerusform><numerusform>Hört auf %n Touchpads.</numerusform></translation>
    </message>
    <message>
        <source>Unavailable: %1</source>
        <extracomment>Settings: pinch status.</extracomment>
        <translation>Nicht verfügbar: %1</translation>
    </message>
    <message>
        <source>Off.</source>
        <extracomment>Settings: pinch status.</extracomment>
        <translation>Aus.</translation>
    </message>
    <message>
        <source>Allow Kestrane in System Settings › General › Login Items.</source>
        <extracomment>Settings: login item needs approval.</extracomment>
        <translation>Erlauben Sie Kestrane unter Einstellungen › Allgemein › Autostart.</translation>
    </message>
    <message>
        <source>Accessibility</source>
        <extracomment>Settings: the Accessibility pane of Privacy &amp; Security, as macOS 26 names it.</extracomment>
        <translation>Barrierefreiheit</translation>
    </message>
    <message>
        <source>Imported the arrangement from a Mac, if there was one.</source>
        <extracomment>Settings: after importing the arrangement a Mac's Launchpad kept.</extracomment>
        <translation>Die Anordnung vom Mac wurde importiert, sofern vorhanden.</translation>
    </message>
    <message>
        <source>Exported to %1.</source>
        <extracomment>Settings: after exporting.</extracomment>
        <translation>Nach %1 exportiert.</translation>
    </message>
    <message>
        <source>Imported %1.</source>
        <extracomment>Settings: after importing a file.</extracomment>
        <translation>%1 importiert.</translation>
    </message>
    <message>
        <source>Add</source>
        <extracomment>Settings: button in the folder chooser.</extracomment>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Sort all apps by name?</source>
        <extracomment>Confirmation title for resetting the layout.</extracomment>
        <translation>Alle Anwendungen nach Namen sortieren?</translation>
    </message>
    <message>
        <source>Folders and your arrangement are replaced by one alphabetical list. The previous layout is kept as a backup.</source>
        <extracomment>Confirmation text for resetting the layout.</extracomment>
        <translation>Ordner und Ihre Anordnung werden durch eine alphabetische Liste ersetzt. Die bisherige Anordnung wird als Sicherung aufbewahrt.</translation>
    </message>
    <message>
        <source>Sort by Name</source>
        <extracomment>Button that resets the layout.</extracomment>
        <translation>Nach Namen sortieren</translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>Cancel button.</extracomment>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>no touchpad found</source>
        <extracomment>Settings: why the pinch is unavailable.</extracomment>
        <translation>kein Touchpad gefunden</translation>
    </message>
    <message>
        <source>no permission to read the touchpad (%1); add the user to the group “input” (which can read every keyboard too), or install Kestrane’s touchpad rule (70-kestrane-touchpad.rules), then log in again</source>
        <extracomment>Settings: why the pinch is unavailable. %1 is the device file; "input" is the group's name and 70-kestrane-touchpad.rules a file name, both left as they are.</extracomment>
        <translation>keine Berechtigung, das Touchpad zu lesen (%1); den Benutzer zur Gruppe „input“ hinzufügen (die auch jede Tastatur lesen kann) oder die Touchpad-Regel von Kestrane (70-kestrane-touchpad.rules) installieren, dann neu anmelden</translation>
    </message>
    <message>
        <source>the touchpad’s data no longer has the expected layout</source>
        <extracomment>Settings: why the pinch is unavailable.</extracomment>
        <translation>die Daten des Touchpads haben nicht mehr den erwarteten Aufbau</translation>
    </message>
    <message>
        <source>the touchpad could not be read (%1)</source>
        <extracomment>Settings: why the pinch is unavailable. %1 is the system's own message, left as it is.</extracomment>
        <translation>das Touchpad konnte nicht gelesen werden (%1)</translation>
    </message>
    <message>
        <source>There is no home folder to keep the autostart entry in.</source>
        <extracomment>Settings: the login item cannot be turned on.</extracomment>
        <translation>Es gibt keinen persönlichen Ordner für den Autostart-Eintrag.</translation>
    </message>
    <message>
        <source>Kestrane’s location cannot be written into an autostart entry.</source>
        <extracomment>Settings: the login item cannot be turned on.</extracomment>
        <translation>Der Ort von Kestrane lässt sich nicht in einen Autostart-Eintrag schreiben.</translation>
    </message>
</context>
<context>
    <name>ShortcutService</name>
    <message>
        <source>Show or Hide the Launcher</source>
        <extracomment>The name of Kestrane's global shortcut in the desktop's keyboard settings.</extracomment>
        <translation>Starter ein- oder ausblenden</translation>
    </message>
    <message>
        <source>Launcher Key</source>
        <extracomment>The name of Kestrane's launcher key (a key that shows or hides the launcher) in the desktop's keyboard settings.</extracomment>
        <translation>Starter-Taste</translation>
    </message>
</context>
<context>
    <name>UniformType</name>
    <message>
        <source>Business</source>
        <translation>Wirtschaft</translation>
    </message>
    <message>
        <source>Developer Tools</source>
        <translation>Entwicklerwerkzeuge</translation>
    </message>
    <message>
        <source>Education</source>
        <translation>Bildung</translation>
    </message>
    <message>
        <source>Entertainment</source>
        <translation>Unterhaltung</translation>
    </message>
    <message>
        <source>Finance</source>
        <translation>Finanzen</translation>
    </message>
    <message>
        <source>Games</source>
        <translation>Spiele</translation>
    </message>
    <message>
        <source>Action Games</source>
        <translation>Actionspiele</translation>
    </message>
    <message>
        <source>Adventure Games</source>
        <translation>Abenteuerspiele</translation>
    </message>
    <message>
        <source>Arcade Games</source>
        <translation>Arcadespiele</translation>
    </message>
    <message>
        <source>Board Games</source>
        <translation>Brettspiele</translation>
    </message>
    <message>
        <source>Card Games</source>
        <translation>Kartenspiele</translation>
    </message>
    <message>
        <source>Casino Games</source>
        <translation>Casinospiele</translation>
    </message>
    <message>
        <source>Dice Games</source>
        <translation>Würfelspiele</translation>
    </message>
    <message>
        <source>Educational Games</source>
        <translation>Lernspiele</translation>
    </message>
    <message>
        <source>Family Games</source>
        <translation>Familienspiele</translation>
    </message>
    <message>
        <source>Kids Games</source>
        <translation>Kinderspiele</translation>
    </message>
    <message>
        <source>Music Games</source>
        <translation>Musikspiele</translation>
    </message>
    <message>
        <source>Puzzle Games</source>
        <translation>Denkspiele</translation>
    </message>
    <message>
        <source>Racing Games</source>
        <translation>Rennspiele</translation>
    </message>
    <message>
        <source>Role Playing Games</source>
        <translation>Rollenspiele</translation>
    </message>
    <message>
        <source>Simulation Games</source>
        <translation>Simulationsspiele</translation>
    </message>
    <message>
        <source>Sports Games</source>
        <translation>Sportspiele</translation>
    </message>
    <message>
        <source>Strategy Games</source>
        <translation>Strategiespiele</translation>
    </message>
    <message>
        <source>Trivia Games</source>
        <translation>Quizspiele</translation>
    </message>
    <message>
        <source>Word Games</source>
        <translation>Wortspiele</translation>
    </message>
    <message>
        <source>Graphics &amp; Design</source>
        <translation>Grafik und Design</translation>
    </message>
    <message>
        <source>Healthcare &amp; Fitness</source>
        <translation>Gesundheit und Fitness</translation>
    </message>
    <message>
        <source>Lifestyle</source>
        <translation>Lebensstil</translation>
    </message>
    <message>
        <source>Medical</source>
        <translation>Medizin</translation>
    </message>
    <message>
        <source>Music</source>
        <translation>Musik</translation>
    </message>
    <message>
        <source>News</source>
        <translation>Nachrichten</translation>
    </message>
    <message>
        <source>Photography</source>
        <translation>Fotografie</translation>
    </message>
    <message>
        <source>Productivity</source>
        <translation>Produktivität</translation>
    </message>
    <message>
        <source>Reference</source>
        <translation>Nachschlagewerke</translation>
    </message>
    <message>
        <source>Social Networking</source>
        <translation>Soziale Netze</translation>
    </message>
    <message>
        <source>Sports</source>
        <translation>Sport</translation>
    </message>
    <message>
        <source>Travel</source>
        <translation>Reisen</translation>
    </message>
    <message>
        <source>Utilities</source>
        <translation>Dienstprogramme</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Videos</translation>
    </message>
    <message>
        <source>Weather</source>
        <translation>Wetter</translation>
    </message>
</context>
<context>
    <name>UninstallModel</name>
    <message>
        <source>Application</source>
        <extracomment>Uninstall sheet: group of the app itself.</extracomment>
        <translation>Anwendung</translation>
    </message>
    <message>
        <source>Data</source>
        <extracomment>Uninstall sheet group: an app's data files (~/.local/share and the like).</extracomment>
        <translation>Daten</translation>
    </message>
    <message>
        <source>Cached Files</source>
        <extracomment>Uninstall sheet group: an app's cache (~/.cache).</extracomment>
        <translation>Zwischengespeicherte Dateien</translation>
    </message>
    <message>
        <source>Configuration Files</source>
        <extracomment>Uninstall sheet group: an app's configuration (~/.config).</extracomment>
        <translation>Konfigurationsdateien</translation>
    </message>
    <message>
        <source>Containers</source>
        <extracomment>Uninstall sheet group.</extracomment>
        <translation>Containerdaten</translation>
    </message>
    <message>
        <source>Shared Containers</source>
        <extracomment>Uninstall sheet group (Group Containers).</extracomment>
        <translation>Gemeinsame Containerdaten</translation>
    </message>
    <message>
        <source>State</source>
        <extracomment>Uninstall sheet group: what an app keeps between runs (~/.local/state).</extracomment>
        <translation>Zustand</translation>
    </message>
    <message>
        <source>Website Data</source>
        <extracomment>Uninstall sheet group (HTTPStorages, WebKit, cookies).</extracomment>
        <translation>Website-Daten</translation>
    </message>
    <message>
        <source>Logs</source>
        <extracomment>Uninstall sheet group.</extracomment>
        <translation>Protokolle</translation>
    </message>
    <message>
        <source>Login and Background Items</source>
        <extracomment>Uninstall sheet group (launch agents, as System Settings calls them).</extracomment>
        <translation>Autostart- und Hintergrundelemente</translation>
    </message>
</context>
<context>
    <name>UninstallSheet</name>
    <message>
        <source>Show in File Manager</source>
        <extracomment>Tooltip of the button that shows a leftover in the file manager.</extracomment>
        <translation>Im Dateimanager anzeigen</translation>
    </message>
    <message>
        <source>It was installed for all users: only an administrator can remove it.</source>
        <translation>Sie wurde für alle Benutzer installiert: Nur ein Administrator kann sie entfernen.</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Move to Trash</source>
        <translation>In den Papierkorb verschieben</translation>
    </message>
</context>
<context>
    <name>Uninstaller</name>
    <message>
        <source>Move “%1” to the Trash?</source>
        <extracomment>Uninstall confirmation title.</extracomment>
        <translation>„%1“ in den Papierkorb verschieben?</translation>
    </message>
    <message>
        <source>It was installed for all users: only an administrator can remove it.</source>
        <translation>Sie wurde für alle Benutzer installiert: Nur ein Administrator kann sie entfernen.</translation>
    </message>
    <message>
        <source>Apps installed for the whole system cannot be removed here.</source>
        <extracomment>Why uninstalling is unavailable.</extracomment>
        <translation>Systemweit installierte Anwendungen können hier nicht entfernt werden.</translation>
    </message>
    <message>
        <source>Quit it first, then move it to the Trash.</source>
        <extracomment>Alert text: quit the app before uninstalling.</extracomment>
        <translation>Beenden Sie die Anwendung zuerst und verschieben Sie sie dann in den Papierkorb.</translation>
    </message>
    <message>
        <source>Another file system is mounted here, so it stays where it is.</source>
        <extracomment>Uninstall sheet: why an entry cannot be moved to the Trash.</extracomment>
        <translation>Hier ist ein anderes Dateisystem eingehängt, daher bleibt es, wo es ist.</translation>
    </message>
    <message>
        <source>Another file system is mounted inside it, so it stays where it is.</source>
        <extracomment>Uninstall sheet: why an entry cannot be moved to the Trash.</extracomment>
        <translation>Darin ist ein anderes Dateisystem eingehängt, daher bleibt es, wo es ist.</translation>
    </message>
    <message>
        <source>The mounted file systems cannot be read, so it stays where it is.</source>
        <extracomment>Uninstall sheet: why an entry cannot be moved to the Trash.</extracomment>
        <translation>Die eingehängten Dateisysteme können nicht gelesen werden, daher bleibt es, wo es ist.</translation>
    </message>
    <message>
        <source>It lies on the system’s own disk, which keeps no Trash, so it stays where it is.</source>
        <extracomment>Uninstall sheet: why an entry cannot be moved to the Trash.</extracomment>
        <translation>Es liegt auf dem Datenträger des Systems, der keinen Papierkorb hat, daher bleibt es, wo es ist.</translation>
    </message>
    <message>
        <source>It cannot be moved to the Trash.</source>
        <extracomment>Why a file could not be moved to the Trash.</extracomment>
        <translation>Es kann nicht in den Papierkorb gelegt werden.</translation>
    </message>
    <message>
        <source>It is in the Trash already.</source>
        <extracomment>Why a file could not be moved to the Trash.</extracomment>
        <translation>Es liegt bereits im Papierkorb.</translation>
    </message>
    <message>
        <source>It changed since it was listed, so it stays where it is.</source>
        <extracomment>Why a file could not be moved to the Trash: it was replaced by another since the sheet listed it.</extracomment>
        <translation>Es hat sich seit der Auflistung geändert und bleibt daher, wo es ist.</translation>
    </message>
    <message>
        <source>There is no Trash that can safely take it.</source>
        <extracomment>Why a file could not be moved to the Trash.</extracomment>
        <translation>Es gibt keinen Papierkorb, der es sicher aufnehmen kann.</translation>
    </message>
    <message>
        <source>It lies on another file system than its Trash.</source>
        <extracomment>Why a file could not be moved to the Trash: it would have to be copied.</extracomment>
        <translation>Es liegt auf einem anderen Dateisystem als sein Papierkorb.</translation>
    </message>
    <message>
        <source>Its record in the Trash could not be written: %1</source>
        <extracomment>Why a file could not be moved to the Trash; %1 is the system's reason.</extracomment>
        <translation>Sein Eintrag im Papierkorb konnte nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>The Trash holds too many items of that name.</source>
        <extracomment>Why a file could not be moved to the Trash.</extracomment>
        <translation>Im Papierkorb liegen zu viele Objekte dieses Namens.</translation>
    </message>
    <message>
        <source>The record of the interrupted uninstall cannot be read.</source>
        <extracomment>Why an interrupted uninstall could not be finished.</extracomment>
        <translation>Die Aufzeichnung der unterbrochenen Deinstallation kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>It belongs to an item that could not be moved.</source>
        <extracomment>Why a file was not moved to the Trash.</extracomment>
        <translation>Es gehört zu einem Objekt, das nicht bewegt werden konnte.</translation>
    </message>
</context>
<context>
    <name>kestrane::AboutPane</name>
    <message>
        <source>Version %1 (%2)</source>
        <extracomment>About: version and build.</extracomment>
        <translation>Version %1 (Build %2)</translation>
    </message>
    <message>
        <source>Your apps, one gesture away, on the pages of a full-screen grid.</source>
        <extracomment>About: what Kestrane is.</extracomment>
        <translation>Ihre Anwendungen, nur eine Geste entfernt – auf den Seiten eines bildschirmfüllenden Rasters.</translation>
    </message>
    <message>
        <source>Check for Updates…</source>
        <translation>Nach Aktualisierungen suchen …</translation>
    </message>
</context>
<context>
    <name>kestrane::AdvancedPane</name>
    <message>
        <source>Touchpad</source>
        <extracomment>Settings section: the pinch on a touchpad.</extracomment>
        <translation>Touchpad</translation>
    </message>
    <message>
        <source>Let go at least this fast and it finishes opening or closing, however little you pinched; slower, it goes whichever way is nearer.</source>
        <translation>Lassen Sie mindestens so schnell los, wird das Öffnen oder Schließen abgeschlossen, egal wie wenig Sie die Finger zusammengezogen haben; bei langsamerem Loslassen geht es in die nähere Richtung.</translation>
    </message>
    <message>
        <source>Pinch Sensitivity</source>
        <translation>Empfindlichkeit beim Zusammenziehen</translation>
    </message>
    <message>
        <source>Less</source>
        <translation>Geringer</translation>
    </message>
    <message>
        <source>More</source>
        <translation>Höher</translation>
    </message>
    <message>
        <source>Release Speed That Finishes</source>
        <translation>Loslassgeschwindigkeit zum Abschließen</translation>
    </message>
    <message>
        <source>Slow</source>
        <translation>Langsam</translation>
    </message>
    <message>
        <source>Fast</source>
        <translation>Schnell</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Zustand</translation>
    </message>
    <message>
        <source>Touchpad Settings…</source>
        <extracomment>Settings button: opens the desktop's own touchpad settings.</extracomment>
        <translation>Touchpad-Einstellungen …</translation>
    </message>
    <message>
        <source>Show Me How…</source>
        <translation>Zeigen, wie es geht …</translation>
    </message>
    <message>
        <source>Hot Corner</source>
        <translation>Aktive Ecke</translation>
    </message>
    <message>
        <source>Wait Before Opening</source>
        <translation>Verzögerung vor dem Öffnen</translation>
    </message>
    <message>
        <source>Launcher Key</source>
        <extracomment>Settings section: the key that shows or hides the launcher from anywhere.</extracomment>
        <translation>Starter-Taste</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Key</source>
        <extracomment>Settings row: which key is the launcher key; its name follows.</extracomment>
        <translation>Taste</translation>
    </message>
    <message>
        <source>The key could not be caught.</source>
        <translation>Die Taste konnte nicht abgefangen werden.</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>Anordnung</translation>
    </message>
    <message>
        <source>The layout is saved as it changes; the last ten versions are kept in Backups next to it.</source>
        <translation>Die Anordnung wird bei jeder Änderung gespeichert; die letzten zehn Versionen werden daneben in „Backups“ aufbewahrt.</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>Arrangement from a Mac</source>
        <extracomment>Settings row: bring over the arrangement a Mac's Launchpad kept (its database, copied here).</extracomment>
        <translation>Anordnung vom Mac</translation>
    </message>
    <message>
        <source>Export…</source>
        <translation>Exportieren …</translation>
    </message>
    <message>
        <source>Import…</source>
        <translation>Importieren …</translation>
    </message>
    <message>
        <source>Show in File Manager</source>
        <translation>Im Dateimanager anzeigen</translation>
    </message>
    <message>
        <source>Layout File</source>
        <translation>Anordnungsdatei</translation>
    </message>
    <message>
        <source>Sort All Apps by Name…</source>
        <translation>Alle Anwendungen nach Namen sortieren …</translation>
    </message>
    <message>
        <source>Arrangement</source>
        <translation>Sortierung</translation>
    </message>
    <message>
        <source>A gesture program also acts on a pinch of four or five fingers, so both will happen.</source>
        <extracomment>Settings: a gesture program (touchégg, libinput-gestures or fusuma) also acts on the pinch.</extracomment>
        <translation>Ein Gestenprogramm reagiert ebenfalls auf ein Zusammenziehen mit vier oder fünf Fingern, also geschieht beides.</translation>
    </message>
    <message>
        <source>No other program acts on a pinch of four or five fingers.</source>
        <extracomment>Settings: no gesture program acts on the pinch besides Kestrane.</extracomment>
        <translation>Kein anderes Programm reagiert auf ein Zusammenziehen mit vier oder fünf Fingern.</translation>
    </message>
    <message>
        <source>Press a key…</source>
        <translation>Drücken Sie eine Taste …</translation>
    </message>
    <message>
        <source>Use Another Key…</source>
        <translation>Andere Taste verwenden …</translation>
    </message>
</context>
<context>
    <name>kestrane::AppearancePane</name>
    <message>
        <source>Browsing</source>
        <translation>Blättern</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>Vollbild</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>Fenster</translation>
    </message>
    <message>
        <source>Open As</source>
        <translation>Öffnen als</translation>
    </message>
    <message>
        <source>Paged</source>
        <translation>Seitenweise</translation>
    </message>
    <message>
        <source>Scroll</source>
        <translation>Fortlaufend</translation>
    </message>
    <message>
        <source>Browsing Style</source>
        <translation>Blätterart</translation>
    </message>
    <message>
        <source>Sort By</source>
        <translation>Sortieren nach</translation>
    </message>
    <message>
        <source>While apps are sorted they cannot be rearranged by dragging. Your own arrangement comes back with Custom.</source>
        <translation>Solange die Anwendungen sortiert sind, lassen sie sich nicht durch Ziehen neu anordnen. Mit „Benutzerdefiniert“ kehrt Ihre eigene Anordnung zurück.</translation>
    </message>
    <message>
        <source>Opening and Closing</source>
        <translation>Öffnen und Schließen</translation>
    </message>
    <message>
        <source>Where You Left Off</source>
        <translation>Zuletzt angezeigte Seite</translation>
    </message>
    <message>
        <source>First Page</source>
        <translation>Erste Seite</translation>
    </message>
    <message>
        <source>When Opening</source>
        <translation>Beim Öffnen</translation>
    </message>
    <message>
        <source>With the Pointer</source>
        <translation>Mit dem Mauszeiger</translation>
    </message>
    <message>
        <source>Main Display</source>
        <translation>Hauptbildschirm</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Bildschirm</translation>
    </message>
    <message>
        <source>Click Empty Space to Close</source>
        <translation>Zum Schließen auf freie Fläche klicken</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>Raster</translation>
    </message>
    <message>
        <source>Columns</source>
        <translation>Spalten</translation>
    </message>
    <message>
        <source>Rows</source>
        <translation>Zeilen</translation>
    </message>
    <message>
        <source>Icon Size</source>
        <translation>Symbolgröße</translation>
    </message>
    <message>
        <source>Show Names</source>
        <translation>Namen anzeigen</translation>
    </message>
    <message>
        <source>Background and Motion</source>
        <translation>Hintergrund und Bewegung</translation>
    </message>
    <message>
        <source>Background Blur</source>
        <translation>Hintergrundunschärfe</translation>
    </message>
    <message>
        <source>Background Darkness</source>
        <translation>Hintergrundabdunklung</translation>
    </message>
    <message>
        <source>Animation Speed</source>
        <translation>Animationsgeschwindigkeit</translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation>Standardwerte wiederherstellen</translation>
    </message>
</context>
<context>
    <name>kestrane::AppsPane</name>
    <message>
        <source>Launchers</source>
        <translation>Starter</translation>
    </message>
    <message>
        <source>Opening either from Kestrane only brings up a launcher again. Hidden, they are left out of the grid and of search.</source>
        <translation>Wird einer von ihnen aus Kestrane geöffnet, erscheint nur wieder ein Starter. Ausgeblendet fehlen sie im Raster und in der Suche.</translation>
    </message>
    <message>
        <source>Hide Kestrane</source>
        <translation>Kestrane ausblenden</translation>
    </message>
    <message>
        <source>Hide Apps, the System's Launcher</source>
        <extracomment>Settings switch: leave out "Apps", the launcher app of macOS, where a copy of it was brought over.</extracomment>
        <translation>„Anwendungen“, den Starter des Systems, ausblenden</translation>
    </message>
    <message>
        <source>Hidden Apps</source>
        <translation>Ausgeblendete Anwendungen</translation>
    </message>
    <message>
        <source>Hide an app from its context menu in the launcher.</source>
        <translation>Blenden Sie eine Anwendung über ihr Kontextmenü im Starter aus.</translation>
    </message>
    <message>
        <source>Folders Searched for Apps</source>
        <translation>Nach Anwendungen durchsuchte Ordner</translation>
    </message>
    <message>
        <source>Add Folder…</source>
        <translation>Ordner hinzufügen …</translation>
    </message>
    <message>
        <source>No hidden apps.</source>
        <translation>Keine ausgeblendeten Anwendungen.</translation>
    </message>
    <message>
        <source>Show Again</source>
        <translation>Wieder anzeigen</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Opening Kestrane from its own launcher only brings the launcher up again. Hidden, it is left out of the grid and of search.</source>
        <extracomment>Settings: the note under "Hide Kestrane" when it is the only launcher to hide.</extracomment>
        <translation>Wird Kestrane aus dem eigenen Starter geöffnet, erscheint nur wieder der Starter. Ausgeblendet fehlt es im Raster und in der Suche.</translation>
    </message>
</context>
<context>
    <name>kestrane::GeneralPane</name>
    <message>
        <source>Launch</source>
        <translation>Starten</translation>
    </message>
    <message>
        <source>Start at Login</source>
        <translation>Beim Anmelden starten</translation>
    </message>
    <message>
        <source>Keyboard Shortcut</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <source>Launcher Key</source>
        <extracomment>Settings switch: a key that shows or hides the launcher from anywhere (by default the Launchpad key of Apple keyboards, XF86LaunchB); which key is chosen under Advanced.</extracomment>
        <translation>Starter-Taste</translation>
    </message>
    <message>
        <source>Needs permission in Privacy &amp; Security › %1 to catch the key before the system does.</source>
        <translation>Benötigt eine Berechtigung unter Datenschutz und Sicherheit › %1, um die Taste vor dem System abzufangen.</translation>
    </message>
    <message>
        <source>Open System Settings…</source>
        <translation>Einstellungen öffnen …</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>Pinch with Thumb and Three Fingers</source>
        <translation>Mit Daumen und drei Fingern zusammenziehen</translation>
    </message>
    <message>
        <source>Touchpad</source>
        <extracomment>Settings: which gesture on the touchpad opens and closes the launcher.</extracomment>
        <translation>Touchpad</translation>
    </message>
    <message>
        <source>Hot Corner</source>
        <translation>Aktive Ecke</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>Darstellung</translation>
    </message>
    <message>
        <source>Show Tray Icon</source>
        <extracomment>Settings switch: Kestrane's icon in the tray of the desktop's panel (its menu opens the launcher, the settings, or quits).</extracomment>
        <translation>Symbol im Infobereich anzeigen</translation>
    </message>
    <message>
        <source>Settings Only</source>
        <translation>Nur Einstellungen</translation>
    </message>
    <message>
        <source>Recently Opened Apps</source>
        <translation>Zuletzt geöffnete Anwendungen</translation>
    </message>
    <message>
        <source>All Apps</source>
        <translation>Alle Anwendungen</translation>
    </message>
    <message>
        <source>Dock or Task Manager Menu</source>
        <extracomment>Settings: what the menu of Kestrane's entry in a dock or task manager (its right-click menu) lists.</extracomment>
        <translation>Menü im Dock oder in der Fensterleiste</translation>
    </message>
    <message>
        <source>App Icon</source>
        <translation>Anwendungssymbol</translation>
    </message>
    <message>
        <source>Kestrane restarts in the new language straight away.</source>
        <translation>Kestrane startet sofort in der neuen Sprache neu.</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Same as the System</source>
        <translation>Wie das System</translation>
    </message>
    <message>
        <source>This desktop has no system tray, so the icon cannot be shown.</source>
        <extracomment>Settings: under the switch of the tray icon, while it is on and the desktop has neither a StatusNotifierItem host nor an XEmbed system tray to show it in.</extracomment>
        <translation>Diese Arbeitsumgebung hat keinen Systemabschnitt in der Leiste, daher kann das Symbol nicht angezeigt werden.</translation>
    </message>
</context>
<context>
    <name>kestrane::GestureHintView</name>
    <message>
        <source>Touchpad Gestures</source>
        <extracomment>Gesture hint window title: how to make the touchpad's pinch open Kestrane alone.</extracomment>
        <translation>Touchpad-Gesten</translation>
    </message>
    <message>
        <source>Turn Off Two System Gestures</source>
        <translation>Zwei Systemgesten ausschalten</translation>
    </message>
    <message>
        <source>This closes by itself once they are off.</source>
        <translation>Dieses Fenster schließt sich von selbst, sobald beide ausgeschaltet sind.</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Später</translation>
    </message>
    <message>
        <source>All Set</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Pinch with your thumb and three fingers to open Kestrane, and spread them to close it.</source>
        <translation>Ziehen Sie Daumen und drei Finger zusammen, um Kestrane zu öffnen, und ziehen Sie sie auseinander, um es zu schließen.</translation>
    </message>
    <message>
        <source>Pinching and spreading with your thumb and three fingers also opens the system’s own “%1” and “%2”. Turn both off, and the same gestures open and close Kestrane alone — smooth and delightful.</source>
        <translation>Das Zusammen- und Auseinanderziehen mit Daumen und drei Fingern öffnet auch die systemeigenen Funktionen „%1“ und „%2“. Schalten Sie beide aus, dann öffnen und schließen dieselben Gesten nur noch Kestrane – flüssig und angenehm.</translation>
    </message>
    <message>
        <source>Open System Settings › %1.</source>
        <extracomment>Gesture hint step; the name of the Trackpad settings.</extracomment>
        <translation>Öffnen Sie Einstellungen › %1.</translation>
    </message>
    <message>
        <source>Click “%1” at the top.</source>
        <extracomment>Gesture hint step; the name of the More Gestures tab.</extracomment>
        <translation>Klicken Sie oben auf „%1“.</translation>
    </message>
    <message>
        <source>Turn off “%1” and “%2”.</source>
        <extracomment>Gesture hint step; the names of the two gestures.</extracomment>
        <translation>Schalten Sie „%1“ und „%2“ aus.</translation>
    </message>
    <message>
        <source>Open %1 Settings</source>
        <extracomment>Gesture hint button; the name of the Trackpad settings.</extracomment>
        <translation>Einstellungen für %1 öffnen</translation>
    </message>
    <message>
        <source>Turn Off the Pinch Gestures of %1</source>
        <extracomment>Gesture hint title; the gesture program found (touchégg, libinput-gestures or fusuma).</extracomment>
        <translation>Die Zusammenzieh-Gesten von %1 ausschalten</translation>
    </message>
    <message>
        <source>Pinching and spreading with your thumb and three fingers also runs what %1 does with a pinch. Turn its pinch gestures off, and the same gestures open and close Kestrane alone — smooth and delightful.</source>
        <extracomment>Gesture hint; the gesture program found.</extracomment>
        <translation>Zusammenziehen und Auseinanderziehen mit Daumen und drei Fingern löst auch aus, was %1 mit dieser Geste tut. Schalten Sie diese Gesten dort aus, dann öffnen und schließen dieselben Gesten nur noch Kestrane – flüssig und angenehm.</translation>
    </message>
    <message>
        <source>Open %1, the settings of %2.</source>
        <extracomment>Gesture hint step; the settings program (Touché), then the gesture program (touchégg).</extracomment>
        <translation>Öffnen Sie %1, die Einstellungen von %2.</translation>
    </message>
    <message>
        <source>Open %1, the configuration file of %2.</source>
        <extracomment>Gesture hint step; a file's path, then the gesture program.</extracomment>
        <translation>Öffnen Sie %1, die Konfigurationsdatei von %2.</translation>
    </message>
    <message>
        <source>Remove its pinch gestures for four and five fingers (type “PINCH”).</source>
        <extracomment>Gesture hint step for touchégg; PINCH is a word of its configuration, not translated.</extracomment>
        <translation>Entfernen Sie die Zusammenzieh-Gesten für vier und fünf Finger (Typ „PINCH“).</translation>
    </message>
    <message>
        <source>Put a “#” before each “gesture pinch” line with 4, 5 or no finger count.</source>
        <extracomment>Gesture hint step for libinput-gestures; “gesture pinch” is a word of its configuration, not translated.</extracomment>
        <translation>Setzen Sie ein „#“ vor jede Zeile „gesture pinch“ mit 4, 5 oder ohne Fingerzahl.</translation>
    </message>
    <message>
        <source>Under “pinch:”, delete the entries “4:” and “5:” with what they hold.</source>
        <extracomment>Gesture hint step for fusuma; “pinch:”, “4:” and “5:” are words of its configuration, not translated.</extracomment>
        <translation>Löschen Sie unter „pinch:“ die Einträge „4:“ und „5:“ samt Inhalt.</translation>
    </message>
    <message>
        <source>Save the file, then restart %1.</source>
        <extracomment>Gesture hint step; the gesture program.</extracomment>
        <translation>Speichern Sie die Datei und starten Sie %1 neu.</translation>
    </message>
    <message>
        <source>Close %1, then restart %2.</source>
        <extracomment>Gesture hint step; the settings program (Touché), then the gesture program.</extracomment>
        <translation>Schließen Sie %1 und starten Sie %2 neu.</translation>
    </message>
    <message>
        <source>Save the file, then run “libinput-gestures-setup restart”.</source>
        <extracomment>Gesture hint step for libinput-gestures; the command is not translated.</extracomment>
        <translation>Speichern Sie die Datei und führen Sie „libinput-gestures-setup restart“ aus.</translation>
    </message>
    <message>
        <source>Open %1</source>
        <extracomment>Gesture hint button; the settings program of the gesture program (Touché).</extracomment>
        <translation>%1 öffnen</translation>
    </message>
    <message>
        <source>Open Configuration File</source>
        <extracomment>Gesture hint button: opens the gesture program's configuration file.</extracomment>
        <translation>Konfigurationsdatei öffnen</translation>
    </message>
</context>
<context>
    <name>kestrane::GridView</name>
    <message>
        <source>Search</source>
        <extracomment>Placeholder in the search field at the top of the launcher.</extracomment>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>No Results</source>
        <extracomment>Shown in place of the icons when a search finds no app.</extracomment>
        <translation>Keine Ergebnisse</translation>
    </message>
    <message>
        <source>Search results</source>
        <extracomment>Screen readers: the grid while searching.</extracomment>
        <translation>Suchergebnisse</translation>
    </message>
    <message>
        <source>Apps</source>
        <extracomment>Screen readers: the grid of apps.</extracomment>
        <translation>Anwendungen</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <extracomment>Screen readers: which page is showing.</extracomment>
        <translation>Seite %1 von %2</translation>
    </message>
</context>
<context>
    <name>kestrane::KeyInputView</name>
    <message>
        <source>Search</source>
        <extracomment>Placeholder in the search field at the top of the launcher.</extracomment>
        <translation>Suchen</translation>
    </message>
</context>
<context>
    <name>kestrane::SettingsWindow</name>
    <message>
        <source>Kestrane Settings</source>
        <extracomment>Settings window title (not shown, read by VoiceOver).</extracomment>
        <translation>Kestrane-Einstellungen</translation>
    </message>
</context>
<context>
    <name>kestrane::ShortcutRecorder</name>
    <message>
        <source>Press a shortcut…</source>
        <extracomment>Shortcut recorder: waiting for the user to press a key combination.</extracomment>
        <translation>Tastenkombination drücken …</translation>
    </message>
    <message>
        <source>Keyboard Shortcut</source>
        <extracomment>Shortcut recorder: the accessible name of the control.</extracomment>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <source>A combination the desktop already uses does nothing here</source>
        <extracomment>Shortcut recorder, while waiting for a combination in a Wayland session: a combination the desktop uses itself (GNOME's or Plasma's own shortcuts) never reaches Kestrane.</extracomment>
        <translation>Eine Kombination, die der Desktop bereits verwendet, bewirkt hier nichts</translation>
    </message>
</context>
<context>
    <name>kestrane::TrackpadSettingsPicture</name>
    <message>
        <source>Picture: in %1 › %2, “%3” and “%4” are turned off.</source>
        <extracomment>Screen readers: the description of the gesture hint's picture.</extracomment>
        <translation>Bild: In %1 › %2 sind „%3“ und „%4“ ausgeschaltet.</translation>
    </message>
</context>
<context>
    <name>FileManagerRequest</name>
    <message>
        <source>The file manager could not be opened</source>
        <extracomment>Alert title: neither the file manager nor a program that opens folders could show a file.</extracomment>
        <translation>Der Dateimanager konnte nicht geöffnet werden</translation>
    </message>
    <message>
        <source>No file manager answered, and no program could open the folder “%1”.</source>
        <extracomment>Alert text: %1 is the folder that was to be shown.</extracomment>
        <translation>Kein Dateimanager hat geantwortet, und kein Programm konnte den Ordner „%1“ öffnen.</translation>
    </message>
    <message>
        <source>The properties of “%1” could not be shown</source>
        <extracomment>Alert title: the user chose &quot;Properties&quot; for an app, and no file manager could show its properties window. %1 is the app&apos;s file name.</extracomment>
        <translation>Die Eigenschaften von „%1“ konnten nicht angezeigt werden</translation>
    </message>
    <message>
        <source>No file manager answered to show them, and no program could open the folder “%1” instead.</source>
        <extracomment>Alert text: no file manager answered the request for an app&apos;s properties, and opening the folder that holds the app failed too. %1 is that folder.</extracomment>
        <translation>Kein Dateimanager hat geantwortet, um sie anzuzeigen, und kein Programm konnte stattdessen den Ordner „%1“ öffnen.</translation>
    </message>
</context>
<context>
    <name>SystemErrorText</name>
    <message>
        <source>No such file or directory</source>
        <extracomment>An error of the system, as the C library words it.</extracomment>
        <translation>Datei oder Verzeichnis nicht gefunden</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <extracomment>An error of the system, as the C library words it.</extracomment>
        <translation>Keine Berechtigung</translation>
    </message>
    <message>
        <source>Operation not permitted</source>
        <extracomment>An error of the system, as the C library words it.</extracomment>
        <translation>Die Operation ist nicht erlaubt</translation>
    </message>
    <message>
        <source>Read-only file system</source>
        <extracomment>An error of the system, as the C library words it.</extracomment>
        <translation>Dateisystem ist nur lesbar</translation>
    </message>
    <message>
        <source>No space left on device</source>
        <extracomment>An error of the system, as the C library words it.</extracomment>
        <translation>Auf dem Gerät ist kein Speicherplatz mehr verfügbar</translation>
    </message>
    <message>
        <source>Disk quota exceeded</source>
        <extracomment>An error of the system, as the C library words it.</extracomment>
        <translation>Der zugewiesene Plattenplatz (Quota) ist überschritten</translation>
    </message>
    <message>
        <source>Device or resource busy</source>
        <extracomment>An error of the system, as the C library words it.</extracomment>
        <translation>Das Gerät oder die Ressource ist belegt</translation>
    </message>
    <message>
        <source>Invalid cross-device link</source>
        <extracomment>An error of the system, as the C library words it.</extracomment>
        <translation>Ungültiger Link über Gerätegrenzen hinweg</translation>
    </message>
    <message>
        <source>Directory not empty</source>
        <extracomment>An error of the system, as the C library words it.</extracomment>
        <translation>Das Verzeichnis ist nicht leer</translation>
    </message>
    <message>
        <source>Input/output error</source>
        <extracomment>An error of the system, as the C library words it.</extracomment>
        <translation>Eingabe-/Ausgabefehler</translation>
    </message>
    <message>
        <source>Too many levels of symbolic links</source>
        <extracomment>An error of the system, as the C library words it.</extracomment>
        <translation>Zu viele Ebenen aus symbolischen Links</translation>
    </message>
    <message>
        <source>Not a directory</source>
        <extracomment>An error of the system, as the C library words it.</extracomment>
        <translation>Ist kein Verzeichnis</translation>
    </message>
    <message>
        <source>Is a directory</source>
        <extracomment>An error of the system, as the C library words it.</extracomment>
        <translation>Ist ein Verzeichnis</translation>
    </message>
    <message>
        <source>File exists</source>
        <extracomment>An error of the system, as the C library words it.</extracomment>
        <translation>Die Datei existiert bereits</translation>
    </message>
    <message>
        <source>File name too long</source>
        <extracomment>An error of the system, as the C library words it.</extracomment>
        <translation>Dateiname zu lang</translation>
    </message>
    <message>
        <source>System error %1</source>
        <extracomment>An error of the system that has no text in this language; %1 is its number.</extracomment>
        <translation>Systemfehler %1</translation>
    </message>
</context>
<context>
    <name>KeySymbols</name>
    <message>
        <source>Key %1</source>
        <extracomment>A key that has no name; %1 is its number (the X keycode).</extracomment>
        <translation>Taste %1</translation>
    </message>
</context>
</TS>