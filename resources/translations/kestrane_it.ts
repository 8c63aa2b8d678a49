<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT" sourcelanguage="en">
<context>
    <name>AppActions</name>
    <message>
        <source>Open</source>
        <extracomment>Context menu: open the app or folder.</extracomment>
        <translation>Apri</translation>
    </message>
    <message>
        <source>Rename</source>
        <extracomment>Context menu: rename a folder.</extracomment>
        <translation>Rinomina</translation>
    </message>
    <message>
        <source>Dissolve Folder</source>
        <extracomment>Context menu: ungroup a folder; its apps take its place.</extracomment>
        <translation>Sciogli cartella</translation>
    </message>
    <message>
        <source>Show in File Manager</source>
        <extracomment>Context menu: show the app's file selected in the desktop's file manager.</extracomment>
        <translation>Mostra nel gestore di file</translation>
    </message>
    <message>
        <source>Properties</source>
        <extracomment>Context menu: open the file manager's properties window of the app's file.</extracomment>
        <translation>Proprietà</translation>
    </message>
    <message>
        <source>Rename…</source>
        <extracomment>Context menu: give the app another name in the launcher.</extracomment>
        <translation>Rinomina…</translation>
    </message>
    <message>
        <source>Use Original Name</source>
        <extracomment>Context menu: drop the name given in the launcher.</extracomment>
        <translation>Usa nome originale</translation>
    </message>
    <message>
        <source>Hide</source>
        <extracomment>Context menu: take the app off the launcher's pages.</extracomment>
        <translation>Nascondi</translation>
    </message>
    <message>
        <source>Add to Favorites</source>
        <extracomment>Context menu: pin the app to the dock (the desktop's favourite apps).
----------
Button that adds the app to the dock's favourite apps.</extracomment>
        <translation>Aggiungi ai preferiti</translation>
    </message>
    <message>
        <source>Move to Trash…</source>
        <extracomment>Context menu: uninstall the app.</extracomment>
        <translation>Sposta nel cestino…</translation>
    </message>
    <message>
        <source>Apps installed for the whole system cannot be removed here.</source>
        <extracomment>Why uninstalling is unavailable.</extracomment>
        <translation>Le applicazioni installate per l’intero sistema non possono essere rimosse da qui.</translation>
    </message>
    <message numerus="yes">
        <source>Open %n Apps</source>
        <extracomment>Context menu, several apps marked: open them all.</extracomment>
        <translation><numerusform>Apri %n applicazione</numerusform><numerusform>Apri %n applicazioni</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>Hide %n Apps</source>
        <extracomment>Context menu, several apps marked.</extracomment>
        <translation><numerusform>Nascondi %n applicazione</numerusform><numerusform>Nascondi %n applicazioni</numerusform></translation>
    </message>
    <message>
        <source>Move to Folder</source>
        <extracomment>Context menu: submenu of folders.</extracomment>
        <translation>Sposta nella cartella</translation>
    </message>
    <message>
        <source>New Folder</source>
        <extracomment>Context menu: make a folder from the selection.</extracomment>
        <translation>Nuova cartella</translation>
    </message>
    <message>
        <source>Move Out of Folder</source>
        <extracomment>Context menu: take the app out of its folder.</extracomment>
        <translation>Togli dalla cartella</translation>
    </message>
    <message>
        <source>“%1” is already in the favorites</source>
        <extracomment>Alert when the app is already among the dock's favourite apps.</extracomment>
        <translation>“%1” è già tra i preferiti</translation>
    </message>
    <message>
        <source>Add “%1” to the favorites?</source>
        <extracomment>Confirmation title for adding the app to the dock's favourite apps.</extracomment>
        <translation>Aggiungere “%1” ai preferiti?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>Cancel button.</extracomment>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>“%1” could not be added to the favorites</source>
        <extracomment>Alert when the dock's list of favourite apps could not be read or written.</extracomment>
        <translation>Impossibile aggiungere “%1” ai preferiti</translation>
    </message>
    <message>
        <source>This desktop keeps its favorites in a form Kestrane cannot use.</source>
        <extracomment>Alert text: the desktop keeps its favourite apps in a form Kestrane cannot use.</extracomment>
        <translation>Questa scrivania conserva i preferiti in un formato che Kestrane non può usare.</translation>
    </message>
    <message>
        <source>This system keeps no settings, so the favorites cannot be saved.</source>
        <extracomment>Alert text: the system keeps settings in memory only, so the favourites cannot be saved.</extracomment>
        <translation>Questo sistema non conserva le impostazioni, quindi i preferiti non possono essere salvati.</translation>
    </message>
    <message>
        <source>The favorites are locked by the system's settings.</source>
        <extracomment>Alert text: the desktop's settings do not allow the favourites to change.</extracomment>
        <translation>I preferiti sono bloccati dalle impostazioni di sistema.</translation>
    </message>
    <message>
        <source>The desktop's settings did not keep the new list.</source>
        <extracomment>Alert text: the desktop's settings store did not keep the new list of favourites.</extracomment>
        <translation>Le impostazioni della scrivania non hanno conservato il nuovo elenco.</translation>
    </message>
</context>
<context>
    <name>AppCoordinator</name>
    <message>
        <source>“%1” is not available</source>
        <extracomment>Alert title: the app's volume is not connected.</extracomment>
        <translation>“%1” non è disponibile</translation>
    </message>
    <message>
        <source>Connect “%1” to open it.</source>
        <extracomment>Alert text: the app's volume is not connected.</extracomment>
        <translation>Collega “%1” per aprirla.</translation>
    </message>
    <message>
        <source>“%1” could not be opened</source>
        <extracomment>Alert title: an app could not be opened; %1 is its name.</extracomment>
        <translation>Impossibile aprire “%1”</translation>
    </message>
    <message>
        <source>Kestrane %1 (%2)</source>
        <extracomment>Check for updates: title with the version and build.</extracomment>
        <translation>Kestrane %1 (%2)</translation>
    </message>
    <message>
        <source>This copy was built from source, so there is nowhere to check for updates. Updates come with your system's packages.</source>
        <extracomment>Check for updates: no update feed; updates come with the system's packages.</extracomment>
        <translation>Questa copia è stata compilata dai sorgenti, quindi non c’è nessun posto in cui cercare aggiornamenti. Gli aggiornamenti arrivano con i pacchetti del sistema.</translation>
    </message>
</context>
<context>
    <name>AppDelegate</name>
    <message>
        <source>Settings…</source>
        <extracomment>App menu item.</extracomment>
        <translation>Impostazioni…</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>Informazioni su %1</translation>
    </message>
    <message>
        <source>Quit %1</source>
        <translation>Esci da %1</translation>
    </message>
    <message>
        <source>Edit</source>
        <extracomment>Menu title.</extracomment>
        <translation>Modifica</translation>
    </message>
    <message>
        <source>Undo</source>
        <extracomment>Edit menu item.</extracomment>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Redo</source>
        <extracomment>Edit menu item.</extracomment>
        <translation>Ripeti</translation>
    </message>
    <message>
        <source>Cut</source>
        <extracomment>Edit menu item.</extracomment>
        <translation>Taglia</translation>
    </message>
    <message>
        <source>Copy</source>
        <extracomment>Edit menu item.</extracomment>
        <translation>Copia</translation>
    </message>
    <message>
        <source>Paste</source>
        <extracomment>Edit menu item.</extracomment>
        <translation>Incolla</translation>
    </message>
    <message>
        <source>Select All</source>
        <extracomment>Edit menu item.</extracomment>
        <translation>Seleziona tutto</translation>
    </message>
    <message>
        <source>Window</source>
        <extracomment>Menu title.</extracomment>
        <translation>Finestra</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Window menu item.</extracomment>
        <translation>Chiudi</translation>
    </message>
</context>
<context>
    <name>AppIconStyle</name>
    <message>
        <source>Graphite</source>
        <extracomment>App icon style.</extracomment>
        <translation>Grafite</translation>
    </message>
    <message>
        <source>Daylight</source>
        <extracomment>App icon style.</extracomment>
        <translation>Luce diurna</translation>
    </message>
    <message>
        <source>Indigo</source>
        <extracomment>App icon style.</extracomment>
        <translation>Indaco</translation>
    </message>
</context>
<context>
    <name>BundleLaunch</name>
    <message>
        <source>Its Info.plist could not be read (%1).</source>
        <extracomment>Launch failure: the app's Info.plist could not be read; %1 says why.</extracomment>
        <translation>Impossibile leggere il suo Info.plist (%1).</translation>
    </message>
    <message>
        <source>The app names no program to start.</source>
        <extracomment>Launch failure: the app bundle names no program to start.</extracomment>
        <translation>L’applicazione non indica alcun programma da avviare.</translation>
    </message>
    <message>
        <source>Its program “%1” does not exist.</source>
        <extracomment>Launch failure: the program of the app bundle does not exist; %1 is its path.</extracomment>
        <translation>Il suo programma “%1” non esiste.</translation>
    </message>
    <message>
        <source>Its program lies outside the app.</source>
        <extracomment>Launch failure: the app's program is a link to a file outside the app.</extracomment>
        <translation>Il suo programma si trova fuori dall’applicazione.</translation>
    </message>
    <message>
        <source>Its program is not a file that can be run.</source>
        <extracomment>Launch failure: the app's program is not a file that can be run.</extracomment>
        <translation>Il suo programma non è un file eseguibile.</translation>
    </message>
    <message>
        <source>Its program could not be started (%1).</source>
        <extracomment>Launch failure: the system refused to start the app's program; %1 says why.</extracomment>
        <translation>Impossibile avviare il suo programma (%1).</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>unexpected argument “%1”; kestrane --help lists the options</source>
        <extracomment>Command line: a word that is no option; %1 is the word. Followed by how to see the options.</extracomment>
        <translation>argomento inatteso “%1”; kestrane --help elenca le opzioni</translation>
    </message>
    <message>
        <source>option “%1” needs a value</source>
        <extracomment>Command line: an option given without the value it needs; %1 is the option.</extracomment>
        <translation>l’opzione “%1” richiede un valore</translation>
    </message>
    <message>
        <source>unknown option “%1”; kestrane --help lists the options</source>
        <extracomment>Command line: an unknown option; %1 is the option. Followed by how to see the options.</extracomment>
        <translation>opzione sconosciuta “%1”; kestrane --help elenca le opzioni</translation>
    </message>
    <message>
        <source>Usage: kestrane [--help] [--version] [-Name value …]</source>
        <extracomment>Command line help: the usage line.</extracomment>
        <translation>Uso: kestrane [--help] [--version] [-Nome valore …]</translation>
    </message>
    <message>
        <source>Shows the launcher, a full-screen grid of your apps, and keeps running without a window. Running it again shows or hides the launcher of the copy that runs; bind it to a key in your desktop's keyboard settings.</source>
        <extracomment>Command line help: what the program does.</extracomment>
        <translation>Mostra il launcher, una griglia a schermo intero delle tue applicazioni, e resta in esecuzione senza finestra. Avviarlo di nuovo mostra o nasconde il launcher della copia in esecuzione; assegnalo a un tasto nelle impostazioni della tastiera del tuo desktop.</translation>
    </message>
    <message>
        <source>Show this help and quit.</source>
        <extracomment>Command line help: the option that prints the help.</extracomment>
        <translation>Mostra questo aiuto ed esci.</translation>
    </message>
    <message>
        <source>Show the version and build number and quit.</source>
        <extracomment>Command line help: the option that prints the version.</extracomment>
        <translation>Mostra la versione e il numero di build ed esci.</translation>
    </message>
    <message>
        <source>Set a setting for this run only, for example:</source>
        <extracomment>Command line help: launch arguments, each a setting's name and a value for one run.</extracomment>
        <translation>Imposta un'opzione solo per questa esecuzione, per esempio:</translation>
    </message>
    <message>
        <source>start without showing the launcher</source>
        <extracomment>Command line help: the launch argument that starts without showing the launcher.</extracomment>
        <translation>avvia senza mostrare il launcher</translation>
    </message>
    <message>
        <source>echo the log to standard error</source>
        <extracomment>Command line help: the launch argument that echoes the log.</extracomment>
        <translation>copia il registro sullo standard error</translation>
    </message>
    <message>
        <source>open the launcher in a window</source>
        <extracomment>Command line help: the launch argument that opens the launcher in a window.</extracomment>
        <translation>apri il launcher in una finestra</translation>
    </message>
    <message>
        <source>Qt's own options (-platform, -display, -style, …) are accepted too.</source>
        <extracomment>Command line help: Qt's own options work too.</extracomment>
        <translation>Sono accettate anche le opzioni di Qt stesso (-platform, -display, -style, …).</translation>
    </message>
    <message>
        <source>argument “%1” is not UTF-8 text</source>
        <extracomment>Command line: an argument whose bytes are not UTF-8 text; %1 is the argument, its other bytes in hexadecimal.</extracomment>
        <translation>l’argomento “%1” non è testo UTF-8</translation>
    </message>
</context>
<context>
    <name>DesktopLaunch</name>
    <message>
        <source>Its desktop entry could not be read (%1).</source>
        <extracomment>Launch failure: the app's desktop entry file could not be read; %1 says why.</extracomment>
        <translation>Impossibile leggere il suo file .desktop (%1).</translation>
    </message>
    <message>
        <source>Its desktop entry names no program to start.</source>
        <extracomment>Launch failure: the app's desktop entry names no program to start.</extracomment>
        <translation>Il suo file .desktop non indica alcun programma da avviare.</translation>
    </message>
    <message>
        <source>The command in its desktop entry is malformed (%1).</source>
        <extracomment>Launch failure: the command in the app's desktop entry is malformed; %1 says how.</extracomment>
        <translation>Il comando nel suo file .desktop non è valido (%1).</translation>
    </message>
    <message>
        <source>The program “%1” was not found.</source>
        <extracomment>Launch failure: the app's program is not installed; %1 is the program's name.</extracomment>
        <translation>Il programma “%1” non è stato trovato.</translation>
    </message>
    <message>
        <source>No terminal was found to run it in.</source>
        <extracomment>Launch failure: the app runs in a terminal window and no terminal program is installed.</extracomment>
        <translation>Non è stato trovato alcun terminale in cui eseguirla.</translation>
    </message>
    <message>
        <source>The folder “%1” it starts in does not exist.</source>
        <extracomment>Launch failure: the folder the app must start in does not exist; %1 is the folder.</extracomment>
        <translation>La cartella di avvio “%1” non esiste.</translation>
    </message>
    <message>
        <source>Its program could not be started (%1).</source>
        <extracomment>Launch failure: the system refused to start the app's program; %1 names it and says why.</extracomment>
        <translation>Impossibile avviare il suo programma (%1).</translation>
    </message>
    <message>
        <source>The app did not answer the request to open (%1).</source>
        <extracomment>Launch failure: the app did not answer the request to open; %1 is the error.</extracomment>
        <translation>L’applicazione non ha risposto alla richiesta di apertura (%1).</translation>
    </message>
</context>
<context>
    <name>DockMenu</name>
    <message>
        <source>Recently Opened</source>
        <extracomment>Section of the menu of Kestrane's entry in a dock or task manager: the apps opened last.</extracomment>
        <translation>Aperte di recente</translation>
    </message>
    <message>
        <source>Apps</source>
        <extracomment>Section of the menu of Kestrane's entry in a dock or task manager: every app.</extracomment>
        <translation>Applicazioni</translation>
    </message>
</context>
<context>
    <name>GridItemAccessibility</name>
    <message>
        <source>folder</source>
        <extracomment>Screen readers: what a folder in the grid is.</extracomment>
        <translation>cartella</translation>
    </message>
    <message>
        <source>app</source>
        <extracomment>Screen readers: what an app in the grid is.</extracomment>
        <translation>applicazione</translation>
    </message>
</context>
<context>
    <name>HotCornerTrigger</name>
    <message>
        <source>Kestrane cannot see the pointer over other apps here: hot corners work only in an X11 session.</source>
        <extracomment>Settings: why a chosen hot corner does nothing (in a Wayland session, or without an X server).</extracomment>
        <translation>Qui Kestrane non vede il puntatore sopra le altre applicazioni: gli angoli attivi funzionano solo in una sessione X11.</translation>
    </message>
</context>
<context>
    <name>LauncherMenu</name>
    <message>
        <source>Open Kestrane</source>
        <extracomment>Tray icon menu: shows the launcher.</extracomment>
        <translation>Apri Kestrane</translation>
    </message>
    <message>
        <source>Settings…</source>
        <extracomment>Launcher menu.</extracomment>
        <translation>Impostazioni…</translation>
    </message>
    <message>
        <source>Sort By</source>
        <extracomment>Launcher menu section.</extracomment>
        <translation>Ordina per</translation>
    </message>
    <message>
        <source>Custom</source>
        <extracomment>Sort order: as arranged.</extracomment>
        <translation>Personalizzato</translation>
    </message>
    <message>
        <source>Name</source>
        <extracomment>Sort order.</extracomment>
        <translation>Nome</translation>
    </message>
    <message>
        <source>A to Z</source>
        <extracomment>Sort by name, ascending.</extracomment>
        <translation>Dalla A alla Z</translation>
    </message>
    <message>
        <source>Z to A</source>
        <extracomment>Sort by name, descending.</extracomment>
        <translation>Dalla Z alla A</translation>
    </message>
    <message>
        <source>Date Added</source>
        <extracomment>Sort order.</extracomment>
        <translation>Data di aggiunta</translation>
    </message>
    <message>
        <source>Newest First</source>
        <extracomment>Sort by date added.</extracomment>
        <translation>Prima le più recenti</translation>
    </message>
    <message>
        <source>Oldest First</source>
        <extracomment>Sort by date added.</extracomment>
        <translation>Prima le meno recenti</translation>
    </message>
    <message>
        <source>Date Last Opened</source>
        <extracomment>Sort order.</extracomment>
        <translation>Data di ultima apertura</translation>
    </message>
    <message>
        <source>Most Recent First</source>
        <extracomment>Sort by date last opened.</extracomment>
        <translation>Prima le più recenti</translation>
    </message>
    <message>
        <source>Least Recent First</source>
        <extracomment>Sort by date last opened.</extracomment>
        <translation>Prima le meno recenti</translation>
    </message>
    <message>
        <source>Most Used</source>
        <extracomment>Sort order: most launches first.</extracomment>
        <translation>Più usate</translation>
    </message>
    <message>
        <source>Browsing Style</source>
        <extracomment>Launcher menu section.</extracomment>
        <translation>Modalità di navigazione</translation>
    </message>
    <message>
        <source>Paged</source>
        <extracomment>Browsing style.</extracomment>
        <translation>A pagine</translation>
    </message>
    <message>
        <source>Scroll</source>
        <extracomment>Browsing style.</extracomment>
        <translation>Scorrimento</translation>
    </message>
    <message>
        <source>Check for Updates…</source>
        <extracomment>Launcher menu.</extracomment>
        <translation>Controlla aggiornamenti…</translation>
    </message>
    <message>
        <source>Quit Kestrane</source>
        <extracomment>Launcher menu.</extracomment>
        <translation>Esci da Kestrane</translation>
    </message>
</context>
<context>
    <name>LauncherShortcut</name>
    <message>
        <source>%1 is taken by another program.</source>
        <extracomment>Settings: the global shortcut is held by another program; the combination.</extracomment>
        <translation>%1 è già usata da un altro programma.</translation>
    </message>
</context>
<context>
    <name>LaunchpadKeyTrigger</name>
    <message>
        <source>The key could not be caught.</source>
        <extracomment>Settings: the launcher key could not be caught (another program holds it, or it names no key).</extracomment>
        <translation>Impossibile intercettare il tasto.</translation>
    </message>
    <message>
        <source>In a Wayland session, Kestrane cannot catch keys that other apps receive.</source>
        <extracomment>Settings: why the Launchpad key or the shortcut does nothing in a Wayland session.</extracomment>
        <translation>In una sessione Wayland, Kestrane non può intercettare i tasti ricevuti da altre applicazioni.</translation>
    </message>
    <message>
        <source>Keys can only be caught on an X11 display.</source>
        <extracomment>Settings: why the Launchpad key or the shortcut does nothing without an X server.</extracomment>
        <translation>I tasti possono essere intercettati solo su un display X11.</translation>
    </message>
</context>
<context>
    <name>LayoutController</name>
    <message>
        <source>No arrangement from a Mac found</source>
        <extracomment>Alert title when there is no arrangement of a Mac's Launchpad to import.</extracomment>
        <translation>Nessuna disposizione da un Mac trovata</translation>
    </message>
    <message>
        <source>No arrangement from the Launchpad of macOS 15 or earlier was found. To bring yours over, copy the folder “com.apple.dock.launchpad” from the Mac into %1.</source>
        <extracomment>Alert text when importing the old Launchpad arrangement fails; %1 is the folder (~/.local/share/Kestrane/Darwin) to put the copied database into.</extracomment>
        <translation>Non è stata trovata alcuna disposizione del Launchpad di macOS 15 o precedente. Per trasferire la tua, copia la cartella “com.apple.dock.launchpad” dal Mac in %1.</translation>
    </message>
    <message>
        <source>That file is from a newer version of Kestrane.</source>
        <extracomment>Settings: layout import failed.</extracomment>
        <translation>Questo file proviene da una versione più recente di Kestrane.</translation>
    </message>
    <message>
        <source>Folder</source>
        <extracomment>Name of a new folder whose apps declare no category.</extracomment>
        <translation>Cartella</translation>
    </message>
</context>
<context>
    <name>LayoutOrder</name>
    <message>
        <source>General</source>
        <extracomment>Settings tab.</extracomment>
        <translation>Generale</translation>
    </message>
    <message>
        <source>Appearance</source>
        <extracomment>Settings tab.</extracomment>
        <translation>Aspetto</translation>
    </message>
    <message>
        <source>Apps</source>
        <extracomment>Settings tab.</extracomment>
        <translation>Applicazioni</translation>
    </message>
    <message>
        <source>Advanced</source>
        <extracomment>Settings tab.</extracomment>
        <translation>Avanzate</translation>
    </message>
    <message>
        <source>About</source>
        <extracomment>Settings tab.</extracomment>
        <translation>Informazioni</translation>
    </message>
    <message>
        <source>Top Left</source>
        <extracomment>Hot corner.</extracomment>
        <translation>In alto a sinistra</translation>
    </message>
    <message>
        <source>Top Right</source>
        <extracomment>Hot corner.</extracomment>
        <translation>In alto a destra</translation>
    </message>
    <message>
        <source>Bottom Left</source>
        <extracomment>Hot corner.</extracomment>
        <translation>In basso a sinistra</translation>
    </message>
    <message>
        <source>Bottom Right</source>
        <extracomment>Hot corner.</extracomment>
        <translation>In basso a destra</translation>
    </message>
    <message>
        <source>Custom</source>
        <extracomment>Sort order: as arranged.</extracomment>
        <translation>Personalizzato</translation>
    </message>
    <message>
        <source>Name, A to Z</source>
        <extracomment>Sort order.</extracomment>
        <translation>Nome, dalla A alla Z</translation>
    </message>
    <message>
        <source>Name, Z to A</source>
        <extracomment>Sort order.</extracomment>
        <translation>Nome, dalla Z alla A</translation>
    </message>
    <message>
        <source>Date Added, Newest First</source>
        <extracomment>Sort order.</extracomment>
        <translation>Data di aggiunta, prima le più recenti</translation>
    </message>
    <message>
        <source>Date Added, Oldest First</source>
        <extracomment>Sort order.</extracomment>
        <translation>Data di aggiunta, prima le meno recenti</translation>
    </message>
    <message>
        <source>Date Last Opened, Most Recent First</source>
        <extracomment>Sort order.</extracomment>
        <translation>Ultima apertura, prima le più recenti</translation>
    </message>
    <message>
        <source>Date Last Opened, Least Recent First</source>
        <extracomment>Sort order.</extracomment>
        <translation>Ultima apertura, prima le meno recenti</translation>
    </message>
    <message>
        <source>Most Used</source>
        <extracomment>Sort order: most launches first.</extracomment>
        <translation>Più usate</translation>
    </message>
</context>
<context>
    <name>SettingsModel</name>
    <message numerus="yes">
        <source>Listening to %n touchpad(s).</source>
        <extracomment>Settings: pinch status.</extracomment>
        <translation><numerusform>In ascolto di %n touchpad.</numerusform><numerusform>In ascolto di %n touchpad.</numerusform></translation>
    </message>
    <message>
        <source>Unavailable: %1</source>
        <extracomment>Settings: pinch status.</extracomment>
        <translation>Non disponibile: %1</translation>
    </message>
    <message>
        <source>Off.</source>
        <extracomment>Settings: pinch status.</extracomment>
        <translation>Disattivato.</translation>
    </message>
    <message>
        <source>Allow Kestrane in System Settings › General › Login Items.</source>
        <extracomment>Settings: login item needs approval.</extracomment>
        <translation>Consenti Kestrane in Impostazioni › Generale › Applicazioni d’avvio.</translation>
    </message>
    <message>
        <source>Accessibility</source>
        <extracomment>Settings: the Accessibility pane of Privacy &amp; Security, as macOS 26 names it.</extracomment>
        <translation>Accessibilità</translation>
    </message>
    <message>
        <source>Imported the arrangement from a Mac, if there was one.</source>
        <extracomment>Settings: after importing the arrangement a Mac's Launchpad kept.</extracomment>
        <translation>Disposizione del Mac importata, se presente.</translation>
    </message>
    <message>
        <source>Exported to %1.</source>
        <extracomment>Settings: after exporting.</extracomment>
        <translation>Esportato in %1.</translation>
    </message>
    <message>
        <source>Imported %1.</source>
        <extracomment>Settings: after importing a file.</extracomment>
        <translation>%1 importato.</translation>
    </message>
    <message>
        <source>Add</source>
        <extracomment>Settings: button in the folder chooser.</extracomment>
        <translation>Aggiungi</translation>
    </message>
    <message>
        <source>Sort all apps by name?</source>
        <extracomment>Confirmation title for resetting the layout.</extracomment>
        <translation>Ordinare tutte le applicazioni per nome?</translation>
    </message>
    <message>
        <source>Folders and your arrangement are replaced by one alphabetical list. The previous layout is kept as a backup.</source>
        <extracomment>Confirmation text for resetting the layout.</extracomment>
        <translation>Le cartelle e la tua disposizione vengono sostituite da un unico elenco alfabetico. La disposizione precedente viene conservata come backup.</translation>
    </message>
    <message>
        <source>Sort by Name</source>
        <extracomment>Button that resets the layout.</extracomment>
        <translation>Ordina per nome</translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>Cancel button.</extracomment>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>no touchpad found</source>
        <extracomment>Settings: why the pinch is unavailable.</extracomment>
        <translation>nessun touchpad trovato</translation>
    </message>
    <message>
        <source>no permission to read the touchpad (%1); add the user to the group “input” (which can read every keyboard too), or install Kestrane’s touchpad rule (70-kestrane-touchpad.rules), then log in again</source>
        <extracomment>Settings: why the pinch is unavailable. %1 is the device file; "input" is the group's name and 70-kestrane-touchpad.rules a file name, both left as they are.</extracomment>
        <translation>nessun permesso di leggere il touchpad (%1); aggiungi l’utente al gruppo «input» (che può leggere anche ogni tastiera) o installa la regola del touchpad di Kestrane (70-kestrane-touchpad.rules), poi accedi di nuovo</translation>
    </message>
    <message>
        <source>the touchpad’s data no longer has the expected layout</source>
        <extracomment>Settings: why the pinch is unavailable.</extracomment>
        <translation>i dati del touchpad non hanno più la struttura prevista</translation>
    </message>
    <message>
        <source>the touchpad could not be read (%1)</source>
        <extracomment>Settings: why the pinch is unavailable. %1 is the system's own message, left as it is.</extracomment>
        <translation>impossibile leggere il touchpad (%1)</translation>
    </message>
    <message>
        <source>There is no home folder to keep the autostart entry in.</source>
        <extracomment>Settings: the login item cannot be turned on.</extracomment>
        <translation>Non c'è una cartella personale in cui tenere la voce di avvio automatico.</translation>
    </message>
    <message>
        <source>Kestrane’s location cannot be written into an autostart entry.</source>
        <extracomment>Settings: the login item cannot be turned on.</extracomment>
        <translation>La posizione di Kestrane non può essere scritta in una voce di avvio automatico.</translation>
    </message>
</context>
<context>
    <name>ShortcutService</name>
    <message>
        <source>Show or Hide the Launcher</source>
        <extracomment>The name of Kestrane's global shortcut in the desktop's keyboard settings.</extracomment>
        <translation>Mostra o nascondi il launcher</translation>
    </message>
    <message>
        <source>Launcher Key</source>
        <extracomment>The name of Kestrane's launcher key (a key that shows or hides the launcher) in the desktop's keyboard settings.</extracomment>
        <translation>Tasto del launcher</translation>
    </message>
</context>
<context>
    <name>UniformType</name>
    <message>
        <source>Business</source>
        <translation>Economia</translation>
    </message>
    <message>
        <source>Developer Tools</source>
        <translation>Strumenti per sviluppatori</translation>
    </message>
    <message>
        <source>Education</source>
        <translation>Istruzione</translation>
    </message>
    <message>
        <source>Entertainment</source>
        <translation>Intrattenimento</translation>
    </message>
    <message>
        <source>Finance</source>
        <translation>Finanza</translation>
    </message>
    <message>
        <source>Games</source>
        <translation>Giochi</translation>
    </message>
    <message>
        <source>Action Games</source>
        <translation>Giochi d’azione</translation>
    </message>
    <message>
        <source>Adventure Games</source>
        <translation>Giochi d’avventura</translation>
    </message>
    <message>
        <source>Arcade Games</source>
        <translation>Giochi arcade</translation>
    </message>
    <message>
        <source>Board Games</source>
        <translation>Giochi da tavolo</translation>
    </message>
    <message>
        <source>Card Games</source>
        <translation>Giochi di carte</translation>
    </message>
    <message>
        <source>Casino Games</source>
        <translation>Giochi da casinò</translation>
    </message>
    <message>
        <source>Dice Games</source>
        <translation>Giochi di dadi</translation>
    </message>
    <message>
        <source>Educational Games</source>
        <translation>Giochi educativi</translation>
    </message>
    <message>
        <source>Family Games</source>
        <translation>Giochi per famiglie</translation>
    </message>
    <message>
        <source>Kids Games</source>
        <translation>Giochi per bambini</translation>
    </message>
    <message>
        <source>Music Games</source>
        <translation>Giochi musicali</translation>
    </message>
    <message>
        <source>Puzzle Games</source>
        <translation>Rompicapo</translation>
    </message>
    <message>
        <source>Racing Games</source>
        <translation>Giochi di corse</translation>
    </message>
    <message>
        <source>Role Playing Games</source>
        <translation>Giochi di ruolo</translation>
    </message>
    <message>
        <source>Simulation Games</source>
        <translation>Giochi di simulazione</translation>
    </message>
    <message>
        <source>Sports Games</source>
        <translation>Giochi sportivi</translation>
    </message>
    <message>
        <source>Strategy Games</source>
        <translation>Giochi di strategia</translation>
    </message>
    <message>
        <source>Trivia Games</source>
        <translation>Quiz</translation>
    </message>
    <message>
        <source>Word Games</source>
        <translation>Giochi di parole</translation>
    </message>
    <message>
        <source>Graphics &amp; Design</source>
        <translation>Grafica e design</translation>
    </message>
    <message>
        <source>Healthcare &amp; Fitness</source>
        <translation>Salute e benessere</translation>
    </message>
    <message>
        <source>Lifestyle</source>
        <translation>Stile di vita</translation>
    </message>
    <message>
        <source>Medical</source>
        <translation>Medicina</translation>
    </message>
    <message>
        <source>Music</source>
        <translation>Musica</translation>
    </message>
    <message>
        <source>News</source>
        <translation>Notizie</translation>
    </message>
    <message>
        <source>Photography</source>
        <translation>Fotografia</translation>
    </message>
    <message>
        <source>Productivity</source>
        <translation>Produttività</translation>
    </message>
    <message>
        <source>Reference</source>
        <translation>Consultazione</translation>
    </message>
    <message>
        <source>Social Networking</source>
        <translation>Social network</translation>
    </message>
    <message>
        <source>Sports</source>
        <translation>Sport</translation>
    </message>
    <message>
        <source>Travel</source>
        <translation>Viaggi</translation>
    </message>
    <message>
        <source>Utilities</source>
        <translation>Utilità</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Filmati</translation>
    </message>
    <message>
        <source>Weather</source>
        <translation>Meteo</translation>
    </message>
</context>
<context>
    <name>UninstallModel</name>
    <message>
        <source>Application</source>
        <extracomment>Uninstall sheet: group of the app itself.</extracomment>
        <translation>Applicazione</translation>
    </message>
    <message>
        <source>Data</source>
        <extracomment>Uninstall sheet group: an app's data files (~/.local/share and the like).</extracomment>
        <translation>Dati</translation>
    </message>
    <message>
        <source>Cached Files</source>
        <extracomment>Uninstall sheet group: an app's cache (~/.cache).</extracomment>
        <translation>File nella cache</translation>
    </message>
    <message>
        <source>Configuration Files</source>
        <extracomment>Uninstall sheet group: an app's configuration (~/.config).</extracomment>
        <translation>File di configurazione</translation>
    </message>
    <message>
        <source>Containers</source>
        <extracomment>Uninstall sheet group.</extracomment>
        <translation>Contenitori</translation>
    </message>
    <message>
        <source>Shared Containers</source>
        <extracomment>Uninstall sheet group (Group Containers).</extracomment>
        <translation>Contenitori condivisi</translation>
    </message>
    <message>
        <source>State</source>
        <extracomment>Uninstall sheet group: what an app keeps between runs (~/.local/state).</extracomment>
        <translation>Stato</translation>
    </message>
    <message>
        <source>Website Data</source>
        <extracomment>Uninstall sheet group (HTTPStorages, WebKit, cookies).</extracomment>
        <translation>Dati dei siti web</translation>
    </message>
    <message>
        <source>Logs</source>
        <extracomment>Uninstall sheet group.</extracomment>
        <translation>Registri</translation>
    </message>
    <message>
        <source>Login and Background Items</source>
        <extracomment>Uninstall sheet group (launch agents, as System Settings calls them).</extracomment>
        <translation>Elementi di avvio e in background</translation>
    </message>
</context>
<context>
    <name>UninstallSheet</name>
    <message>
        <source>Show in File Manager</source>
        <extracomment>Tooltip of the button that shows a leftover in the file manager.</extracomment>
        <translation>Mostra nel gestore di file</translation>
    </message>
    <message>
        <source>It was installed for all users: only an administrator can remove it.</source>
        <translation>È stata installata per tutti gli utenti: solo un amministratore può rimuoverla.</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Tutto</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Move to Trash</source>
        <translation>Sposta nel cestino</translation>
    </message>
</context>
<context>
    <name>Uninstaller</name>
    <message>
        <source>Move “%1” to the Trash?</source>
        <extracomment>Uninstall confirmation title.</extracomment>
        <translation>Spostare “%1” nel cestino?</translation>
    </message>
    <message>
        <source>It was installed for all users: only an administrator can remove it.</source>
        <translation>È stata installata per tutti gli utenti: solo un amministratore può rimuoverla.</translation>
    </message>
    <message>
        <source>Apps installed for the whole system cannot be removed here.</source>
        <extracomment>Why uninstalling is unavailable.</extracomment>
        <translation>Le applicazioni installate per l’intero sistema non possono essere rimosse da qui.</translation>
    </message>
    <message>
        <source>Quit it first, then move it to the Trash.</source>
        <extracomment>Alert text: quit the app before uninstalling.</extracomment>
        <translation>Prima chiudila, poi spostala nel cestino.</translation>
    </message>
    <message>
        <source>Another file system is mounted here, so it stays where it is.</source>
        <extracomment>Uninstall sheet: why an entry cannot be moved to the Trash.</extracomment>
        <translation>Qui è montato un altro file system, quindi l’elemento resta dov’è.</translation>
    </message>
    <message>
        <source>Another file system is mounted inside it, so it stays where it is.</source>
        <extracomment>Uninstall sheet: why an entry cannot be moved to the Trash.</extracomment>
        <translation>Al suo interno è montato un altro file system, quindi l’elemento resta dov’è.</translation>
    </message>
    <message>
        <source>The mounted file systems cannot be read, so it stays where it is.</source>
        <extracomment>Uninstall sheet: why an entry cannot be moved to the Trash.</extracomment>
        <translation>Non è possibile leggere i file system montati, quindi l’elemento resta dov’è.</translation>
    </message>
    <message>
        <source>It lies on the system’s own disk, which keeps no Trash, so it stays where it is.</source>
        <extracomment>Uninstall sheet: why an entry cannot be moved to the Trash.</extracomment>
        <translation>Si trova sul disco del sistema, che non ha un Cestino, quindi resta dov’è.</translation>
    </message>
    <message>
        <source>It cannot be moved to the Trash.</source>
        <extracomment>Why a file could not be moved to the Trash.</extracomment>
        <translation>Non può essere spostato nel Cestino.</translation>
    </message>
    <message>
        <source>It is in the Trash already.</source>
        <extracomment>Why a file could not be moved to the Trash.</extracomment>
        <translation>È già nel Cestino.</translation>
    </message>
    <message>
        <source>It changed since it was listed, so it stays where it is.</source>
        <extracomment>Why a file could not be moved to the Trash: it was replaced by another since the sheet listed it.</extracomment>
        <translation>È cambiato da quando è stato elencato, quindi resta dov'è.</translation>
    </message>
    <message>
        <source>There is no Trash that can safely take it.</source>
        <extracomment>Why a file could not be moved to the Trash.</extracomment>
        <translation>Non c'è un Cestino che possa accoglierlo in sicurezza.</translation>
    </message>
    <message>
        <source>It lies on another file system than its Trash.</source>
        <extracomment>Why a file could not be moved to the Trash: it would have to be copied.</extracomment>
        <translation>Si trova su un file system diverso da quello del suo Cestino.</translation>
    </message>
    <message>
        <source>Its record in the Trash could not be written: %1</source>
        <extracomment>Why a file could not be moved to the Trash; %1 is the system's reason.</extracomment>
        <translation>Non è stato possibile scrivere la sua scheda nel Cestino: %1</translation>
    </message>
    <message>
        <source>The Trash holds too many items of that name.</source>
        <extracomment>Why a file could not be moved to the Trash.</extracomment>
        <translation>Il Cestino contiene troppi elementi con quel nome.</translation>
    </message>
    <message>
        <source>The record of the interrupted uninstall cannot be read.</source>
        <extracomment>Why an interrupted uninstall could not be finished.</extracomment>
        <translation>Impossibile leggere il registro della disinstallazione interrotta.</translation>
    </message>
    <message>
        <source>It belongs to an item that could not be moved.</source>
        <extracomment>Why a file was not moved to the Trash.</extracomment>
        <translation>Appartiene a un elemento che non è stato possibile spostare.</translation>
    </message>
</context>
<context>
    <name>kestrane::AboutPane</name>
    <message>
        <source>Version %1 (%2)</source>
        <extracomment>About: version and build.</extracomment>
        <translation>Versione %1 (%2)</translation>
    </message>
    <message>
        <source>Your apps, one gesture away, on the pages of a full-screen grid.</source>
        <extracomment>About: what Kestrane is.</extracomment>
        <translation>Le tue applicazioni, a portata di gesto, sulle pagine di una griglia a schermo intero.</translation>
    </message>
    <message>
        <source>Check for Updates…</source>
        <translation>Controlla aggiornamenti…</translation>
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
        <translation>Se rilasci almeno a questa velocità, l’apertura o la chiusura si completa, per quanto poco tu abbia pizzicato; più lentamente, va verso lo stato più vicino.</translation>
    </message>
    <message>
        <source>Pinch Sensitivity</source>
        <translation>Sensibilità del pizzico</translation>
    </message>
    <message>
        <source>Less</source>
        <translation>Meno</translation>
    </message>
    <message>
        <source>More</source>
        <translation>Più</translation>
    </message>
    <message>
        <source>Release Speed That Finishes</source>
        <translation>Velocità di rilascio per completare</translation>
    </message>
    <message>
        <source>Slow</source>
        <translation>Lenta</translation>
    </message>
    <message>
        <source>Fast</source>
        <translation>Veloce</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Stato</translation>
    </message>
    <message>
        <source>Touchpad Settings…</source>
        <extracomment>Settings button: opens the desktop's own touchpad settings.</extracomment>
        <translation>Impostazioni touchpad…</translation>
    </message>
    <message>
        <source>Show Me How…</source>
        <translation>Mostrami come…</translation>
    </message>
    <message>
        <source>Hot Corner</source>
        <translation>Angolo attivo</translation>
    </message>
    <message>
        <source>Wait Before Opening</source>
        <translation>Attesa prima dell’apertura</translation>
    </message>
    <message>
        <source>Launcher Key</source>
        <extracomment>Settings section: the key that shows or hides the launcher from anywhere.</extracomment>
        <translation>Tasto del launcher</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Predefinito</translation>
    </message>
    <message>
        <source>Key</source>
        <extracomment>Settings row: which key is the launcher key; its name follows.</extracomment>
        <translation>Tasto</translation>
    </message>
    <message>
        <source>The key could not be caught.</source>
        <translation>Impossibile intercettare il tasto.</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>Disposizione</translation>
    </message>
    <message>
        <source>The layout is saved as it changes; the last ten versions are kept in Backups next to it.</source>
        <translation>La disposizione viene salvata a ogni modifica; le ultime dieci versioni sono conservate accanto, in Backups.</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importa</translation>
    </message>
    <message>
        <source>Arrangement from a Mac</source>
        <extracomment>Settings row: bring over the arrangement a Mac's Launchpad kept (its database, copied here).</extracomment>
        <translation>Disposizione da un Mac</translation>
    </message>
    <message>
        <source>Export…</source>
        <translation>Esporta…</translation>
    </message>
    <message>
        <source>Import…</source>
        <translation>Importa…</translation>
    </message>
    <message>
        <source>Show in File Manager</source>
        <translation>Mostra nel gestore di file</translation>
    </message>
    <message>
        <source>Layout File</source>
        <translation>File della disposizione</translation>
    </message>
    <message>
        <source>Sort All Apps by Name…</source>
        <translation>Ordina tutte le applicazioni per nome…</translation>
    </message>
    <message>
        <source>Arrangement</source>
        <translation>Organizzazione</translation>
    </message>
    <message>
        <source>A gesture program also acts on a pinch of four or five fingers, so both will happen.</source>
        <extracomment>Settings: a gesture program (touchégg, libinput-gestures or fusuma) also acts on the pinch.</extracomment>
        <translation>Anche un programma di gesti reagisce al pizzico con quattro o cinque dita, quindi accadranno entrambe le cose.</translation>
    </message>
    <message>
        <source>No other program acts on a pinch of four or five fingers.</source>
        <extracomment>Settings: no gesture program acts on the pinch besides Kestrane.</extracomment>
        <translation>Nessun altro programma reagisce al pizzico con quattro o cinque dita.</translation>
    </message>
    <message>
        <source>Press a key…</source>
        <translation>Premi un tasto…</translation>
    </message>
    <message>
        <source>Use Another Key…</source>
        <translation>Usa un altro tasto…</translation>
    </message>
</context>
<context>
    <name>kestrane::AppearancePane</name>
    <message>
        <source>Browsing</source>
        <translation>Navigazione</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>Schermo intero</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>Finestra</translation>
    </message>
    <message>
        <source>Open As</source>
        <translation>Apri come</translation>
    </message>
    <message>
        <source>Paged</source>
        <translation>A pagine</translation>
    </message>
    <message>
        <source>Scroll</source>
        <translation>Scorrimento</translation>
    </message>
    <message>
        <source>Browsing Style</source>
        <translation>Modalità di navigazione</translation>
    </message>
    <message>
        <source>Sort By</source>
        <translation>Ordina per</translation>
    </message>
    <message>
        <source>While apps are sorted they cannot be rearranged by dragging. Your own arrangement comes back with Custom.</source>
        <translation>Mentre le applicazioni sono ordinate, non si possono riorganizzare trascinandole. La tua disposizione torna con “Personalizzato”.</translation>
    </message>
    <message>
        <source>Opening and Closing</source>
        <translation>Apertura e chiusura</translation>
    </message>
    <message>
        <source>Where You Left Off</source>
        <translation>Dove eri rimasto</translation>
    </message>
    <message>
        <source>First Page</source>
        <translation>Prima pagina</translation>
    </message>
    <message>
        <source>When Opening</source>
        <translation>All’apertura</translation>
    </message>
    <message>
        <source>With the Pointer</source>
        <translation>Quello con il puntatore</translation>
    </message>
    <message>
        <source>Main Display</source>
        <translation>Schermo principale</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Schermo</translation>
    </message>
    <message>
        <source>Click Empty Space to Close</source>
        <translation>Fai clic su uno spazio vuoto per chiudere</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>Griglia</translation>
    </message>
    <message>
        <source>Columns</source>
        <translation>Colonne</translation>
    </message>
    <message>
        <source>Rows</source>
        <translation>Righe</translation>
    </message>
    <message>
        <source>Icon Size</source>
        <translation>Dimensione icone</translation>
    </message>
    <message>
        <source>Show Names</source>
        <translation>Mostra nomi</translation>
    </message>
    <message>
        <source>Background and Motion</source>
        <translation>Sfondo e movimento</translation>
    </message>
    <message>
        <source>Background Blur</source>
        <translation>Sfocatura sfondo</translation>
    </message>
    <message>
        <source>Background Darkness</source>
        <translation>Oscuramento sfondo</translation>
    </message>
    <message>
        <source>Animation Speed</source>
        <translation>Velocità animazioni</translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation>Ripristina predefiniti</translation>
    </message>
</context>
<context>
    <name>kestrane::AppsPane</name>
    <message>
        <source>Launchers</source>
        <translation>Launcher</translation>
    </message>
    <message>
        <source>Opening either from Kestrane only brings up a launcher again. Hidden, they are left out of the grid and of search.</source>
        <translation>Aprire l’uno o l’altro da Kestrane fa solo ricomparire un launcher. Se nascosti, restano fuori dalla griglia e dalla ricerca.</translation>
    </message>
    <message>
        <source>Hide Kestrane</source>
        <translation>Nascondi Kestrane</translation>
    </message>
    <message>
        <source>Hide Apps, the System's Launcher</source>
        <extracomment>Settings switch: leave out "Apps", the launcher app of macOS, where a copy of it was brought over.</extracomment>
        <translation>Nascondi Applicazioni, il launcher di sistema</translation>
    </message>
    <message>
        <source>Hidden Apps</source>
        <translation>Applicazioni nascoste</translation>
    </message>
    <message>
        <source>Hide an app from its context menu in the launcher.</source>
        <translation>Nascondi un’applicazione dal suo menu contestuale nel launcher.</translation>
    </message>
    <message>
        <source>Folders Searched for Apps</source>
        <translation>Cartelle in cui cercare applicazioni</translation>
    </message>
    <message>
        <source>Add Folder…</source>
        <translation>Aggiungi cartella…</translation>
    </message>
    <message>
        <source>No hidden apps.</source>
        <translation>Nessuna applicazione nascosta.</translation>
    </message>
    <message>
        <source>Show Again</source>
        <translation>Mostra di nuovo</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Rimuovi</translation>
    </message>
    <message>
        <source>Opening Kestrane from its own launcher only brings the launcher up again. Hidden, it is left out of the grid and of search.</source>
        <extracomment>Settings: the note under "Hide Kestrane" when it is the only launcher to hide.</extracomment>
        <translation>Aprire Kestrane dal suo stesso launcher fa solo ricomparire il launcher. Se nascosto, resta fuori dalla griglia e dalla ricerca.</translation>
    </message>
</context>
<context>
    <name>kestrane::GeneralPane</name>
    <message>
        <source>Launch</source>
        <translation>Avvio</translation>
    </message>
    <message>
        <source>Start at Login</source>
        <translation>Avvia all’accesso</translation>
    </message>
    <message>
        <source>Keyboard Shortcut</source>
        <translation>Scorciatoia da tastiera</translation>
    </message>
    <message>
        <source>Launcher Key</source>
        <extracomment>Settings switch: a key that shows or hides the launcher from anywhere (by default the Launchpad key of Apple keyboards, XF86LaunchB); which key is chosen under Advanced.</extracomment>
        <translation>Tasto del launcher</translation>
    </message>
    <message>
        <source>Needs permission in Privacy &amp; Security › %1 to catch the key before the system does.</source>
        <translation>Richiede l’autorizzazione in Privacy e sicurezza › %1 per intercettare il tasto prima del sistema.</translation>
    </message>
    <message>
        <source>Open System Settings…</source>
        <translation>Apri Impostazioni…</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Disattivato</translation>
    </message>
    <message>
        <source>Pinch with Thumb and Three Fingers</source>
        <translation>Pizzica con pollice e tre dita</translation>
    </message>
    <message>
        <source>Touchpad</source>
        <extracomment>Settings: which gesture on the touchpad opens and closes the launcher.</extracomment>
        <translation>Touchpad</translation>
    </message>
    <message>
        <source>Hot Corner</source>
        <translation>Angolo attivo</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>Aspetto</translation>
    </message>
    <message>
        <source>Show Tray Icon</source>
        <extracomment>Settings switch: Kestrane's icon in the tray of the desktop's panel (its menu opens the launcher, the settings, or quits).</extracomment>
        <translation>Mostra icona nell’area di notifica</translation>
    </message>
    <message>
        <source>Settings Only</source>
        <translation>Solo impostazioni</translation>
    </message>
    <message>
        <source>Recently Opened Apps</source>
        <translation>Applicazioni aperte di recente</translation>
    </message>
    <message>
        <source>All Apps</source>
        <translation>Tutte le applicazioni</translation>
    </message>
    <message>
        <source>Dock or Task Manager Menu</source>
        <extracomment>Settings: what the menu of Kestrane's entry in a dock or task manager (its right-click menu) lists.</extracomment>
        <translation>Menu del dock o del gestore attività</translation>
    </message>
    <message>
        <source>App Icon</source>
        <translation>Icona dell’applicazione</translation>
    </message>
    <message>
        <source>Kestrane restarts in the new language straight away.</source>
        <translation>Kestrane si riavvia subito nella nuova lingua.</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Lingua</translation>
    </message>
    <message>
        <source>Same as the System</source>
        <translation>Come il sistema</translation>
    </message>
    <message>
        <source>This desktop has no system tray, so the icon cannot be shown.</source>
        <extracomment>Settings: under the switch of the tray icon, while it is on and the desktop has neither a StatusNotifierItem host nor an XEmbed system tray to show it in.</extracomment>
        <translation>Questo desktop non ha un’area di notifica, quindi l’icona non può essere mostrata.</translation>
    </message>
</context>
<context>
    <name>kestrane::GestureHintView</name>
    <message>
        <source>Touchpad Gestures</source>
        <extracomment>Gesture hint window title: how to make the touchpad's pinch open Kestrane alone.</extracomment>
        <translation>Gesti del touchpad</translation>
    </message>
    <message>
        <source>Turn Off Two System Gestures</source>
        <translation>Disattiva due gesti di sistema</translation>
    </message>
    <message>
        <source>This closes by itself once they are off.</source>
        <translation>Questa finestra si chiude da sola quando sono disattivati.</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Più tardi</translation>
    </message>
    <message>
        <source>All Set</source>
        <translation>Tutto pronto</translation>
    </message>
    <message>
        <source>Pinch with your thumb and three fingers to open Kestrane, and spread them to close it.</source>
        <translation>Pizzica con il pollice e tre dita per aprire Kestrane e allargale per chiuderlo.</translation>
    </message>
    <message>
        <source>Pinching and spreading with your thumb and three fingers also opens the system’s own “%1” and “%2”. Turn both off, and the same gestures open and close Kestrane alone — smooth and delightful.</source>
        <translation>Pizzicare e allargare con il pollice e tre dita apre anche “%1” e “%2” del sistema. Disattivali entrambi e gli stessi gesti apriranno e chiuderanno solo Kestrane, in modo fluido e piacevole.</translation>
    </message>
    <message>
        <source>Open System Settings › %1.</source>
        <extracomment>Gesture hint step; the name of the Trackpad settings.</extracomment>
        <translation>Apri Impostazioni › %1.</translation>
    </message>
    <message>
        <source>Click “%1” at the top.</source>
        <extracomment>Gesture hint step; the name of the More Gestures tab.</extracomment>
        <translation>Fai clic su “%1” in alto.</translation>
    </message>
    <message>
        <source>Turn off “%1” and “%2”.</source>
        <extracomment>Gesture hint step; the names of the two gestures.</extracomment>
        <translation>Disattiva “%1” e “%2”.</translation>
    </message>
    <message>
        <source>Open %1 Settings</source>
        <extracomment>Gesture hint button; the name of the Trackpad settings.</extracomment>
        <translation>Apri impostazioni di %1</translation>
    </message>
    <message>
        <source>Turn Off the Pinch Gestures of %1</source>
        <extracomment>Gesture hint title; the gesture program found (touchégg, libinput-gestures or fusuma).</extracomment>
        <translation>Disattiva i gesti di pizzico di %1</translation>
    </message>
    <message>
        <source>Pinching and spreading with your thumb and three fingers also runs what %1 does with a pinch. Turn its pinch gestures off, and the same gestures open and close Kestrane alone — smooth and delightful.</source>
        <extracomment>Gesture hint; the gesture program found.</extracomment>
        <translation>Pizzicare e allargare con il pollice e tre dita esegue anche ciò che %1 associa al pizzico. Disattiva quei gesti e gli stessi gesti apriranno e chiuderanno solo Kestrane, in modo fluido.</translation>
    </message>
    <message>
        <source>Open %1, the settings of %2.</source>
        <extracomment>Gesture hint step; the settings program (Touché), then the gesture program (touchégg).</extracomment>
        <translation>Apri %1, le impostazioni di %2.</translation>
    </message>
    <message>
        <source>Open %1, the configuration file of %2.</source>
        <extracomment>Gesture hint step; a file's path, then the gesture program.</extracomment>
        <translation>Apri %1, il file di configurazione di %2.</translation>
    </message>
    <message>
        <source>Remove its pinch gestures for four and five fingers (type “PINCH”).</source>
        <extracomment>Gesture hint step for touchégg; PINCH is a word of its configuration, not translated.</extracomment>
        <translation>Rimuovi i gesti di pizzico a quattro e cinque dita (tipo “PINCH”).</translation>
    </message>
    <message>
        <source>Put a “#” before each “gesture pinch” line with 4, 5 or no finger count.</source>
        <extracomment>Gesture hint step for libinput-gestures; “gesture pinch” is a word of its configuration, not translated.</extracomment>
        <translation>Metti un “#” davanti a ogni riga “gesture pinch” con 4, 5 o nessun numero di dita.</translation>
    </message>
    <message>
        <source>Under “pinch:”, delete the entries “4:” and “5:” with what they hold.</source>
        <extracomment>Gesture hint step for fusuma; “pinch:”, “4:” and “5:” are words of its configuration, not translated.</extracomment>
        <translation>Sotto “pinch:”, elimina le voci “4:” e “5:” con il loro contenuto.</translation>
    </message>
    <message>
        <source>Save the file, then restart %1.</source>
        <extracomment>Gesture hint step; the gesture program.</extracomment>
        <translation>Salva il file, poi riavvia %1.</translation>
    </message>
    <message>
        <source>Close %1, then restart %2.</source>
        <extracomment>Gesture hint step; the settings program (Touché), then the gesture program.</extracomment>
        <translation>Chiudi %1, poi riavvia %2.</translation>
    </message>
    <message>
        <source>Save the file, then run “libinput-gestures-setup restart”.</source>
        <extracomment>Gesture hint step for libinput-gestures; the command is not translated.</extracomment>
        <translation>Salva il file, poi esegui “libinput-gestures-setup restart”.</translation>
    </message>
    <message>
        <source>Open %1</source>
        <extracomment>Gesture hint button; the settings program of the gesture program (Touché).</extracomment>
        <translation>Apri %1</translation>
    </message>
    <message>
        <source>Open Configuration File</source>
        <extracomment>Gesture hint button: opens the gesture program's configuration file.</extracomment>
        <translation>Apri il file di configurazione</translation>
    </message>
</context>
<context>
    <name>kestrane::GridView</name>
    <message>
        <source>Search</source>
        <extracomment>Placeholder in the search field at the top of the launcher.</extracomment>
        <translation>Cerca</translation>
    </message>
    <message>
        <source>No Results</source>
        <extracomment>Shown in place of the icons when a search finds no app.</extracomment>
        <translation>Nessun risultato</translation>
    </message>
    <message>
        <source>Search results</source>
        <extracomment>Screen readers: the grid while searching.</extracomment>
        <translation>Risultati della ricerca</translation>
    </message>
    <message>
        <source>Apps</source>
        <extracomment>Screen readers: the grid of apps.</extracomment>
        <translation>Applicazioni</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <extracomment>Screen readers: which page is showing.</extracomment>
        <translation>Pagina %1 di %2</translation>
    </message>
</context>
<context>
    <name>kestrane::KeyInputView</name>
    <message>
        <source>Search</source>
        <extracomment>Placeholder in the search field at the top of the launcher.</extracomment>
        <translation>Cerca</translation>
    </message>
</context>
<context>
    <name>kestrane::SettingsWindow</name>
    <message>
        <source>Kestrane Settings</source>
        <extracomment>Settings window title (not shown, read by VoiceOver).</extracomment>
        <translation>Impostazioni di Kestrane</translation>
    </message>
</context>
<context>
    <name>kestrane::ShortcutRecorder</name>
    <message>
        <source>Press a shortcut…</source>
        <extracomment>Shortcut recorder: waiting for the user to press a key combination.</extracomment>
        <translation>Premi una scorciatoia…</translation>
    </message>
    <message>
        <source>Keyboard Shortcut</source>
        <extracomment>Shortcut recorder: the accessible name of the control.</extracomment>
        <translation>Scorciatoia da tastiera</translation>
    </message>
    <message>
        <source>A combination the desktop already uses does nothing here</source>
        <extracomment>Shortcut recorder, while waiting for a combination in a Wayland session: a combination the desktop uses itself (GNOME's or Plasma's own shortcuts) never reaches Kestrane.</extracomment>
        <translation>Una combinazione già usata dal desktop qui non ha effetto</translation>
    </message>
</context>
<context>
    <name>kestrane::TrackpadSettingsPicture</name>
    <message>
        <source>Picture: in %1 › %2, “%3” and “%4” are turned off.</source>
        <extracomment>Screen readers: the description of the gesture hint's picture.</extracomment>
        <translation>Immagine: in %1 › %2, “%3” e “%4” sono disattivati.</translation>
    </message>
</context>
<context>
    <name>FileManagerRequest</name>
    <message>
        <source>The file manager could not be opened</source>
        <extracomment>Alert title: neither the file manager nor a program that opens folders could show a file.</extracomment>
        <translation>Impossibile aprire il gestore di file</translation>
    </message>
    <message>
        <source>No file manager answered, and no program could open the folder “%1”.</source>
        <extracomment>Alert text: %1 is the folder that was to be shown.</extracomment>
        <translation>Nessun gestore di file ha risposto e nessun programma ha potuto aprire la cartella “%1”.</translation>
    </message>
    <message>
        <source>The properties of “%1” could not be shown</source>
        <extracomment>Alert title: the user chose &quot;Properties&quot; for an app, and no file manager could show its properties window. %1 is the app&apos;s file name.</extracomment>
        <translation>Impossibile mostrare le proprietà di “%1”</translation>
    </message>
    <message>
        <source>No file manager answered to show them, and no program could open the folder “%1” instead.</source>
        <extracomment>Alert text: no file manager answered the request for an app&apos;s properties, and opening the folder that holds the app failed too. %1 is that folder.</extracomment>
        <translation>Nessun gestore di file ha risposto per mostrarle e nessun programma ha potuto aprire invece la cartella “%1”.</translation>
    </message>
</context>
<context>
    <name>SystemErrorText</name>
    <message>
        <source>No such file or directory</source>
        <extracomment>An error of the system, as the C library words it.</extracomment>
        <translation>File o directory non esistente</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <extracomment>An error of the system, as the C library words it.</extracomment>
        <translation>Permesso negato</translation>
    </message>
    <message>
        <source>Operation not permitted</source>
        <extracomment>An error of the system, as the C library words it.</extracomment>
        <translation>Operazione non permessa</translation>
    </message>
    <message>
        <source>Read-only file system</source>
        <extracomment>An error of the system, as the C library words it.</extracomment>
        <translation>File system in sola lettura</translation>
    </message>
    <message>
        <source>No space left on device</source>
        <extracomment>An error of the system, as the C library words it.</extracomment>
        <translation>Spazio esaurito sul device</translation>
    </message>
    <message>
        <source>Disk quota exceeded</source>
        <extracomment>An error of the system, as the C library words it.</extracomment>
        <translation>Quota del disco superata</translation>
    </message>
    <message>
        <source>Device or resource busy</source>
        <extracomment>An error of the system, as the C library words it.</extracomment>
        <translation>Device o risorsa occupata</translation>
    </message>
    <message>
        <source>Invalid cross-device link</source>
        <extracomment>An error of the system, as the C library words it.</extracomment>
        <translation>Link tra device non valido</translation>
    </message>
    <message>
        <source>Directory not empty</source>
        <extracomment>An error of the system, as the C library words it.</extracomment>
        <translation>Directory non vuota</translation>
    </message>
    <message>
        <source>Input/output error</source>
        <extracomment>An error of the system, as the C library words it.</extracomment>
        <translation>Errore di input/output</translation>
    </message>
    <message>
        <source>Too many levels of symbolic links</source>
        <extracomment>An error of the system, as the C library words it.</extracomment>
        <translation>Troppi livelli di collegamenti simbolici</translation>
    </message>
    <message>
        <source>Not a directory</source>
        <extracomment>An error of the system, as the C library words it.</extracomment>
        <translation>Non è una directory</translation>
    </message>
    <message>
        <source>Is a directory</source>
        <extracomment>An error of the system, as the C library words it.</extracomment>
        <translation>È una directory</translation>
    </message>
    <message>
        <source>File exists</source>
        <extracomment>An error of the system, as the C library words it.</extracomment>
        <translation>Il file esiste</translation>
    </message>
    <message>
        <source>File name too long</source>
        <extracomment>An error of the system, as the C library words it.</extracomment>
        <translation>Nome file troppo lungo</translation>
    </message>
    <message>
        <source>System error %1</source>
        <extracomment>An error of the system that has no text in this language; %1 is its number.</extracomment>
        <translation>Errore di sistema %1</translation>
    </message>
</context>
<context>
    <name>KeySymbols</name>
    <message>
        <source>Key %1</source>
        <extracomment>A key that has no name; %1 is its number (the X keycode).</extracomment>
        <translation>Tasto %1</translation>
    </message>
</context>
</TS>