<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="en">
<context>
    <name>AppActions</name>
    <message>
        <source>Open</source>
        <extracomment>Context menu: open the app or folder.</extracomment>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Rename</source>
        <extracomment>Context menu: rename a folder.</extracomment>
        <translation>Renombrar</translation>
    </message>
    <message>
        <source>Dissolve Folder</source>
        <extracomment>Context menu: ungroup a folder; its apps take its place.</extracomment>
        <translation>Deshacer carpeta</translation>
    </message>
    <message>
        <source>Show in File Manager</source>
        <extracomment>Context menu: show the app's file selected in the desktop's file manager.</extracomment>
        <translation>Mostrar en el gestor de archivos</translation>
    </message>
    <message>
        <source>Properties</source>
        <extracomment>Context menu: open the file manager's properties window of the app's file.</extracomment>
        <translation>Propiedades</translation>
    </message>
    <message>
        <source>Rename…</source>
        <extracomment>Context menu: give the app another name in the launcher.</extracomment>
        <translation>Renombrar…</translation>
    </message>
    <message>
        <source>Use Original Name</source>
        <extracomment>Context menu: drop the name given in the launcher.</extracomment>
        <translation>Usar el nombre original</translation>
    </message>
    <message>
        <source>Hide</source>
        <extracomment>Context menu: take the app off the launcher's pages.</extracomment>
        <translation>Ocultar</translation>
    </message>
    <message>
        <source>Add to Favorites</source>
        <extracomment>Context menu: pin the app to the dock (the desktop's favourite apps).
----------
Button that adds the app to the dock's favourite apps.</extracomment>
        <translation>Añadir a favoritos</translation>
    </message>
    <message>
        <source>Move to Trash…</source>
        <extracomment>Context menu: uninstall the app.</extracomment>
        <translation>Mover a la papelera…</translation>
    </message>
    <message>
        <source>Apps installed for the whole system cannot be removed here.</source>
        <extracomment>Why uninstalling is unavailable.</extracomment>
        <translation>Las aplicaciones instaladas para todo el sistema no se pueden quitar desde aquí.</translation>
    </message>
    <message numerus="yes">
        <source>Open %n Apps</source>
        <extracomment>Context menu, several apps marked: open them all.</extracomment>
        <translation><numerusform>Abrir %n aplicación</numerusform><numerusform>Abrir %n aplicaciones</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>Hide %n Apps</source>
        <extracomment>Context menu, several apps marked.</extracomment>
        <translation><numerusform>Ocultar %n aplicación</numerusform><numerusform>Ocultar %n aplicaciones</numerusform></translation>
    </message>
    <message>
        <source>Move to Folder</source>
        <extracomment>Context menu: submenu of folders.</extracomment>
        <translation>Mover a carpeta</translation>
    </message>
    <message>
        <source>New Folder</source>
        <extracomment>Context menu: make a folder from the selection.</extracomment>
        <translation>Carpeta nueva</translation>
    </message>
    <message>
        <source>Move Out of Folder</source>
        <extracomment>Context menu: take the app out of its folder.</extracomment>
        <translation>Sacar de la carpeta</translation>
    </message>
    <message>
        <source>“%1” is already in the favorites</source>
        <extracomment>Alert when the app is already among the dock's favourite apps.</extracomment>
        <translation>“%1” ya está en favoritos</translation>
    </message>
    <message>
        <source>Add “%1” to the favorites?</source>
        <extracomment>Confirmation title for adding the app to the dock's favourite apps.</extracomment>
        <translation>¿Añadir “%1” a favoritos?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>Cancel button.</extracomment>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>“%1” could not be added to the favorites</source>
        <extracomment>Alert when the dock's list of favourite apps could not be read or written.</extracomment>
        <translation>No se ha podido añadir “%1” a favoritos</translation>
    </message>
    <message>
        <source>This desktop keeps its favorites in a form Kestrane cannot use.</source>
        <extracomment>Alert text: the desktop keeps its favourite apps in a form Kestrane cannot use.</extracomment>
        <translation>Este escritorio guarda sus favoritos en un formato que Kestrane no puede usar.</translation>
    </message>
    <message>
        <source>This system keeps no settings, so the favorites cannot be saved.</source>
        <extracomment>Alert text: the system keeps settings in memory only, so the favourites cannot be saved.</extracomment>
        <translation>Este sistema no guarda ajustes, así que los favoritos no se pueden guardar.</translation>
    </message>
    <message>
        <source>The favorites are locked by the system's settings.</source>
        <extracomment>Alert text: the desktop's settings do not allow the favourites to change.</extracomment>
        <translation>Los favoritos están bloqueados por los ajustes del sistema.</translation>
    </message>
    <message>
        <source>The desktop's settings did not keep the new list.</source>
        <extracomment>Alert text: the desktop's settings store did not keep the new list of favourites.</extracomment>
        <translation>Los ajustes del escritorio no conservaron la nueva lista.</translation>
    </message>
</context>
<context>
    <name>AppCoordinator</name>
    <message>
        <source>“%1” is not available</source>
        <extracomment>Alert title: the app's volume is not connected.</extracomment>
        <translation>“%1” no está disponible</translation>
    </message>
    <message>
        <source>Connect “%1” to open it.</source>
        <extracomment>Alert text: the app's volume is not connected.</extracomment>
        <translation>Conecte “%1” para abrirla.</translation>
    </message>
    <message>
        <source>“%1” could not be opened</source>
        <extracomment>Alert title: an app could not be opened; %1 is its name.</extracomment>
        <translation>No se ha podido abrir “%1”</translation>
    </message>
    <message>
        <source>Kestrane %1 (%2)</source>
        <extracomment>Check for updates: title with the version and build.</extracomment>
        <translation>Kestrane %1 (%2)</translation>
    </message>
    <message>
        <source>This copy was built from source, so there is nowhere to check for updates. Updates come with your system's packages.</source>
        <extracomment>Check for updates: no update feed; updates come with the system's packages.</extracomment>
        <translation>Esta copia se compiló a partir del código fuente, así que no hay dónde buscar actualizaciones. Las actualizaciones llegan con los paquetes de su sistema.</translation>
    </message>
</context>
<context>
    <name>AppDelegate</name>
    <message>
        <source>Settings…</source>
        <extracomment>App menu item.</extracomment>
        <translation>Configuración…</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>Acerca de %1</translation>
    </message>
    <message>
        <source>Quit %1</source>
        <translation>Salir de %1</translation>
    </message>
    <message>
        <source>Edit</source>
        <extracomment>Menu title.</extracomment>
        <translation>Editar</translation>
    </message>
    <message>
        <source>Undo</source>
        <extracomment>Edit menu item.</extracomment>
        <translation>Deshacer</translation>
    </message>
    <message>
        <source>Redo</source>
        <extracomment>Edit menu item.</extracomment>
        <translation>Rehacer</translation>
    </message>
    <message>
        <source>Cut</source>
        <extracomment>Edit menu item.</extracomment>
        <translation>Cortar</translation>
    </message>
    <message>
        <source>Copy</source>
        <extracomment>Edit menu item.</extracomment>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Paste</source>
        <extracomment>Edit menu item.</extracomment>
        <translation>Pegar</translation>
    </message>
    <message>
        <source>Select All</source>
        <extracomment>Edit menu item.</extracomment>
        <translation>Seleccionar todo</translation>
    </message>
    <message>
        <source>Window</source>
        <extracomment>Menu title.</extracomment>
        <translation>Ventana</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Window menu item.</extracomment>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>AppIconStyle</name>
    <message>
        <source>Graphite</source>
        <extracomment>App icon style.</extracomment>
        <translation>Grafito</translation>
    </message>
    <message>
        <source>Daylight</source>
        <extracomment>App icon style.</extracomment>
        <translation>Luz del día</translation>
    </message>
    <message>
        <source>Indigo</source>
        <extracomment>App icon style.</extracomment>
        <translation>Índigo</translation>
    </message>
</context>
<context>
    <name>BundleLaunch</name>
    <message>
        <source>Its Info.plist could not be read (%1).</source>
        <extracomment>Launch failure: the app's Info.plist could not be read; %1 says why.</extracomment>
        <translation>No se ha podido leer su Info.plist (%1).</translation>
    </message>
    <message>
        <source>The app names no program to start.</source>
        <extracomment>Launch failure: the app bundle names no program to start.</extracomment>
        <translation>La aplicación no indica ningún programa que iniciar.</translation>
    </message>
    <message>
        <source>Its program “%1” does not exist.</source>
        <extracomment>Launch failure: the program of the app bundle does not exist; %1 is its path.</extracomment>
        <translation>Su programa “%1” no existe.</translation>
    </message>
    <message>
        <source>Its program lies outside the app.</source>
        <extracomment>Launch failure: the app's program is a link to a file outside the app.</extracomment>
        <translation>Su programa está fuera de la aplicación.</translation>
    </message>
    <message>
        <source>Its program is not a file that can be run.</source>
        <extracomment>Launch failure: the app's program is not a file that can be run.</extracomment>
        <translation>Su programa no es un archivo ejecutable.</translation>
    </message>
    <message>
        <source>Its program could not be started (%1).</source>
        <extracomment>Launch failure: the system refused to start the app's program; %1 says why.</extracomment>
        <translation>No se ha podido iniciar su programa (%1).</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>unexpected argument “%1”; kestrane --help lists the options</source>
        <extracomment>Command line: a word that is no option; %1 is the word. Followed by how to see the options.</extracomment>
        <translation>argumento inesperado “%1”; kestrane --help muestra las opciones</translation>
    </message>
    <message>
        <source>option “%1” needs a value</source>
        <extracomment>Command line: an option given without the value it needs; %1 is the option.</extracomment>
        <translation>la opción “%1” necesita un valor</translation>
    </message>
    <message>
        <source>unknown option “%1”; kestrane --help lists the options</source>
        <extracomment>Command line: an unknown option; %1 is the option. Followed by how to see the options.</extracomment>
        <translation>opción desconocida “%1”; kestrane --help muestra las opciones</translation>
    </message>
    <message>
        <source>Usage: kestrane [--help] [--version] [-Name value …]</source>
        <extracomment>Command line help: the usage line.</extracomment>
        <translation>Uso: kestrane [--help] [--version] [-Nombre valor …]</translation>
    </message>
    <message>
        <source>Shows the launcher, a full-screen grid of your apps, and keeps running without a window. Running it again shows or hides the launcher of the copy that runs; bind it to a key in your desktop's keyboard settings.</source>
        <extracomment>Command line help: what the program does.</extracomment>
        <translation>Muestra el lanzador, una cuadrícula a pantalla completa de sus aplicaciones, y sigue en ejecución sin ventana. Al ejecutarlo de nuevo se muestra u oculta el lanzador de la copia en ejecución; asígnelo a una tecla en la configuración del teclado de su escritorio.</translation>
    </message>
    <message>
        <source>Show this help and quit.</source>
        <extracomment>Command line help: the option that prints the help.</extracomment>
        <translation>Mostrar esta ayuda y salir.</translation>
    </message>
    <message>
        <source>Show the version and build number and quit.</source>
        <extracomment>Command line help: the option that prints the version.</extracomment>
        <translation>Mostrar la versión y el número de compilación y salir.</translation>
    </message>
    <message>
        <source>Set a setting for this run only, for example:</source>
        <extracomment>Command line help: launch arguments, each a setting's name and a value for one run.</extracomment>
        <translation>Establecer un ajuste solo para esta ejecución, por ejemplo:</translation>
    </message>
    <message>
        <source>start without showing the launcher</source>
        <extracomment>Command line help: the launch argument that starts without showing the launcher.</extracomment>
        <translation>iniciar sin mostrar el lanzador</translation>
    </message>
    <message>
        <source>echo the log to standard error</source>
        <extracomment>Command line help: the launch argument that echoes the log.</extracomment>
        <translation>copiar el registro en la salida de error estándar</translation>
    </message>
    <message>
        <source>open the launcher in a window</source>
        <extracomment>Command line help: the launch argument that opens the launcher in a window.</extracomment>
        <translation>abrir el lanzador en una ventana</translation>
    </message>
    <message>
        <source>Qt's own options (-platform, -display, -style, …) are accepted too.</source>
        <extracomment>Command line help: Qt's own options work too.</extracomment>
        <translation>También se aceptan las opciones propias de Qt (-platform, -display, -style, …).</translation>
    </message>
    <message>
        <source>argument “%1” is not UTF-8 text</source>
        <extracomment>Command line: an argument whose bytes are not UTF-8 text; %1 is the argument, its other bytes in hexadecimal.</extracomment>
        <translation>el argumento “%1” no es texto UTF-8</translation>
    </message>
</context>
<context>
    <name>DesktopLaunch</name>
    <message>
        <source>Its desktop entry could not be read (%1).</source>
        <extracomment>Launch failure: the app's desktop entry file could not be read; %1 says why.</extracomment>
        <translation>No se ha podido leer su archivo .desktop (%1).</translation>
    </message>
    <message>
        <source>Its desktop entry names no program to start.</source>
        <extracomment>Launch failure: the app's desktop entry names no program to start.</extracomment>
        <translation>Su archivo .desktop no indica ningún programa que iniciar.</translation>
    </message>
    <message>
        <source>The command in its desktop entry is malformed (%1).</source>
        <extracomment>Launch failure: the command in the app's desktop entry is malformed; %1 says how.</extracomment>
        <translation>La orden de su archivo .desktop está mal formada (%1).</translation>
    </message>
    <message>
        <source>The program “%1” was not found.</source>
        <extracomment>Launch failure: the app's program is not installed; %1 is the program's name.</extracomment>
        <translation>No se ha encontrado el programa “%1”.</translation>
    </message>
    <message>
        <source>No terminal was found to run it in.</source>
        <extracomment>Launch failure: the app runs in a terminal window and no terminal program is installed.</extracomment>
        <translation>No se ha encontrado ningún terminal en el que ejecutarla.</translation>
    </message>
    <message>
        <source>The folder “%1” it starts in does not exist.</source>
        <extracomment>Launch failure: the folder the app must start in does not exist; %1 is the folder.</extracomment>
        <translation>La carpeta de inicio “%1” no existe.</translation>
    </message>
    <message>
        <source>Its program could not be started (%1).</source>
        <extracomment>Launch failure: the system refused to start the app's program; %1 names it and says why.</extracomment>
        <translation>No se ha podido iniciar su programa (%1).</translation>
    </message>
    <message>
        <source>The app did not answer the request to open (%1).</source>
        <extracomment>Launch failure: the app did not answer the request to open; %1 is the error.</extracomment>
        <translation>La aplicación no respondió a la solicitud de apertura (%1).</translation>
    </message>
</context>
<context>
    <name>DockMenu</name>
    <message>
        <source>Recently Opened</source>
        <extracomment>Section of the menu of Kestrane's entry in a dock or task manager: the apps opened last.</extracomment>
        <translation>Abiertas recientemente</translation>
    </message>
    <message>
        <source>Apps</source>
        <extracomment>Section of the menu of Kestrane's entry in a dock or task manager: every app.</extracomment>
        <translation>Aplicaciones</translation>
    </message>
</context>
<context>
    <name>GridItemAccessibility</name>
    <message>
        <source>folder</source>
        <extracomment>Screen readers: what a folder in the grid is.</extracomment>
        <translation>carpeta</translation>
    </message>
    <message>
        <source>app</source>
        <extracomment>Screen readers: what an app in the grid is.</extracomment>
        <translation>aplicación</translation>
    </message>
</context>
<context>
    <name>HotCornerTrigger</name>
    <message>
        <source>Kestrane cannot see the pointer over other apps here: hot corners work only in an X11 session.</source>
        <extracomment>Settings: why a chosen hot corner does nothing (in a Wayland session, or without an X server).</extracomment>
        <translation>Kestrane no puede ver el puntero sobre otras aplicaciones aquí: las esquinas activas solo funcionan en una sesión X11.</translation>
    </message>
</context>
<context>
    <name>LauncherMenu</name>
    <message>
        <source>Open Kestrane</source>
        <extracomment>Tray icon menu: shows the launcher.</extracomment>
        <translation>Abrir Kestrane</translation>
    </message>
    <message>
        <source>Settings…</source>
        <extracomment>Launcher menu.</extracomment>
        <translation>Configuración…</translation>
    </message>
    <message>
        <source>Sort By</source>
        <extracomment>Launcher menu section.</extracomment>
        <translation>Ordenar por</translation>
    </message>
    <message>
        <source>Custom</source>
        <extracomment>Sort order: as arranged.</extracomment>
        <translation>Personalizado</translation>
    </message>
    <message>
        <source>Name</source>
        <extracomment>Sort order.</extracomment>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>A to Z</source>
        <extracomment>Sort by name, ascending.</extracomment>
        <translation>De la A a la Z</translation>
    </message>
    <message>
        <source>Z to A</source>
        <extracomment>Sort by name, descending.</extracomment>
        <translation>De la Z a la A</translation>
    </message>
    <message>
        <source>Date Added</source>
        <extracomment>Sort order.</extracomment>
        <translation>Fecha de adición</translation>
    </message>
    <message>
        <source>Newest First</source>
        <extracomment>Sort by date added.</extracomment>
        <translation>Más recientes primero</translation>
    </message>
    <message>
        <source>Oldest First</source>
        <extracomment>Sort by date added.</extracomment>
        <translation>Más antiguas primero</translation>
    </message>
    <message>
        <source>Date Last Opened</source>
        <extracomment>Sort order.</extracomment>
        <translation>Última apertura</translation>
    </message>
    <message>
        <source>Most Recent First</source>
        <extracomment>Sort by date last opened.</extracomment>
        <translation>Más recientes primero</translation>
    </message>
    <message>
        <source>Least Recent First</source>
        <extracomment>Sort by date last opened.</extracomment>
        <translation>Menos recientes primero</translation>
    </message>
    <message>
        <source>Most Used</source>
        <extracomment>Sort order: most launches first.</extracomment>
        <translation>Más usadas</translation>
    </message>
    <message>
        <source>Browsing Style</source>
        <extracomment>Launcher menu section.</extracomment>
        <translation>Modo de navegación</translation>
    </message>
    <message>
        <source>Paged</source>
        <extracomment>Browsing style.</extracomment>
        <translation>Por páginas</translation>
    </message>
    <message>
        <source>Scroll</source>
        <extracomment>Browsing style.</extracomment>
        <translation>Desplazamiento</translation>
    </message>
    <message>
        <source>Check for Updates…</source>
        <extracomment>Launcher menu.</extracomment>
        <translation>Buscar actualizaciones…</translation>
    </message>
    <message>
        <source>Quit Kestrane</source>
        <extracomment>Launcher menu.</extracomment>
        <translation>Salir de Kestrane</translation>
    </message>
</context>
<context>
    <name>LauncherShortcut</name>
    <message>
        <source>%1 is taken by another program.</source>
        <extracomment>Settings: the global shortcut is held by another program; the combination.</extracomment>
        <translation>Otro programa ya está usando %1.</translation>
    </message>
</context>
<context>
    <name>LaunchpadKeyTrigger</name>
    <message>
        <source>The key could not be caught.</source>
        <extracomment>Settings: the launcher key could not be caught (another program holds it, or it names no key).</extracomment>
        <translation>No se ha podido capturar la tecla.</translation>
    </message>
    <message>
        <source>In a Wayland session, Kestrane cannot catch keys that other apps receive.</source>
        <extracomment>Settings: why the Launchpad key or the shortcut does nothing in a Wayland session.</extracomment>
        <translation>En una sesión de Wayland, Kestrane no puede capturar las teclas que reciben otras aplicaciones.</translation>
    </message>
    <message>
        <source>Keys can only be caught on an X11 display.</source>
        <extracomment>Settings: why the Launchpad key or the shortcut does nothing without an X server.</extracomment>
        <translation>Las teclas solo se pueden capturar en una pantalla X11.</translation>
    </message>
</context>
<context>
    <name>LayoutController</name>
    <message>
        <source>No arrangement from a Mac found</source>
        <extracomment>Alert title when there is no arrangement of a Mac's Launchpad to import.</extracomment>
        <translation>No se encontró ninguna disposición de un Mac</translation>
    </message>
    <message>
        <source>No arrangement from the Launchpad of macOS 15 or earlier was found. To bring yours over, copy the folder “com.apple.dock.launchpad” from the Mac into %1.</source>
        <extracomment>Alert text when importing the old Launchpad arrangement fails; %1 is the folder (~/.local/share/Kestrane/Darwin) to put the copied database into.</extracomment>
        <translation>No se encontró ninguna disposición del Launchpad de macOS 15 o anterior. Para traer la suya, copie la carpeta “com.apple.dock.launchpad” del Mac en %1.</translation>
    </message>
    <message>
        <source>That file is from a newer version of Kestrane.</source>
        <extracomment>Settings: layout import failed.</extracomment>
        <translation>Ese archivo es de una versión más reciente de Kestrane.</translation>
    </message>
    <message>
        <source>Folder</source>
        <extracomment>Name of a new folder whose apps declare no category.</extracomment>
        <translation>Carpeta</translation>
    </message>
</context>
<context>
    <name>LayoutOrder</name>
    <message>
        <source>General</source>
        <extracomment>Settings tab.</extracomment>
        <translation>Generales</translation>
    </message>
    <message>
        <source>Appearance</source>
        <extracomment>Settings tab.</extracomment>
        <translation>Apariencia</translation>
    </message>
    <message>
        <source>Apps</source>
        <extracomment>Settings tab.</extracomment>
        <translation>Aplicaciones</translation>
    </message>
    <message>
        <source>Advanced</source>
        <extracomment>Settings tab.</extracomment>
        <translation>Avanzado</translation>
    </message>
    <message>
        <source>About</source>
        <extracomment>Settings tab.</extracomment>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Top Left</source>
        <extracomment>Hot corner.</extracomment>
        <translation>Arriba a la izquierda</translation>
    </message>
    <message>
        <source>Top Right</source>
        <extracomment>Hot corner.</extracomment>
        <translation>Arriba a la derecha</translation>
    </message>
    <message>
        <source>Bottom Left</source>
        <extracomment>Hot corner.</extracomment>
        <translation>Abajo a la izquierda</translation>
    </message>
    <message>
        <source>Bottom Right</source>
        <extracomment>Hot corner.</extracomment>
        <translation>Abajo a la derecha</translation>
    </message>
    <message>
        <source>Custom</source>
        <extracomment>Sort order: as arranged.</extracomment>
        <translation>Personalizado</translation>
    </message>
    <message>
        <source>Name, A to Z</source>
        <extracomment>Sort order.</extracomment>
        <translation>Nombre, de la A a la Z</translation>
    </message>
    <message>
        <source>Name, Z to A</source>
        <extracomment>Sort order.</extracomment>
        <translation>Nombre, de la Z a la A</translation>
    </message>
    <message>
        <source>Date Added, Newest First</source>
        <extracomment>Sort order.</extracomment>
        <translation>Fecha de adición, más recientes primero</translation>
    </message>
    <message>
        <source>Date Added, Oldest First</source>
        <extracomment>Sort order.</extracomment>
        <translation>Fecha de adición, más antiguas primero</translation>
    </message>
    <message>
        <source>Date Last Opened, Most Recent First</source>
        <extracomment>Sort order.</extracomment>
        <translation>Última apertura, más recientes primero</translation>
    </message>
    <message>
        <source>Date Last Opened, Least Recent First</source>
        <extracomment>Sort order.</extracomment>
        <translation>Última apertura, menos recientes primero</translation>
    </message>
    <message>
        <source>Most Used</source>
        <extracomment>Sort order: most launches first.</extracomment>
        <translation>Más usadas</translation>
    </message>
</context>
<context>
    <name>SettingsModel</name>
    <message numerus="yes">
        <source>Listening to %n touchpad(s).</source>
        <extracomment>Settings: pinch status.</extracomment>
        <translation><numerusform>Escuchando %n panel táctil.</numerusform><numerusform>Escuchando %n paneles táctiles.</numerusform></translation>
    </message>
    <message>
        <source>Unavailable: %1</source>
        <extracomment>Settings: pinch status.</extracomment>
        <translation>No disponible: %1</translation>
    </message>
    <message>
        <source>Off.</source>
        <extracomment>Settings: pinch status.</extracomment>
        <translation>Desactivado.</translation>
    </message>
    <message>
        <source>Allow Kestrane in System Settings › General › Login Items.</source>
        <extracomment>Settings: login item needs approval.</extracomment>
        <translation>Permita Kestrane en Configuración › Generales › Aplicaciones al inicio.</translation>
    </message>
    <message>
        <source>Accessibility</source>
        <extracomment>Settings: the Accessibility pane of Privacy &amp; Security, as macOS 26 names it.</extracomment>
        <translation>Accesibilidad</translation>
    </message>
    <message>
        <source>Imported the arrangement from a Mac, if there was one.</source>
        <extracomment>Settings: after importing the arrangement a Mac's Launchpad kept.</extracomment>
        <translation>Se importó la disposición del Mac, si la había.</translation>
    </message>
    <message>
        <source>Exported to %1.</source>
        <extracomment>Settings: after exporting.</extracomment>
        <translation>Exportado a %1.</translation>
    </message>
    <message>
        <source>Imported %1.</source>
        <extracomment>Settings: after importing a file.</extracomment>
        <translation>Se importó %1.</translation>
    </message>
    <message>
        <source>Add</source>
        <extracomment>Settings: button in the folder chooser.</extracomment>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>Sort all apps by name?</source>
        <extracomment>Confirmation title for resetting the layout.</extracomment>
        <translation>¿Ordenar todas las aplicaciones por nombre?</translation>
    </message>
    <message>
        <source>Folders and your arrangement are replaced by one alphabetical list. The previous layout is kept as a backup.</source>
        <extracomment>Confirmation text for resetting the layout.</extracomment>
        <translation>Las carpetas y su disposición se sustituyen por una sola lista alfabética. La disposición anterior se guarda como copia de seguridad.</translation>
    </message>
    <message>
        <source>Sort by Name</source>
        <extracomment>Button that resets the layout.</extracomment>
        <translation>Ordenar por nombre</translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>Cancel button.</extracomment>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>no touchpad found</source>
        <extracomment>Settings: why the pinch is unavailable.</extracomment>
        <translation>no se encontró ningún panel táctil</translation>
    </message>
    <message>
        <source>no permission to read the touchpad (%1); add the user to the group “input” (which can read every keyboard too), or install Kestrane’s touchpad rule (70-kestrane-touchpad.rules), then log in again</source>
        <extracomment>Settings: why the pinch is unavailable. %1 is the device file; "input" is the group's name and 70-kestrane-touchpad.rules a file name, both left as they are.</extracomment>
        <translation>sin permiso para leer el panel táctil (%1); añade el usuario al grupo «input» (que también puede leer todos los teclados) o instala la regla de panel táctil de Kestrane (70-kestrane-touchpad.rules) y vuelve a iniciar sesión</translation>
    </message>
    <message>
        <source>the touchpad’s data no longer has the expected layout</source>
        <extracomment>Settings: why the pinch is unavailable.</extracomment>
        <translation>los datos del panel táctil ya no tienen el formato esperado</translation>
    </message>
    <message>
        <source>the touchpad could not be read (%1)</source>
        <extracomment>Settings: why the pinch is unavailable. %1 is the system's own message, left as it is.</extracomment>
        <translation>no se pudo leer el panel táctil (%1)</translation>
    </message>
    <message>
        <source>There is no home folder to keep the autostart entry in.</source>
        <extracomment>Settings: the login item cannot be turned on.</extracomment>
        <translation>No hay carpeta personal donde guardar la entrada de inicio automático.</translation>
    </message>
    <message>
        <source>Kestrane’s location cannot be written into an autostart entry.</source>
        <extracomment>Settings: the login item cannot be turned on.</extracomment>
        <translation>La ubicación de Kestrane no se puede escribir en una entrada de inicio automático.</translation>
    </message>
</context>
<context>
    <name>ShortcutService</name>
    <message>
        <source>Show or Hide the Launcher</source>
        <extracomment>The name of Kestrane's global shortcut in the desktop's keyboard settings.</extracomment>
        <translation>Mostrar u ocultar el lanzador</translation>
    </message>
    <message>
        <source>Launcher Key</source>
        <extracomment>The name of Kestrane's launcher key (a key that shows or hides the launcher) in the desktop's keyboard settings.</extracomment>
        <translation>Tecla del lanzador</translation>
    </message>
</context>
<context>
    <name>UniformType</name>
    <message>
        <source>Business</source>
        <translation>Negocios</translation>
    </message>
    <message>
        <source>Developer Tools</source>
        <translation>Herramientas de desarrollo</translation>
    </message>
    <message>
        <source>Education</source>
        <translation>Educación</translation>
    </message>
    <message>
        <source>Entertainment</source>
        <translation>Entretenimiento</translation>
    </message>
    <message>
        <source>Finance</source>
        <translation>Finanzas</translation>
    </message>
    <message>
        <source>Games</source>
        <translation>Juegos</translation>
    </message>
    <message>
        <source>Action Games</source>
        <translation>Juegos de acción</translation>
    </message>
    <message>
        <source>Adventure Games</source>
        <translation>Juegos de aventura</translation>
    </message>
    <message>
        <source>Arcade Games</source>
        <translation>Juegos arcade</translation>
    </message>
    <message>
        <source>Board Games</source>
        <translation>Juegos de mesa</translation>
    </message>
    <message>
        <source>Card Games</source>
        <translation>Juegos de cartas</translation>
    </message>
    <message>
        <source>Casino Games</source>
        <translation>Juegos de casino</translation>
    </message>
    <message>
        <source>Dice Games</source>
        <translation>Juegos de dados</translation>
    </message>
    <message>
        <source>Educational Games</source>
        <translation>Juegos educativos</translation>
    </message>
    <message>
        <source>Family Games</source>
        <translation>Juegos familiares</translation>
    </message>
    <message>
        <source>Kids Games</source>
        <translation>Juegos infantiles</translation>
    </message>
    <message>
        <source>Music Games</source>
        <translation>Juegos musicales</translation>
    </message>
    <message>
        <source>Puzzle Games</source>
        <translation>Juegos de lógica</translation>
    </message>
    <message>
        <source>Racing Games</source>
        <translation>Juegos de carreras</translation>
    </message>
    <message>
        <source>Role Playing Games</source>
        <translation>Juegos de rol</translation>
    </message>
    <message>
        <source>Simulation Games</source>
        <translation>Juegos de simulación</translation>
    </message>
    <message>
        <source>Sports Games</source>
        <translation>Juegos de deportes</translation>
    </message>
    <message>
        <source>Strategy Games</source>
        <translation>Juegos de estrategia</translation>
    </message>
    <message>
        <source>Trivia Games</source>
        <translation>Juegos de preguntas</translation>
    </message>
    <message>
        <source>Word Games</source>
        <translation>Juegos de palabras</translation>
    </message>
    <message>
        <source>Graphics &amp; Design</source>
        <translation>Gráficos y diseño</translation>
    </message>
    <message>
        <source>Healthcare &amp; Fitness</source>
        <translation>Salud y forma física</translation>
    </message>
    <message>
        <source>Lifestyle</source>
        <translation>Estilo de vida</translation>
    </message>
    <message>
        <source>Medical</source>
        <translation>Medicina</translation>
    </message>
    <message>
        <source>Music</source>
        <translation>Música</translation>
    </message>
    <message>
        <source>News</source>
        <translation>Noticias</translation>
    </message>
    <message>
        <source>Photography</source>
        <translation>Fotografía</translation>
    </message>
    <message>
        <source>Productivity</source>
        <translation>Productividad</translation>
    </message>
    <message>
        <source>Reference</source>
        <translation>Consulta</translation>
    </message>
    <message>
        <source>Social Networking</source>
        <translation>Redes sociales</translation>
    </message>
    <message>
        <source>Sports</source>
        <translation>Deportes</translation>
    </message>
    <message>
        <source>Travel</source>
        <translation>Viajes</translation>
    </message>
    <message>
        <source>Utilities</source>
        <translation>Utilidades</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Vídeo</translation>
    </message>
    <message>
        <source>Weather</source>
        <translation>Meteorología</translation>
    </message>
</context>
<context>
    <name>UninstallModel</name>
    <message>
        <source>Application</source>
        <extracomment>Uninstall sheet: group of the app itself.</extracomment>
        <translation>Aplicación</translation>
    </message>
    <message>
        <source>Data</source>
        <extracomment>Uninstall sheet group: an app's data files (~/.local/share and the like).</extracomment>
        <translation>Datos</translation>
    </message>
    <message>
        <source>Cached Files</source>
        <extracomment>Uninstall sheet group: an app's cache (~/.cache).</extracomment>
        <translation>Archivos en caché</translation>
    </message>
    <message>
        <source>Configuration Files</source>
        <extracomment>Uninstall sheet group: an app's configuration (~/.config).</extracomment>
        <translation>Archivos de configuración</translation>
    </message>
    <message>
        <source>Containers</source>
        <extracomment>Uninstall sheet group.</extracomment>
        <translation>Contenedores</translation>
    </message>
    <message>
        <source>Shared Containers</source>
        <extracomment>Uninstall sheet group (Group Containers).</extracomment>
        <translation>Contenedores compartidos</translation>
    </message>
    <message>
        <source>State</source>
        <extracomment>Uninstall sheet group: what an app keeps between runs (~/.local/state).</extracomment>
        <translation>Estado</translation>
    </message>
    <message>
        <source>Website Data</source>
        <extracomment>Uninstall sheet group (HTTPStorages, WebKit, cookies).</extracomment>
        <translation>Datos de sitios web</translation>
    </message>
    <message>
        <source>Logs</source>
        <extracomment>Uninstall sheet group.</extracomment>
        <translation>Registros</translation>
    </message>
    <message>
        <source>Login and Background Items</source>
        <extracomment>Uninstall sheet group (launch agents, as System Settings calls them).</extracomment>
        <translation>Elementos de inicio y en segundo plano</translation>
    </message>
</context>
<context>
    <name>UninstallSheet</name>
    <message>
        <source>Show in File Manager</source>
        <extracomment>Tooltip of the button that shows a leftover in the file manager.</extracomment>
        <translation>Mostrar en el gestor de archivos</translation>
    </message>
    <message>
        <source>It was installed for all users: only an administrator can remove it.</source>
        <translation>Se instaló para todos los usuarios: solo un administrador puede quitarla.</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Todo</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Move to Trash</source>
        <translation>Mover a la papelera</translation>
    </message>
</context>
<context>
    <name>Uninstaller</name>
    <message>
        <source>Move “%1” to the Trash?</source>
        <extracomment>Uninstall confirmation title.</extracomment>
        <translation>¿Mover “%1” a la papelera?</translation>
    </message>
    <message>
        <source>It was installed for all users: only an administrator can remove it.</source>
        <translation>Se instaló para todos los usuarios: solo un administrador puede quitarla.</translation>
    </message>
    <message>
        <source>Apps installed for the whole system cannot be removed here.</source>
        <extracomment>Why uninstalling is unavailable.</extracomment>
        <translation>Las aplicaciones instaladas para todo el sistema no se pueden quitar desde aquí.</translation>
    </message>
    <message>
        <source>Quit it first, then move it to the Trash.</source>
        <extracomment>Alert text: quit the app before uninstalling.</extracomment>
        <translation>Ciérrela primero y después muévala a la papelera.</translation>
    </message>
    <message>
        <source>Another file system is mounted here, so it stays where it is.</source>
        <extracomment>Uninstall sheet: why an entry cannot be moved to the Trash.</extracomment>
        <translation>Aquí hay montado otro sistema de archivos, así que se queda donde está.</translation>
    </message>
    <message>
        <source>Another file system is mounted inside it, so it stays where it is.</source>
        <extracomment>Uninstall sheet: why an entry cannot be moved to the Trash.</extracomment>
        <translation>Dentro hay montado otro sistema de archivos, así que se queda donde está.</translation>
    </message>
    <message>
        <source>The mounted file systems cannot be read, so it stays where it is.</source>
        <extracomment>Uninstall sheet: why an entry cannot be moved to the Trash.</extracomment>
        <translation>No se pueden leer los sistemas de archivos montados, así que se queda donde está.</translation>
    </message>
    <message>
        <source>It lies on the system’s own disk, which keeps no Trash, so it stays where it is.</source>
        <extracomment>Uninstall sheet: why an entry cannot be moved to the Trash.</extracomment>
        <translation>Está en el disco del propio sistema, que no tiene Papelera, así que se queda donde está.</translation>
    </message>
    <message>
        <source>It cannot be moved to the Trash.</source>
        <extracomment>Why a file could not be moved to the Trash.</extracomment>
        <translation>No se puede trasladar a la papelera.</translation>
    </message>
    <message>
        <source>It is in the Trash already.</source>
        <extracomment>Why a file could not be moved to the Trash.</extracomment>
        <translation>Ya está en la papelera.</translation>
    </message>
    <message>
        <source>It changed since it was listed, so it stays where it is.</source>
        <extracomment>Why a file could not be moved to the Trash: it was replaced by another since the sheet listed it.</extracomment>
        <translation>Ha cambiado desde que se listó, así que se queda donde está.</translation>
    </message>
    <message>
        <source>There is no Trash that can safely take it.</source>
        <extracomment>Why a file could not be moved to the Trash.</extracomment>
        <translation>No hay ninguna papelera que pueda recibirlo con seguridad.</translation>
    </message>
    <message>
        <source>It lies on another file system than its Trash.</source>
        <extracomment>Why a file could not be moved to the Trash: it would have to be copied.</extracomment>
        <translation>Está en un sistema de archivos distinto del de su papelera.</translation>
    </message>
    <message>
        <source>Its record in the Trash could not be written: %1</source>
        <extracomment>Why a file could not be moved to the Trash; %1 is the system's reason.</extracomment>
        <translation>No se pudo escribir su registro en la papelera: %1</translation>
    </message>
    <message>
        <source>The Trash holds too many items of that name.</source>
        <extracomment>Why a file could not be moved to the Trash.</extracomment>
        <translation>La papelera contiene demasiados elementos con ese nombre.</translation>
    </message>
    <message>
        <source>The record of the interrupted uninstall cannot be read.</source>
        <extracomment>Why an interrupted uninstall could not be finished.</extracomment>
        <translation>No se puede leer el registro de la desinstalación interrumpida.</translation>
    </message>
    <message>
        <source>It belongs to an item that could not be moved.</source>
        <extracomment>Why a file was not moved to the Trash.</extracomment>
        <translation>Pertenece a un elemento que no se pudo trasladar.</translation>
    </message>
</context>
<context>
    <name>kestrane::AboutPane</name>
    <message>
        <source>Version %1 (%2)</source>
        <extracomment>About: version and build.</extracomment>
        <translation>Versión %1 (%2)</translation>
    </message>
    <message>
        <source>Your apps, one gesture away, on the pages of a full-screen grid.</source>
        <extracomment>About: what Kestrane is.</extracomment>
        <translation>Sus aplicaciones, a un gesto de distancia, en las páginas de una cuadrícula a pantalla completa.</translation>
    </message>
    <message>
        <source>Check for Updates…</source>
        <translation>Buscar actualizaciones…</translation>
    </message>
</context>
<context>
    <name>kestrane::AdvancedPane</name>
    <message>
        <source>Touchpad</source>
        <extracomment>Settings section: the pinch on a touchpad.</extracomment>
        <translation>Panel táctil</translation>
    </message>
    <message>
        <source>Let go at least this fast and it finishes opening or closing, however little you pinched; slower, it goes whichever way is nearer.</source>
        <translation>Si suelta al menos a esta velocidad, termina de abrirse o cerrarse por poco que haya pellizcado; si lo hace más despacio, va hacia el estado más cercano.</translation>
    </message>
    <message>
        <source>Pinch Sensitivity</source>
        <translation>Sensibilidad del pellizco</translation>
    </message>
    <message>
        <source>Less</source>
        <translation>Menos</translation>
    </message>
    <message>
        <source>More</source>
        <translation>Más</translation>
    </message>
    <message>
        <source>Release Speed That Finishes</source>
        <translation>Velocidad al soltar para completar</translation>
    </message>
    <message>
        <source>Slow</source>
        <translation>Lenta</translation>
    </message>
    <message>
        <source>Fast</source>
        <translation>Rápida</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>Touchpad Settings…</source>
        <extracomment>Settings button: opens the desktop's own touchpad settings.</extracomment>
        <translation>Configuración del panel táctil…</translation>
    </message>
    <message>
        <source>Show Me How…</source>
        <translation>Mostrarme cómo…</translation>
    </message>
    <message>
        <source>Hot Corner</source>
        <translation>Esquina activa</translation>
    </message>
    <message>
        <source>Wait Before Opening</source>
        <translation>Espera antes de abrir</translation>
    </message>
    <message>
        <source>Launcher Key</source>
        <extracomment>Settings section: the key that shows or hides the launcher from anywhere.</extracomment>
        <translation>Tecla del lanzador</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Predeterminada</translation>
    </message>
    <message>
        <source>Key</source>
        <extracomment>Settings row: which key is the launcher key; its name follows.</extracomment>
        <translation>Tecla</translation>
    </message>
    <message>
        <source>The key could not be caught.</source>
        <translation>No se ha podido capturar la tecla.</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>Disposición</translation>
    </message>
    <message>
        <source>The layout is saved as it changes; the last ten versions are kept in Backups next to it.</source>
        <translation>La disposición se guarda a medida que cambia; las diez últimas versiones se conservan junto a ella, en Backups.</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importar</translation>
    </message>
    <message>
        <source>Arrangement from a Mac</source>
        <extracomment>Settings row: bring over the arrangement a Mac's Launchpad kept (its database, copied here).</extracomment>
        <translation>Disposición de un Mac</translation>
    </message>
    <message>
        <source>Export…</source>
        <translation>Exportar…</translation>
    </message>
    <message>
        <source>Import…</source>
        <translation>Importar…</translation>
    </message>
    <message>
        <source>Show in File Manager</source>
        <translation>Mostrar en el gestor de archivos</translation>
    </message>
    <message>
        <source>Layout File</source>
        <translation>Archivo de disposición</translation>
    </message>
    <message>
        <source>Sort All Apps by Name…</source>
        <translation>Ordenar todas las aplicaciones por nombre…</translation>
    </message>
    <message>
        <source>Arrangement</source>
        <translation>Organización</translation>
    </message>
    <message>
        <source>A gesture program also acts on a pinch of four or five fingers, so both will happen.</source>
        <extracomment>Settings: a gesture program (touchégg, libinput-gestures or fusuma) also acts on the pinch.</extracomment>
        <translation>Un programa de gestos también responde al pellizco con cuatro o cinco dedos, así que ocurrirán ambas cosas.</translation>
    </message>
    <message>
        <source>No other program acts on a pinch of four or five fingers.</source>
        <extracomment>Settings: no gesture program acts on the pinch besides Kestrane.</extracomment>
        <translation>Ningún otro programa responde al pellizco con cuatro o cinco dedos.</translation>
    </message>
    <message>
        <source>Press a key…</source>
        <translation>Pulse una tecla…</translation>
    </message>
    <message>
        <source>Use Another Key…</source>
        <translation>Usar otra tecla…</translation>
    </message>
</context>
<context>
    <name>kestrane::AppearancePane</name>
    <message>
        <source>Browsing</source>
        <translation>Navegación</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>Pantalla completa</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>Ventana</translation>
    </message>
    <message>
        <source>Open As</source>
        <translation>Abrir como</translation>
    </message>
    <message>
        <source>Paged</source>
        <translation>Por páginas</translation>
    </message>
    <message>
        <source>Scroll</source>
        <translation>Desplazamiento</translation>
    </message>
    <message>
        <source>Browsing Style</source>
        <translation>Modo de navegación</translation>
    </message>
    <message>
        <source>Sort By</source>
        <translation>Ordenar por</translation>
    </message>
    <message>
        <source>While apps are sorted they cannot be rearranged by dragging. Your own arrangement comes back with Custom.</source>
        <translation>Mientras las aplicaciones estén ordenadas, no se pueden reorganizar arrastrándolas. Su propia disposición vuelve con “Personalizado”.</translation>
    </message>
    <message>
        <source>Opening and Closing</source>
        <translation>Apertura y cierre</translation>
    </message>
    <message>
        <source>Where You Left Off</source>
        <translation>Donde lo dejó</translation>
    </message>
    <message>
        <source>First Page</source>
        <translation>Primera página</translation>
    </message>
    <message>
        <source>When Opening</source>
        <translation>Al abrir</translation>
    </message>
    <message>
        <source>With the Pointer</source>
        <translation>La del puntero</translation>
    </message>
    <message>
        <source>Main Display</source>
        <translation>Pantalla principal</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Pantalla</translation>
    </message>
    <message>
        <source>Click Empty Space to Close</source>
        <translation>Pulsar en un espacio vacío para cerrar</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>Cuadrícula</translation>
    </message>
    <message>
        <source>Columns</source>
        <translation>Columnas</translation>
    </message>
    <message>
        <source>Rows</source>
        <translation>Filas</translation>
    </message>
    <message>
        <source>Icon Size</source>
        <translation>Tamaño de los iconos</translation>
    </message>
    <message>
        <source>Show Names</source>
        <translation>Mostrar nombres</translation>
    </message>
    <message>
        <source>Background and Motion</source>
        <translation>Fondo y movimiento</translation>
    </message>
    <message>
        <source>Background Blur</source>
        <translation>Desenfoque del fondo</translation>
    </message>
    <message>
        <source>Background Darkness</source>
        <translation>Oscurecimiento del fondo</translation>
    </message>
    <message>
        <source>Animation Speed</source>
        <translation>Velocidad de animación</translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation>Restablecer valores predeterminados</translation>
    </message>
</context>
<context>
    <name>kestrane::AppsPane</name>
    <message>
        <source>Launchers</source>
        <translation>Lanzadores</translation>
    </message>
    <message>
        <source>Opening either from Kestrane only brings up a launcher again. Hidden, they are left out of the grid and of search.</source>
        <translation>Abrir cualquiera de ellos desde Kestrane solo vuelve a mostrar un lanzador. Ocultos, no aparecen en la cuadrícula ni en la búsqueda.</translation>
    </message>
    <message>
        <source>Hide Kestrane</source>
        <translation>Ocultar Kestrane</translation>
    </message>
    <message>
        <source>Hide Apps, the System's Launcher</source>
        <extracomment>Settings switch: leave out "Apps", the launcher app of macOS, where a copy of it was brought over.</extracomment>
        <translation>Ocultar Aplicaciones, el lanzador del sistema</translation>
    </message>
    <message>
        <source>Hidden Apps</source>
        <translation>Aplicaciones ocultas</translation>
    </message>
    <message>
        <source>Hide an app from its context menu in the launcher.</source>
        <translation>Oculte una aplicación desde su menú contextual en el lanzador.</translation>
    </message>
    <message>
        <source>Folders Searched for Apps</source>
        <translation>Carpetas donde buscar aplicaciones</translation>
    </message>
    <message>
        <source>Add Folder…</source>
        <translation>Añadir carpeta…</translation>
    </message>
    <message>
        <source>No hidden apps.</source>
        <translation>No hay aplicaciones ocultas.</translation>
    </message>
    <message>
        <source>Show Again</source>
        <translation>Volver a mostrar</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Quitar</translation>
    </message>
    <message>
        <source>Opening Kestrane from its own launcher only brings the launcher up again. Hidden, it is left out of the grid and of search.</source>
        <extracomment>Settings: the note under "Hide Kestrane" when it is the only launcher to hide.</extracomment>
        <translation>Abrir Kestrane desde su propio lanzador solo vuelve a mostrar el lanzador. Oculto, no aparece en la cuadrícula ni en la búsqueda.</translation>
    </message>
</context>
<context>
    <name>kestrane::GeneralPane</name>
    <message>
        <source>Launch</source>
        <translation>Inicio</translation>
    </message>
    <message>
        <source>Start at Login</source>
        <translation>Abrir al iniciar sesión</translation>
    </message>
    <message>
        <source>Keyboard Shortcut</source>
        <translation>Atajo de teclado</translation>
    </message>
    <message>
        <source>Launcher Key</source>
        <extracomment>Settings switch: a key that shows or hides the launcher from anywhere (by default the Launchpad key of Apple keyboards, XF86LaunchB); which key is chosen under Advanced.</extracomment>
        <translation>Tecla del lanzador</translation>
    </message>
    <message>
        <source>Needs permission in Privacy &amp; Security › %1 to catch the key before the system does.</source>
        <translation>Necesita permiso en Privacidad y seguridad › %1 para capturar la tecla antes que el sistema.</translation>
    </message>
    <message>
        <source>Open System Settings…</source>
        <translation>Abrir Configuración…</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Desactivado</translation>
    </message>
    <message>
        <source>Pinch with Thumb and Three Fingers</source>
        <translation>Pellizcar con el pulgar y tres dedos</translation>
    </message>
    <message>
        <source>Touchpad</source>
        <extracomment>Settings: which gesture on the touchpad opens and closes the launcher.</extracomment>
        <translation>Panel táctil</translation>
    </message>
    <message>
        <source>Hot Corner</source>
        <translation>Esquina activa</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>Apariencia</translation>
    </message>
    <message>
        <source>Show Tray Icon</source>
        <extracomment>Settings switch: Kestrane's icon in the tray of the desktop's panel (its menu opens the launcher, the settings, or quits).</extracomment>
        <translation>Mostrar icono en el área de notificación</translation>
    </message>
    <message>
        <source>Settings Only</source>
        <translation>Solo configuración</translation>
    </message>
    <message>
        <source>Recently Opened Apps</source>
        <translation>Aplicaciones abiertas recientemente</translation>
    </message>
    <message>
        <source>All Apps</source>
        <translation>Todas las aplicaciones</translation>
    </message>
    <message>
        <source>Dock or Task Manager Menu</source>
        <extracomment>Settings: what the menu of Kestrane's entry in a dock or task manager (its right-click menu) lists.</extracomment>
        <translation>Menú del dock o del gestor de tareas</translation>
    </message>
    <message>
        <source>App Icon</source>
        <translation>Icono de la aplicación</translation>
    </message>
    <message>
        <source>Kestrane restarts in the new language straight away.</source>
        <translation>Kestrane se reinicia de inmediato en el nuevo idioma.</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>Same as the System</source>
        <translation>El mismo que el sistema</translation>
    </message>
    <message>
        <source>This desktop has no system tray, so the icon cannot be shown.</source>
        <extracomment>Settings: under the switch of the tray icon, while it is on and the desktop has neither a StatusNotifierItem host nor an XEmbed system tray to show it in.</extracomment>
        <translation>Este escritorio no tiene área de notificación, así que el icono no se puede mostrar.</translation>
    </message>
</context>
<context>
    <name>kestrane::GestureHintView</name>
    <message>
        <source>Touchpad Gestures</source>
        <extracomment>Gesture hint window title: how to make the touchpad's pinch open Kestrane alone.</extracomment>
        <translation>Gestos del panel táctil</translation>
    </message>
    <message>
        <source>Turn Off Two System Gestures</source>
        <translation>Desactive dos gestos del sistema</translation>
    </message>
    <message>
        <source>This closes by itself once they are off.</source>
        <translation>Esta ventana se cierra sola cuando estén desactivados.</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Más tarde</translation>
    </message>
    <message>
        <source>All Set</source>
        <translation>Listo</translation>
    </message>
    <message>
        <source>Pinch with your thumb and three fingers to open Kestrane, and spread them to close it.</source>
        <translation>Pellizque con el pulgar y tres dedos para abrir Kestrane, y sepárelos para cerrarlo.</translation>
    </message>
    <message>
        <source>Pinching and spreading with your thumb and three fingers also opens the system’s own “%1” and “%2”. Turn both off, and the same gestures open and close Kestrane alone — smooth and delightful.</source>
        <translation>Pellizcar y separar con el pulgar y tres dedos también abre “%1” y “%2”, propios del sistema. Desactive ambos y los mismos gestos abrirán y cerrarán solo Kestrane, con fluidez y suavidad.</translation>
    </message>
    <message>
        <source>Open System Settings › %1.</source>
        <extracomment>Gesture hint step; the name of the Trackpad settings.</extracomment>
        <translation>Abra Configuración › %1.</translation>
    </message>
    <message>
        <source>Click “%1” at the top.</source>
        <extracomment>Gesture hint step; the name of the More Gestures tab.</extracomment>
        <translation>Pulse “%1” en la parte superior.</translation>
    </message>
    <message>
        <source>Turn off “%1” and “%2”.</source>
        <extracomment>Gesture hint step; the names of the two gestures.</extracomment>
        <translation>Desactive “%1” y “%2”.</translation>
    </message>
    <message>
        <source>Open %1 Settings</source>
        <extracomment>Gesture hint button; the name of the Trackpad settings.</extracomment>
        <translation>Abrir la configuración de %1</translation>
    </message>
    <message>
        <source>Turn Off the Pinch Gestures of %1</source>
        <extracomment>Gesture hint title; the gesture program found (touchégg, libinput-gestures or fusuma).</extracomment>
        <translation>Desactive los gestos de pellizco de %1</translation>
    </message>
    <message>
        <source>Pinching and spreading with your thumb and three fingers also runs what %1 does with a pinch. Turn its pinch gestures off, and the same gestures open and close Kestrane alone — smooth and delightful.</source>
        <extracomment>Gesture hint; the gesture program found.</extracomment>
        <translation>Pellizcar y separar con el pulgar y tres dedos también ejecuta lo que %1 hace con un pellizco. Desactive esos gestos y los mismos gestos abrirán y cerrarán solo Kestrane, con fluidez.</translation>
    </message>
    <message>
        <source>Open %1, the settings of %2.</source>
        <extracomment>Gesture hint step; the settings program (Touché), then the gesture program (touchégg).</extracomment>
        <translation>Abra %1, la configuración de %2.</translation>
    </message>
    <message>
        <source>Open %1, the configuration file of %2.</source>
        <extracomment>Gesture hint step; a file's path, then the gesture program.</extracomment>
        <translation>Abra %1, el archivo de configuración de %2.</translation>
    </message>
    <message>
        <source>Remove its pinch gestures for four and five fingers (type “PINCH”).</source>
        <extracomment>Gesture hint step for touchégg; PINCH is a word of its configuration, not translated.</extracomment>
        <translation>Elimine sus gestos de pellizco de cuatro y cinco dedos (tipo “PINCH”).</translation>
    </message>
    <message>
        <source>Put a “#” before each “gesture pinch” line with 4, 5 or no finger count.</source>
        <extracomment>Gesture hint step for libinput-gestures; “gesture pinch” is a word of its configuration, not translated.</extracomment>
        <translation>Ponga un “#” delante de cada línea “gesture pinch” con 4, 5 o sin número de dedos.</translation>
    </message>
    <message>
        <source>Under “pinch:”, delete the entries “4:” and “5:” with what they hold.</source>
        <extracomment>Gesture hint step for fusuma; “pinch:”, “4:” and “5:” are words of its configuration, not translated.</extracomment>
        <translation>Bajo “pinch:”, elimine las entradas “4:” y “5:” con su contenido.</translation>
    </message>
    <message>
        <source>Save the file, then restart %1.</source>
        <extracomment>Gesture hint step; the gesture program.</extracomment>
        <translation>Guarde el archivo y reinicie %1.</translation>
    </message>
    <message>
        <source>Close %1, then restart %2.</source>
        <extracomment>Gesture hint step; the settings program (Touché), then the gesture program.</extracomment>
        <translation>Cierre %1 y reinicie %2.</translation>
    </message>
    <message>
        <source>Save the file, then run “libinput-gestures-setup restart”.</source>
        <extracomment>Gesture hint step for libinput-gestures; the command is not translated.</extracomment>
        <translation>Guarde el archivo y ejecute “libinput-gestures-setup restart”.</translation>
    </message>
    <message>
        <source>Open %1</source>
        <extracomment>Gesture hint button; the settings program of the gesture program (Touché).</extracomment>
        <translation>Abrir %1</translation>
    </message>
    <message>
        <source>Open Configuration File</source>
        <extracomment>Gesture hint button: opens the gesture program's configuration file.</extracomment>
        <translation>Abrir el archivo de configuración</translation>
    </message>
</context>
<context>
    <name>kestrane::GridView</name>
    <message>
        <source>Search</source>
        <extracomment>Placeholder in the search field at the top of the launcher.</extracomment>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>No Results</source>
        <extracomment>Shown in place of the icons when a search finds no app.</extracomment>
        <translation>No hay resultados</translation>
    </message>
    <message>
        <source>Search results</source>
        <extracomment>Screen readers: the grid while searching.</extracomment>
        <translation>Resultados de la búsqueda</translation>
    </message>
    <message>
        <source>Apps</source>
        <extracomment>Screen readers: the grid of apps.</extracomment>
        <translation>Aplicaciones</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <extracomment>Screen readers: which page is showing.</extracomment>
        <translation>Página %1 de %2</translation>
    </message>
</context>
<context>
    <name>kestrane::KeyInputView</name>
    <message>
        <source>Search</source>
        <extracomment>Placeholder in the search field at the top of the launcher.</extracomment>
        <translation>Buscar</translation>
    </message>
</context>
<context>
    <name>kestrane::SettingsWindow</name>
    <message>
        <source>Kestrane Settings</source>
        <extracomment>Settings window title (not shown, read by VoiceOver).</extracomment>
        <translation>Configuración de Kestrane</translation>
    </message>
</context>
<context>
    <name>kestrane::ShortcutRecorder</name>
    <message>
        <source>Press a shortcut…</source>
        <extracomment>Shortcut recorder: waiting for the user to press a key combination.</extracomment>
        <translation>Pulse un atajo…</translation>
    </message>
    <message>
        <source>Keyboard Shortcut</source>
        <extracomment>Shortcut recorder: the accessible name of the control.</extracomment>
        <translation>Atajo de teclado</translation>
    </message>
    <message>
        <source>A combination the desktop already uses does nothing here</source>
        <extracomment>Shortcut recorder, while waiting for a combination in a Wayland session: a combination the desktop uses itself (GNOME's or Plasma's own shortcuts) never reaches Kestrane.</extracomment>
        <translation>Una combinación que el escritorio ya usa no hace nada aquí</translation>
    </message>
</context>
<context>
    <name>kestrane::TrackpadSettingsPicture</name>
    <message>
        <source>Picture: in %1 › %2, “%3” and “%4” are turned off.</source>
        <extracomment>Screen readers: the description of the gesture hint's picture.</extracomment>
        <translation>Imagen: en %1 › %2, “%3” y “%4” están desactivados.</translation>
    </message>
</context>
<context>
    <name>FileManagerRequest</name>
    <message>
        <source>The file manager could not be opened</source>
        <extracomment>Alert title: neither the file manager nor a program that opens folders could show a file.</extracomment>
        <translation>No se pudo abrir el gestor de archivos</translation>
    </message>
    <message>
        <source>No file manager answered, and no program could open the folder “%1”.</source>
        <extracomment>Alert text: %1 is the folder that was to be shown.</extracomment>
        <translation>Ningún gestor de archivos respondió y ningún programa pudo abrir la carpeta “%1”.</translation>
    </message>
    <message>
        <source>The properties of “%1” could not be shown</source>
        <extracomment>Alert title: the user chose &quot;Properties&quot; for an app, and no file manager could show its properties window. %1 is the app&apos;s file name.</extracomment>
        <translation>No se pudieron mostrar las propiedades de “%1”</translation>
    </message>
    <message>
        <source>No file manager answered to show them, and no program could open the folder “%1” instead.</source>
        <extracomment>Alert text: no file manager answered the request for an app&apos;s properties, and opening the folder that holds the app failed too. %1 is that folder.</extracomment>
        <translation>Ningún gestor de archivos respondió para mostrarlas y ningún programa pudo abrir en su lugar la carpeta “%1”.</translation>
    </message>
</context>
<context>
    <name>SystemErrorText</name>
    <message>
        <source>No such file or directory</source>
        <extracomment>An error of the system, as the C library words it.</extracomment>
        <translation>No existe el archivo o el directorio</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <extracomment>An error of the system, as the C library words it.</extracomment>
        <translation>Permiso denegado</translation>
    </message>
    <message>
        <source>Operation not permitted</source>
        <extracomment>An error of the system, as the C library words it.</extracomment>
        <translation>Operación no permitida</translation>
    </message>
    <message>
        <source>Read-only file system</source>
        <extracomment>An error of the system, as the C library words it.</extracomment>
        <translation>Sistema de ficheros de sólo lectura</translation>
    </message>
    <message>
        <source>No space left on device</source>
        <extracomment>An error of the system, as the C library words it.</extracomment>
        <translation>No queda espacio en el dispositivo</translation>
    </message>
    <message>
        <source>Disk quota exceeded</source>
        <extracomment>An error of the system, as the C library words it.</extracomment>
        <translation>Se ha excedido la cuota de disco</translation>
    </message>
    <message>
        <source>Device or resource busy</source>
        <extracomment>An error of the system, as the C library words it.</extracomment>
        <translation>Dispositivo o recurso ocupado</translation>
    </message>
    <message>
        <source>Invalid cross-device link</source>
        <extracomment>An error of the system, as the C library words it.</extracomment>
        <translation>Enlace a otro dispositivo no válido</translation>
    </message>
    <message>
        <source>Directory not empty</source>
        <extracomment>An error of the system, as the C library words it.</extracomment>
        <translation>El directorio no está vacío</translation>
    </message>
    <message>
        <source>Input/output error</source>
        <extracomment>An error of the system, as the C library words it.</extracomment>
        <translation>Error de entrada/salida</translation>
    </message>
    <message>
        <source>Too many levels of symbolic links</source>
        <extracomment>An error of the system, as the C library words it.</extracomment>
        <translation>Demasiados niveles de enlaces simbólicos</translation>
    </message>
    <message>
        <source>Not a directory</source>
        <extracomment>An error of the system, as the C library words it.</extracomment>
        <translation>No es un directorio</translation>
    </message>
    <message>
        <source>Is a directory</source>
        <extracomment>An error of the system, as the C library words it.</extracomment>
        <translation>Es un directorio</translation>
    </message>
    <message>
        <source>File exists</source>
        <extracomment>An error of the system, as the C library words it.</extracomment>
        <translation>El fichero ya existe</translation>
    </message>
    <message>
        <source>File name too long</source>
        <extracomment>An error of the system, as the C library words it.</extracomment>
        <translation>Nombre de fichero demasiado largo</translation>
    </message>
    <message>
        <source>System error %1</source>
        <extracomment>An error of the system that has no text in this language; %1 is its number.</extracomment>
        <translation>Error del sistema %1</translation>
    </message>
</context>
<context>
    <name>KeySymbols</name>
    <message>
        <source>Key %1</source>
        <extracomment>A key that has no name; %1 is its number (the X keycode).</extracomment>
        <translation>Tecla %1</translation>
    </message>
</context>
</TS>