<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>Accessibility</name>
    <message>
        <source>Drives</source>
        <translation>Laufwerke</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Files in folder</source>
        <translation>Dateien im Ordner</translation>
    </message>
    <message>
        <source>File extension mask</source>
        <translation>Maske der Dateiendung</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Replace with</source>
        <translation>Ersetzen durch</translation>
    </message>
    <message>
        <source>Templates</source>
        <translation>Vorlagen</translation>
    </message>
    <message>
        <source>Enlarge Find box</source>
        <translation>Suchfeld vergrößern</translation>
    </message>
    <message>
        <source>Enlarge Replace box</source>
        <translation>Ersetzungsfeld vergrößern</translation>
    </message>
    <message>
        <source>Document text</source>
        <translation>Text des Dokuments</translation>
    </message>
    <message>
        <source>Enlarge document text</source>
        <translation>Text des Dokuments vergrößern</translation>
    </message>
    <message>
        <source>Replace list</source>
        <translation>Ersetzungsliste</translation>
    </message>
</context>
<context>
    <name>AuxPictures</name>
    <message>
        <source>Find &amp; replace across web pages</source>
        <translation>Suchen &amp; Ersetzen in Webseiten</translation>
    </message>
</context>
<context>
    <name>BoxText</name>
    <message>
        <source>File not found</source>
        <translation>Datei nicht gefunden</translation>
    </message>
    <message>
        <source>Device I/O error</source>
        <translation>E/A-Fehler des Geräts</translation>
    </message>
    <message>
        <source>Disk full</source>
        <translation>Datenträger voll</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>Zugriff verweigert</translation>
    </message>
    <message>
        <source>Path/File access error</source>
        <translation>Fehler beim Zugriff auf Pfad/Datei</translation>
    </message>
    <message>
        <source>Path not found</source>
        <translation>Pfad nicht gefunden</translation>
    </message>
    <message>
        <source>The file could not be written</source>
        <translation>Die Datei konnte nicht geschrieben werden</translation>
    </message>
</context>
<context>
    <name>BrowserPreview</name>
    <message>
        <source>Unable to write &apos;%1&apos; : %2 (Error %3). Nothing has been opened.</source>
        <translation>&apos;%1&apos; kann nicht geschrieben werden: %2 (Fehler %3). Es wurde nichts geöffnet.</translation>
    </message>
    <message>
        <source>There is no file text within the Document Text Box!</source>
        <translation>Im Feld „Text des Dokuments“ steht kein Dateitext!</translation>
    </message>
</context>
<context>
    <name>Cli</name>
    <message>
        <source>Finds and replaces in the files and folders named, as the main window&apos;s run does.</source>
        <translation>Sucht und ersetzt in den genannten Dateien und Ordnern, wie der Lauf des Hauptfensters.</translation>
    </message>
    <message>
        <source>Puts the Find text back where the Replace text stands, as the main window&apos;s undo does.</source>
        <translation>Setzt den Suchtext wieder ein, wo der Ersetzungstext steht, wie „Zurück“ im Hauptfenster.</translation>
    </message>
    <message>
        <source>Lists the runs that rewrote files, newest first, each with its number.</source>
        <translation>Listet die Läufe, die Dateien neu geschrieben haben, den neuesten zuerst, jeden mit seiner Nummer.</translation>
    </message>
    <message>
        <source>Shows what a run changed (RUN [FILE]) as a unified diff.</source>
        <translation>Zeigt, was ein Lauf geändert hat (LAUF [DATEI]), als Unified Diff.</translation>
    </message>
    <message>
        <source>Takes back a run (RUN [FILE...]) where its files still hold what it wrote.</source>
        <translation>Nimmt einen Lauf zurück (LAUF [DATEI...]), wo seine Dateien noch enthalten, was er schrieb.</translation>
    </message>
    <message>
        <source>Commands (without a window; &apos;valdrix COMMAND --help&apos; for their options):</source>
        <translation>Befehle (ohne Fenster; &apos;valdrix BEFEHL --help&apos; zeigt ihre Optionen):</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>%1: not a regular file or folder, left out</source>
        <translation>%1: keine normale Datei und kein Ordner, ausgelassen</translation>
    </message>
    <message>
        <source>Finds and replaces the same text in many web pages at once.</source>
        <translation>Sucht und ersetzt denselben Text in vielen Webseiten auf einmal.</translation>
    </message>
    <message>
        <source>Files to put on the replace list, in this order; a folder opens in the browser (the last one named).</source>
        <translation>Dateien für die Ersetzungsliste, in dieser Reihenfolge; ein Ordner wird im Browser geöffnet (der zuletzt genannte).</translation>
    </message>
    <message>
        <source>[file|folder...]</source>
        <translation>[datei|ordner...]</translation>
    </message>
    <message>
        <source>Try &apos;valdrix --help&apos;.</source>
        <translation>Mehr mit &apos;valdrix --help&apos;.</translation>
    </message>
    <message>
        <source>%1: the replace list is full, left out</source>
        <translation>%1: die Ersetzungsliste ist voll, ausgelassen</translation>
    </message>
    <message>
        <source>The options go after the command: valdrix %1 [options] ...</source>
        <translation>Die Optionen stehen hinter dem Befehl: valdrix %1 [Optionen] ...</translation>
    </message>
    <message>
        <source>unknown command: %1</source>
        <translation>unbekannter Befehl: %1</translation>
    </message>
    <message>
        <source>%1: no such file or folder</source>
        <translation>%1: Datei oder Ordner nicht vorhanden</translation>
    </message>
    <message>
        <source>%1: %2, left out</source>
        <translation>%1: %2, ausgelassen</translation>
    </message>
</context>
<context>
    <name>DiffView</name>
    <message>
        <source>⋯ 1 unchanged line ⋯</source>
        <translation>⋯ 1 unveränderte Zeile ⋯</translation>
    </message>
    <message>
        <source>⋯ %1 unchanged lines ⋯</source>
        <translation>⋯ %1 unveränderte Zeilen ⋯</translation>
    </message>
</context>
<context>
    <name>EnlargedBox</name>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbruch</translation>
    </message>
    <message>
        <source>Enlarged Find Box</source>
        <translation>Suchfeld vergrößert</translation>
    </message>
    <message>
        <source>Enlarged Replace Box</source>
        <translation>Ersetzungsfeld vergrößert</translation>
    </message>
</context>
<context>
    <name>FilePreview</name>
    <message>
        <source> (first %1 MB shown)</source>
        <translation> (die ersten %1 MB)</translation>
    </message>
    <message>
        <source>Document text: (%1)</source>
        <translation>Text des Dokuments: (%1)</translation>
    </message>
</context>
<context>
    <name>FolderScan</name>
    <message>
        <source>You&apos;ve filled the list box. Abandoning search...</source>
        <translation>Die Liste ist voll. Die Suche wird abgebrochen...</translation>
    </message>
    <message>
        <source>Would you like to Add to your current list?</source>
        <translation>Zur bestehenden Liste hinzufügen?</translation>
    </message>
</context>
<context>
    <name>Form1</name>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>Select drive</source>
        <translation>Laufwerk wählen</translation>
    </message>
    <message>
        <source>Select the folder where to find the file(s)</source>
        <translation>Ordner wählen, in dem die Datei(en) liegen</translation>
    </message>
    <message>
        <source>File(s) in selected folder</source>
        <translation>Datei(en) im gewählten Ordner</translation>
    </message>
    <message>
        <source>Ext:</source>
        <translation>Ext.:</translation>
    </message>
    <message>
        <source>File Extension Mask</source>
        <translation>Maske der Dateiendung</translation>
    </message>
    <message>
        <source>Add all &amp;incl text</source>
        <translation>Alle mit &amp;Text</translation>
    </message>
    <message>
        <source>Add all files including subdirectories containing special searchstring in SELECTED folder</source>
        <translation>Alle Dateien samt Unterordnern im GEWÄHLTEN Ordner hinzufügen, die einen bestimmten Suchtext enthalten</translation>
    </message>
    <message>
        <source>&amp;Add ALL</source>
        <translation>&amp;Alle dazu</translation>
    </message>
    <message>
        <source>Add ALL files including subdirectories in SELECTED folder</source>
        <translation>ALLE Dateien samt Unterordnern im GEWÄHLTEN Ordner hinzufügen</translation>
    </message>
    <message>
        <source>Add &amp;Selected</source>
        <translation>Aus&amp;wahl dazu</translation>
    </message>
    <message>
        <source>Add selected file(s) from the list above to Find/Replace list</source>
        <translation>Gewählte Datei(en) der Liste oben der Ersetzungsliste hinzufügen</translation>
    </message>
    <message>
        <source>Find/Replace Options</source>
        <translation>Suchen/Ersetzen</translation>
    </message>
    <message>
        <source>Find:</source>
        <translation>Suchen:</translation>
    </message>
    <message>
        <source>Enlarge FIND text box</source>
        <translation>SUCHEN-Feld vergrößern</translation>
    </message>
    <message>
        <source>Replace with:</source>
        <translation>Ersetzen durch:</translation>
    </message>
    <message>
        <source>Enlarge REPLACE text box</source>
        <translation>ERSETZEN-Feld vergrößern</translation>
    </message>
    <message>
        <source>Insert text  to find in your page(s)</source>
        <translation>Text eingeben, der in den Seite(n) gesucht wird</translation>
    </message>
    <message>
        <source>Insert text  to replace in your page(s)</source>
        <translation>Text eingeben, der in den Seite(n) eingesetzt wird</translation>
    </message>
    <message>
        <source>Open/Save/Use a Template </source>
        <translation>Vorlage öffnen/speichern/verwenden</translation>
    </message>
    <message>
        <source>Match Case when searching</source>
        <translation>Groß/klein beachten</translation>
    </message>
    <message>
        <source>&amp;Find/Replace</source>
        <translation>&amp;Suchen/Ersetzen</translation>
    </message>
    <message>
        <source>Finds and Replaces text in any text document</source>
        <translation>Sucht und ersetzt Text in beliebigen Textdokumenten</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <source>Reverses Find/Replace</source>
        <translation>Macht Suchen/Ersetzen rückgängig</translation>
    </message>
    <message>
        <source>Document text:</source>
        <translation>Text des Dokuments:</translation>
    </message>
    <message>
        <source>Text/Code of the highlighted file</source>
        <translation>Text/Code der markierten Datei</translation>
    </message>
    <message>
        <source>Enlarge</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>View code in browser</source>
        <translation>Code im Browser zeigen</translation>
    </message>
    <message>
        <source>Replace List</source>
        <translation>Ersetzungsliste</translation>
    </message>
    <message>
        <source>List of file(s) to be changed</source>
        <translation>Liste der zu ändernden Datei(en)</translation>
    </message>
    <message>
        <source>&amp;Clear List</source>
        <translation>Liste &amp;leeren</translation>
    </message>
    <message>
        <source>Removes ALL files in list</source>
        <translation>Entfernt ALLE Dateien der Liste</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>Removes selected file(s)</source>
        <translation>Entfernt die gewählte(n) Datei(en)</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>End the program</source>
        <translation>Beendet das Programm</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Add ALL files in Subdirs.....</source>
        <translation>&amp;Alle Dateien samt Unterordnern.....</translation>
    </message>
    <message>
        <source>&amp;Including Textsearch</source>
        <translation>&amp;Mit Textsuche</translation>
    </message>
    <message>
        <source>&amp;No Textsearch</source>
        <translation>&amp;Ohne Textsuche</translation>
    </message>
    <message>
        <source>&amp;Print file</source>
        <translation>Datei &amp;drucken</translation>
    </message>
    <message>
        <source>&amp;Version Check</source>
        <translation>&amp;Versionsprüfung</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;Ausschneiden</translation>
    </message>
    <message>
        <source>Cop&amp;y</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Einfügen</translation>
    </message>
    <message>
        <source>Clear Editbox</source>
        <translation>Eingabefeld leeren</translation>
    </message>
    <message>
        <source>&amp;Find</source>
        <translation>&amp;Suchen</translation>
    </message>
    <message>
        <source>&amp;Replace</source>
        <translation>&amp;Ersetzen</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>Show Stats at Bottom</source>
        <translation>Statistik unten zeigen</translation>
    </message>
    <message>
        <source>Case Sensitive Matching</source>
        <translation>Groß-/Kleinschreibung beachten</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Modus</translation>
    </message>
    <message>
        <source>Run in &amp;Safe mode</source>
        <translation>Im &amp;sicheren Modus laufen</translation>
    </message>
    <message>
        <source>Run in &amp;Replace mode</source>
        <translation>Im &amp;Ersetzungsmodus laufen</translation>
    </message>
    <message>
        <source>Logging</source>
        <translation>Protokoll</translation>
    </message>
    <message>
        <source>&amp;Log events</source>
        <translation>Ereignisse &amp;protokollieren</translation>
    </message>
    <message>
        <source>&amp;View logfile</source>
        <translation>Protokoll&amp;datei ansehen</translation>
    </message>
    <message>
        <source>Clear logfile</source>
        <translation>Protokolldatei leeren</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;Über</translation>
    </message>
    <message>
        <source>&amp;Us...</source>
        <translation>&amp;Uns...</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>View File in Internal Viewer</source>
        <translation>Datei im internen Betrachter zeigen</translation>
    </message>
    <message>
        <source>Logfile has been deleted!</source>
        <translation>Die Protokolldatei wurde gelöscht!</translation>
    </message>
    <message>
        <source>Logfile does not exist so can not be deleted!</source>
        <translation>Die Protokolldatei existiert nicht und kann daher nicht gelöscht werden!</translation>
    </message>
    <message>
        <source>Running Mode: SAFE</source>
        <translation>Modus: SICHER</translation>
    </message>
    <message>
        <source>Running Mode: REPLACE</source>
        <translation>Modus: ERSETZEN</translation>
    </message>
    <message>
        <source># Files in replace list: </source>
        <translation># Dateien in der Liste: </translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>&amp;Stopp</translation>
    </message>
    <message>
        <source># Files scanned: </source>
        <translation># Dateien durchsucht: </translation>
    </message>
    <message>
        <source># Replacements made: </source>
        <translation># Ersetzungen: </translation>
    </message>
    <message>
        <source>The log is kept in %1</source>
        <translation>Das Protokoll liegt in %1</translation>
    </message>
    <message>
        <source># Files in replace list:</source>
        <translation># Dateien in der Liste:</translation>
    </message>
    <message>
        <source># Files scanned:</source>
        <translation># Dateien durchsucht:</translation>
    </message>
    <message>
        <source># Replacements made:</source>
        <translation># Ersetzungen:</translation>
    </message>
    <message>
        <source>Run &amp;History...</source>
        <translation>Ver&amp;lauf der Läufe...</translation>
    </message>
</context>
<context>
    <name>Form2</name>
    <message>
        <source>About....</source>
        <translation>Über....</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Version:</translation>
    </message>
    <message>
        <source>Made by the Valdrix team.</source>
        <translation>Erstellt vom Valdrix-Team.</translation>
    </message>
    <message>
        <source>Design:</source>
        <translation>Gestaltung:</translation>
    </message>
    <message>
        <source>The Valdrix team</source>
        <translation>Das Valdrix-Team</translation>
    </message>
    <message>
        <source>Programming:</source>
        <translation>Entwicklung:</translation>
    </message>
    <message>
        <source>The Valdrix founding engineers</source>
        <translation>Die Gründer von Valdrix</translation>
    </message>
    <message>
        <source>Homepage: </source>
        <translation>Homepage: </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
</context>
<context>
    <name>Form3</name>
    <message>
        <source>Codefinder...</source>
        <translation>Codesuche...</translation>
    </message>
    <message>
        <source>Found Code.</source>
        <translation>Code gefunden.</translation>
    </message>
    <message>
        <source>Select Action.</source>
        <translation>Aktion wählen.</translation>
    </message>
    <message>
        <source>&amp;Change</source>
        <translation>Ä&amp;ndern</translation>
    </message>
    <message>
        <source>&amp;Skip</source>
        <translation>Ü&amp;berspringen</translation>
    </message>
    <message>
        <source>&amp;Always Change</source>
        <translation>&amp;Immer ändern</translation>
    </message>
    <message>
        <source>Found code in: </source>
        <translation>Code gefunden in: </translation>
    </message>
    <message>
        <source>Codefinder... %1</source>
        <translation>Codesuche... %1</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
</context>
<context>
    <name>Form4</name>
    <message>
        <source>Scan</source>
        <translation>Suche</translation>
    </message>
    <message>
        <source>Scanning for files........</source>
        <translation>Suche Dateien........</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>&amp;Stopp</translation>
    </message>
</context>
<context>
    <name>Form6</name>
    <message>
        <source>Check for Upgrades</source>
        <translation>Nach neuer Version suchen</translation>
    </message>
    <message>
        <source>You are currently using:</source>
        <translation>Sie verwenden derzeit:</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Version:</translation>
    </message>
    <message>
        <source>Do you want to check for upgrades?</source>
        <translation>Nach neuer Version suchen?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>Version on-line:</source>
        <translation>Online-Version:</translation>
    </message>
    <message>
        <source>Do you want to Download the latest version?</source>
        <translation>Die neueste Version herunterladen?</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Yes, check for upgrades</source>
        <translation>Ja, nach neuer Version suchen</translation>
    </message>
    <message>
        <source>Yes, download the latest version</source>
        <translation>Ja, die neueste Version herunterladen</translation>
    </message>
</context>
<context>
    <name>OpenWithShell</name>
    <message>
        <source>No application is associated with the specified file for this operation</source>
        <translation>Der angegebenen Datei ist für diesen Vorgang keine Anwendung zugeordnet</translation>
    </message>
    <message>
        <source>Unable to load &apos;%1&apos; : %2 (Error %3)</source>
        <translation>&apos;%1&apos; kann nicht geladen werden: %2 (Fehler %3)</translation>
    </message>
</context>
<context>
    <name>ProgramInfo</name>
    <message>
        <source>Version %1.%2.%3</source>
        <translation>Version %1.%2.%3</translation>
    </message>
    <message>
        <source>%1.%2 Build: %3</source>
        <translation>%1.%2 Build: %3</translation>
    </message>
</context>
<context>
    <name>ReplaceList</name>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>File already on the Extended List. Add it anyway?</source>
        <translation>Die Datei steht schon in der Liste. Trotzdem hinzufügen?</translation>
    </message>
    <message>
        <source>Add File...</source>
        <translation>Datei hinzufügen...</translation>
    </message>
    <message>
        <source>You have no files listed to remove!</source>
        <translation>Die Liste enthält keine Dateien zum Entfernen!</translation>
    </message>
    <message>
        <source>Are you sure you want to remove the file(s)?</source>
        <translation>Die Datei(en) wirklich entfernen?</translation>
    </message>
    <message>
        <source>You have no files on the List to Clear!</source>
        <translation>Die Liste enthält keine Dateien zum Leeren!</translation>
    </message>
    <message>
        <source>Are you sure you want to remove the file?</source>
        <translation>Die Datei wirklich entfernen?</translation>
    </message>
</context>
<context>
    <name>ReviewModel</name>
    <message>
        <source>File / Line</source>
        <translation>Datei / Zeile</translation>
    </message>
    <message>
        <source>Folder / Text</source>
        <translation>Ordner / Text</translation>
    </message>
    <message>
        <source>Hits / Change</source>
        <translation>Treffer / Änderung</translation>
    </message>
</context>
<context>
    <name>RunMessages</name>
    <message>
        <source>The Find text is not a valid regular expression: %1 (at position %2).</source>
        <translation>Der Suchtext ist kein gültiger regulärer Ausdruck: %1 (an Stelle %2).</translation>
    </message>
    <message>
        <source>The Replace text refers to group %1, which the Find text does not have.</source>
        <translation>Der Ersetzungstext verweist auf Gruppe %1, die der Suchtext nicht hat.</translation>
    </message>
    <message>
        <source>The Replace text refers to the group &quot;%1&quot;, which the Find text does not have.</source>
        <translation>Der Ersetzungstext verweist auf die Gruppe „%1“, die der Suchtext nicht hat.</translation>
    </message>
    <message>
        <source>You are about to find/replace code in ALL your files on your list.<byte value="xd"/>
Continue?</source>
        <translation>Sie sind dabei, Code in ALLEN Dateien Ihrer Liste zu suchen und zu ersetzen.<byte value="xd"/>
Fortfahren?</translation>
    </message>
    <message>
        <source>You are about to Undo replacements in ALL the files on your list.<byte value="xd"/>
Continue?</source>
        <translation>Sie sind dabei, die Ersetzungen in ALLEN Dateien Ihrer Liste zurückzunehmen.<byte value="xd"/>
Fortfahren?</translation>
    </message>
    <message>
        <source>No Search and Replace entered!</source>
        <translation>Kein Such- und Ersetzungstext eingegeben!</translation>
    </message>
    <message>
        <source>No Search and Replace text entered!</source>
        <translation>Kein Such- und Ersetzungstext eingegeben!</translation>
    </message>
    <message>
        <source>No files added to list!.</source>
        <translation>Keine Dateien in der Liste!</translation>
    </message>
    <message>
        <source>Undo puts plain text back: turn off Regular Expressions to undo a run.</source>
        <translation>„Zurück“ setzt reinen Text wieder ein: Schalten Sie „Reguläre Ausdrücke“ aus, um einen Lauf zurückzunehmen.</translation>
    </message>
    <message>
        <source>File too big!</source>
        <translation>Datei zu groß!</translation>
    </message>
    <message>
        <source>Unable to open file. File may be corrupt..</source>
        <translation>Die Datei kann nicht geöffnet werden. Sie ist vielleicht beschädigt..</translation>
    </message>
    <message>
        <source>Error #: %1 has occured</source>
        <translation>Fehler Nr. %1 ist aufgetreten</translation>
    </message>
    <message>
        <source>The logfile cannot be written: logging stops for this run.</source>
        <translation>Die Protokolldatei kann nicht geschrieben werden: Das Protokoll endet für diesen Lauf.</translation>
    </message>
    <message>
        <source>Code not found. No replacements have been done!</source>
        <translation>Code nicht gefunden. Es wurde nichts ersetzt!</translation>
    </message>
    <message>
        <source>Code found and %1 replacements would have been done!</source>
        <translation>Code gefunden, %1 Ersetzungen wären vorgenommen worden!</translation>
    </message>
    <message>
        <source>Code found and %1 replacements have been done!</source>
        <translation>Code gefunden, %1 Ersetzungen wurden vorgenommen!</translation>
    </message>
    <message>
        <source>File written, but its folder could not be synced (Error #: %1).</source>
        <translation>Datei geschrieben, aber ihr Ordner konnte nicht synchronisiert werden (Fehler Nr. %1).</translation>
    </message>
    <message>
        <source>The file now holds part of its new text: its old text could not be put back yet. A copy of it is kept beside the file and put back at the next start.</source>
        <translation>Die Datei enthält jetzt einen Teil ihres neuen Textes: Ihr alter Text konnte noch nicht zurückgeschrieben werden. Eine Kopie davon liegt neben der Datei und wird beim nächsten Start zurückgeschrieben.</translation>
    </message>
    <message>
        <source>The pattern is too complex for this page; it is left as it was.</source>
        <translation>Das Suchmuster ist für diese Seite zu komplex; sie bleibt, wie sie war.</translation>
    </message>
    <message>
        <source>%1 was changed by another program since it was read; it is left as that program saved it.</source>
        <translation>%1 wurde von einem anderen Programm geändert, seit es gelesen wurde; es bleibt, wie jenes Programm es gespeichert hat.</translation>
    </message>
    <message>
        <source>Code was found in %1 file(s), but their new text could not be written (see the messages before).</source>
        <translation>In %1 Datei(en) wurde Code gefunden, aber ihr neuer Text konnte nicht geschrieben werden (siehe die Meldungen davor).</translation>
    </message>
    <message>
        <source>a backslash at the end of a text (write \\ for one)</source>
        <translation>ein Backslash am Ende eines Textes (für einen schreiben Sie \\)</translation>
    </message>
    <message>
        <source>unknown escape \%1 (\t, \n, \r, \\ and \# are known)</source>
        <translation>unbekannte Escape-Folge \%1 (bekannt sind \t, \n, \r, \\ und \#)</translation>
    </message>
    <message>
        <source>(set: %1, %2 pairs)</source>
        <translation>(Satz: %1, %2 Paare)</translation>
    </message>
    <message>
        <source>%1 of %2: %3 → %4</source>
        <translation>%1 von %2: %3 → %4</translation>
    </message>
    <message>
        <source>not UTF-8 text</source>
        <translation>kein UTF-8-Text</translation>
    </message>
    <message>
        <source>no tab between the Find and the Replace text</source>
        <translation>kein Tabulator zwischen Such- und Ersetzungstext</translation>
    </message>
    <message>
        <source>more than one tab (write a tab in a text as \t)</source>
        <translation>mehr als ein Tabulator (einen Tabulator im Text als \t schreiben)</translation>
    </message>
    <message>
        <source>the Find text is empty</source>
        <translation>der Suchtext ist leer</translation>
    </message>
    <message>
        <source>%1: no pairs (one a line: the Find text, a tab, the Replace text)</source>
        <translation>%1: keine Paare (eines je Zeile: Suchtext, Tabulator, Ersetzungstext)</translation>
    </message>
    <message>
        <source>too big for a set</source>
        <translation>zu groß für einen Ersetzungssatz</translation>
    </message>
    <message>
        <source>no such file</source>
        <translation>keine solche Datei</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>keine normale Datei</translation>
    </message>
    <message>
        <source>%1: cannot be read: %2</source>
        <translation>%1: kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Undo cannot take back a replace set: choose Clear Set first, or take the run back from the Run History.</source>
        <translation>Rückgängig kann keinen Ersetzungssatz zurücknehmen: wählen Sie zuerst „Satz leeren“ oder nehmen Sie den Lauf im Verlauf der Läufe zurück.</translation>
    </message>
    <message>
        <source>Review Before Writing does not take a replace set: choose Clear Set or turn the review off.</source>
        <translation>Die Prüfung vor dem Schreiben nimmt keinen Ersetzungssatz: wählen Sie „Satz leeren“ oder schalten Sie die Prüfung aus.</translation>
    </message>
    <message>
        <source>The set&apos;s pair %1 cannot be used. %2</source>
        <translation>Das Paar %1 des Satzes ist nicht verwendbar. %2</translation>
    </message>
    <message>
        <source>File written, but the copy of its old content beside it could not be removed: %1. It is removed at the next start.</source>
        <translation>Datei geschrieben, aber die Kopie ihres alten Inhalts daneben konnte nicht entfernt werden: %1. Sie wird beim nächsten Start entfernt.</translation>
    </message>
    <message>
        <source>The run history cannot keep what the pages held (Error #: %1): the run goes on as chosen, but it cannot be taken back.</source>
        <translation>Der Verlauf kann nicht aufbewahren, was die Seiten enthielten (Error #: %1): Der Lauf geht wie gewählt weiter, kann aber nicht zurückgenommen werden.</translation>
    </message>
</context>
<context>
    <name>SearchOptions</name>
    <message>
        <source>&amp;Regular Expressions</source>
        <translation>&amp;Reguläre Ausdrücke</translation>
    </message>
    <message>
        <source>&amp;Whole Words</source>
        <translation>&amp;Ganze Wörter</translation>
    </message>
    <message>
        <source>Skip &amp;Binary Files</source>
        <translation>&amp;Binärdateien überspringen</translation>
    </message>
    <message>
        <source>E&amp;xclude...</source>
        <translation>&amp;Ausschließen...</translation>
    </message>
    <message>
        <source>&amp;Preserve Case</source>
        <translation>Schreib&amp;weise beibehalten</translation>
    </message>
    <message>
        <source>File &amp;Filters...</source>
        <translation>Datei&amp;filter...</translation>
    </message>
    <message>
        <source>Re&amp;view Before Writing</source>
        <translation>Vor dem Schreiben &amp;prüfen</translation>
    </message>
    <message>
        <source>Replace &amp;Set...</source>
        <translation>Ersetzungs&amp;satz...</translation>
    </message>
    <message>
        <source>&amp;Clear Set</source>
        <translation>Satz &amp;leeren</translation>
    </message>
</context>
<context>
    <name>TextBoxCommands</name>
    <message>
        <source>All Files (*.*);;Text Files (*.Txt);;HTML Pages (*.html);;HTML Pages (*.htm)</source>
        <translation>Alle Dateien (*.*);;Textdateien (*.Txt);;HTML-Seiten (*.html);;HTML-Seiten (*.htm)</translation>
    </message>
    <message>
        <source>You canceled! Nothing has been saved!</source>
        <translation>Abgebrochen! Es wurde nichts gespeichert!</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>The Box is Empty. Nothing Saved!</source>
        <translation>Das Feld ist leer. Nichts gespeichert!</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>You Saved the file:</source>
        <translation>Gespeichert wurde die Datei:</translation>
    </message>
    <message>
        <source>It was written as UTF-8: the text holds characters that the Latin-1 of the file it came from cannot hold.</source>
        <translation>Sie wurde als UTF-8 geschrieben: Der Text enthält Zeichen, die das Latin-1 der Ursprungsdatei nicht fassen kann.</translation>
    </message>
</context>
<context>
    <name>TextToolbar</name>
    <message>
        <source>Toolbar</source>
        <translation>Symbolleiste</translation>
    </message>
</context>
<context>
    <name>TextWindow</name>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Open </source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Ausschneiden</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>View in Browser</source>
        <translation>Im Browser zeigen</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;Ausschneiden</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Einfügen</translation>
    </message>
    <message>
        <source>The Windows file SHDOCVW.DLL is not installed properly within your windows system directory. Please use an external web browser for viewing these pages.</source>
        <translation>Die Windows-Datei SHDOCVW.DLL ist im Windows-Systemordner nicht richtig installiert. Bitte zeigen Sie diese Seiten in einem externen Webbrowser an.</translation>
    </message>
</context>
<context>
    <name>TransferErrors</name>
    <message>
        <source>Out of memory</source>
        <translation>Nicht genügend Speicher</translation>
    </message>
    <message>
        <source>Type mismatch</source>
        <translation>Typen unverträglich</translation>
    </message>
    <message>
        <source>Invalid property value:resume next</source>
        <translation>Ungültiger Eigenschaftswert: weiter mit nächstem</translation>
    </message>
    <message>
        <source>Unable to open internet handle.</source>
        <translation>Internet-Handle kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Unable to open URL</source>
        <translation>URL kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>URL is malformed</source>
        <translation>URL ist fehlerhaft</translation>
    </message>
    <message>
        <source>Protocol not supported for this method</source>
        <translation>Protokoll für diese Methode nicht unterstützt</translation>
    </message>
    <message>
        <source>Unable to connect to remote host</source>
        <translation>Keine Verbindung zum entfernten Rechner möglich</translation>
    </message>
    <message>
        <source>No remote computer is specified</source>
        <translation>Kein entfernter Rechner angegeben</translation>
    </message>
    <message>
        <source>Unable to complete request</source>
        <translation>Anfrage kann nicht abgeschlossen werden</translation>
    </message>
    <message>
        <source>You must execute an operation before retrieving data</source>
        <translation>Vor dem Abrufen von Daten muss ein Vorgang ausgeführt werden</translation>
    </message>
    <message>
        <source>Unable to retrieve data</source>
        <translation>Daten können nicht abgerufen werden</translation>
    </message>
    <message>
        <source>FTP command failed</source>
        <translation>FTP-Befehl fehlgeschlagen</translation>
    </message>
    <message>
        <source>Cannot coerce type</source>
        <translation>Typ kann nicht umgewandelt werden</translation>
    </message>
    <message>
        <source>Request timed out</source>
        <translation>Zeitüberschreitung der Anfrage</translation>
    </message>
    <message>
        <source>Not a valid or supported command</source>
        <translation>Kein gültiger oder unterstützter Befehl</translation>
    </message>
    <message>
        <source>Invalid operation  argument</source>
        <translation>Ungültiges Argument für den Vorgang</translation>
    </message>
    <message>
        <source>Still executing last request</source>
        <translation>Letzte Anfrage läuft noch</translation>
    </message>
    <message>
        <source>This call is not valid for an FTP connection</source>
        <translation>Dieser Aufruf ist für eine FTP-Verbindung nicht gültig</translation>
    </message>
    <message>
        <source>Out of handles</source>
        <translation>Keine Handles mehr frei</translation>
    </message>
    <message>
        <source>Timeout</source>
        <translation>Zeitüberschreitung</translation>
    </message>
    <message>
        <source>Extended error.</source>
        <translation>Erweiterter Fehler.</translation>
    </message>
    <message>
        <source>Internal error.</source>
        <translation>Interner Fehler.</translation>
    </message>
    <message>
        <source>Invalid URL.</source>
        <translation>Ungültige URL.</translation>
    </message>
    <message>
        <source>Unrecognized scheme</source>
        <translation>Unbekanntes Schema</translation>
    </message>
    <message>
        <source>Name not resolved.</source>
        <translation>Name nicht aufgelöst.</translation>
    </message>
    <message>
        <source>Protocol not found.</source>
        <translation>Protokoll nicht gefunden.</translation>
    </message>
    <message>
        <source>Invalid option.</source>
        <translation>Ungültige Option.</translation>
    </message>
    <message>
        <source>Bad option length.</source>
        <translation>Falsche Optionslänge.</translation>
    </message>
    <message>
        <source>Option not settable</source>
        <translation>Option nicht einstellbar</translation>
    </message>
    <message>
        <source>Shutdown</source>
        <translation>Beendet</translation>
    </message>
    <message>
        <source>Incorrect User name.</source>
        <translation>Falscher Benutzername.</translation>
    </message>
    <message>
        <source>Incorrect password.</source>
        <translation>Falsches Passwort.</translation>
    </message>
    <message>
        <source>Login failure.</source>
        <translation>Anmeldung fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Invalid operaion.</source>
        <translation>Ungültiger Vorgang.</translation>
    </message>
    <message>
        <source>Operation cancelled.</source>
        <translation>Vorgang abgebrochen.</translation>
    </message>
    <message>
        <source>Incorrect handle type.</source>
        <translation>Falscher Handle-Typ.</translation>
    </message>
    <message>
        <source>Incorrect handle state.</source>
        <translation>Falscher Handle-Zustand.</translation>
    </message>
    <message>
        <source>Not a proxy.</source>
        <translation>Kein Proxy.</translation>
    </message>
    <message>
        <source>Registry value not found.</source>
        <translation>Registrierungswert nicht gefunden.</translation>
    </message>
    <message>
        <source>Bad registry parameter.</source>
        <translation>Falscher Registrierungsparameter.</translation>
    </message>
    <message>
        <source>No direct access.</source>
        <translation>Kein direkter Zugriff.</translation>
    </message>
    <message>
        <source>No context.</source>
        <translation>Kein Kontext.</translation>
    </message>
    <message>
        <source>No callback.</source>
        <translation>Kein Rückruf.</translation>
    </message>
    <message>
        <source>Request pending.</source>
        <translation>Anfrage ausstehend.</translation>
    </message>
    <message>
        <source>Incorrect format.</source>
        <translation>Falsches Format.</translation>
    </message>
    <message>
        <source>Item not found.</source>
        <translation>Element nicht gefunden.</translation>
    </message>
    <message>
        <source>Cannot connect.</source>
        <translation>Keine Verbindung möglich.</translation>
    </message>
    <message>
        <source>Connection aborted.</source>
        <translation>Verbindung abgebrochen.</translation>
    </message>
    <message>
        <source>Connection reset.</source>
        <translation>Verbindung zurückgesetzt.</translation>
    </message>
    <message>
        <source>Force entry.</source>
        <translation>Eingabe erzwingen.</translation>
    </message>
    <message>
        <source>Invalid proxy reques</source>
        <translation>Ungültige Proxy-Anfrage</translation>
    </message>
    <message>
        <source>Would block.</source>
        <translation>Würde blockieren.</translation>
    </message>
    <message>
        <source>Handle exists.</source>
        <translation>Handle existiert bereits.</translation>
    </message>
    <message>
        <source>Security certificate date invalid.</source>
        <translation>Datum des Sicherheitszertifikats ungültig.</translation>
    </message>
    <message>
        <source>Security certificate number invalid.</source>
        <translation>Nummer des Sicherheitszertifikats ungültig.</translation>
    </message>
    <message>
        <source>HTTPS to HTTP on redirect.</source>
        <translation>Umleitung von HTTPS auf HTTP.</translation>
    </message>
    <message>
        <source>Mixed security</source>
        <translation>Gemischte Sicherheit</translation>
    </message>
    <message>
        <source>Change post is not secure</source>
        <translation>Geänderte Übermittlung ist nicht sicher</translation>
    </message>
    <message>
        <source>Post is non-secure.</source>
        <translation>Übermittlung ist nicht sicher.</translation>
    </message>
    <message>
        <source>Client authorization certificate needed.</source>
        <translation>Client-Zertifikat erforderlich.</translation>
    </message>
    <message>
        <source>Invalid client authorization.</source>
        <translation>Ungültige Client-Autorisierung.</translation>
    </message>
    <message>
        <source>Client Authorization not set up.</source>
        <translation>Client-Autorisierung nicht eingerichtet.</translation>
    </message>
    <message>
        <source>Async thread failed.</source>
        <translation>Asynchroner Thread fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Redirect scheme change.</source>
        <translation>Schemawechsel bei Umleitung.</translation>
    </message>
    <message>
        <source>FTP: transfer in progress.</source>
        <translation>FTP: Übertragung läuft.</translation>
    </message>
    <message>
        <source>Connection dropped.</source>
        <translation>Verbindung getrennt.</translation>
    </message>
    <message>
        <source>Gopher: protocol error.</source>
        <translation>Gopher: Protokollfehler.</translation>
    </message>
    <message>
        <source>Gopher: not a file.</source>
        <translation>Gopher: keine Datei.</translation>
    </message>
    <message>
        <source>Gopher: data error.</source>
        <translation>Gopher: Datenfehler.</translation>
    </message>
    <message>
        <source>Gopher: end of data.</source>
        <translation>Gopher: Ende der Daten.</translation>
    </message>
    <message>
        <source>Gopher: invalid locator.</source>
        <translation>Gopher: ungültiger Locator.</translation>
    </message>
    <message>
        <source>Gopher: incorrect locator type.</source>
        <translation>Gopher: falscher Locator-Typ.</translation>
    </message>
    <message>
        <source>Gopher: not Gopher plus.</source>
        <translation>Gopher: kein Gopher+.</translation>
    </message>
    <message>
        <source>Gopher: attribute not found.</source>
        <translation>Gopher: Attribut nicht gefunden.</translation>
    </message>
    <message>
        <source>Gopher:unknown locator.</source>
        <translation>Gopher: unbekannter Locator.</translation>
    </message>
    <message>
        <source>HTTP: header not found.</source>
        <translation>HTTP: Header nicht gefunden.</translation>
    </message>
    <message>
        <source>HTTP: downlevel server.</source>
        <translation>HTTP: veralteter Server.</translation>
    </message>
    <message>
        <source>HTTP: invalid server response.</source>
        <translation>HTTP: ungültige Serverantwort.</translation>
    </message>
    <message>
        <source>HTTP: invalid header.</source>
        <translation>HTTP: ungültiger Header.</translation>
    </message>
    <message>
        <source>HTTP: invalid query request.</source>
        <translation>HTTP: ungültige Abfrage.</translation>
    </message>
    <message>
        <source>HTTP:Header alread exists.</source>
        <translation>HTTP: Header existiert bereits.</translation>
    </message>
    <message>
        <source>HTTP: redirect failed.</source>
        <translation>HTTP: Umleitung fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Security channel error.</source>
        <translation>Fehler im Sicherheitskanal.</translation>
    </message>
    <message>
        <source>Unable to cache file.</source>
        <translation>Datei kann nicht zwischengespeichert werden.</translation>
    </message>
</context>
<context>
    <name>VersionFile</name>
    <message>
        <source>Version: %1.%2  Build: %3</source>
        <translation>Version: %1.%2  Build: %3</translation>
    </message>
</context>
<context>
    <name>fileadd</name>
    <message>
        <source>TextSearch</source>
        <translation>Textsuche</translation>
    </message>
    <message>
        <source>Search for:</source>
        <translation>Suchen nach:</translation>
    </message>
    <message>
        <source>Program only adds files that have the text inserted here</source>
        <translation>Nur Dateien, die den hier eingegebenen Text enthalten, werden hinzugefügt</translation>
    </message>
    <message>
        <source>Match Case</source>
        <translation>Groß/klein</translation>
    </message>
    <message>
        <source>NOTE: </source>
        <translation>HINWEIS: </translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>NOTE that all files from this directory, including subdirectories: </source>
        <translation>HINWEIS: Alle Dateien dieses Ordners samt Unterordnern: </translation>
    </message>
    <message>
        <source> will be added to the list</source>
        <translation> werden der Liste hinzugefügt</translation>
    </message>
</context>
<context>
    <name>foot</name>
    <message>
        <source>Save Header, Footer.....</source>
        <translation>Kopf-, Fußzeile speichern.....</translation>
    </message>
    <message>
        <source>Default(*.tpl)</source>
        <translation>Standard(*.tpl)</translation>
    </message>
    <message>
        <source>Find/Replace templates</source>
        <translation>Vorlagen für Suchen/Ersetzen</translation>
    </message>
    <message>
        <source>Find:</source>
        <translation>Suchen:</translation>
    </message>
    <message>
        <source>Replace:</source>
        <translation>Ersetzen:</translation>
    </message>
    <message>
        <source>Use</source>
        <translation>Verwenden</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>Ö&amp;ffnen</translation>
    </message>
    <message>
        <source>&amp;Save as...</source>
        <translation>&amp;Speichern unter...</translation>
    </message>
    <message>
        <source>&amp;Use</source>
        <translation>&amp;Verwenden</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>S&amp;chließen</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Cut</source>
        <translation>&amp;Ausschneiden</translation>
    </message>
    <message>
        <source>C&amp;opy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Einfügen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
</context>
<context>
    <name>frmDocTxt</name>
    <message>
        <source>Document Text </source>
        <translation>Text des Dokuments</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Create New</source>
        <translation>Neu anlegen</translation>
    </message>
    <message>
        <source>Document text</source>
        <translation>Text des Dokuments</translation>
    </message>
    <message>
        <source>View in &amp;Browser</source>
        <translation>Im &amp;Browser</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
</context>
<context>
    <name>frmExclude</name>
    <message>
        <source>Exclude</source>
        <translation>Ausschließen</translation>
    </message>
    <message>
        <source>Folders and files to leave out, separated by ; (a pattern with / is a path below the scanned folder):</source>
        <translation>Auszulassende Ordner und Dateien, getrennt durch ; (ein Muster mit / ist ein Pfad unterhalb des durchsuchten Ordners):</translation>
    </message>
    <message>
        <source>Respect .gitignore files</source>
        <translation>.gitignore-Dateien beachten</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>frmFileFilters</name>
    <message>
        <source>File Filters</source>
        <translation>Dateifilter</translation>
    </message>
    <message>
        <source>&amp;Larger than:</source>
        <translation>&amp;Größer als:</translation>
    </message>
    <message>
        <source>&amp;Smaller than:</source>
        <translation>&amp;Kleiner als:</translation>
    </message>
    <message>
        <source>Modified &amp;after:</source>
        <translation>Geändert &amp;nach dem:</translation>
    </message>
    <message>
        <source>Modified &amp;before:</source>
        <translation>Geändert &amp;vor dem:</translation>
    </message>
    <message>
        <source>bytes</source>
        <translation>Bytes</translation>
    </message>
    <message>
        <source>KB</source>
        <translation>KB</translation>
    </message>
    <message>
        <source>MB</source>
        <translation>MB</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>%1 size</source>
        <translation>%1: Größe</translation>
    </message>
    <message>
        <source>%1 unit</source>
        <translation>%1: Einheit</translation>
    </message>
    <message>
        <source>%1 date</source>
        <translation>%1: Datum</translation>
    </message>
</context>
<context>
    <name>frmHistory</name>
    <message>
        <source>and %1 more</source>
        <translation>und %1 weitere</translation>
    </message>
    <message>
        <source>Run History</source>
        <translation>Verlauf der Läufe</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Lauf</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Find → Replace</source>
        <translation>Suchen → Ersetzen</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>Replacements</source>
        <translation>Ersetzungen</translation>
    </message>
    <message>
        <source>Can be taken back</source>
        <translation>Zurücknehmbar</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Take back this run</source>
        <translation>Diesen Lauf zurücknehmen</translation>
    </message>
    <message>
        <source>Take back this file</source>
        <translation>Diese Datei zurücknehmen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Taken back by run %1</source>
        <translation>Zurückgenommen durch Lauf %1</translation>
    </message>
    <message>
        <source>In part: not every copy was kept</source>
        <translation>Teilweise: nicht jede Kopie wurde aufbewahrt</translation>
    </message>
    <message>
        <source>No: too big for the history</source>
        <translation>Nein: zu groß für den Verlauf</translation>
    </message>
    <message>
        <source>Yes (cut short)</source>
        <translation>Ja (gekürzt)</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>%1 → %2</source>
        <translation>%1 → %2</translation>
    </message>
    <message>
        <source>Takes back run %1: %2</source>
        <translation>Nimmt Lauf %1 zurück: %2</translation>
    </message>
    <message>
        <source>No run has rewritten a file yet.</source>
        <translation>Noch kein Lauf hat eine Datei neu geschrieben.</translation>
    </message>
    <message>
        <source>What this file held before run %1 was not kept: the run was too big for the history.</source>
        <translation>Was diese Datei vor Lauf %1 enthielt, wurde nicht aufbewahrt: Der Lauf war zu groß für den Verlauf.</translation>
    </message>
    <message>
        <source>This file is missing now.</source>
        <translation>Diese Datei fehlt jetzt.</translation>
    </message>
    <message>
        <source>This file is too large to be shown here.</source>
        <translation>Diese Datei ist zu groß, um hier gezeigt zu werden.</translation>
    </message>
    <message>
        <source>This file cannot be read now.</source>
        <translation>Diese Datei kann jetzt nicht gelesen werden.</translation>
    </message>
    <message>
        <source>As run %1 left it.</source>
        <translation>Wie Lauf %1 sie hinterließ.</translation>
    </message>
    <message>
        <source>Holds again what it held before run %1.</source>
        <translation>Enthält wieder, was sie vor Lauf %1 enthielt.</translation>
    </message>
    <message>
        <source>Changed since run %1: shown as it is now.</source>
        <translation>Seit Lauf %1 geändert: gezeigt, wie sie jetzt ist.</translation>
    </message>
    <message>
        <source>Line breaks: %1.</source>
        <translation>Zeilenumbrüche: %1.</translation>
    </message>
    <message>
        <source>No differences.</source>
        <translation>Keine Unterschiede.</translation>
    </message>
    <message>
        <source>“%1” has changed since run %2 wrote it.</source>
        <translation>„%1“ wurde geändert, seit Lauf %2 sie schrieb.</translation>
    </message>
    <message>
        <source>Taking it back puts back what it held before run %1: what it holds now is lost, including the changes made to it since the run.</source>
        <translation>Das Zurücknehmen stellt wieder her, was sie vor Lauf %1 enthielt: Was sie jetzt enthält, geht verloren, auch die Änderungen seit dem Lauf.</translation>
    </message>
    <message>
        <source>These lines of it would be lost:</source>
        <translation>Diese Zeilen gingen dabei verloren:</translation>
    </message>
    <message>
        <source>and %1 more lines</source>
        <translation>und %1 weitere Zeilen</translation>
    </message>
    <message>
        <source>Take this file back anyway?</source>
        <translation>Diese Datei trotzdem zurücknehmen?</translation>
    </message>
    <message>
        <source>Run %1 is taken back.</source>
        <translation>Lauf %1 ist zurückgenommen.</translation>
    </message>
    <message>
        <source>Run %1 is taken back in part.</source>
        <translation>Lauf %1 ist teilweise zurückgenommen.</translation>
    </message>
    <message>
        <source>Taken back: %1</source>
        <translation>Zurückgenommen: %1</translation>
    </message>
    <message>
        <source>Changed since the run, left alone: %1</source>
        <translation>Seit dem Lauf geändert, unberührt gelassen: %1</translation>
    </message>
    <message>
        <source>Missing: %1</source>
        <translation>Fehlt: %1</translation>
    </message>
    <message>
        <source>Failed: %1</source>
        <translation>Fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>A file changed since the run can be taken back on its own with “Take back this file”.</source>
        <translation>Eine seit dem Lauf geänderte Datei lässt sich einzeln mit „Diese Datei zurücknehmen“ zurücknehmen.</translation>
    </message>
    <message>
        <source>Taken back, but their folder could not be synced: %1</source>
        <translation>Zurückgenommen, aber ihr Ordner konnte nicht synchronisiert werden: %1</translation>
    </message>
    <message>
        <source>Not all: changed by another program after the run</source>
        <translation>Nicht alles: nach dem Lauf von einem anderen Programm geändert</translation>
    </message>
    <message>
        <source>What this file held before run %1 was changed by another program after the run: it cannot be taken back.</source>
        <translation>Was diese Datei vor Lauf %1 enthielt, wurde nach dem Lauf von einem anderen Programm geändert: Es kann nicht zurückgenommen werden.</translation>
    </message>
    <message>
        <source>Runs</source>
        <translation>Läufe</translation>
    </message>
    <message>
        <source>Files of the run</source>
        <translation>Dateien des Laufs</translation>
    </message>
    <message>
        <source>Changes in the file</source>
        <translation>Änderungen in der Datei</translation>
    </message>
</context>
<context>
    <name>frmLogView</name>
    <message>
        <source>View Logging File...</source>
        <translation>Protokolldatei ansehen...</translation>
    </message>
    <message>
        <source>Clear/Delete</source>
        <translation>Leeren/Löschen</translation>
    </message>
    <message>
        <source>Clear Logfile</source>
        <translation>Protokolldatei leeren</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Protokoll</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Sichern</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Logfile has been deleted!</source>
        <translation>Die Protokolldatei wurde gelöscht!</translation>
    </message>
    <message>
        <source>Logfile does not exist so can not be deleted!</source>
        <translation>Die Protokolldatei existiert nicht und kann daher nicht gelöscht werden!</translation>
    </message>
    <message>
        <source> MB</source>
        <translation> MB</translation>
    </message>
    <message>
        <source>Logfile does not exist. Using Valdrix with the logging option enabled will automatically create one for you!</source>
        <translation>Es gibt keine Protokolldatei. Mit eingeschaltetem Protokoll legt Valdrix sie von selbst an!</translation>
    </message>
    <message>
        <source>The logfile is too large to be shown whole (%1). Only its first %2 are shown here.</source>
        <translation>Die Protokolldatei ist zu groß, um ganz gezeigt zu werden (%1). Hier stehen nur ihre ersten %2.</translation>
    </message>
    <message>
        <source>&amp;View in Browser</source>
        <translation>Im Browser &amp;zeigen</translation>
    </message>
</context>
<context>
    <name>frmReplaceSet</name>
    <message>
        <source>Replace Set</source>
        <translation>Ersetzungssatz</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Replace with</source>
        <translation>Ersetzen durch</translation>
    </message>
    <message>
        <source>Find:</source>
        <translation>Suchen:</translation>
    </message>
    <message>
        <source>Replace with:</source>
        <translation>Ersetzen durch:</translation>
    </message>
    <message>
        <source>Enlarge FIND text box</source>
        <translation>SUCHEN-Feld vergrößern</translation>
    </message>
    <message>
        <source>Enlarge REPLACE text box</source>
        <translation>ERSETZEN-Feld vergrößern</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>Move &amp;Up</source>
        <translation>Nach &amp;oben</translation>
    </message>
    <message>
        <source>Move &amp;Down</source>
        <translation>Nach &amp;unten</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>Ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>Sa&amp;ve As...</source>
        <translation>&amp;Speichern unter...</translation>
    </message>
    <message>
        <source>Use &amp;this set</source>
        <translation>Diesen Satz &amp;verwenden</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>Schl&amp;ießen</translation>
    </message>
    <message>
        <source>unsaved</source>
        <translation>ungespeichert</translation>
    </message>
    <message>
        <source>Open Replace Set</source>
        <translation>Ersetzungssatz öffnen</translation>
    </message>
    <message>
        <source>Save Replace Set As</source>
        <translation>Ersetzungssatz speichern unter</translation>
    </message>
    <message>
        <source>The set could not be saved: %1</source>
        <translation>Der Satz konnte nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>Pair %1 has no Find text.</source>
        <translation>Paar %1 hat keinen Suchtext.</translation>
    </message>
    <message>
        <source>Replace sets (*.set *.txt);;All files (*)</source>
        <translation>Ersetzungssätze (*.set *.txt);;Alle Dateien (*)</translation>
    </message>
</context>
<context>
    <name>frmReview</name>
    <message>
        <source>Review Changes</source>
        <translation>Änderungen prüfen</translation>
    </message>
    <message>
        <source>Pages and their hits</source>
        <translation>Seiten und ihre Treffer</translation>
    </message>
    <message>
        <source>Space checks or unchecks the page or hit; only checked hits are written.</source>
        <translation>Die Leertaste hakt die Seite oder den Treffer an oder ab; nur angehakte Treffer werden geschrieben.</translation>
    </message>
    <message>
        <source>What would be written to the page</source>
        <translation>Was in die Seite geschrieben würde</translation>
    </message>
    <message>
        <source>&amp;Write Checked</source>
        <translation>Angehakte &amp;schreiben</translation>
    </message>
    <message>
        <source>Write Checked</source>
        <translation>Angehakte schreiben</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>%1 of %2 hits in %3 of %4 files</source>
        <translation>%1 von %2 Treffern in %3 von %4 Dateien</translation>
    </message>
    <message>
        <source>This page cannot be read as it was searched (it changed since, or is gone): it will be left alone.</source>
        <translation>Diese Seite lässt sich nicht so lesen, wie sie durchsucht wurde (sie wurde seitdem geändert oder ist fort): sie bleibt, wie sie ist.</translation>
    </message>
    <message>
        <source>No hit of this page is checked: it stays as it is.</source>
        <translation>Kein Treffer dieser Seite ist angehakt: sie bleibt, wie sie ist.</translation>
    </message>
</context>
<context>
    <name>frmSplash</name>
    <message>
        <source>Valdrix and its logo are the property of the Valdrix team.</source>
        <translation>Valdrix und sein Logo sind Eigentum des Valdrix-Teams.</translation>
    </message>
    <message>
        <source>© 2026 The Valdrix team</source>
        <translation>© 2026 Das Valdrix-Team</translation>
    </message>
    <message>
        <source>Warning: copying this software, and using such copies, is against the law.</source>
        <translation>Warnung: Kopieren und Nutzen von Kopien dieser Software ist verboten.</translation>
    </message>
</context>
</TS>
