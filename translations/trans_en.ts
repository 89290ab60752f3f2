<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="de_DE">
<context>
    <name>Dialog_Select_Number</name>
    <message>
        <source>Auswahl</source>
        <translation>Selection</translation>
    </message>
    <message>
        <source>Roulettezahl</source>
        <translation>Roulette number</translation>
    </message>
    <message>
        <source>Finale setzen</source>
        <translation>Place finals</translation>
    </message>
    <message>
        <source>Finale löschen</source>
        <translation>Remove finals</translation>
    </message>
    <message>
        <source>Einen Nachbar setzen</source>
        <translation>Place one neighbour</translation>
    </message>
    <message>
        <source>Einen Nachbar löschen</source>
        <translation>Remove one neighbour</translation>
    </message>
    <message>
        <source>Zwei Nachbarn setzen</source>
        <translation>Place two neighbours</translation>
    </message>
    <message>
        <source>Zwei Nachbarn löschen</source>
        <translation>Remove two neighbours</translation>
    </message>
    <message>
        <source>Drei Nachbarn setzen</source>
        <translation>Place three neighbours</translation>
    </message>
    <message>
        <source>Drei Nachbarn löschen</source>
        <translation>Remove three neighbours</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Corvane</source>
        <translation>Corvane</translation>
    </message>
    <message>
        <source>Spiel</source>
        <translation>Game</translation>
    </message>
    <message>
        <source>Statistik</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>Tabelle</source>
        <translation>Table</translation>
    </message>
    <message>
        <source>Chart</source>
        <translation>Chart</translation>
    </message>
    <message>
        <source>Muster</source>
        <translation>Patterns</translation>
    </message>
    <message>
        <source>Dateien</source>
        <translation>Files</translation>
    </message>
    <message>
        <source>Systemspieldatei</source>
        <translation>System game file</translation>
    </message>
    <message>
        <source>Protokoll</source>
        <translation>Protocol</translation>
    </message>
    <message>
        <source>Ladedateien</source>
        <translation>Load files</translation>
    </message>
    <message>
        <source>Permanenz</source>
        <translation>Permanence</translation>
    </message>
    <message>
        <source>Spielfunktionen</source>
        <translation>Game functions</translation>
    </message>
    <message>
        <source>SysMonitor</source>
        <translation>SysMonitor</translation>
    </message>
    <message>
        <source>Hilfe</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>F2</source>
        <translation>F2</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Optionen</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>F3</source>
        <translation>F3</translation>
    </message>
    <message>
        <source>Beenden</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Shift+F7</source>
        <translation>Shift+F7</translation>
    </message>
    <message>
        <source>Kesselverteilung</source>
        <translation>Wheel distribution</translation>
    </message>
    <message>
        <source>F11</source>
        <translation>F11</translation>
    </message>
    <message>
        <source>Wurfweite</source>
        <translation>Throw width</translation>
    </message>
    <message>
        <source>Spielerstatistik</source>
        <translation>Player statistics</translation>
    </message>
    <message>
        <source>Historie/Analyse</source>
        <translation>History/Analysis</translation>
    </message>
    <message>
        <source>Reset Statistik</source>
        <translation>Reset statistics</translation>
    </message>
    <message>
        <source>F8</source>
        <translation>F8</translation>
    </message>
    <message>
        <source>Standard - Wie oft?</source>
        <translation>Standard - How often?</translation>
    </message>
    <message>
        <source>Standard - Seit wann nicht?</source>
        <translation>Standard - Since when not?</translation>
    </message>
    <message>
        <source>Annoncen - Wie oft?</source>
        <translation>Announcements - How often?</translation>
    </message>
    <message>
        <source>Annoncen - Seit wann nicht?</source>
        <translation>Announcements - Since when not?</translation>
    </message>
    <message>
        <source>Häufigkeit</source>
        <translation>Frequency</translation>
    </message>
    <message>
        <source>Folgezahlen</source>
        <translation>Follow numbers</translation>
    </message>
    <message>
        <source>Serien</source>
        <translation>Series</translation>
    </message>
    <message>
        <source>Wie oft?</source>
        <translation>How often?</translation>
    </message>
    <message>
        <source>Seit wann nicht?</source>
        <translation>Since when not?</translation>
    </message>
    <message>
        <source>Verlauf</source>
        <translation>Progression</translation>
    </message>
    <message>
        <source>Figuren</source>
        <translation>Figures</translation>
    </message>
    <message>
        <source>Neu...</source>
        <translation>New...</translation>
    </message>
    <message>
        <source>Öffnen...</source>
        <translation>Open...</translation>
    </message>
    <message>
        <source>Spieler 1</source>
        <translation>Player 1</translation>
    </message>
    <message>
        <source>Spieler 2</source>
        <translation>Player 2</translation>
    </message>
    <message>
        <source>Spieler 3</source>
        <translation>Player 3</translation>
    </message>
    <message>
        <source>Spieler 4</source>
        <translation>Player 4</translation>
    </message>
    <message>
        <source>Hauptladedatei</source>
        <translation>Main load file</translation>
    </message>
    <message>
        <source>Folgeladedatei 1</source>
        <translation>Follow load file 1</translation>
    </message>
    <message>
        <source>Folgeladedatei 2</source>
        <translation>Follow load file 2</translation>
    </message>
    <message>
        <source>Folgeladedatei 3</source>
        <translation>Follow load file 3</translation>
    </message>
    <message>
        <source>Folgeladedatei 4</source>
        <translation>Follow load file 4</translation>
    </message>
    <message>
        <source>Folgeladedatei 5</source>
        <translation>Follow load file 5</translation>
    </message>
    <message>
        <source>Folgeladedatei 6</source>
        <translation>Follow load file 6</translation>
    </message>
    <message>
        <source>Folgeladedatei 7</source>
        <translation>Follow load file 7</translation>
    </message>
    <message>
        <source>Folgeladedatei 8</source>
        <translation>Follow load file 8</translation>
    </message>
    <message>
        <source>Aktuell</source>
        <translation>Current</translation>
    </message>
    <message>
        <source>F4</source>
        <translation>F4</translation>
    </message>
    <message>
        <source>Jahr</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>Systemspiel</source>
        <translation>System game</translation>
    </message>
    <message>
        <source>F5</source>
        <translation>F5</translation>
    </message>
    <message>
        <source>Ladedatei</source>
        <translation>Load file</translation>
    </message>
    <message>
        <source>F6</source>
        <translation>F6</translation>
    </message>
    <message>
        <source>Replay</source>
        <translation>Replay</translation>
    </message>
    <message>
        <source>F9</source>
        <translation>F9</translation>
    </message>
    <message>
        <source>Superkurzspiel</source>
        <translation>Supershort game</translation>
    </message>
    <message>
        <source>F10</source>
        <translation>F10</translation>
    </message>
    <message>
        <source>Hotminimized</source>
        <translation>Hotminimized</translation>
    </message>
    <message>
        <source>F7</source>
        <translation>F7</translation>
    </message>
    <message>
        <source>Shift+F1</source>
        <translation>Shift+F1</translation>
    </message>
    <message>
        <source>Shift+F2</source>
        <translation>Shift+F2</translation>
    </message>
    <message>
        <source>Shift+F3</source>
        <translation>Shift+F3</translation>
    </message>
    <message>
        <source>Shift+F4</source>
        <translation>Shift+F4</translation>
    </message>
    <message>
        <source>F1</source>
        <translation>F1</translation>
    </message>
    <message>
        <source>Homepage</source>
        <translation>Homepage</translation>
    </message>
    <message>
        <source>Systenspiel Download</source>
        <translation>System game download</translation>
    </message>
    <message>
        <source>Corvane Warnung</source>
        <translation>Corvane Warning</translation>
    </message>
    <message>
        <source>Die Einstellungsdatei &quot;%1&quot; ist beschädigt. Nicht lesbare Einträge wurden durch Standardwerte ersetzt.</source>
        <translation>The settings file &quot;%1&quot; is damaged. Unreadable entries were replaced by default values.</translation>
    </message>
    <message>
        <source>Die ursprüngliche Datei wurde als &quot;%1&quot; gesichert.</source>
        <translation>The original file was saved as &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Fortsetzen</source>
        <translation>Resume</translation>
    </message>
    <message>
        <source>Ladedatei: </source>
        <translation>Load file: </translation>
    </message>
    <message>
        <source>Ladedatei wird geladen - bitte warten!</source>
        <translation>Loading the load file - please wait!</translation>
    </message>
    <message>
        <source>Corvane Info</source>
        <translation>Corvane Info</translation>
    </message>
    <message>
        <source>Sollen alle Werte (Statistik, Würfe) für alle Spieler zurückgesetzt werden?</source>
        <translation>Reset all values (statistics, throws) for all players?</translation>
    </message>
    <message>
        <source>Es ist mindestens ein Systemspiel aktiv - aufgrund der Zurücksetzung wird ein Neustart des Systemspiels empfohlen!</source>
        <translation>At least one system game is active - after the reset a restart of the system game is recommended!</translation>
    </message>
    <message>
        <source>Soll das Startkaptital für </source>
        <translation>Take over the start capital for </translation>
    </message>
    <message>
        <source> übernommen werden?</source>
        <translation>?</translation>
    </message>
    <message>
        <source> Replay</source>
        <translation> Replay</translation>
    </message>
    <message>
        <source>Jetons löschen</source>
        <translation>Clear chips</translation>
    </message>
    <message>
        <source>Kesselumdrehungen  deaktivieren</source>
        <translation>Disable wheel rotation</translation>
    </message>
    <message>
        <source>SC</source>
        <translation>SC</translation>
    </message>
    <message>
        <source>Superkurzwurf aktivieren</source>
        <translation>Activate supershort throw</translation>
    </message>
    <message>
        <source>SSC</source>
        <translation>SSC</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>zu wenige Coups</source>
        <translation>too few coups</translation>
    </message>
    <message>
        <source>Es ist eine neue Corvane Version (%1) verfügbar. Soll die neue Version heruntergeladen und installiert werden?</source>
        <translation>A new Corvane version (%1) is available. Do you want to download and install the new version?</translation>
    </message>
    <message>
        <source>Soll das aktuelle Spiel wirklich beendet werden?</source>
        <translation>Do you really want to end the current game?</translation>
    </message>
    <message>
        <source>Superkurzspiel aktiv</source>
        <translation>Supershort game active</translation>
    </message>
    <message>
        <source>Bitte zuerst das Spiel über den Menüpunkt &quot;Start&quot; oder F2 starten!</source>
        <translation>Please start the game first through the menu item &quot;Start&quot; or F2!</translation>
    </message>
    <message>
        <source>Corvane Nachricht</source>
        <translation>Corvane Message</translation>
    </message>
    <message>
        <source>Setzung konnte auf Grund Kaptialmangel nicht durchgeführt werden! Notwendiges Kapital wären %1 Einheiten!</source>
        <translation>The bet could not be placed for lack of capital! It would need %1 units!</translation>
    </message>
    <message>
        <source>Nächste gewählte Roulettezahl: </source>
        <translation>Next chosen roulette number: </translation>
    </message>
    <message>
        <source>https://www.corvane.example/</source>
        <translation>https://www.corvane.example/</translation>
    </message>
    <message>
        <source>https://www.corvane.example/INDEXD1.HTM?./deutsch/SYSTEMSOURCE.HTM</source>
        <translation>https://www.corvane.example/INDEXD1.HTM?./deutsch/SYSTEMSOURCE.HTM</translation>
    </message>
    <message>
        <source>Die Seite konnte nicht erreicht werden - versuchen Sie es bitte direkt über Ihren Browser (%1)!</source>
        <translation>The page could not be reached - please try it directly in your browser (%1)!</translation>
    </message>
    <message>
        <source>Die Ladedatei Funktion wurde beendet!</source>
        <translation>The load file function has ended!</translation>
    </message>
    <message>
        <source>Alle Dateien wurden fertig gespielt und der Pause Modus wurde aktiviert!</source>
        <translation>All files have been played and the pause mode has been activated!</translation>
    </message>
    <message>
        <source>Systemspiel für Spieler </source>
        <translation>System game for player </translation>
    </message>
    <message>
        <source> wurde gestoppt!</source>
        <translation> was stopped!</translation>
    </message>
    <message>
        <source> wurde beendet!</source>
        <translation> was ended!</translation>
    </message>
    <message>
        <source>Fehler: </source>
        <translation>Error: </translation>
    </message>
    <message>
        <source>Zeilennummer: </source>
        <translation>Line number: </translation>
    </message>
    <message>
        <source>Zeile: </source>
        <translation>Line: </translation>
    </message>
    <message>
        <source>Soll die Systemspieldatei geöffnet werden?</source>
        <translation>Open the system game file?</translation>
    </message>
    <message>
        <source>Corvane Systemspiel Nachricht</source>
        <translation>Corvane system game message</translation>
    </message>
    <message>
        <source>Die ursprüngliche Datei konnte nicht gesichert werden (%1). Sie bleibt unverändert, und geänderte Einstellungen werden nicht in ihr gespeichert.</source>
        <translation>The original file could not be saved (%1). It is left as it is, and changed settings are not saved in it.</translation>
    </message>
    <message>
        <source>Nichts geht mehr! Die Setzung wurde nicht angenommen.</source>
        <translation>No more bets! The bet was not taken.</translation>
    </message>
    <message>
        <source>Erklärt in der Hilfe: „%1“</source>
        <translation>Explained in the help: “%1”</translation>
    </message>
    <message>
        <source>Die Einstellungsdatei &quot;%1&quot; ist beschädigt und wurde nicht gelesen. Alle Einstellungen haben ihre Standardwerte.</source>
        <translation>The settings file &quot;%1&quot; is damaged and was not read. Every option has its default value.</translation>
    </message>
    <message>
        <source>In Zeile %1 von &quot;%2&quot; steht auf mehr als %3 Zeichen keine Zahl: Das ist keine Zeile einer Ladedatei oder Jahresstatistik. Die Datei wurde nur bis zur Zeile davor gelesen.</source>
        <translation>Line %1 of &quot;%2&quot; holds no number over more than %3 characters: that is no line of a load file or year statistic. The file was read only up to the line before it.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; kann nicht gelesen werden und gibt daher keine Coups.
%2</source>
        <translation>&quot;%1&quot; cannot be read and therefore gives no coups.
%2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; (%2) hält, zusammen mit den Dateien davor, mehr als %3 Würfe: mehr, als Corvane auf einmal im Speicher halten kann. Aus dieser Datei wurde nichts geladen.
Laden Sie eine Jahresstatistik als Historie ab einem späteren Datum (die letzten Tage) oder weniger Jahre auf einmal; eine Ladedatei teilen Sie in kleinere Dateien auf.</source>
        <translation>&quot;%1&quot; (%2) holds, together with the files before it, more than %3 throws: more than Corvane can hold in memory at once. Nothing was loaded from this file.
Load a year statistic as history from a later date (the last days) or fewer years at once; split a load file into smaller files.</translation>
    </message>
</context>
<context>
    <name>Options</name>
    <message>
        <source>Einstellungen</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Allgemein</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Statistik</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>Spieler</source>
        <translation>Players</translation>
    </message>
    <message>
        <source>Sprache</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Deutsch</source>
        <translation>German</translation>
    </message>
    <message>
        <source>Englisch</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Spieltisch</source>
        <translation>Table</translation>
    </message>
    <message>
        <source>französischer Tisch</source>
        <translation>French table</translation>
    </message>
    <message>
        <source>amerikanischer Tisch</source>
        <translation>American table</translation>
    </message>
    <message>
        <source>Begriffe</source>
        <translation>Terms</translation>
    </message>
    <message>
        <source>französisch</source>
        <translation>French</translation>
    </message>
    <message>
        <source>amerikanisch</source>
        <translation>American</translation>
    </message>
    <message>
        <source>Setzzeit</source>
        <translation>Betting time</translation>
    </message>
    <message>
        <source>manuell</source>
        <translation>manual</translation>
    </message>
    <message>
        <source> sec</source>
        <translation> sec</translation>
    </message>
    <message>
        <source>Kesselumdrehungen deaktivieren (SC)</source>
        <translation>Disable wheel rotation (SC)</translation>
    </message>
    <message>
        <source>Superkurzwurf aktivieren (SSC)</source>
        <translation>Activate supershort throw (SSC)</translation>
    </message>
    <message>
        <source>Einfärbiger Zeitbalken</source>
        <translation>Single-colour time bar</translation>
    </message>
    <message>
        <source>Anzeige</source>
        <translation>Display</translation>
    </message>
    <message>
        <source>max</source>
        <translation>max</translation>
    </message>
    <message>
        <source>min</source>
        <translation>min</translation>
    </message>
    <message>
        <source>Handwechsel Zeichen</source>
        <translation>Hand change sign</translation>
    </message>
    <message>
        <source>Kein Richtungswechsel bei Handwechsel </source>
        <translation>No change of direction on hand change </translation>
    </message>
    <message>
        <source>Drucker Optionen</source>
        <translation>Printer options</translation>
    </message>
    <message>
        <source>Farbe</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>in Farbe drucken</source>
        <translation>print in colour</translation>
    </message>
    <message>
        <source>Ausrichtung</source>
        <translation>Orientation</translation>
    </message>
    <message>
        <source>Hochformat</source>
        <translation>Portrait</translation>
    </message>
    <message>
        <source>Querformat</source>
        <translation>Landscape</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>automatischer Updatecheck nach Programmstart</source>
        <translation>automatic update check after program start</translation>
    </message>
    <message>
        <source>Jahresstatistik</source>
        <translation>Year statistic</translation>
    </message>
    <message>
        <source>Textdatei</source>
        <translation>Text file</translation>
    </message>
    <message>
        <source>Datenbank</source>
        <translation>Database</translation>
    </message>
    <message>
        <source>Jahresstatistik als Historie bei Programmstart laden *</source>
        <translation>Load the year statistic as history at program start *</translation>
    </message>
    <message>
        <source>ab Jahr</source>
        <translation>from year</translation>
    </message>
    <message>
        <source>(inkl.)</source>
        <translation>(incl.)</translation>
    </message>
    <message>
        <source>einen Tag*</source>
        <translation>one day*</translation>
    </message>
    <message>
        <source>die letzten</source>
        <translation>the last</translation>
    </message>
    <message>
        <source>Tage*</source>
        <translation>days*</translation>
    </message>
    <message>
        <source>ab Datum</source>
        <translation>from date</translation>
    </message>
    <message>
        <source>Ladefiles zur Jahresstatisk hinzufügen</source>
        <translation>Add load files to the year statistic</translation>
    </message>
    <message>
        <source>Aktivierung der Hot/Cold Anzeige ab Coup </source>
        <translation>Show the hot/cold display from coup </translation>
    </message>
    <message>
        <source>* Änderungen werden ab dem nächsten Start aktiv</source>
        <translation>* Changes take effect at the next start</translation>
    </message>
    <message>
        <source>** absolut vom Programmstarttag</source>
        <translation>** counted from the day the program started</translation>
    </message>
    <message>
        <source>Anfangsjetons</source>
        <translation>Start chips</translation>
    </message>
    <message>
        <source>Setzart</source>
        <translation>Betting mode</translation>
    </message>
    <message>
        <source>Stück</source>
        <translation>Pieces</translation>
    </message>
    <message>
        <source>Real</source>
        <translation>Real</translation>
    </message>
    <message>
        <source>zu</source>
        <translation>at</translation>
    </message>
    <message>
        <source>Setzjetons zum Gewinn</source>
        <translation>Return stakes with wins</translation>
    </message>
    <message>
        <source>Angestellen Stück </source>
        <translation>Tronc </translation>
    </message>
    <message>
        <source>keines</source>
        <translation>none</translation>
    </message>
    <message>
        <source>PL</source>
        <translation>PL</translation>
    </message>
    <message>
        <source>PL-CH</source>
        <translation>PL-CH</translation>
    </message>
    <message>
        <source>En Prison Regel</source>
        <translation>En prison rule</translation>
    </message>
    <message>
        <source>Klassik Dolly</source>
        <translation>Classic dolly</translation>
    </message>
    <message>
        <source>Spieler 1</source>
        <translation>Player 1</translation>
    </message>
    <message>
        <source>Style 0</source>
        <translation>Style 0</translation>
    </message>
    <message>
        <source>Style 1</source>
        <translation>Style 1</translation>
    </message>
    <message>
        <source>Style 2</source>
        <translation>Style 2</translation>
    </message>
    <message>
        <source>Style 3</source>
        <translation>Style 3</translation>
    </message>
    <message>
        <source>Style 4</source>
        <translation>Style 4</translation>
    </message>
    <message>
        <source>Style 5</source>
        <translation>Style 5</translation>
    </message>
    <message>
        <source>Spieler 2</source>
        <translation>Player 2</translation>
    </message>
    <message>
        <source>Spieler 3</source>
        <translation>Player 3</translation>
    </message>
    <message>
        <source>Spieler 4</source>
        <translation>Player 4</translation>
    </message>
</context>
<context>
    <name>StatusProgressBar</name>
    <message>
        <source>Starten Sie Ihr Spiel!</source>
        <translation>Start your game!</translation>
    </message>
    <message>
        <source>Manuell - Starten Sie Ihr Spiel!</source>
        <translation>Manual - Start your game!</translation>
    </message>
    <message>
        <source>Manuell</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Machen Sie Ihr Spiel!</source>
        <translation>Place your bets!</translation>
    </message>
    <message>
        <source>Nichts geht mehr!</source>
        <translation>No more bets!</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Superkurzspiel aktiv!</source>
        <translation>Super short game active!</translation>
    </message>
    <message>
        <source>Historie wird geladen!</source>
        <translation>Loading history!</translation>
    </message>
    <message>
        <source>Manuell / Pause</source>
        <translation>Manual / Pause</translation>
    </message>
</context>
<context>
    <name>Wheel_distribution</name>
    <message>
        <source>Kesselverteilung</source>
        <translation>Wheel distribution</translation>
    </message>
    <message>
        <source>Quadrant 1</source>
        <translation>Quadrant 1</translation>
    </message>
    <message>
        <source>Quadrant 2</source>
        <translation>Quadrant 2</translation>
    </message>
    <message>
        <source>Quadrant 3</source>
        <translation>Quadrant 3</translation>
    </message>
    <message>
        <source>Quadrant 4</source>
        <translation>Quadrant 4</translation>
    </message>
    <message>
        <source>Verzögerung</source>
        <translation>Delay</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Drucken</source>
        <translation>Print</translation>
    </message>
</context>
<context>
    <name>actual_permanence</name>
    <message>
        <source>Aktuelle Permanenz</source>
        <translation>Current Permanence</translation>
    </message>
    <message>
        <source>Keine Würfe zur Anzeige vorhanden!</source>
        <translation>No throws to show!</translation>
    </message>
    <message>
        <source>Die ältesten %1 von %2 Würfen passen nicht in die Anzeige und werden nicht gezeigt.</source>
        <translation>The oldest %1 of %2 throws do not fit into the view and are not shown.</translation>
    </message>
</context>
<context>
    <name>chart_statistic</name>
    <message>
        <source>Plein</source>
        <translation>Plein</translation>
    </message>
    <message>
        <source>Straight Up</source>
        <translation>Straight Up</translation>
    </message>
    <message>
        <source>Cheval</source>
        <translation>Cheval</translation>
    </message>
    <message>
        <source>Split</source>
        <translation>Split</translation>
    </message>
    <message>
        <source>Carre</source>
        <translation>Carre</translation>
    </message>
    <message>
        <source>Corner</source>
        <translation>Corner</translation>
    </message>
    <message>
        <source>Transversale Plein</source>
        <translation>Transversale Plein</translation>
    </message>
    <message>
        <source>Street</source>
        <translation>Street</translation>
    </message>
    <message>
        <source>Transversale Simple</source>
        <translation>Transversale Simple</translation>
    </message>
    <message>
        <source>Six Line</source>
        <translation>Six Line</translation>
    </message>
    <message>
        <source>Kolonne/Dutzend</source>
        <translation>Column/Dozen</translation>
    </message>
    <message>
        <source>Kolonne / Dutzend</source>
        <translation>Column / Dozen</translation>
    </message>
    <message>
        <source>Einfache Chancen</source>
        <translation>Even Chances</translation>
    </message>
    <message>
        <source>Finale</source>
        <translation>Finals</translation>
    </message>
    <message>
        <source>GS,KS,OR,OP,ZS</source>
        <translation>GS,KS,OR,OP,ZS</translation>
    </message>
    <message>
        <source>Ein Nachbar</source>
        <translation>One Neighbour</translation>
    </message>
    <message>
        <source>Zwei Nachbaren</source>
        <translation>Two Neighbours</translation>
    </message>
    <message>
        <source>Drei Nachbaren</source>
        <translation>Three Neighbours</translation>
    </message>
    <message>
        <source>Drucken</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Wie oft?</source>
        <translation>How often?</translation>
    </message>
    <message>
        <source>Seit wann nicht?</source>
        <translation>Since when not?</translation>
    </message>
    <message>
        <source>Coups</source>
        <translation>Coups</translation>
    </message>
</context>
<context>
    <name>chart_statistic_base</name>
    <message>
        <source>Wie oft?</source>
        <translation>How often?</translation>
    </message>
    <message>
        <source>Seit wann nicht?</source>
        <translation>Since when not?</translation>
    </message>
    <message>
        <source>Horiz. Raster anzeigen</source>
        <translation>Show horizontal grid</translation>
    </message>
</context>
<context>
    <name>chart_statistic_player</name>
    <message>
        <source>Spielerstatistik</source>
        <translation>Player statistics</translation>
    </message>
    <message>
        <source>Spieler 1</source>
        <translation>Player 1</translation>
    </message>
    <message>
        <source>Spieler 2</source>
        <translation>Player 2</translation>
    </message>
    <message>
        <source>Spieler 3</source>
        <translation>Player 3</translation>
    </message>
    <message>
        <source>Spieler 4</source>
        <translation>Player 4</translation>
    </message>
    <message>
        <source>Guthaben</source>
        <translation>Credit</translation>
    </message>
    <message>
        <source>Gewinn/Verlust / Gesetzt</source>
        <translation>Win/Loss / Staked</translation>
    </message>
    <message>
        <source>Horiz. Raster anzeigen</source>
        <translation>Show horizontal grid</translation>
    </message>
    <message>
        <source>Tabellen Statistik</source>
        <translation>Statistics table</translation>
    </message>
    <message>
        <source>Legende</source>
        <translation>Legend</translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>Mittelwert</source>
        <translation>Mean</translation>
    </message>
    <message>
        <source>%Saldo/Umsatz</source>
        <translation>%Balance/Turnover</translation>
    </message>
    <message>
        <source>Umsatz</source>
        <translation>Turnover</translation>
    </message>
    <message>
        <source>effekt. Sätze</source>
        <translation>effect. bets</translation>
    </message>
    <message>
        <source>Saldo</source>
        <translation>Balance</translation>
    </message>
    <message>
        <source>Saldo/Coups</source>
        <translation>Balance/Coups</translation>
    </message>
    <message>
        <source>Tronc</source>
        <translation>Tronc</translation>
    </message>
    <message>
        <source>Gew/Ver</source>
        <translation>Win/Loss</translation>
    </message>
    <message>
        <source>Jetons</source>
        <translation>Chips</translation>
    </message>
    <message>
        <source>Gesetzt</source>
        <translation>Staked</translation>
    </message>
    <message>
        <source>Drucken</source>
        <translation>Print</translation>
    </message>
</context>
<context>
    <name>chart_statistic_player_widget</name>
    <message>
        <source>Spieler 1-</source>
        <translation>Player 1-</translation>
    </message>
    <message>
        <source>Spieler 2-</source>
        <translation>Player 2-</translation>
    </message>
    <message>
        <source>Spieler 3-</source>
        <translation>Player 3-</translation>
    </message>
    <message>
        <source>Spieler 4-</source>
        <translation>Player 4-</translation>
    </message>
    <message>
        <source>Coups</source>
        <translation>Coups</translation>
    </message>
</context>
<context>
    <name>chart_statistic_throwidth</name>
    <message>
        <source>Wurfweite</source>
        <translation>Throw width</translation>
    </message>
    <message>
        <source>Startwurf:</source>
        <translation>First throw:</translation>
    </message>
    <message>
        <source>links</source>
        <translation>left</translation>
    </message>
    <message>
        <source>rechts</source>
        <translation>right</translation>
    </message>
    <message>
        <source>Anzeige:</source>
        <translation>Show:</translation>
    </message>
    <message>
        <source>alle</source>
        <translation>all</translation>
    </message>
    <message>
        <source>letzten 10</source>
        <translation>last 10</translation>
    </message>
    <message>
        <source>letzten 20</source>
        <translation>last 20</translation>
    </message>
    <message>
        <source>letzten 30</source>
        <translation>last 30</translation>
    </message>
    <message>
        <source>Würfe</source>
        <translation>throws</translation>
    </message>
    <message>
        <source>Darstellung:</source>
        <translation>Chart:</translation>
    </message>
    <message>
        <source>Linie</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>Balken</source>
        <translation>Bars</translation>
    </message>
    <message>
        <source>Handwechsel ignorieren</source>
        <translation>Ignore hand changes</translation>
    </message>
    <message>
        <source>Tabellen Statistik</source>
        <translation>Statistics table</translation>
    </message>
    <message>
        <source>Horiz. Raster anzeigen</source>
        <translation>Show horizontal grid</translation>
    </message>
</context>
<context>
    <name>chart_statistic_throwwidth</name>
    <message>
        <source>Minimum</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>Mittelwert</source>
        <translation>Mean</translation>
    </message>
    <message>
        <source>Coups</source>
        <translation>Coups</translation>
    </message>
    <message>
        <source>P Minimum</source>
        <translation>W Minimum</translation>
    </message>
    <message>
        <source>P Maximum</source>
        <translation>W Maximum</translation>
    </message>
    <message>
        <source>P Mittelwert</source>
        <translation>W Mean</translation>
    </message>
    <message>
        <source>P Coups</source>
        <translation>W Coups</translation>
    </message>
    <message>
        <source>Wurfweite</source>
        <translation>Throw width</translation>
    </message>
    <message>
        <source>Drucken</source>
        <translation>Print</translation>
    </message>
</context>
<context>
    <name>dialog_supershort_game_counter</name>
    <message>
        <source>Superkurzspiel</source>
        <translation>Supershort game</translation>
    </message>
    <message>
        <source>Superkurzspiel Zähler</source>
        <translation>Supershort game counter</translation>
    </message>
    <message>
        <source>(0 = unendlich)</source>
        <translation>(0 = endless)</translation>
    </message>
</context>
<context>
    <name>download_update_dialog</name>
    <message>
        <source>Download Corvane </source>
        <translation>Download Corvane </translation>
    </message>
    <message>
        <source>Download komplett!
Das Programm wird beendet und der Update wird installiert!</source>
        <translation>Download complete!
The program will close and the update will be installed!</translation>
    </message>
    <message>
        <source>Download komplett und geprüft!
Der Update liegt unter
%1
und muss von Hand installiert werden.</source>
        <translation>Download complete and verified!
The update is stored at
%1
and has to be installed by hand.</translation>
    </message>
    <message>
        <source>Download wurde mit einem Fehler abgebrochen!
Laden Sie bitte den Update direkt von der Homepage herunter!</source>
        <translation>The download was aborted with an error!
Please download the update directly from the homepage!</translation>
    </message>
</context>
<context>
    <name>editor_window</name>
    <message>
        <source>Datei</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Neu</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Öffnen...</source>
        <translation>Open...</translation>
    </message>
    <message>
        <source>Speichern</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Speichern unter...</source>
        <translation>Save as...</translation>
    </message>
    <message>
        <source>Beenden</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Syntax Highligther</source>
        <translation>Syntax highlighting</translation>
    </message>
    <message>
        <source>Fehler: </source>
        <translation>Error: </translation>
    </message>
    <message>
        <source> (schreibgeschützt)</source>
        <translation> (read-only)</translation>
    </message>
    <message>
        <source>Neue Datei</source>
        <translation>New file</translation>
    </message>
    <message>
        <source>Datei öffnen</source>
        <translation>Open file</translation>
    </message>
    <message>
        <source>Corvane</source>
        <translation>Corvane</translation>
    </message>
    <message>
        <source>Die aktive Systemspieldatei wurde geändert - Änderungen übernehmen und System neu starten?</source>
        <translation>The active system game file was changed - take the changes and restart the system?</translation>
    </message>
    <message>
        <source>Die aktive Hauptladedatei wurde geändert - Änderungen übernehmen und Hauptladedatei neu laden?</source>
        <translation>The active main load file was changed - take the changes and load the main load file again?</translation>
    </message>
    <message>
        <source>Speichere unter...</source>
        <translation>Save as...</translation>
    </message>
    <message>
        <source>Sollen die Änderungen gespeichert werden?</source>
        <translation>Save the changes?</translation>
    </message>
    <message>
        <source>Für diesen Eintrag ist keine Datei gewählt!</source>
        <translation>No file is chosen for this entry!</translation>
    </message>
    <message>
        <source>Corvane Warnung</source>
        <translation>Corvane Warning</translation>
    </message>
    <message>
        <source>Systemspieldateien (*.syf);;Systemprotokolldateien (*.out);;Ladedateien (*.inp);;Sammelladedateien (*.snp);;Text Dateien (*.txt);;Alle Dateien (*.*)</source>
        <translation>System game files (*.syf);;System protocol files (*.out);;Load files (*.inp);;Collective load files (*.snp);;Text files (*.txt);;All files (*.*)</translation>
    </message>
    <message>
        <source>Die Datei %1 konnte nicht geöffnet werden.
%2</source>
        <translation>The file %1 could not be opened.
%2</translation>
    </message>
    <message>
        <source>Die Datei %1 konnte nicht gespeichert werden.
%2</source>
        <translation>The file %1 could not be saved.
%2</translation>
    </message>
    <message>
        <source>Hilfe</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Systemspielsprache</source>
        <translation>System game language</translation>
    </message>
    <message>
        <source>%1 wird gelesen ...</source>
        <translation>Reading %1 ...</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Die Systemspieldatei ist %1 groß; der Editor öffnet Systemspieldateien bis %2 (gespielt werden sie bis %3). Eine größere Datei öffnen Sie mit einem anderen Programm.</source>
        <translation>The system-game file is %1; the editor opens system-game files up to %2 (they are played up to %3). Open a larger file with another program.</translation>
    </message>
    <message>
        <source>Die Protokolldatei</source>
        <translation>The protocol file</translation>
    </message>
    <message>
        <source>Die Ladedatei</source>
        <translation>The load file</translation>
    </message>
    <message>
        <source>Die Sammelladedatei</source>
        <translation>The collective load file</translation>
    </message>
    <message>
        <source>Die Datei</source>
        <translation>The file</translation>
    </message>
    <message>
        <source>%1 ist %2 groß; der Editor zeigt Dateien bis %3. Eine größere Datei öffnen Sie mit einem anderen Programm.</source>
        <translation>%1 is %2; the editor shows files up to %3. Open a larger file with another program.</translation>
    </message>
</context>
<context>
    <name>help_viewer</name>
    <message>
        <source>Corvane Hilfe</source>
        <translation>Corvane Help</translation>
    </message>
    <message>
        <source>Zurück</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Zur vorigen Seite (Alt+Links)</source>
        <translation>To the previous page (Alt+Left)</translation>
    </message>
    <message>
        <source>Vor</source>
        <translation>Forward</translation>
    </message>
    <message>
        <source>Zur nächsten Seite (Alt+Rechts)</source>
        <translation>To the next page (Alt+Right)</translation>
    </message>
    <message>
        <source>Inhalt</source>
        <translation>Contents</translation>
    </message>
    <message>
        <source>Zum Inhalt der Hilfe (Alt+Pos1)</source>
        <translation>To the contents of the help (Alt+Home)</translation>
    </message>
</context>
<context>
    <name>history_dialog</name>
    <message>
        <source>Historie / Analyse</source>
        <translation>History / Analysis</translation>
    </message>
    <message>
        <source>Datum/Zeitbereich</source>
        <translation>Date/time range</translation>
    </message>
    <message>
        <source>Jahresstatistik</source>
        <translation>Year statistics</translation>
    </message>
    <message>
        <source>ab Jahr (inkl.)</source>
        <translation>from year (incl.)</translation>
    </message>
    <message>
        <source>einen Tag*</source>
        <translation>one day*</translation>
    </message>
    <message>
        <source>die letzten </source>
        <translation>the last </translation>
    </message>
    <message>
        <source>Tage*</source>
        <translation>days*</translation>
    </message>
    <message>
        <source>ab dem Datum</source>
        <translation>from the date</translation>
    </message>
    <message>
        <source>* absolut vom Programmstarttag</source>
        <translation>* counted from the start day</translation>
    </message>
    <message>
        <source>Permanenz</source>
        <translation>Permanence</translation>
    </message>
    <message>
        <source>lade Datei</source>
        <translation>load file</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Einstellungen</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Statistik vor dem Laden löschen</source>
        <translation>Clear the statistics before loading</translation>
    </message>
    <message>
        <source>Daten an bestehende Statistik anhängen</source>
        <translation>Add the data to the existing statistics</translation>
    </message>
    <message>
        <source>Laden</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>Ladeprotokoll</source>
        <translation>Load protocol</translation>
    </message>
    <message>
        <source>Datei öffnen</source>
        <translation>Open file</translation>
    </message>
    <message>
        <source>Lade Dateien (*.inp)</source>
        <translation>Load files (*.inp)</translation>
    </message>
    <message>
        <source>Alle Dateien (*.*)</source>
        <translation>All files (*.*)</translation>
    </message>
    <message>
        <source>In der Ladedatei wurde die nicht gültige Zahl </source>
        <translation>The load file holds the invalid number </translation>
    </message>
    <message>
        <source> gefunden!</source>
        <translation>!</translation>
    </message>
    <message>
        <source>Die ungültige Zahl wird ignoriert - Laden wird fortgesetzt!</source>
        <translation>The invalid number is ignored - loading goes on!</translation>
    </message>
    <message>
        <source>In der Ladedatei wurde 00 gefunden - aktueller Spieltisch ist aber französich - 00 wurde in 0 umgewandelt!</source>
        <translation>The load file holds 00 - but the current table is French - 00 was turned into 0!</translation>
    </message>
    <message>
        <source>Laden wird fortgesetzt ...</source>
        <translation>Loading goes on ...</translation>
    </message>
    <message>
        <source>Daten werden geladen - bitte warten ...</source>
        <translation>Loading data - please wait ...</translation>
    </message>
    <message>
        <source>Statistik wurde nicht zurückgesetzt - Ladevorgang abgebrochen!</source>
        <translation>The statistics were not reset - loading cancelled!</translation>
    </message>
    <message>
        <source>Das Laden war erfolgreich! Coups: </source>
        <translation>Loading succeeded! Coups: </translation>
    </message>
    <message>
        <source> Handwechsel: </source>
        <translation> Hand changes: </translation>
    </message>
    <message>
        <source>Einarbeitung läuft - bitte warten ...</source>
        <translation>Incorporating - please wait ...</translation>
    </message>
    <message>
        <source>Es wurden keine gültigen/revelanten Coups gefunden!</source>
        <translation>No valid/relevant coups were found!</translation>
    </message>
    <message>
        <source>Einarbeitung komplett und erfolgreich!</source>
        <translation>Incorporation complete and successful!</translation>
    </message>
    <message>
        <source>Einarbeitung nicht erfolgreich!</source>
        <translation>Incorporation not successful!</translation>
    </message>
    <message>
        <source>Statistik wird zurückgesetzt ...</source>
        <translation>Resetting the statistics ...</translation>
    </message>
    <message>
        <source>Das Datum der Kopfzeile in Zeile %1 von &quot;%2&quot; ist nicht lesbar - dieser Lauf wird nicht geladen!</source>
        <translation>The date of the header in line %1 of &quot;%2&quot; cannot be read - this run is not loaded!</translation>
    </message>
    <message>
        <source>Daten wurden noch nicht geladen!</source>
        <translation>The data have not been loaded yet!</translation>
    </message>
    <message>
        <source>Soll trotzdem geschlossen werden?</source>
        <translation>Close anyway?</translation>
    </message>
</context>
<context>
    <name>historystorage</name>
    <message>
        <source>Corvane Warnung</source>
        <translation>Corvane Warning</translation>
    </message>
    <message>
        <source>%1: kein Lauf für eine Jahresstatistik dieses Arbeitsordners</source>
        <translation>%1: no run for a year statistic of this working folder</translation>
    </message>
    <message>
        <source>Gesicherte Läufe aus &quot;%1&quot; konnten nicht an die Jahresstatistik angehängt werden:
%2
Sie bleiben dort erhalten; Läufe für eine Jahresstatistik dieses Arbeitsordners werden beim nächsten Programmstart erneut angehängt.</source>
        <translation>Saved runs from &quot;%1&quot; could not be appended to the year statistic:
%2
They are kept there; runs for a year statistic of this working folder will be appended at the next program start.</translation>
    </message>
    <message>
        <source>Der Lauf konnte nicht an die Jahresstatistik &quot;%1&quot; angehängt werden.
%2
Die Würfe des Laufs bleiben erhalten und werden beim nächsten Start oder beim Beenden erneut geschrieben.</source>
        <translation>The run could not be appended to the year statistic &quot;%1&quot;.
%2
The throws of the run are kept and will be written again at the next start or when the program ends.</translation>
    </message>
    <message>
        <source>Der Lauf konnte nicht an die Jahresstatistik &quot;%1&quot; angehängt werden.
%2
Er wurde vollständig in &quot;%3&quot; gesichert und wird beim nächsten Programmstart angehängt.</source>
        <translation>The run could not be appended to the year statistic &quot;%1&quot;.
%2
It was saved in full in &quot;%3&quot; and will be appended at the next program start.</translation>
    </message>
    <message>
        <source>Der Lauf konnte nicht an die Jahresstatistik &quot;%1&quot; angehängt werden.
%2
Auch eine Sicherung war nicht möglich.
%3
Die %4 Coups des Laufs gehen verloren.</source>
        <translation>The run could not be appended to the year statistic &quot;%1&quot;.
%2
It could not be saved elsewhere either.
%3
The %4 coups of the run are lost.</translation>
    </message>
    <message>
        <source>Solange an der Stelle von &quot;%1&quot; keine gewöhnliche Datei steht (sondern ein Ordner, eine Pipe oder ein Gerät), gelingt das nie: Benennen Sie es um oder entfernen Sie es.</source>
        <translation>As long as something other than a regular file (a folder, a pipe or a device) stands in the place of &quot;%1&quot;, this can never succeed: rename it or remove it.</translation>
    </message>
    <message>
        <source>Eine so große Sicherungsdatei liest Corvane nicht, auch bei keinem späteren Start. Teilen Sie &quot;%1&quot; vor den Zeilen, die mit &quot;@@ &quot; beginnen, in Teile unter %2 MiB und legen Sie die Teile nacheinander unter ihrem Namen in den Ordner: Jeder Programmstart hängt einen Teil an.</source>
        <translation>Corvane does not read a recovery file this large, at no later start either. Split &quot;%1&quot; before lines that begin with &quot;@@ &quot; into parts below %2 MiB and put the parts into the folder under its name one after another: every program start appends one part.</translation>
    </message>
    <message>
        <source>Der Lauf konnte nicht an die Jahresstatistik &quot;%1&quot; angehängt werden.
%2
Er wurde vollständig in &quot;%3&quot; gesichert.
%4
Danach hängt ihn der nächste Programmstart an.</source>
        <translation>The run could not be appended to the year statistic &quot;%1&quot;.
%2
It was saved in full in &quot;%3&quot;.
%4
After that, the next program start appends it.</translation>
    </message>
    <message>
        <source>Solche Einträge hängt Corvane nie an: Entfernen Sie sie aus der Datei, sobald Sie sie nicht mehr brauchen.</source>
        <translation>Corvane never appends such entries: remove them from the file once you no longer need them.</translation>
    </message>
    <message>
        <source>Gesicherte Läufe aus &quot;%1&quot; konnten nicht an die Jahresstatistik angehängt werden:
%2
Sie bleiben dort erhalten.</source>
        <translation>Saved runs from &quot;%1&quot; could not be appended to the year statistic:
%2
They are kept there.</translation>
    </message>
    <message>
        <source>Sobald Corvane in den Ordner schreiben kann, hängt ein Programmstart die Läufe an.</source>
        <translation>As soon as Corvane can write to the folder, a program start appends the runs.</translation>
    </message>
    <message>
        <source>Die gesicherten Läufe aus &quot;%1&quot; sind an die Jahresstatistik angehängt. Die Datei selbst konnte nicht entfernt werden:
%2
Sie wurde geleert, sodass kein Lauf daraus ein zweites Mal angehängt wird; Sie können sie entfernen.</source>
        <translation>The saved runs from &quot;%1&quot; have been appended to the year statistic. The file itself could not be removed:
%2
It was emptied, so that no run from it is appended a second time; you may remove it.</translation>
    </message>
    <message>
        <source>Die gesicherten Läufe aus &quot;%1&quot; sind an die Jahresstatistik angehängt, aber die Datei konnte nicht geändert werden:
%2
Der nächste Programmstart findet die Läufe am Ende ihrer Jahresstatistik und hängt sie kein zweites Mal an.</source>
        <translation>The saved runs from &quot;%1&quot; have been appended to the year statistic, but the file could not be changed:
%2
The next program start finds the runs at the end of their year statistic and does not append them a second time.</translation>
    </message>
</context>
<context>
    <name>load_files_option</name>
    <message>
        <source>Lademenü</source>
        <translation>Load menu</translation>
    </message>
    <message>
        <source>Hauptladedatei</source>
        <translation>Main load file</translation>
    </message>
    <message>
        <source>Aktiv</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Coups</source>
        <translation>Coups</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Pausemodus bei Ladedatei Modus Ende</source>
        <translation>Pause when the load files end</translation>
    </message>
    <message>
        <source>Folgeladedateien</source>
        <translation>Follow load files</translation>
    </message>
    <message>
        <source>.....</source>
        <translation>.....</translation>
    </message>
    <message>
        <source>Sammelladedatei</source>
        <translation>Collective load file</translation>
    </message>
    <message>
        <source>l/t</source>
        <translation>l/t</translation>
    </message>
    <message>
        <source>Dateien noch zu laden/total</source>
        <translation>Files left to load/total</translation>
    </message>
    <message>
        <source>Start Einstellungen</source>
        <translation>Start settings</translation>
    </message>
    <message>
        <source>Normal Start</source>
        <translation>Normal start</translation>
    </message>
    <message>
        <source>Fix Start</source>
        <translation>Fixed start</translation>
    </message>
    <message>
        <source>(max)</source>
        <translation>(max)</translation>
    </message>
    <message>
        <source>Zufall Start 1</source>
        <translation>Random start 1</translation>
    </message>
    <message>
        <source>bis</source>
        <translation>to</translation>
    </message>
    <message>
        <source>Zufall Start 2</source>
        <translation>Random start 2</translation>
    </message>
    <message>
        <source>Dauer</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>max. Angriffe</source>
        <translation>max. attacks</translation>
    </message>
    <message>
        <source>Datei wird geladen - Bitte warten!</source>
        <translation>Loading the file - please wait!</translation>
    </message>
    <message>
        <source>Datei öffnen</source>
        <translation>Open file</translation>
    </message>
    <message>
        <source>Sammelladedateien (*.snp)</source>
        <translation>Collective load files (*.snp)</translation>
    </message>
    <message>
        <source>Ladedateien (*.inp)</source>
        <translation>Load files (*.inp)</translation>
    </message>
    <message>
        <source>Öffnen</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Es wurde keine gültige Ladedatei in der Sammelladedatei gefunden!</source>
        <translation>The collective load file names no valid load file!</translation>
    </message>
    <message>
        <source>Folgende Dateien (in der Sammelladedatei) wurden nicht gefunden:</source>
        <translation>These files (of the collective load file) were not found:</translation>
    </message>
    <message>
        <source>Sollen die restlichen Dateien trotzdem geladen werden?</source>
        <translation>Load the remaining files anyway?</translation>
    </message>
    <message>
        <source>WARNUNG - 00 (Dopple Zero) in den Ladefiles gefunden (Französicher Tisch)!</source>
        <translation>WARNING - 00 (double zero) found in the load files (French table)!</translation>
    </message>
    <message>
        <source>Hauptladefile und Folgefiles wirklich löschen?</source>
        <translation>Really clear the main load file and the follow files?</translation>
    </message>
    <message>
        <source>Sollen die neuen Ladedateien übernommen werden?</source>
        <translation>Take the new load files?</translation>
    </message>
    <message>
        <source>(max. %1)</source>
        <translation>(max. %1)</translation>
    </message>
    <message>
        <source>(und %1 weitere)</source>
        <translation>(and %1 more)</translation>
    </message>
    <message>
        <source>Die Sammelladedatei &quot;%1&quot; kann nicht gelesen werden.
%2</source>
        <translation>The collective load file &quot;%1&quot; cannot be read.
%2</translation>
    </message>
</context>
<context>
    <name>menu_Window</name>
    <message>
        <source>Spieler 1</source>
        <translation>Player 1</translation>
    </message>
    <message>
        <source>Spieler 2</source>
        <translation>Player 2</translation>
    </message>
    <message>
        <source>Spieler 3</source>
        <translation>Player 3</translation>
    </message>
    <message>
        <source>Spieler 4</source>
        <translation>Player 4</translation>
    </message>
    <message>
        <source>Hauptladedatei</source>
        <translation>Main load file</translation>
    </message>
    <message>
        <source>Folgeladedatei 1</source>
        <translation>Follow load file 1</translation>
    </message>
    <message>
        <source>Folgeladedatei 2</source>
        <translation>Follow load file 2</translation>
    </message>
    <message>
        <source>Folgeladedatei 3</source>
        <translation>Follow load file 3</translation>
    </message>
    <message>
        <source>Folgeladedatei 4</source>
        <translation>Follow load file 4</translation>
    </message>
    <message>
        <source>Folgeladedatei 5</source>
        <translation>Follow load file 5</translation>
    </message>
    <message>
        <source>Folgeladedatei 6</source>
        <translation>Follow load file 6</translation>
    </message>
    <message>
        <source>Folgeladedatei 7</source>
        <translation>Follow load file 7</translation>
    </message>
    <message>
        <source>Folgeladedatei 8</source>
        <translation>Follow load file 8</translation>
    </message>
</context>
<context>
    <name>muster_statistic</name>
    <message>
        <source>Muster Verlauf</source>
        <translation>Pattern course</translation>
    </message>
    <message>
        <source>1-18/19-36</source>
        <translation>1-18/19-36</translation>
    </message>
    <message>
        <source>EVEN/ODD</source>
        <translation>EVEN/ODD</translation>
    </message>
    <message>
        <source>Rot/Schwarz</source>
        <translation>Red/Black</translation>
    </message>
    <message>
        <source>Dutzende</source>
        <translation>Dozens</translation>
    </message>
    <message>
        <source>Kolonnen</source>
        <translation>Columns</translation>
    </message>
    <message>
        <source>Vertikal</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>Gitter</source>
        <translation>Grid</translation>
    </message>
    <message>
        <source>Verbindung</source>
        <translation>Connector</translation>
    </message>
    <message>
        <source>flach</source>
        <translation>flat</translation>
    </message>
    <message>
        <source>Rastergröße</source>
        <translation>Square size</translation>
    </message>
    <message>
        <source>Spalten</source>
        <translation>Squares per line</translation>
    </message>
    <message>
        <source>Zwischenraum</source>
        <translation>Gap</translation>
    </message>
    <message>
        <source> px</source>
        <translation> px</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Display</translation>
    </message>
    <message>
        <source>Rot</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>Schwarz</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>Corvane Info</source>
        <translation>Corvane Info</translation>
    </message>
    <message>
        <source>Das Muster ist zu groß für die Anzeige; gezeigt werden die ersten %1 von %2 Coups. Bitte die Spaltenzahl oder die Rastergröße ändern.</source>
        <translation>The pattern is too large to display; the first %1 of %2 coups are shown. Please change the number of squares per line or the square size.</translation>
    </message>
</context>
<context>
    <name>muster_statistic_serien</name>
    <message>
        <source>Muster Figuren</source>
        <translation>Pattern figures</translation>
    </message>
    <message>
        <source>1-18/19-36 (EC01/EC06)</source>
        <translation>1-18/19-36 (EC01/EC06)</translation>
    </message>
    <message>
        <source>EVEN/ODD (EC02/EC05)</source>
        <translation>EVEN/ODD (EC02/EC05)</translation>
    </message>
    <message>
        <source>Rot/Schwarz (EC03/EC04)</source>
        <translation>Red/Black (EC03/EC04)</translation>
    </message>
    <message>
        <source>2er Figuren</source>
        <translation>Figures of 2</translation>
    </message>
    <message>
        <source>3er Figuren</source>
        <translation>Figures of 3</translation>
    </message>
    <message>
        <source>4er Figuren</source>
        <translation>Figures of 4</translation>
    </message>
</context>
<context>
    <name>player_panels</name>
    <message>
        <source>Spieler 1</source>
        <translation>Player 1</translation>
    </message>
    <message>
        <source>Spieler 2</source>
        <translation>Player 2</translation>
    </message>
    <message>
        <source>Spieler 3</source>
        <translation>Player 3</translation>
    </message>
    <message>
        <source>Spieler 4</source>
        <translation>Player 4</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Guthaben</source>
        <translation>Credit</translation>
    </message>
    <message>
        <source>Gesetzt</source>
        <translation>Staked</translation>
    </message>
    <message>
        <source>Startkapital</source>
        <translation>Start capital</translation>
    </message>
    <message>
        <source>Zuletzt gesetzt</source>
        <translation>Last stake</translation>
    </message>
    <message>
        <source>Gewinn bisher</source>
        <translation>Win so far</translation>
    </message>
    <message>
        <source>Coups</source>
        <translation>Coups</translation>
    </message>
    <message>
        <source>Gewinn-Coups</source>
        <translation>Won coups</translation>
    </message>
    <message>
        <source>Verlust-Coups</source>
        <translation>Lost coups</translation>
    </message>
</context>
<context>
    <name>printer_c</name>
    <message>
        <source>Corvane Warnung</source>
        <translation>Corvane Warning</translation>
    </message>
    <message>
        <source>Es ist kein Standarddrucker eingerichtet. Es wurde nichts gedruckt.</source>
        <translation>No default printer is set up. Nothing was printed.</translation>
    </message>
    <message>
        <source>Der Druck ist fehlgeschlagen. Es wurde nichts gedruckt.</source>
        <translation>Printing failed. Nothing was printed.</translation>
    </message>
</context>
<context>
    <name>run_recovery</name>
    <message>
        <source>Der Ordner &quot;%1&quot; kann nicht beschrieben werden: Corvane könnte die Läufe nach dem Anhängen nicht aus der Datei nehmen.</source>
        <translation>The folder &quot;%1&quot; cannot be written to: Corvane could not take the runs out of the file once they are appended.</translation>
    </message>
</context>
<context>
    <name>setting</name>
    <message>
        <source>Corvane Warnung</source>
        <translation>Corvane Warning</translation>
    </message>
    <message>
        <source>Die beschädigte Datei konnte nicht gesichert werden</source>
        <translation>The damaged file could not be backed up</translation>
    </message>
    <message>
        <source>Die Datei kann nicht geschrieben werden</source>
        <translation>The file cannot be written</translation>
    </message>
    <message>
        <source>Die Datei wurde nicht vollständig geschrieben (kein Platz auf dem Datenträger?)</source>
        <translation>The file was not written completely (no space left on the disk?)</translation>
    </message>
    <message>
        <source>Die Einstellungen konnten nicht in &quot;%1&quot; gespeichert werden.
%2</source>
        <translation>The settings could not be saved to &quot;%1&quot;.
%2</translation>
    </message>
</context>
<context>
    <name>status_button</name>
    <message>
        <source>Aktiv</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
</context>
<context>
    <name>sys_play_jeton_hit_list</name>
    <message>
        <source>Der Signal Jeton Typ %1 ist nicht erlaubt!</source>
        <translation>The signal bet type %1 is not allowed!</translation>
    </message>
</context>
<context>
    <name>sys_play_last_numbers</name>
    <message>
        <source>S: Ungültige Überprüfung (kein V): %1 !</source>
        <translation>S: Invalid check (no V): %1 !</translation>
    </message>
    <message>
        <source>S: Ungültige Überprüfung (keine Nummer): %1 !</source>
        <translation>S: Invalid check (no number): %1 !</translation>
    </message>
</context>
<context>
    <name>sys_play_operator_check</name>
    <message>
        <source>S: Operator &apos;%1&apos; ist nicht gültig!</source>
        <translation>S: Operator &apos;%1&apos; is not valid!</translation>
    </message>
    <message>
        <source>Der Vergleichswert muss größer als 0 sein!</source>
        <translation>The comparison value must be greater than 0!</translation>
    </message>
</context>
<context>
    <name>system_file</name>
    <message>
        <source>Die Systemspieldatei konnte nicht geöffnet werden!</source>
        <translation>The system game file could not be opened!</translation>
    </message>
    <message>
        <source>Kommentar Ende Zeichen wurde nicht gefunden!</source>
        <translation>End of comment not found!</translation>
    </message>
</context>
<context>
    <name>system_output</name>
    <message>
        <source>Gew/Ver</source>
        <translation>Win/Loss</translation>
    </message>
    <message>
        <source>Gesetzt</source>
        <translation>Staked</translation>
    </message>
    <message>
        <source>Guthaben</source>
        <translation>Credit</translation>
    </message>
    <message>
        <source>Ende </source>
        <translation>End </translation>
    </message>
    <message>
        <source>Die Protokolldatei %1 kann nicht geöffnet werden.
%2</source>
        <translation>The protocol file %1 cannot be opened.
%2</translation>
    </message>
    <message>
        <source>In die Protokolldatei %1 kann nicht geschrieben werden.
%2</source>
        <translation>The protocol file %1 cannot be written.
%2</translation>
    </message>
</context>
<context>
    <name>system_play</name>
    <message>
        <source>Grund: Dead Lock! Prüfen Sie bitte den Code (RESTART und RESTART(N))!</source>
        <translation>Reason: dead lock! Please check the code (RESTART and RESTART(N))!</translation>
    </message>
    <message>
        <source>SysReset durchgeführt</source>
        <translation>System reset done</translation>
    </message>
    <message>
        <source>Grund: Verlust Grenze erreicht!</source>
        <translation>Reason: loss limit reached!</translation>
    </message>
    <message>
        <source>Grund: Gewinn Grenze erreicht!</source>
        <translation>Reason: win limit reached!</translation>
    </message>
    <message>
        <source>Grund: Coup Grenze erreicht!</source>
        <translation>Reason: coup limit reached!</translation>
    </message>
</context>
<context>
    <name>system_play_cheton</name>
    <message>
        <source>Jeton Setzung %1 nicht möglich!</source>
        <translation>Bet %1 not possible!</translation>
    </message>
</context>
<context>
    <name>system_play_command_line</name>
    <message>
        <source>Unvollständige Anweisung!</source>
        <translation>Incomplete statement!</translation>
    </message>
    <message>
        <source>Eine Steigerungstabellen Belegung ist nur in der Start Sektion erlaubt!</source>
        <translation>A progression table may only be filled in the start section!</translation>
    </message>
    <message>
        <source>Eine direkte Setzung einer LR_ Variablen ist nicht erlaubt!</source>
        <translation>An LR_ variable cannot be set directly!</translation>
    </message>
    <message>
        <source>S: MAX Wert ungültig!</source>
        <translation>S: MAX value invalid!</translation>
    </message>
    <message>
        <source>S: MIN Wert ungültig!</source>
        <translation>S: MIN value invalid!</translation>
    </message>
    <message>
        <source>MAX Wert muss größer als 0 sein!</source>
        <translation>MAX value must be greater than 0!</translation>
    </message>
    <message>
        <source>MIN Wert muss größer als 0 sein!</source>
        <translation>MIN value must be greater than 0!</translation>
    </message>
    <message>
        <source>S: Unbekannte IF Aktion!</source>
        <translation>S: Unknown IF action!</translation>
    </message>
    <message>
        <source>Schlüsselwort IN erwartet!</source>
        <translation>Keyword IN expected!</translation>
    </message>
    <message>
        <source>Signal Jeton unterschiedlich zum Setz Jeton!</source>
        <translation>Signal bet differs from the bet to place!</translation>
    </message>
</context>
<context>
    <name>system_play_counter</name>
    <message>
        <source>Illegale Operation gefunden</source>
        <translation>Illegal operation found</translation>
    </message>
    <message>
        <source>Counter Syntax falsch!</source>
        <translation>Counter syntax wrong!</translation>
    </message>
</context>
<context>
    <name>system_play_einheiten</name>
    <message>
        <source>MIN/MAX Setzung für eine normale Einheitensetzung nicht erlaubt!</source>
        <translation>MIN/MAX is not allowed for a plain unit assignment!</translation>
    </message>
    <message>
        <source>Verwendung einer Steigerungstabelle die noch nicht initialisiert wurde!</source>
        <translation>Use of a progression table that has not been initialised yet!</translation>
    </message>
    <message>
        <source>Division durch 0 ist bei Einheiten nicht erlaubt!</source>
        <translation>Division by 0 is not allowed for units!</translation>
    </message>
</context>
<context>
    <name>system_play_message</name>
    <message>
        <source>Das Message Argument &apos;</source>
        <translation>The message argument &apos;</translation>
    </message>
    <message>
        <source>&apos; wird nicht unterstützt!</source>
        <translation>&apos; is not supported!</translation>
    </message>
    <message>
        <source>Spieler: </source>
        <translation>Player: </translation>
    </message>
    <message>
        <source>&apos;(&apos; wurde nicht gefunden!</source>
        <translation>&apos;(&apos; was not found!</translation>
    </message>
    <message>
        <source>&apos;)&apos; wurde nicht gefunden!</source>
        <translation>&apos;)&apos; was not found!</translation>
    </message>
    <message>
        <source>Der Playtabellen Wert muss numerisch und größer als 0 sein!</source>
        <translation>The play table value must be numeric and greater than 0!</translation>
    </message>
    <message>
        <source>Der Argument Wert muss numerisch und größer als 0 sein!</source>
        <translation>The argument value must be numeric and greater than 0!</translation>
    </message>
    <message>
        <source>Der Start Playtabellen Wert muss numerisch und größer als 0 sein!</source>
        <translation>The start play table value must be numeric and greater than 0!</translation>
    </message>
    <message>
        <source>Der Start Argument Wert muss numerisch und größer als 0 sein!</source>
        <translation>The start argument value must be numeric and greater than 0!</translation>
    </message>
    <message>
        <source>Der Ende Playtabellen Wert muss numerisch und größer als 0 sein!</source>
        <translation>The end play table value must be numeric and greater than 0!</translation>
    </message>
    <message>
        <source>Der Ende Argument Wert muss numerisch und größer als 0 sein!</source>
        <translation>The end argument value must be numeric and greater than 0!</translation>
    </message>
    <message>
        <source>Der zweite Playtabellen Wert muss größer sein als der erste Playtabellen Wert!</source>
        <translation>The second play table value must be greater than the first play table value!</translation>
    </message>
    <message>
        <source>Der zweite Argument Wert muss größer sein als der erste Argument Wert!</source>
        <translation>The second argument value must be greater than the first argument value!</translation>
    </message>
    <message>
        <source>Die Playtabellen Werte müssen größer als 0 sein!</source>
        <translation>The play table values must be greater than 0!</translation>
    </message>
    <message>
        <source>Die Argument Werte müssen größer als 0 sein!</source>
        <translation>The argument values must be greater than 0!</translation>
    </message>
</context>
<context>
    <name>system_play_section</name>
    <message>
        <source>Strichpunkt erwartet!</source>
        <translation>Semicolon expected!</translation>
    </message>
    <message>
        <source>S: Keine gültige Aktion gefunden!</source>
        <translation>S: No valid action found!</translation>
    </message>
    <message>
        <source>Keine gültige Aktion gefunden!</source>
        <translation>No valid action found!</translation>
    </message>
    <message>
        <source>SZ Überprüfungsaktion erwartet!</source>
        <translation>SZ check action expected!</translation>
    </message>
    <message>
        <source>Schlüsselwörter MAX,MIN oder ; erwartet!</source>
        <translation>Keywords MAX, MIN or ; expected!</translation>
    </message>
    <message>
        <source>MAX/MIN ist nur direkt nach einer Einheitensetzung (EI) erlaubt!</source>
        <translation>MAX/MIN is only allowed right after a unit statement (EI)!</translation>
    </message>
    <message>
        <source>Zahl mit max. 6 Stellen erwartet!</source>
        <translation>Number with at most 6 digits expected!</translation>
    </message>
    <message>
        <source>Schlüsselwort THEN erwartet!</source>
        <translation>Keyword THEN expected!</translation>
    </message>
    <message>
        <source>Schlüsselwort SZ erwartet!</source>
        <translation>Keyword SZ expected!</translation>
    </message>
    <message>
        <source>Aktion erwartet!</source>
        <translation>Action expected!</translation>
    </message>
    <message>
        <source>IF Überprüfungsaktion erwartet!</source>
        <translation>IF check action expected!</translation>
    </message>
    <message>
        <source>Schlüsselwörter IN oder NOT IN erwartet!</source>
        <translation>Keywords IN or NOT IN expected!</translation>
    </message>
    <message>
        <source>Jeton erwartet!</source>
        <translation>Chip expected!</translation>
    </message>
    <message>
        <source>Schlüsselwort THEN bei UZ nicht erlaubt!</source>
        <translation>Keyword THEN is not allowed with UZ!</translation>
    </message>
    <message>
        <source>Schlüsselwort AND bei UZ nicht erlaubt!</source>
        <translation>Keyword AND is not allowed with UZ!</translation>
    </message>
    <message>
        <source>Schlüsselwort IF erwartet!</source>
        <translation>Keyword IF expected!</translation>
    </message>
    <message>
        <source>Schlüsselwort RESULT nicht erlaubt!</source>
        <translation>Keyword RESULT is not allowed!</translation>
    </message>
    <message>
        <source>Schlüsselwort AND oder THEN erwartet!</source>
        <translation>Keyword AND or THEN expected!</translation>
    </message>
    <message>
        <source>Direkte Jeton Setzung nicht erlaubt (nur Jeton Typen (EC,PL) sind gültig)!</source>
        <translation>Placing a chip directly is not allowed (only chip types (EC,PL) are valid)!</translation>
    </message>
    <message>
        <source>Counter Syntax falsch!</source>
        <translation>Counter syntax wrong!</translation>
    </message>
    <message>
        <source>Verzögerung aktiv</source>
        <translation>Delay active</translation>
    </message>
</context>
<context>
    <name>system_play_settings</name>
    <message>
        <source>STMAX Wert muss eine Zahl sein!</source>
        <translation>STMAX value must be a number!</translation>
    </message>
    <message>
        <source>Syntax Steigerungstabelle Rücksetzung falsch!</source>
        <translation>Syntax of the progression table reset wrong!</translation>
    </message>
    <message>
        <source>STMAX Grenze muss größer 0 sein!</source>
        <translation>STMAX limit must be greater than 0!</translation>
    </message>
    <message>
        <source>Counter erwartet!</source>
        <translation>Counter expected!</translation>
    </message>
    <message>
        <source>Counter Klammer fehlt!</source>
        <translation>Counter bracket missing!</translation>
    </message>
    <message>
        <source>Counter Syntax falsch!</source>
        <translation>Counter syntax wrong!</translation>
    </message>
</context>
<context>
    <name>system_play_signal_compare</name>
    <message>
        <source>Bei UZ fehlt die Auswahl (H, N oder ein Vergleich)!</source>
        <translation>UZ lacks its selection (H, N or a comparison)!</translation>
    </message>
    <message>
        <source>Der Überprüfungsbereich muss größer als 0 sein!</source>
        <translation>The range to check must be greater than 0!</translation>
    </message>
    <message>
        <source>S: Signal Jeton wurde nicht gefunden!</source>
        <translation>S: Signal bet was not found!</translation>
    </message>
    <message>
        <source>Signal Jeton/Aktion wurde nicht gefunden!</source>
        <translation>Signal bet/action was not found!</translation>
    </message>
</context>
<context>
    <name>system_play_statistic</name>
    <message>
        <source>Statistik Jeton Typ nicht gefunden!</source>
        <translation>Statistic bet type not found!</translation>
    </message>
</context>
<context>
    <name>system_play_statistic_round</name>
    <message>
        <source>Illegale Operation gefunden</source>
        <translation>Illegal operation found</translation>
    </message>
</context>
<context>
    <name>system_play_steigerungstabelle</name>
    <message>
        <source>S: ST Wert ist nicht gültig!</source>
        <translation>S: ST value is not valid!</translation>
    </message>
    <message>
        <source>Werte in der Steigerungstabelle müssen größer 0 sein!</source>
        <translation>Values in the progression table must be greater than 0!</translation>
    </message>
</context>
<context>
    <name>system_play_throw_compare</name>
    <message>
        <source>Eine Überprüfung auf %1 ist noch nicht möglich! Für eine Überprüfung sind mehr Coups notwendig (Tipp: siehe Verzögerungsbedingungen)!</source>
        <translation>A check on %1 is not possible yet! More coups are needed for a check (hint: see the delay conditions)!</translation>
    </message>
    <message>
        <source>S: Ungültige Überprüfung: %1 !</source>
        <translation>S: Invalid check: %1 !</translation>
    </message>
    <message>
        <source>Cheton Typ wurde nicht gefunden!</source>
        <translation>Chip type was not found!</translation>
    </message>
</context>
<context>
    <name>system_sektor_check</name>
    <message>
        <source>Bedingung STMAX in falscher Sektion gefunden!</source>
        <translation>STMAX condition found in the wrong section!</translation>
    </message>
    <message>
        <source>Corvane Info</source>
        <translation>Corvane Info</translation>
    </message>
    <message>
        <source>Es wurden Statistik Jeton Setzung gefunden - Es wird empfohlen die Statistik zurückzusetzten!</source>
        <translation>Statistic bets found - resetting the statistics is recommended!</translation>
    </message>
</context>
<context>
    <name>system_sektoren</name>
    <message>
        <source>Die Systemspieldatei enthält keinen Code!</source>
        <translation>The system game file contains no code!</translation>
    </message>
    <message>
        <source>Code ohne Sektion nicht zulässig!</source>
        <translation>Code without a section is not allowed!</translation>
    </message>
    <message>
        <source>Syntax Fehler!</source>
        <translation>Syntax error!</translation>
    </message>
    <message>
        <source>Französischer Tisch aktiv - Amerikanische Setzungen gefunden!</source>
        <translation>French table active - American bets found!</translation>
    </message>
    <message>
        <source>Amerikanischer Tisch aktiv - Französische Setzungen gefunden!</source>
        <translation>American table active - French bets found!</translation>
    </message>
    <message>
        <source>Sektionskopf vor dem Strichpunkt der Anweisung gefunden!</source>
        <translation>Section header found before the statement&apos;s semicolon!</translation>
    </message>
    <message>
        <source>Anweisung ohne Strichpunkt am Dateiende gefunden!</source>
        <translation>Statement without a semicolon found at the end of the file!</translation>
    </message>
</context>
<context>
    <name>systemgame_monitor</name>
    <message>
        <source>SysMonitor</source>
        <translation>SysMonitor</translation>
    </message>
    <message>
        <source>Player</source>
        <translation>Player</translation>
    </message>
    <message>
        <source>System aktiv</source>
        <translation>System active</translation>
    </message>
    <message>
        <source>Manuell</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Wurf</source>
        <translation>Throw</translation>
    </message>
    <message>
        <source>Einheiten/Setzungen</source>
        <translation>Units/Bets</translation>
    </message>
    <message>
        <source>Spieler 1</source>
        <translation>Player 1</translation>
    </message>
    <message>
        <source>Spieler 2</source>
        <translation>Player 2</translation>
    </message>
    <message>
        <source>Spieler 3</source>
        <translation>Player 3</translation>
    </message>
    <message>
        <source>Spieler 4</source>
        <translation>Player 4</translation>
    </message>
    <message>
        <source>Corvane Info</source>
        <translation>Corvane Info</translation>
    </message>
    <message>
        <source>Es wird empfohlen den manuellen Zeitbalken zu aktivieren. Aktivieren?</source>
        <translation>Switching the time bar to manual is recommended. Switch it now?</translation>
    </message>
</context>
<context>
    <name>systemspiel_dialog</name>
    <message>
        <source>Systemspiel</source>
        <translation>System game</translation>
    </message>
    <message>
        <source>Spieler 1</source>
        <translation>Player 1</translation>
    </message>
    <message>
        <source>Aktiv</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Systemspieldatei</source>
        <translation>System game file</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Protokoll</source>
        <translation>Protocol</translation>
    </message>
    <message>
        <source>Spieler 2</source>
        <translation>Player 2</translation>
    </message>
    <message>
        <source>Spieler 3</source>
        <translation>Player 3</translation>
    </message>
    <message>
        <source>Spieler 4</source>
        <translation>Player 4</translation>
    </message>
    <message>
        <source>Doppelklick links zur Auswahl</source>
        <translation>Double-click with the left button to choose</translation>
    </message>
    <message>
        <source>Öffnen</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Systemspieldateien (*.syf)</source>
        <translation>System game files (*.syf)</translation>
    </message>
    <message>
        <source>Aktivierung nicht möglich, da ein normales Spiel für diesen Spieler aktiv (Jetons gesetzt) ist!</source>
        <translation>Cannot activate: this player is playing by hand (chips are on the table)!</translation>
    </message>
    <message>
        <source>Öffnen oder Neu</source>
        <translation>Open or new</translation>
    </message>
    <message>
        <source>Systemprotokolldatei (*.out)</source>
        <translation>System protocol file (*.out)</translation>
    </message>
    <message>
        <source>Bitte zuerst die Systemspieldatei wählen!</source>
        <translation>Please choose the system game file first!</translation>
    </message>
    <message>
        <source>Bitte zuerst die Systemprotokolldatei wählen!</source>
        <translation>Please choose the system protocol file first!</translation>
    </message>
    <message>
        <source>Bitte zuerst die Systemspieldatei aktivieren!</source>
        <translation>Please activate the system game file first!</translation>
    </message>
    <message>
        <source>Die Systemspieldatei für Spieler</source>
        <translation>The system game file for player </translation>
    </message>
    <message>
        <source> wurde geändert - Änderung beibehalten?</source>
        <translation> was changed - keep the change?</translation>
    </message>
    <message>
        <source>Systemspieldatei wurde geändert</source>
        <translation>System game file changed</translation>
    </message>
    <message>
        <source>Keine</source>
        <translation>None</translation>
    </message>
</context>
<context>
    <name>table_follow_number</name>
    <message>
        <source>Folgezahlen</source>
        <translation>Follow numbers</translation>
    </message>
    <message>
        <source>Drucken</source>
        <translation>Print</translation>
    </message>
</context>
<context>
    <name>table_frequency</name>
    <message>
        <source>Häufigkeit</source>
        <translation>Frequency</translation>
    </message>
    <message>
        <source>Drucken</source>
        <translation>Print</translation>
    </message>
</context>
<context>
    <name>table_picture</name>
    <message>
        <source>12 P</source>
        <translation>12 P</translation>
    </message>
    <message>
        <source>12 M</source>
        <translation>12 M</translation>
    </message>
    <message>
        <source>12 D</source>
        <translation>12 D</translation>
    </message>
    <message>
        <source>MANQUE</source>
        <translation>MANQUE</translation>
    </message>
    <message>
        <source>PAIR</source>
        <translation>PAIR</translation>
    </message>
    <message>
        <source>IMPAIR</source>
        <translation>IMPAIR</translation>
    </message>
    <message>
        <source>PASSE</source>
        <translation>PASSE</translation>
    </message>
    <message>
        <source>2 à 1</source>
        <translation>2 à 1</translation>
    </message>
    <message>
        <source>Annoncen</source>
        <translation>Call Bets</translation>
    </message>
    <message>
        <source>Große Serie</source>
        <translation>Voisins</translation>
    </message>
    <message>
        <source>Kleine Serie</source>
        <translation>Tiers</translation>
    </message>
    <message>
        <source>Orphelins</source>
        <translation>Orphelins</translation>
    </message>
    <message>
        <source>Orph. Plein</source>
        <translation>Orph. Plein</translation>
    </message>
    <message>
        <source>Zero-Spiel</source>
        <translation>Jeu Zéro</translation>
    </message>
    <message>
        <source>Finale</source>
        <translation>Finals</translation>
    </message>
    <message>
        <source>1 Nachbar</source>
        <translation>1 Neighbor</translation>
    </message>
    <message>
        <source>2 Nachbarn</source>
        <translation>2 Neighbors</translation>
    </message>
    <message>
        <source>3 Nachbarn</source>
        <translation>3 Neighbors</translation>
    </message>
    <message>
        <source>ROULETTE FRANÇAISE</source>
        <translation>ROULETTE FRANÇAISE</translation>
    </message>
    <message>
        <source>1. Dutzend</source>
        <translation>1st 12</translation>
    </message>
    <message>
        <source>2. Dutzend</source>
        <translation>2nd 12</translation>
    </message>
    <message>
        <source>3. Dutzend</source>
        <translation>3rd 12</translation>
    </message>
    <message>
        <source>1 bis 18</source>
        <translation>1 to 18</translation>
    </message>
    <message>
        <source>GERADE</source>
        <translation>EVEN</translation>
    </message>
    <message>
        <source>UNGERADE</source>
        <translation>ODD</translation>
    </message>
    <message>
        <source>19 bis 36</source>
        <translation>19 to 36</translation>
    </message>
    <message>
        <source>2 zu 1</source>
        <translation>2 to 1</translation>
    </message>
    <message>
        <source>AMERIKANISCHES ROULETTE</source>
        <translation>AMERICAN ROULETTE</translation>
    </message>
</context>
<context>
    <name>table_statistic_base</name>
    <message>
        <source>Standard - Wie oft?</source>
        <translation>Standard - How often?</translation>
    </message>
    <message>
        <source>Plein (PL01 - PL36)</source>
        <translation>Plein (PL01 - PL36)</translation>
    </message>
    <message>
        <source>Carre (CA01 - CA23)</source>
        <translation>Carre (CA01 - CA23)</translation>
    </message>
    <message>
        <source>Einfache Chance (EC01 - EC06)</source>
        <translation>Simple Chance (EC01 - EC06)</translation>
    </message>
    <message>
        <source>Transversale Simple (TS01 - TS11)</source>
        <translation>Transversale Simple (TS01 - TS11)</translation>
    </message>
    <message>
        <source>Kolonne (KL01 - KL03)</source>
        <translation>Column (KL01 - KL03)</translation>
    </message>
    <message>
        <source>Dutzend (DZ01 - DZ03)</source>
        <translation>Dozen (DZ01 - DZ03)</translation>
    </message>
    <message>
        <source>Transversale Plein (TP01 - TP14)</source>
        <translation>Transversale Plein (TP01 - TP14)</translation>
    </message>
    <message>
        <source>Cheval (CH01 - CH60)</source>
        <translation>Cheval (CH01 - CH60)</translation>
    </message>
    <message>
        <source>Straight Up (PL01 - PL36)</source>
        <translation>Straight Up (PL01 - PL36)</translation>
    </message>
    <message>
        <source>Corner (CA01 - CA23)</source>
        <translation>Corner (CA01 - CA23)</translation>
    </message>
    <message>
        <source>Six Line (TS01 - TS11)</source>
        <translation>Six Line (TS01 - TS11)</translation>
    </message>
    <message>
        <source>Split (CH01 - CH60)</source>
        <translation>Split (CH01 - CH60)</translation>
    </message>
    <message>
        <source>Street (TP01 - TP14)</source>
        <translation>Street (TP01 - TP14)</translation>
    </message>
    <message>
        <source>Standard - Seit wann nicht?</source>
        <translation>Standard - Since when not?</translation>
    </message>
    <message>
        <source>Drucken</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Split (CH01 - CH63)</source>
        <translation>Split (CH01 - CH63)</translation>
    </message>
    <message>
        <source>Cheval (CH01 - CH63)</source>
        <translation>Cheval (CH01 - CH63)</translation>
    </message>
    <message>
        <source>Street (TP01 - TP16)</source>
        <translation>Street (TP01 - TP16)</translation>
    </message>
    <message>
        <source>Transversale Plein (TP01 - TP16)</source>
        <translation>Transversale Plein (TP01 - TP16)</translation>
    </message>
</context>
<context>
    <name>table_statistic_extended</name>
    <message>
        <source>Annoncen - Wie oft?</source>
        <translation>Announcements - How often?</translation>
    </message>
    <message>
        <source>Finale (FI00 - FI09)</source>
        <translation>Finals (FI00 - FI09)</translation>
    </message>
    <message>
        <source>Ein Nachbar (EN00 - EN36)</source>
        <translation>One Neighbour (EN00 - EN36)</translation>
    </message>
    <message>
        <source>Zwei Nachbarn (ZN00 - ZN36)</source>
        <translation>Two Neighbours (ZN00 - ZN36)</translation>
    </message>
    <message>
        <source>Drei Nachbarn (DN00 - DN36)</source>
        <translation>Three Neighbours (DN00 - DN36)</translation>
    </message>
    <message>
        <source>Ein Nachbar (EN00 - EN37)</source>
        <translation>One Neighbour (EN00 - EN37)</translation>
    </message>
    <message>
        <source>Zwei Nachbarn (ZN00 - ZN37)</source>
        <translation>Two Neighbours (ZN00 - ZN37)</translation>
    </message>
    <message>
        <source>Drei Nachbarn (DN00 - DN37)</source>
        <translation>Three Neighbours (DN00 - DN37)</translation>
    </message>
    <message>
        <source>Annoncen - Seit wann nicht?</source>
        <translation>Announcements - Since when not?</translation>
    </message>
    <message>
        <source>Drucken</source>
        <translation>Print</translation>
    </message>
</context>
<context>
    <name>table_statistic_serie</name>
    <message>
        <source>Serien</source>
        <translation>Series</translation>
    </message>
    <message>
        <source>Serien EC01 (1-18)</source>
        <translation>Series EC01 (1-18)</translation>
    </message>
    <message>
        <source>Serien EC02 (EVEN)</source>
        <translation>Series EC02 (EVEN)</translation>
    </message>
    <message>
        <source>Serien EC03 (ROT)</source>
        <translation>Series EC03 (RED)</translation>
    </message>
    <message>
        <source>Serien EC04 (SCHWARZ)</source>
        <translation>Series EC04 (BLACK)</translation>
    </message>
    <message>
        <source>Serien EC05 (ODD)</source>
        <translation>Series EC05 (ODD)</translation>
    </message>
    <message>
        <source>Serien EC06 (19-36)</source>
        <translation>Series EC06 (19-36)</translation>
    </message>
    <message>
        <source>Serien DZ01</source>
        <translation>Series DZ01</translation>
    </message>
    <message>
        <source>Serien DZ02</source>
        <translation>Series DZ02</translation>
    </message>
    <message>
        <source>Serien DZ03</source>
        <translation>Series DZ03</translation>
    </message>
    <message>
        <source>Serien KL01</source>
        <translation>Series KL01</translation>
    </message>
    <message>
        <source>Serien KL02</source>
        <translation>Series KL02</translation>
    </message>
    <message>
        <source>Serien KL03</source>
        <translation>Series KL03</translation>
    </message>
    <message>
        <source>Drucken</source>
        <translation>Print</translation>
    </message>
</context>
<context>
    <name>text_file</name>
    <message>
        <source>Keine gewöhnliche Datei</source>
        <translation>Not a regular file</translation>
    </message>
    <message>
        <source>Die Datei ist größer als %1 MiB</source>
        <translation>The file is larger than %1 MiB</translation>
    </message>
    <message>
        <source>Die Datei enthält ein Nullbyte und ist daher keine Textdatei</source>
        <translation>The file holds a null byte and so is no text file</translation>
    </message>
    <message>
        <source>Die Datei ist größer als %1 KiB</source>
        <translation>The file is larger than %1 KiB</translation>
    </message>
    <message>
        <source>Meldung des Systems: %1</source>
        <translation>The system reports: %1</translation>
    </message>
    <message>
        <source>Ein anderes Programm (etwa eine zweite Corvane-Instanz) schreibt gerade dorthin und hält die Sperre länger als %1 Sekunden.</source>
        <translation>Another program (a second Corvane instance, say) is writing there and has held the lock for more than %1 seconds.</translation>
    </message>
</context>
<context>
    <name>wheel_distribution</name>
    <message>
        <source>Gesamt: </source>
        <translation>Total: </translation>
    </message>
    <message>
        <source>Verbleibend: </source>
        <translation>Remaining: </translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
</context>
<context>
    <name>wheel_number_selection</name>
    <message>
        <source>Manuell</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Bei Bedarf vor Auswahl einer Zahl auswählen!</source>
        <translation>Tick if needed before choosing a number!</translation>
    </message>
    <message>
        <source>Handwechsel</source>
        <translation>Hand change</translation>
    </message>
    <message>
        <source>Zurücksetzung</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Zurücksetzen</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>year_file_permanenz</name>
    <message>
        <source>Jahres Permanenz</source>
        <translation>Year Permanence</translation>
    </message>
    <message>
        <source>Keine Jahres Permanenz gefunden!</source>
        <translation>No year permanence found!</translation>
    </message>
    <message>
        <source>*aktueller Lauf</source>
        <translation>*current run</translation>
    </message>
    <message>
        <source> (schreibgeschützt)</source>
        <translation> (read-only)</translation>
    </message>
    <message>
        <source>Die Jahres Permanenz kann nicht gelesen werden: %1</source>
        <translation>The year permanence cannot be read: %1</translation>
    </message>
</context>
</TS>
