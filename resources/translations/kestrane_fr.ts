<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en">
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
</TS>
