<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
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
        <translation>&amp;Auswahl dazu</translation>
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
        <translation>Groß-/Kleinschreibung beachten</translation>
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
        <translation>Ü&amp;ber</translation>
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
</context>
</TS>
