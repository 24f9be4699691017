<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>DragDropImageView</name>
    <message>
        <source>Picture</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Drop a file here, or press Enter to choose one</source>
        <translation>Datei hier ablegen oder mit der Eingabetaste eine auswählen</translation>
    </message>
    <message>
        <source>Choose a file</source>
        <translation>Datei auswählen</translation>
    </message>
    <message>
        <source>Choose a File…</source>
        <translation>Datei auswählen …</translation>
    </message>
</context>
<context>
    <name>AlbumTile</name>
    <message numerus="yes">
        <source>The change was saved, but %n document file(s) could not be removed.</source>
        <translation>
            <numerusform>Die Änderung wurde gesichert, aber %n Dokumentdatei konnte nicht entfernt werden.</numerusform>
            <numerusform>Die Änderung wurde gesichert, aber %n Dokumentdateien konnten nicht entfernt werden.</numerusform>
        </translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Show in File Manager</source>
        <translation>In der Dateiverwaltung zeigen</translation>
    </message>
    <message>
        <source>Document Information...</source>
        <translation>Dokumentinformationen...</translation>
    </message>
    <message>
        <source>Item Information...</source>
        <translation>Gegenstandsinformationen...</translation>
    </message>
    <message>
        <source>Go to Item</source>
        <translation>Zum Gegenstand</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) were not exported: a file of the same name is already in the folder, or the file could not be read or written.</source>
        <translation>
            <numerusform>%n Datei wurde nicht exportiert: Eine gleichnamige Datei ist bereits im Ordner, oder die Datei konnte nicht gelesen oder geschrieben werden.</numerusform>
            <numerusform>%n Dateien wurden nicht exportiert: Eine gleichnamige Datei ist bereits im Ordner, oder die Dateien konnten nicht gelesen oder geschrieben werden.</numerusform>
        </translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Delete Selected Items</source>
        <translation>Ausgewählte Objekte löschen</translation>
    </message>
    <message>
        <source>Export Selected Items</source>
        <translation>Ausgewählte Objekte exportieren</translation>
    </message>
    <message>
        <source>Resize Selected Photos</source>
        <translation>Größe der ausgewählten Fotos ändern</translation>
    </message>
    <message>
        <source>Delete (%1)</source>
        <translation>Löschen (%1)</translation>
    </message>
    <message>
        <source>Delete %1 selected item(s)</source>
        <translation>%1 ausgewählte Objekte löschen</translation>
    </message>
    <message>
        <source>Export %1 selected item(s)</source>
        <translation>%1 ausgewählte Objekte exportieren</translation>
    </message>
    <message>
        <source>Resize %1 selected photo(s)</source>
        <translation>Größe von %1 ausgewählten Fotos ändern</translation>
    </message>
</context>
<context>
    <name>AboutPanel</name>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Build %1 (Qt %2)</source>
        <translation>Build %1 (Qt %2)</translation>
    </message>
    <message>
        <source>Stowbook User Guide</source>
        <translation>Stowbook-Benutzerhandbuch</translation>
    </message>
</context>
<context>
    <name>AlbumModel</name>
    <message>
        <source>(Untagged)</source>
        <translation>(Ohne Tag)</translation>
    </message>
    <message>
        <source>(Location not specified)</source>
        <translation>(Standort nicht angegeben)</translation>
    </message>
    <message>
        <source>(Room not specified)</source>
        <translation>(Raum nicht angegeben)</translation>
    </message>
    <message>
        <source>(Collection not specified)</source>
        <translation>(Sammlung nicht angegeben)</translation>
    </message>
</context>
<context>
    <name>AlbumSearchOptions</name>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Document Names</source>
        <translation>Dokumentnamen</translation>
    </message>
    <message>
        <source>Item Names</source>
        <translation>Gegenstandsnamen</translation>
    </message>
    <message>
        <source>Sort</source>
        <translation>Sortieren</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Document Name</source>
        <translation>Dokumentname</translation>
    </message>
    <message>
        <source>Item Name</source>
        <translation>Gegenstandsname</translation>
    </message>
    <message>
        <source>Order</source>
        <translation>Reihenfolge</translation>
    </message>
    <message>
        <source>Ascending</source>
        <translation>Aufsteigend</translation>
    </message>
    <message>
        <source>Descending</source>
        <translation>Absteigend</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Gruppieren</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Standort</translation>
    </message>
    <message>
        <source>Room</source>
        <translation>Raum</translation>
    </message>
    <message>
        <source>Collection</source>
        <translation>Sammlung</translation>
    </message>
</context>
<context>
    <name>AlbumScreen</name>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Search and sort options</source>
        <translation>Such- und Sortieroptionen</translation>
    </message>
    <message>
        <source>Search photos and documents</source>
        <translation>Fotos und Dokumente durchsuchen</translation>
    </message>
    <message>
        <source>Photos and documents</source>
        <translation>Fotos und Dokumente</translation>
    </message>
</context>
<context>
    <name>Application</name>
    <message>
        <source>%1 is read-only. Stowbook shows your data but does not write over the file; each save will say so. Make the file writable to save again.</source>
        <translation>%1 ist schreibgeschützt. Stowbook zeigt Ihre Daten, überschreibt die Datei aber nicht; jedes Sichern wird darauf hinweisen. Machen Sie die Datei beschreibbar, um wieder zu sichern.</translation>
    </message>
    <message>
        <source>Changes cannot be saved: the data file is read-only.</source>
        <translation>Änderungen können nicht gesichert werden: Die Datendatei ist schreibgeschützt.</translation>
    </message>
    <message>
        <source>The keyring did not answer in time.</source>
        <translation>Der Schlüsselbund hat nicht rechtzeitig geantwortet.</translation>
    </message>
    <message>
        <source>Stowbook found the following in the documents folder as it started.</source>
        <translation>Stowbook hat beim Start Folgendes im Dokumentenordner vorgefunden.</translation>
    </message>
    <message>
        <source>Stowbook could not read all of its data file.</source>
        <translation>Stowbook konnte seine Datendatei nicht vollständig lesen.</translation>
    </message>
    <message>
        <source>%1

Your records may still be in that file. Keep it, and restore your data from a backup. This notice stays above the item list until you dismiss it there.</source>
        <translation>%1

Ihre Einträge sind möglicherweise noch in dieser Datei enthalten. Bewahren Sie sie auf und stellen Sie Ihre Daten aus einer Sicherung wieder her. Dieser Hinweis bleibt über der Gegenstandsliste stehen, bis Sie ihn dort schließen.</translation>
    </message>
    <message numerus="yes">
        <source>%n photo or receipt file(s) could not be copied and were left out.</source>
        <translation>
            <numerusform>%n Foto- oder Belegdatei konnte nicht kopiert werden und wurde ausgelassen.</numerusform>
            <numerusform>%n Foto- oder Belegdateien konnten nicht kopiert werden und wurden ausgelassen.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n photo file(s) could not be copied and were left out: %1</source>
        <translation>
            <numerusform>%n Fotodatei konnte nicht kopiert werden und wurde ausgelassen: %1</numerusform>
            <numerusform>%n Fotodateien konnten nicht kopiert werden und wurden ausgelassen: %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Back Up All Data…</source>
        <translation>Alle Daten sichern…</translation>
    </message>
    <message>
        <source>Restore All Data…</source>
        <translation>Alle Daten wiederherstellen…</translation>
    </message>
    <message>
        <source>Merge Records from a Backup…</source>
        <translation>Einträge aus einer Sicherung zusammenführen…</translation>
    </message>
    <message>
        <source>Delete All Data…</source>
        <translation>Alle Daten löschen…</translation>
    </message>
    <message>
        <source>Export Items as JSON…</source>
        <translation>Gegenstände als JSON exportieren…</translation>
    </message>
    <message>
        <source>Export Items as CSV…</source>
        <translation>Gegenstände als CSV exportieren…</translation>
    </message>
    <message>
        <source>Import Items from CSV…</source>
        <translation>Gegenstände aus CSV importieren…</translation>
    </message>
    <message>
        <source>Import Photos from a Folder…</source>
        <translation>Fotos aus einem Ordner importieren…</translation>
    </message>
    <message>
        <source>Backup all records to a file</source>
        <translation>Alle Einträge in einer Datei sichern</translation>
    </message>
    <message>
        <source>Saving ...</source>
        <translation>Speichern ...</translation>
    </message>
    <message>
        <source>Backup failed: %1</source>
        <translation>Sicherung fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Stowbook data successfully saved to a file.</source>
        <translation>Die Stowbook-Daten wurden erfolgreich in einer Datei gesichert.</translation>
    </message>
    <message>
        <source>Restore all records from a file</source>
        <translation>Alle Einträge aus einer Datei wiederherstellen</translation>
    </message>
    <message>
        <source>Restoring ...</source>
        <translation>Wiederherstellen ...</translation>
    </message>
    <message>
        <source>Restore failed: %1</source>
        <translation>Wiederherstellung fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Stowbook data successfully restored from the selected file.</source>
        <translation>Die Stowbook-Daten wurden erfolgreich aus der gewählten Datei wiederhergestellt.</translation>
    </message>
    <message>
        <source>Import records from a file</source>
        <translation>Einträge aus einer Datei importieren</translation>
    </message>
    <message>
        <source>Importing ...</source>
        <translation>Importieren ...</translation>
    </message>
    <message>
        <source>Import failed: %1</source>
        <translation>Import fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>New Inventory data imported from the selected file.</source>
        <translation>Neue Inventardaten wurden aus der gewählten Datei importiert.</translation>
    </message>
    <message>
        <source>Delete failed: %1</source>
        <translation>Löschen fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>All Stowbook data successfully deleted.</source>
        <translation>Alle Stowbook-Daten wurden erfolgreich gelöscht.</translation>
    </message>
    <message numerus="yes">
        <source>All records were deleted, but %n document file(s) could not be removed.</source>
        <translation>
            <numerusform>Alle Einträge wurden gelöscht, aber %n Dokumentdatei konnte nicht entfernt werden.</numerusform>
            <numerusform>Alle Einträge wurden gelöscht, aber %n Dokumentdateien konnten nicht entfernt werden.</numerusform>
        </translation>
    </message>
    <message>
        <source>Export inventory items to a JSON file</source>
        <translation>Inventargegenstände in eine JSON-Datei exportieren</translation>
    </message>
    <message>
        <source>Error while exporting to a JSON file: %1</source>
        <translation>Fehler beim Exportieren in eine JSON-Datei: %1</translation>
    </message>
    <message>
        <source>Stowbook data successfully exported to selected JSON file.</source>
        <translation>Die Stowbook-Daten wurden erfolgreich in die gewählte JSON-Datei exportiert.</translation>
    </message>
    <message>
        <source>JSON Export failed: %1</source>
        <translation>JSON-Export fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Export inventory items to a CSV file</source>
        <translation>Inventargegenstände in eine CSV-Datei exportieren</translation>
    </message>
    <message>
        <source>Error while exporting to a CSV file: %1</source>
        <translation>Fehler beim Exportieren in eine CSV-Datei: %1</translation>
    </message>
    <message numerus="yes">
        <source>Exported; %n item(s) have over ten tags, the later ones are not in the file.</source>
        <translation>
            <numerusform>Exportiert; %n Gegenstand hat über zehn Tags, die übrigen fehlen in der Datei.</numerusform>
            <numerusform>Exportiert; %n Gegenstände haben über zehn Tags, die übrigen fehlen in der Datei.</numerusform>
        </translation>
    </message>
    <message>
        <source>Stowbook data successfully exported to selected CSV file.</source>
        <translation>Die Stowbook-Daten wurden erfolgreich in die gewählte CSV-Datei exportiert.</translation>
    </message>
    <message>
        <source>CSV Export failed: %1</source>
        <translation>CSV-Export fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Loading ...</source>
        <translation>Laden ...</translation>
    </message>
    <message>
        <source>You haven&apos;t set your password yet (&apos;Settings&apos; form)! </source>
        <translation>Sie haben noch kein Passwort festgelegt (Formular „Einstellungen“)! </translation>
    </message>
    <message>
        <source>The keyring did not answer: %1</source>
        <translation>Der Schlüsselbund hat nicht geantwortet: %1</translation>
    </message>
    <message>
        <source>Dashboard</source>
        <translation>Übersicht</translation>
    </message>
    <message>
        <source>Inventory Items</source>
        <translation>Inventargegenstände</translation>
    </message>
    <message>
        <source>Rooms</source>
        <translation>Räume</translation>
    </message>
    <message>
        <source>Inventory Tags</source>
        <translation>Inventar-Tags</translation>
    </message>
    <message>
        <source>Photo &amp; Document Album</source>
        <translation>Foto- und Dokumentalbum</translation>
    </message>
    <message>
        <source>Inventory Charts</source>
        <translation>Inventardiagramme</translation>
    </message>
    <message>
        <source>Inventory Value Distribution</source>
        <translation>Verteilung des Inventarwerts</translation>
    </message>
    <message>
        <source>Property Locations</source>
        <translation>Standorte</translation>
    </message>
    <message>
        <source>Reports</source>
        <translation>Berichte</translation>
    </message>
    <message>
        <source>Collections</source>
        <translation>Sammlungen</translation>
    </message>
    <message>
        <source>Contacts Manager</source>
        <translation>Kontaktverwaltung</translation>
    </message>
    <message>
        <source>Packing List</source>
        <translation>Packliste</translation>
    </message>
    <message>
        <source>Lock the Application</source>
        <translation>Anwendung sperren</translation>
    </message>
    <message>
        <source>Application settings</source>
        <translation>Einstellungen der Anwendung</translation>
    </message>
    <message>
        <source>About the Application</source>
        <translation>Über die Anwendung</translation>
    </message>
    <message>
        <source>Share by e-mail or copy, report an issue, ask for a feature</source>
        <translation>Per E-Mail teilen oder kopieren, einen Fehler melden, eine Funktion wünschen</translation>
    </message>
    <message>
        <source>Inventory data</source>
        <translation>Inventardaten</translation>
    </message>
    <message>
        <source>Open the Stowbook user guide</source>
        <translation>Das Stowbook-Benutzerhandbuch öffnen</translation>
    </message>
    <message>
        <source>TitleImage</source>
        <translation>TitleImage</translation>
    </message>
    <message>
        <source>No e-mail program could be opened. Please write to %1.</source>
        <translation>Es konnte kein E-Mail-Programm geöffnet werden. Bitte schreiben Sie an %1.</translation>
    </message>
    <message>
        <source>No e-mail program could be opened.</source>
        <translation>Es konnte kein E-Mail-Programm geöffnet werden.</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;New Item…</source>
        <translation>&amp;Neuer Gegenstand…</translation>
    </message>
    <message>
        <source>&amp;Data</source>
        <translation>Da&amp;ten</translation>
    </message>
    <message>
        <source>&amp;Reports…</source>
        <translation>&amp;Berichte…</translation>
    </message>
    <message>
        <source>&amp;Lock</source>
        <translation>&amp;Sperren</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Find Items</source>
        <translation>Gegenstände &amp;suchen</translation>
    </message>
    <message>
        <source>&amp;Settings…</source>
        <translation>&amp;Einstellungen…</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Stowbook &amp;Manual</source>
        <translation>Stowbook-&amp;Handbuch</translation>
    </message>
    <message>
        <source>&amp;Report an Issue…</source>
        <translation>&amp;Problem melden…</translation>
    </message>
    <message>
        <source>&amp;About Stowbook</source>
        <translation>&amp;Über Stowbook</translation>
    </message>
    <message>
        <source>Shows this screen. Key: %1</source>
        <translation>Zeigt diese Ansicht. Taste: %1</translation>
    </message>
    <message>
        <source>Key: %1</source>
        <translation>Taste: %1</translation>
    </message>
</context>
<context>
    <name>ArchiveExchange</name>
    <message>
        <source>These entries of the backup are named like the program&apos;s own working files and were not restored: %1.</source>
        <translation>Diese Einträge der Sicherung tragen Namen wie die Arbeitsdateien des Programms und wurden nicht wiederhergestellt: %1.</translation>
    </message>
    <message>
        <source>The working folder %1 could not be made.</source>
        <translation>Der Arbeitsordner %1 konnte nicht angelegt werden.</translation>
    </message>
    <message>
        <source>The working folder %1 could not be removed.</source>
        <translation>Der Arbeitsordner %1 konnte nicht entfernt werden.</translation>
    </message>
</context>
<context>
    <name>ArchiveStager</name>
    <message>
        <source>Unable to restore selected file!</source>
        <translation>Die gewählte Datei kann nicht wiederhergestellt werden!</translation>
    </message>
    <message>
        <source>The file holds an entry named &apos;%1&apos;, which is not a plain file name, so nothing was taken from it.</source>
        <translation>Die Datei enthält einen Eintrag namens „%1“, der kein einfacher Dateiname ist; daher wurde nichts aus ihr übernommen.</translation>
    </message>
    <message>
        <source>There is not enough free space on the disk: the files of the archive need %1, but only %2 are free.</source>
        <translation>Auf dem Datenträger ist nicht genug Platz frei: Die Dateien des Archivs brauchen %1, frei sind aber nur %2.</translation>
    </message>
    <message>
        <source>The folder of &apos;%1&apos; could not be made.</source>
        <translation>Der Ordner von „%1“ konnte nicht angelegt werden.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; was not written completely.</source>
        <translation>„%1“ wurde nicht vollständig geschrieben.</translation>
    </message>
</context>
<context>
    <name>CloudMoveDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Move the existing data along</source>
        <translation>Vorhandene Daten mitnehmen</translation>
    </message>
    <message>
        <source>Keep the data in the cloud, shared by your computers.</source>
        <translation>Die Daten in der Cloud aufbewahren, gemeinsam für Ihre Computer.</translation>
    </message>
    <message>
        <source>Keep the data on this computer only.</source>
        <translation>Die Daten nur auf diesem Computer aufbewahren.</translation>
    </message>
</context>
<context>
    <name>AskDeleteAllData</name>
    <message>
        <source>Delete all data?</source>
        <translation>Alle Daten löschen?</translation>
    </message>
    <message>
        <source>Every record and every document file of this inventory will be deleted. This cannot be undone.</source>
        <translation>Alle Einträge und alle Dokumentdateien dieses Inventars werden gelöscht. Dies kann nicht rückgängig gemacht werden.</translation>
    </message>
    <message>
        <source>Confirm restoring of all application data</source>
        <translation>Wiederherstellen aller Anwendungsdaten bestätigen</translation>
    </message>
    <message>
        <source>This action will delete all of your current records and replace them with records saved in a previously saved backup file.</source>
        <translation>Dabei werden alle Ihre aktuellen Einträge gelöscht und durch die Einträge einer früher gespeicherten Sicherungsdatei ersetzt.</translation>
    </message>
</context>
<context>
    <name>DeleteMonthlyValuesDialog</name>
    <message>
        <source>Delete the selected value record?</source>
        <translation>Den ausgewählten Werteintrag löschen?</translation>
    </message>
    <message>
        <source>The record will be removed. This cannot be undone.</source>
        <translation>Der Eintrag wird entfernt. Dies kann nicht rückgängig gemacht werden.</translation>
    </message>
</context>
<context>
    <name>AskImportNewData</name>
    <message>
        <source>Merge records from a backup?</source>
        <translation>Einträge aus einer Sicherung zusammenführen?</translation>
    </message>
    <message>
        <source>Records in the backup that this inventory does not have yet are added. Nothing you already have is changed.</source>
        <translation>Einträge der Sicherung, die in diesem Inventar noch fehlen, werden hinzugefügt. Vorhandenes bleibt unverändert.</translation>
    </message>
</context>
<context>
    <name>AskManualDownload</name>
    <message>
        <source>Open Manual</source>
        <translation>Handbuch öffnen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Open the Stowbook user guide?</source>
        <translation>Das Stowbook-Benutzerhandbuch öffnen?</translation>
    </message>
</context>
<context>
    <name>AtomicFile</name>
    <message>
        <source>the file was not written completely</source>
        <translation>die Datei wurde nicht vollständig geschrieben</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>der Datenträger ist voll</translation>
    </message>
</context>
<context>
    <name>BackupArchive</name>
    <message>
        <source>Not a regular file</source>
        <translation>Keine reguläre Datei</translation>
    </message>
    <message>
        <source>The archive does not exist</source>
        <translation>Das Archiv existiert nicht</translation>
    </message>
    <message>
        <source>The backup needs up to %1, but only %2 are free there.</source>
        <translation>Die Sicherung braucht bis zu %1, dort sind aber nur %2 frei.</translation>
    </message>
    <message>
        <source>its name is that of the backup&apos;s data entry</source>
        <translation>ihr Name ist der des Dateneintrags der Sicherung</translation>
    </message>
    <message>
        <source>a link out of the documents folder</source>
        <translation>eine Verknüpfung aus dem Dokumentenordner hinaus</translation>
    </message>
    <message>
        <source>a link to a folder</source>
        <translation>eine Verknüpfung auf einen Ordner</translation>
    </message>
    <message>
        <source>its name is one a restore could not use</source>
        <translation>ihr Name ist einer, den eine Wiederherstellung nicht verwenden könnte</translation>
    </message>
    <message>
        <source>4 GiB or larger, more than a restore can read</source>
        <translation>4 GiB oder größer, mehr als eine Wiederherstellung lesen kann</translation>
    </message>
    <message>
        <source>&apos;%1&apos; (%2)</source>
        <translation>„%1“ (%2)</translation>
    </message>
    <message>
        <source>The backup was saved, but these files of the documents folder were left out of it: %1.</source>
        <translation>Die Sicherung wurde gespeichert, diese Dateien des Dokumentenordners fehlen aber darin: %1.</translation>
    </message>
</context>
<context>
    <name>PieChartScreen</name>
    <message>
        <source>Value distribution</source>
        <translation>Wertverteilung</translation>
    </message>
    <message>
        <source>The arrow keys go from slice to slice; Enter shows the slice&apos;s value</source>
        <translation>Die Pfeiltasten gehen von Segment zu Segment; die Eingabetaste zeigt den Wert des Segments</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Show chart menu</source>
        <translation>Diagrammmenü anzeigen</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>Betrag</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Anteil</translation>
    </message>
    <message>
        <source>Multi-colour</source>
        <translation>Mehrfarbig</translation>
    </message>
    <message>
        <source>Hide archived items</source>
        <translation>Archivierte Gegenstände ausblenden</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Print chart</source>
        <translation>Diagramm drucken</translation>
    </message>
    <message>
        <source>Copy chart to clipboard</source>
        <translation>Diagramm in die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>Rotation:</source>
        <translation>Drehung:</translation>
    </message>
    <message>
        <source>Rotation</source>
        <translation>Drehung</translation>
    </message>
    <message>
        <source>Turns the chart around its centre</source>
        <translation>Dreht das Diagramm um seine Mitte</translation>
    </message>
    <message>
        <source>Slice labels</source>
        <translation>Beschriftung der Segmente</translation>
    </message>
</context>
<context>
    <name>BulkImportModel</name>
    <message>
        <source>(item name-leave empty to name after file name)</source>
        <translation>(Gegenstandsname – leer lassen, um nach dem Dateinamen zu benennen)</translation>
    </message>
    <message>
        <source>(item name-leave empty to skip the import)</source>
        <translation>(Gegenstandsname – leer lassen, um den Import zu überspringen)</translation>
    </message>
    <message>
        <source>Chosen Item</source>
        <translation>Gewählter Gegenstand</translation>
    </message>
    <message>
        <source>Select Item…</source>
        <translation>Gegenstand auswählen…</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Item Name</source>
        <translation>Gegenstandsname</translation>
    </message>
    <message>
        <source>Existing Item</source>
        <translation>Vorhandener Gegenstand</translation>
    </message>
</context>
<context>
    <name>BulkImportPanel</name>
    <message>
        <source>Import Photos from a Folder</source>
        <translation>Fotos aus einem Ordner importieren</translation>
    </message>
    <message>
        <source>Folder…</source>
        <translation>Ordner…</translation>
    </message>
    <message>
        <source>Name items automatically</source>
        <translation>Gegenstände automatisch benennen</translation>
    </message>
    <message>
        <source>Naming:</source>
        <translation>Benennung:</translation>
    </message>
    <message>
        <source>After the file name</source>
        <translation>Nach dem Dateinamen</translation>
    </message>
    <message>
        <source>A new item for each photo</source>
        <translation>Ein neuer Gegenstand je Foto</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Select the import folder</source>
        <translation>Importordner auswählen</translation>
    </message>
    <message>
        <source>Select Item</source>
        <translation>Gegenstand auswählen</translation>
    </message>
    <message>
        <source>Saving ...</source>
        <translation>Speichern ...</translation>
    </message>
    <message>
        <source>Photos to import</source>
        <translation>Zu importierende Fotos</translation>
    </message>
</context>
<context>
    <name>CSVColumnMapping</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
</context>
<context>
    <name>CSVMappingModel</name>
    <message>
        <source>also the label of custom field %1</source>
        <translation>auch die Bezeichnung des eigenen Felds %1</translation>
    </message>
    <message>
        <source>also the item field %1</source>
        <translation>auch das Gegenstandsfeld %1</translation>
    </message>
    <message>
        <source>the item field %1</source>
        <translation>das Gegenstandsfeld %1</translation>
    </message>
    <message>
        <source>custom field %1</source>
        <translation>das eigene Feld %1</translation>
    </message>
    <message>
        <source>custom field %1 “%2”</source>
        <translation>das eigene Feld %1 „%2“</translation>
    </message>
</context>
<context>
    <name>CSVImportPanel</name>
    <message>
        <source>Back to the Mapping</source>
        <translation>Zurück zur Zuordnung</translation>
    </message>
    <message>
        <source>Import Without Them</source>
        <translation>Ohne sie importieren</translation>
    </message>
    <message>
        <source>Import Anyway</source>
        <translation>Trotzdem importieren</translation>
    </message>
    <message>
        <source>Some numbers can be read in two ways. If the file means them otherwise than they are read, go back:</source>
        <translation>Einige Zahlen lassen sich auf zwei Arten lesen. Meint die Datei sie anders, als sie gelesen werden, gehen Sie zurück:</translation>
    </message>
    <message>
        <source>%1: holds plain decimals such as %2 and numbers in this locale&apos;s form such as %3; each is read in its own form</source>
        <translation>%1: enthält einfache Dezimalzahlen wie %2 und Zahlen in der Form dieser Region wie %3; jede wird in ihrer eigenen Form gelesen</translation>
    </message>
    <message>
        <source>%1: %2 read as %3, not %4 (read as a plain decimal with a point, as Stowbook exports numbers)</source>
        <translation>%1: %2 gelesen als %3, nicht als %4 (als einfache Dezimalzahl mit Punkt gelesen, wie Stowbook Zahlen exportiert)</translation>
    </message>
    <message>
        <source>%1: %2 read as %3, not %4 (read in this locale&apos;s form, like the column&apos;s other numbers)</source>
        <translation>%1: %2 gelesen als %3, nicht als %4 (in der Form dieser Region gelesen, wie die übrigen Zahlen der Spalte)</translation>
    </message>
    <message>
        <source>%1: %2 read as %3, not %4 (read in this locale&apos;s form, as the column&apos;s name is not one Stowbook exports)</source>
        <translation>%1: %2 gelesen als %3, nicht als %4 (in der Form dieser Region gelesen, da Stowbook keine Spalte dieses Namens exportiert)</translation>
    </message>
    <message>
        <source>Some column names are both an item field and a custom field&apos;s label. If a column fills the wrong field, go back and choose its field:</source>
        <translation>Einige Spaltennamen sind zugleich ein Gegenstandsfeld und die Bezeichnung eines eigenen Felds. Füllt eine Spalte das falsche Feld, gehen Sie zurück und wählen Sie ihr Feld:</translation>
    </message>
    <message>
        <source>Column %1, “%2”, fills %3; the name is also %4</source>
        <translation>Spalte %1, „%2“, füllt %3; der Name ist auch %4</translation>
    </message>
    <message>
        <source>Cells separated by commas</source>
        <translation>Zellen durch Kommas getrennt</translation>
    </message>
    <message>
        <source>Cells separated by semicolons</source>
        <translation>Zellen durch Semikolons getrennt</translation>
    </message>
    <message>
        <source>Cells separated by tabs</source>
        <translation>Zellen durch Tabulatoren getrennt</translation>
    </message>
    <message>
        <source>Two-digit years are read as %1 to %2. Dates written as 2024-12-31 are read too.</source>
        <translation>Zweistellige Jahre werden als %1 bis %2 gelesen. Daten in der Form 2024-12-31 werden ebenfalls gelesen.</translation>
    </message>
    <message>
        <source>Dates written as 2024-12-31 are read too.</source>
        <translation>Daten in der Form 2024-12-31 werden ebenfalls gelesen.</translation>
    </message>
    <message numerus="yes">
        <source>%n cell(s) cannot be read, and their fields would stay empty:</source>
        <translation>
            <numerusform>%n Zelle kann nicht gelesen werden, ihr Feld bliebe leer:</numerusform>
            <numerusform>%n Zellen können nicht gelesen werden, ihre Felder blieben leer:</numerusform>
        </translation>
    </message>
    <message>
        <source>row %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
    <message>
        <source>row %1: no name: not imported</source>
        <translation>Zeile %1: kein Name: nicht importiert</translation>
    </message>
    <message numerus="yes">
        <source>%n more row(s) with no name: not imported</source>
        <translation>
            <numerusform>%n weitere Zeile ohne Namen: nicht importiert</numerusform>
            <numerusform>%n weitere Zeilen ohne Namen: nicht importiert</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>“%1” into %2: %n cell(s), %3</source>
        <translation>
            <numerusform>„%1“ in %2: %n Zelle, %3</numerusform>
            <numerusform>„%1“ in %2: %n Zellen, %3</numerusform>
        </translation>
    </message>
    <message>
        <source>Import Items from a CSV File</source>
        <translation>Gegenstände aus einer CSV-Datei importieren</translation>
    </message>
    <message>
        <source>CSV File…</source>
        <translation>CSV-Datei…</translation>
    </message>
    <message>
        <source>Image Folder…</source>
        <translation>Bilderordner…</translation>
    </message>
    <message>
        <source>Replace all existing data</source>
        <translation>Alle vorhandenen Daten ersetzen</translation>
    </message>
    <message>
        <source>Date format:</source>
        <translation>Datumsformat:</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Columns of the file and the fields they fill:</source>
        <translation>Spalten der Datei und die Felder, die sie füllen:</translation>
    </message>
    <message>
        <source>Reading ...</source>
        <translation>Lesen ...</translation>
    </message>
    <message>
        <source>CSV import failed: %1</source>
        <translation>CSV-Import fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Select the import folder</source>
        <translation>Importordner auswählen</translation>
    </message>
    <message>
        <source>All records in Stowbook will be deleted before the import.</source>
        <translation>Alle Einträge in Stowbook werden vor dem Import gelöscht.</translation>
    </message>
    <message>
        <source>Select a field</source>
        <translation>Feld auswählen</translation>
    </message>
    <message>
        <source>Import inventory items from a CSV file</source>
        <translation>Inventargegenstände aus einer CSV-Datei importieren</translation>
    </message>
    <message>
        <source>Column mapping</source>
        <translation>Spaltenzuordnung</translation>
    </message>
</context>
<context>
    <name>CSVImporter</name>
    <message>
        <source>Warning: Nothing to import - first line of the CSV file should describe data fields.</source>
        <translation>Warnung: Nichts zu importieren – die erste Zeile der CSV-Datei sollte die Datenfelder beschreiben.</translation>
    </message>
    <message>
        <source>Line %1 holds binary data: this is not a text file.</source>
        <translation>Zeile %1 enthält Binärdaten: Dies ist keine Textdatei.</translation>
    </message>
    <message>
        <source>Line %1 is not UTF-8 text.</source>
        <translation>Zeile %1 ist kein UTF-8-Text.</translation>
    </message>
    <message>
        <source>Nothing was imported: no column of the file is mapped to the item name (DV_Name). The file&apos;s columns are: %1.</source>
        <translation>Nichts wurde importiert: Keine Spalte der Datei ist dem Namen des Gegenstands (DV_Name) zugeordnet. Die Spalten der Datei sind: %1.</translation>
    </message>
    <message>
        <source>Nothing was imported: no line of the file has a name in the column mapped to the item name (DV_Name).</source>
        <translation>Nichts wurde importiert: Keine Zeile der Datei hat einen Namen in der Spalte, die dem Namen des Gegenstands (DV_Name) zugeordnet ist.</translation>
    </message>
    <message>
        <source>Unable to open selected file!</source>
        <translation>Die gewählte Datei kann nicht geöffnet werden!</translation>
    </message>
</context>
<context>
    <name>CSVReader</name>
    <message>
        <source>Out of memory while reading the file.</source>
        <translation>Beim Lesen der Datei ist der Speicher ausgegangen.</translation>
    </message>
    <message>
        <source>Line %1 cannot be read: %2.</source>
        <translation>Zeile %1 kann nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <source>Line %1 has a quote that is never closed.</source>
        <translation>Zeile %1 enthält ein Anführungszeichen, das nie geschlossen wird.</translation>
    </message>
</context>
<context>
    <name>CameraCaptureDialog</name>
    <message>
        <source>Error: Couldn&apos;t initialize the capture input</source>
        <translation>Fehler: Die Aufnahmequelle konnte nicht initialisiert werden</translation>
    </message>
    <message>
        <source>Take Snapshot</source>
        <translation>Foto aufnehmen</translation>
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
        <source>320 × 240</source>
        <translation>320 × 240</translation>
    </message>
    <message>
        <source>640 × 480</source>
        <translation>640 × 480</translation>
    </message>
    <message>
        <source>Camera size</source>
        <translation>Kameragröße</translation>
    </message>
    <message>
        <source>Camera:</source>
        <translation>Kamera:</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Größe:</translation>
    </message>
    <message>
        <source>No camera found</source>
        <translation>Keine Kamera gefunden</translation>
    </message>
</context>
<context>
    <name>ClaimCell</name>
    <message>
        <source>Amount claimed</source>
        <translation>Geforderter Betrag</translation>
    </message>
    <message>
        <source>Amount paid</source>
        <translation>Gezahlter Betrag</translation>
    </message>
</context>
<context>
    <name>ClaimsTab</name>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Add a new claim entry</source>
        <translation>Neuen Schadensfall hinzufügen</translation>
    </message>
    <message>
        <source>Edit selected claim entry</source>
        <translation>Ausgewählten Schadensfall bearbeiten</translation>
    </message>
    <message>
        <source>Delete selected claim entry</source>
        <translation>Ausgewählten Schadensfall löschen</translation>
    </message>
    <message>
        <source>Claims</source>
        <translation>Schadensfälle</translation>
    </message>
    <message>
        <source>Search claims</source>
        <translation>Schadensfälle durchsuchen</translation>
    </message>
</context>
<context>
    <name>CollectionsScreen</name>
    <message>
        <source>Add a new collection</source>
        <translation>Neue Sammlung hinzufügen</translation>
    </message>
    <message>
        <source>Edit selected collection</source>
        <translation>Ausgewählte Sammlung bearbeiten</translation>
    </message>
    <message>
        <source>Delete selected collection</source>
        <translation>Ausgewählte Sammlung löschen</translation>
    </message>
    <message>
        <source>Confirm deleting selected collection</source>
        <translation>Löschen der ausgewählten Sammlung bestätigen</translation>
    </message>
    <message>
        <source>Please confirm that you want to delete the selected collection. Deleting this record will remove it from all assigned items!</source>
        <translation>Bitte bestätigen Sie, dass Sie die ausgewählte Sammlung löschen möchten. Sie wird dabei aus allen zugeordneten Gegenständen entfernt!</translation>
    </message>
    <message>
        <source>Collections</source>
        <translation>Sammlungen</translation>
    </message>
    <message>
        <source>Items in the collection</source>
        <translation>Gegenstände der Sammlung</translation>
    </message>
    <message>
        <source>Search collections</source>
        <translation>Sammlungen durchsuchen</translation>
    </message>
</context>
<context>
    <name>LogSheetPanel</name>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Data log</source>
        <translation>Datenprotokoll</translation>
    </message>
</context>
<context>
    <name>ComprehensiveItemSheet</name>
    <message>
        <source>Description: </source>
        <translation>Beschreibung: </translation>
    </message>
    <message>
        <source>Location: </source>
        <translation>Standort: </translation>
    </message>
    <message>
        <source>Room: </source>
        <translation>Raum: </translation>
    </message>
    <message>
        <source>Quantity: </source>
        <translation>Menge: </translation>
    </message>
    <message>
        <source>Serial number: </source>
        <translation>Seriennummer: </translation>
    </message>
    <message>
        <source>Year made: </source>
        <translation>Baujahr: </translation>
    </message>
    <message>
        <source>Condition: </source>
        <translation>Zustand: </translation>
    </message>
    <message>
        <source>Purchase date: </source>
        <translation>Kaufdatum: </translation>
    </message>
    <message>
        <source>Make: </source>
        <translation>Hersteller: </translation>
    </message>
    <message>
        <source>Purchased from: </source>
        <translation>Gekauft bei: </translation>
    </message>
    <message>
        <source>Model: </source>
        <translation>Modell: </translation>
    </message>
    <message>
        <source>Purchase price: </source>
        <translation>Kaufpreis: </translation>
    </message>
    <message>
        <source>Current value: </source>
        <translation>Aktueller Wert: </translation>
    </message>
    <message>
        <source>Heir: </source>
        <translation>Erbe: </translation>
    </message>
    <message>
        <source>Additional notes: </source>
        <translation>Weitere Notizen: </translation>
    </message>
    <message>
        <source>Warranty issuer: </source>
        <translation>Garantiegeber: </translation>
    </message>
    <message>
        <source>Warranty contract: </source>
        <translation>Garantievertrag: </translation>
    </message>
    <message>
        <source>Warranty term: </source>
        <translation>Garantiedauer: </translation>
    </message>
    <message>
        <source>Property address: </source>
        <translation>Adresse der Immobilie: </translation>
    </message>
    <message>
        <source>Lot area: </source>
        <translation>Grundstücksfläche: </translation>
    </message>
    <message>
        <source>Floor area: </source>
        <translation>Wohnfläche: </translation>
    </message>
    <message>
        <source>Property URL: </source>
        <translation>Objekt-URL: </translation>
    </message>
    <message>
        <source>Property manager: </source>
        <translation>Hausverwaltung: </translation>
    </message>
    <message numerus="yes">
        <source>%n month(s)</source>
        <translation>
            <numerusform>%n Monat</numerusform>
            <numerusform>%n Monate</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ComprehensiveReportPrintView</name>
    <message>
        <source>Invoice for: %1</source>
        <translation>Rechnung für: %1</translation>
    </message>
    <message>
        <source>Total value of listed items: </source>
        <translation>Gesamtwert der aufgeführten Gegenstände: </translation>
    </message>
</context>
<context>
    <name>ConfirmationDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>ContactsScreen</name>
    <message>
        <source>Contacts</source>
        <translation>Kontakte</translation>
    </message>
    <message>
        <source>Add a new contact</source>
        <translation>Neuen Kontakt hinzufügen</translation>
    </message>
    <message>
        <source>Edit selected contact</source>
        <translation>Ausgewählten Kontakt bearbeiten</translation>
    </message>
    <message>
        <source>Delete selected contact</source>
        <translation>Ausgewählten Kontakt löschen</translation>
    </message>
    <message>
        <source>Confirm deleting selected contact</source>
        <translation>Löschen des ausgewählten Kontakts bestätigen</translation>
    </message>
    <message>
        <source>Please confirm that you want to delete the selected contacts. Deleting this record will remove it from all assigned items!</source>
        <translation>Bitte bestätigen Sie, dass Sie die ausgewählten Kontakte löschen möchten. Sie werden dabei aus allen zugeordneten Gegenständen entfernt!</translation>
    </message>
    <message>
        <source>Heir items</source>
        <translation>Gegenstände des Erben</translation>
    </message>
    <message>
        <source>Loaned items</source>
        <translation>Verliehene Gegenstände</translation>
    </message>
    <message>
        <source>Items the contact is heir to</source>
        <translation>Gegenstände, die der Kontakt erbt</translation>
    </message>
    <message>
        <source>Search contacts</source>
        <translation>Kontakte durchsuchen</translation>
    </message>
    <message>
        <source>Items lent to the contact</source>
        <translation>An den Kontakt verliehene Gegenstände</translation>
    </message>
    <message>
        <source>Items of the contact</source>
        <translation>Gegenstände des Kontakts</translation>
    </message>
</context>
<context>
    <name>DBusNotifier</name>
    <message>
        <source>Show</source>
        <translation>Anzeigen</translation>
    </message>
</context>
<context>
    <name>BulkAssignDialog</name>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>DashboardChartPanel</name>
    <message>
        <source>Making report ...</source>
        <translation>Bericht wird erstellt ...</translation>
    </message>
</context>
<context>
    <name>DashboardScreen</name>
    <message>
        <source>Edit ...</source>
        <translation>Bearbeiten ...</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Edit Item ...</source>
        <translation>Gegenstand bearbeiten ...</translation>
    </message>
    <message>
        <source>Go to Item</source>
        <translation>Zum Gegenstand</translation>
    </message>
    <message>
        <source>Edit Policy ...</source>
        <translation>Police bearbeiten ...</translation>
    </message>
    <message>
        <source>Edit Owner ...</source>
        <translation>Versichertes Objekt bearbeiten ...</translation>
    </message>
    <message>
        <source>Go to Owner</source>
        <translation>Zum versicherten Objekt</translation>
    </message>
    <message>
        <source>Mark as Returned</source>
        <translation>Als zurückgegeben markieren</translation>
    </message>
    <message>
        <source>Value Records</source>
        <translation>Werteinträge</translation>
    </message>
    <message>
        <source>Chart</source>
        <translation>Diagramm</translation>
    </message>
    <message>
        <source>Map</source>
        <translation>Karte</translation>
    </message>
    <message>
        <source>Upcoming Events</source>
        <translation>Anstehende Termine</translation>
    </message>
    <message>
        <source>Hide acknowledged</source>
        <translation>Bestätigte ausblenden</translation>
    </message>
    <message>
        <source>Expiring Warranties</source>
        <translation>Ablaufende Garantien</translation>
    </message>
    <message>
        <source>Days ahead:</source>
        <translation>Tage im Voraus:</translation>
    </message>
    <message>
        <source>Events</source>
        <translation>Termine</translation>
    </message>
    <message>
        <source>Warranties</source>
        <translation>Garantien</translation>
    </message>
    <message>
        <source>Expiring Policies</source>
        <translation>Ablaufende Policen</translation>
    </message>
    <message>
        <source>Hide expired</source>
        <translation>Abgelaufene ausblenden</translation>
    </message>
    <message>
        <source>Loaned Items</source>
        <translation>Verliehene Gegenstände</translation>
    </message>
    <message>
        <source>Only overdue</source>
        <translation>Nur überfällige</translation>
    </message>
    <message>
        <source>Add a new value record</source>
        <translation>Neuen Werteintrag hinzufügen</translation>
    </message>
    <message>
        <source>Edit selected value record</source>
        <translation>Ausgewählten Werteintrag bearbeiten</translation>
    </message>
    <message>
        <source>Delete selected value record</source>
        <translation>Ausgewählten Werteintrag löschen</translation>
    </message>
    <message>
        <source>Edit selected event entry</source>
        <translation>Ausgewählten Termin bearbeiten</translation>
    </message>
    <message>
        <source>Delete selected event entry</source>
        <translation>Ausgewählten Termin löschen</translation>
    </message>
    <message>
        <source>Edit selected insurance policy</source>
        <translation>Ausgewählte Versicherungspolice bearbeiten</translation>
    </message>
    <message>
        <source>days ahead</source>
        <translation>Tage voraus</translation>
    </message>
    <message>
        <source>Chart and map</source>
        <translation>Diagramm und Karte</translation>
    </message>
    <message>
        <source>Events and warranties</source>
        <translation>Termine und Garantien</translation>
    </message>
</context>
<context>
    <name>DashboardLists</name>
    <message>
        <source>%1 (for %2 items)</source>
        <translation>%1 (für %2 Gegenstände)</translation>
    </message>
</context>
<context>
    <name>DataFileNoticeBar</name>
    <message>
        <source>Show in folder</source>
        <translation>Im Ordner zeigen</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>The folder could not be opened. It is at:
%1</source>
        <translation>Der Ordner konnte nicht geöffnet werden. Er liegt unter:
%1</translation>
    </message>
</context>
<context>
    <name>DataSaver</name>
    <message>
        <source>Saving ...</source>
        <translation>Speichern ...</translation>
    </message>
</context>
<context>
    <name>EditGiveUp</name>
    <message>
        <source>The record this edit added stays, since it is now used or was changed elsewhere.</source>
        <translation>Der Eintrag, den diese Bearbeitung hinzugefügt hat, bleibt erhalten, da er inzwischen verwendet oder an anderer Stelle geändert wurde.</translation>
    </message>
</context>
<context>
    <name>DataFolderCheck</name>
    <message>
        <source>The data folder %1 is missing and could not be made anew, so nothing was saved.</source>
        <translation>Der Datenordner %1 fehlt und konnte nicht neu angelegt werden; es wurde nichts gespeichert.</translation>
    </message>
    <message>
        <source>The data folder %1 was missing and was made anew; the documents are not in it.</source>
        <translation>Der Datenordner %1 fehlte und wurde neu angelegt; die Dokumente sind nicht darin.</translation>
    </message>
    <message>
        <source>%1 Nothing was saved.</source>
        <translation>%1 Es wurde nichts gespeichert.</translation>
    </message>
    <message>
        <source>Your changes are kept while Stowbook runs.</source>
        <translation>Ihre Änderungen bleiben erhalten, solange Stowbook läuft.</translation>
    </message>
    <message>
        <source>Nothing was saved: the data folder %1 is not the one Stowbook read its data from, and its lock file belongs to process %2. It was replaced, moved or made a link to another folder while Stowbook ran, and it was left as it is.</source>
        <translation>Es wurde nichts gespeichert: Der Datenordner %1 ist nicht der, aus dem Stowbook seine Daten gelesen hat, und seine Sperrdatei gehört dem Prozess %2. Er wurde ersetzt, verschoben oder zu einer Verknüpfung mit einem anderen Ordner gemacht, während Stowbook lief, und blieb unverändert.</translation>
    </message>
    <message>
        <source>Nothing was saved: the data folder %1 is not the one Stowbook read its data from. It was replaced, moved or made a link to another folder while Stowbook ran, and it was left as it is.</source>
        <translation>Es wurde nichts gespeichert: Der Datenordner %1 ist nicht der, aus dem Stowbook seine Daten gelesen hat. Er wurde ersetzt, verschoben oder zu einer Verknüpfung mit einem anderen Ordner gemacht, während Stowbook lief, und blieb unverändert.</translation>
    </message>
    <message>
        <source> Put the folder Stowbook read back in its place, then save again.</source>
        <translation> Legen Sie den Ordner, den Stowbook gelesen hat, an seinen Platz zurück und speichern Sie erneut.</translation>
    </message>
</context>
<context>
    <name>DeleteAllData</name>
    <message>
        <source>Deleting ...</source>
        <translation>Löschen ...</translation>
    </message>
</context>
<context>
    <name>DocumentDeleteConfirmation</name>
    <message>
        <source>Delete the file?</source>
        <translation>Die Datei löschen?</translation>
    </message>
    <message>
        <source>Delete the selected document?</source>
        <translation>Das ausgewählte Dokument löschen?</translation>
    </message>
    <message>
        <source>The file will be removed from the disk. This cannot be undone.</source>
        <translation>Die Datei wird vom Datenträger entfernt. Dies kann nicht rückgängig gemacht werden.</translation>
    </message>
    <message>
        <source>The document record will be removed. This cannot be undone.</source>
        <translation>Der Dokumenteintrag wird entfernt. Dies kann nicht rückgängig gemacht werden.</translation>
    </message>
</context>
<context>
    <name>DocumentDropWell</name>
    <message>
        <source>Drop a file or a picture here</source>
        <translation>Datei oder Bild hierher ziehen</translation>
    </message>
</context>
<context>
    <name>DocumentEditor</name>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Beschreibung:</translation>
    </message>
    <message>
        <source>Date:</source>
        <translation>Datum:</translation>
    </message>
    <message>
        <source>Photo</source>
        <translation>Foto</translation>
    </message>
    <message>
        <source>Document</source>
        <translation>Dokument</translation>
    </message>
    <message>
        <source>Receipt</source>
        <translation>Beleg</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Art:</translation>
    </message>
    <message>
        <source>Edit document</source>
        <translation>Dokument bearbeiten</translation>
    </message>
    <message>
        <source>Add a new document</source>
        <translation>Neues Dokument hinzufügen</translation>
    </message>
    <message>
        <source>A document name cannot be empty!</source>
        <translation>Der Dokumentname darf nicht leer sein!</translation>
    </message>
</context>
<context>
    <name>DocumentPreviewPane</name>
    <message>
        <source>No preview</source>
        <translation>Keine Vorschau</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Show in Folder</source>
        <translation>Im Ordner zeigen</translation>
    </message>
    <message>
        <source>Open with its application</source>
        <translation>Mit der zugehörigen Anwendung öffnen</translation>
    </message>
    <message>
        <source>Show in its folder</source>
        <translation>In seinem Ordner zeigen</translation>
    </message>
    <message>
        <source>Delete the file of this document</source>
        <translation>Die Datei dieses Dokuments löschen</translation>
    </message>
    <message>
        <source>Edit Image ...</source>
        <translation>Bild bearbeiten ...</translation>
    </message>
    <message>
        <source>Crop or rotate the picture</source>
        <translation>Bild zuschneiden oder drehen</translation>
    </message>
    <message>
        <source>Replace from Camera ...</source>
        <translation>Durch Kamerabild ersetzen ...</translation>
    </message>
    <message>
        <source>Replace from File ...</source>
        <translation>Durch Datei ersetzen ...</translation>
    </message>
    <message>
        <source>Main document</source>
        <translation>Hauptdokument</translation>
    </message>
    <message>
        <source>Delete the File ...</source>
        <translation>Datei löschen ...</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
</context>
<context>
    <name>DocumentsDeleteRun</name>
    <message>
        <source>Deleting ...</source>
        <translation>Löschen ...</translation>
    </message>
</context>
<context>
    <name>DocumentsTab</name>
    <message>
        <source>Add a File…</source>
        <translation>Datei hinzufügen …</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Date Added</source>
        <translation>Hinzugefügt am</translation>
    </message>
    <message>
        <source>Add a new document</source>
        <translation>Neues Dokument hinzufügen</translation>
    </message>
    <message>
        <source>Edit selected document</source>
        <translation>Ausgewähltes Dokument bearbeiten</translation>
    </message>
    <message>
        <source>Delete selected document</source>
        <translation>Ausgewähltes Dokument löschen</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Move to another item ...</source>
        <translation>Zu einem anderen Gegenstand verschieben ...</translation>
    </message>
    <message>
        <source>Show in folder</source>
        <translation>Im Ordner zeigen</translation>
    </message>
    <message>
        <source>Add a new document from camera</source>
        <translation>Neues Dokument mit der Kamera aufnehmen</translation>
    </message>
    <message>
        <source>Replace a document</source>
        <translation>Dokument ersetzen</translation>
    </message>
    <message>
        <source>Documents</source>
        <translation>Dokumente</translation>
    </message>
    <message>
        <source>Search documents</source>
        <translation>Dokumente durchsuchen</translation>
    </message>
</context>
<context>
    <name>ItemEditor</name>
    <message>
        <source>Add a new Inventory Item</source>
        <translation>Neuen Inventargegenstand hinzufügen</translation>
    </message>
    <message>
        <source>Edit Inventory Item</source>
        <translation>Inventargegenstand bearbeiten</translation>
    </message>
    <message>
        <source>Excellent</source>
        <translation>Ausgezeichnet</translation>
    </message>
    <message>
        <source>Very good</source>
        <translation>Sehr gut</translation>
    </message>
    <message>
        <source>Good</source>
        <translation>Gut</translation>
    </message>
    <message>
        <source>Fair</source>
        <translation>Befriedigend</translation>
    </message>
    <message>
        <source>Poor</source>
        <translation>Schlecht</translation>
    </message>
</context>
<context>
    <name>ClaimEditor</name>
    <message>
        <source>Title:</source>
        <translation>Titel:</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Beschreibung:</translation>
    </message>
    <message>
        <source>Claimed amount:</source>
        <translation>Geforderter Betrag:</translation>
    </message>
    <message>
        <source>Paid amount:</source>
        <translation>Gezahlter Betrag:</translation>
    </message>
    <message>
        <source>Date:</source>
        <translation>Datum:</translation>
    </message>
    <message>
        <source>Select…</source>
        <translation>Auswählen…</translation>
    </message>
    <message>
        <source>Select a policy</source>
        <translation>Police auswählen</translation>
    </message>
    <message>
        <source>Policy number:</source>
        <translation>Policennummer:</translation>
    </message>
    <message>
        <source>Add a new claim entry</source>
        <translation>Neuen Schadensfall hinzufügen</translation>
    </message>
    <message>
        <source>Edit claim entry</source>
        <translation>Schadensfall bearbeiten</translation>
    </message>
    <message>
        <source>Claim title and policy cannot be empty!</source>
        <translation>Titel und Police des Schadensfalls dürfen nicht leer sein!</translation>
    </message>
    <message>
        <source>claimed amount</source>
        <translation>Geforderter Betrag</translation>
    </message>
    <message>
        <source>paid amount</source>
        <translation>Gezahlter Betrag</translation>
    </message>
</context>
<context>
    <name>EditCollection</name>
    <message>
        <source>Add a new collection</source>
        <translation>Neue Sammlung hinzufügen</translation>
    </message>
    <message>
        <source>Edit collection</source>
        <translation>Sammlung bearbeiten</translation>
    </message>
    <message>
        <source>A collection name cannot be empty!</source>
        <translation>Der Name der Sammlung darf nicht leer sein!</translation>
    </message>
    <message>
        <source>A collection with the same name already exists!</source>
        <translation>Eine Sammlung mit diesem Namen gibt es bereits!</translation>
    </message>
</context>
<context>
    <name>EditCommands</name>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;Ausschneiden</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Einfügen</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>&amp;Alles auswählen</translation>
    </message>
</context>
<context>
    <name>EditContact</name>
    <message>
        <source>Photo</source>
        <translation>Foto</translation>
    </message>
    <message>
        <source>Add a new contact</source>
        <translation>Neuen Kontakt hinzufügen</translation>
    </message>
    <message>
        <source>Edit contact</source>
        <translation>Kontakt bearbeiten</translation>
    </message>
    <message>
        <source>A contact name cannot be empty!</source>
        <translation>Der Name des Kontakts darf nicht leer sein!</translation>
    </message>
    <message>
        <source>A contact with the same name already exists!</source>
        <translation>Einen Kontakt mit diesem Namen gibt es bereits!</translation>
    </message>
    <message>
        <source>Remove photo</source>
        <translation>Foto entfernen</translation>
    </message>
    <message>
        <source>Import vCard file…</source>
        <translation>vCard-Datei importieren…</translation>
    </message>
    <message>
        <source>Transfer</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>Click or drop a picture to set the photo</source>
        <translation>Klicken oder ein Bild hierher ziehen, um das Foto festzulegen</translation>
    </message>
    <message>
        <source>Notes:</source>
        <translation>Notizen:</translation>
    </message>
    <message>
        <source>Phone:</source>
        <translation>Telefon:</translation>
    </message>
    <message>
        <source>E-mail:</source>
        <translation>E-Mail:</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>Adresse:</translation>
    </message>
    <message>
        <source>Photo:</source>
        <translation>Foto:</translation>
    </message>
    <message>
        <source>Search contacts</source>
        <translation>Kontakte durchsuchen</translation>
    </message>
    <message>
        <source>Select a photo</source>
        <translation>Foto auswählen</translation>
    </message>
    <message>
        <source>vCard files (*.vcf *.vcard);;All files (*)</source>
        <translation>vCard-Dateien (*.vcf *.vcard);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>The file “%1” is not a readable vCard file.</source>
        <translation>Die Datei „%1“ ist keine lesbare vCard-Datei.</translation>
    </message>
    <message>
        <source>Reading contacts ...</source>
        <translation>Kontakte werden gelesen ...</translation>
    </message>
    <message>
        <source>Contacts found</source>
        <translation>Gefundene Kontakte</translation>
    </message>
</context>
<context>
    <name>EventEditor</name>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Beschreibung:</translation>
    </message>
    <message>
        <source>Date:</source>
        <translation>Datum:</translation>
    </message>
    <message>
        <source>Repeating event</source>
        <translation>Wiederkehrender Termin</translation>
    </message>
    <message>
        <source>Remind me</source>
        <translation>Erinnern</translation>
    </message>
    <message>
        <source>At:</source>
        <translation>Um:</translation>
    </message>
    <message>
        <source>Monthly</source>
        <translation>Monatlich</translation>
    </message>
    <message>
        <source>Yearly</source>
        <translation>Jährlich</translation>
    </message>
    <message>
        <source>Every six months</source>
        <translation>Halbjährlich</translation>
    </message>
    <message>
        <source>Every three months</source>
        <translation>Vierteljährlich</translation>
    </message>
    <message>
        <source>No notification service is running: reminders are kept but cannot be shown.</source>
        <translation>Es läuft kein Benachrichtigungsdienst: Erinnerungen bleiben erhalten, können aber nicht angezeigt werden.</translation>
    </message>
    <message>
        <source>Add a new event entry</source>
        <translation>Neuen Termin hinzufügen</translation>
    </message>
    <message>
        <source>Edit event entry</source>
        <translation>Termin bearbeiten</translation>
    </message>
</context>
<context>
    <name>PolicyEditor</name>
    <message>
        <source>Company:</source>
        <translation>Versicherer:</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Beschreibung:</translation>
    </message>
    <message>
        <source>Contact:</source>
        <translation>Kontakt:</translation>
    </message>
    <message>
        <source>Web:</source>
        <translation>Web:</translation>
    </message>
    <message>
        <source>Policy number:</source>
        <translation>Policennummer:</translation>
    </message>
    <message>
        <source>Insured amount:</source>
        <translation>Versicherungssumme:</translation>
    </message>
    <message>
        <source>Liability:</source>
        <translation>Haftungssumme:</translation>
    </message>
    <message>
        <source>Deductible:</source>
        <translation>Selbstbeteiligung:</translation>
    </message>
    <message>
        <source>Premium:</source>
        <translation>Prämie:</translation>
    </message>
    <message>
        <source>Start of cover:</source>
        <translation>Versicherungsbeginn:</translation>
    </message>
    <message>
        <source>Expires:</source>
        <translation>Läuft ab:</translation>
    </message>
    <message>
        <source>Add a new insurance entry</source>
        <translation>Neue Versicherung hinzufügen</translation>
    </message>
    <message>
        <source>Edit insurance entry</source>
        <translation>Versicherung bearbeiten</translation>
    </message>
    <message>
        <source>Insurance company and policy cannot be empty!</source>
        <translation>Versicherungsgesellschaft und Police dürfen nicht leer sein!</translation>
    </message>
    <message>
        <source>insured amount</source>
        <translation>Versicherungssumme</translation>
    </message>
    <message>
        <source>liability</source>
        <translation>Haftungssumme</translation>
    </message>
    <message>
        <source>deductible</source>
        <translation>Selbstbeteiligung</translation>
    </message>
    <message>
        <source>premium</source>
        <translation>Prämie</translation>
    </message>
</context>
<context>
    <name>JournalEntryEditor</name>
    <message>
        <source>Calendar</source>
        <translation>Kalender</translation>
    </message>
    <message>
        <source>Pick the date in a calendar</source>
        <translation>Datum im Kalender wählen</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Beschreibung:</translation>
    </message>
    <message>
        <source>Date:</source>
        <translation>Datum:</translation>
    </message>
    <message>
        <source>Amount:</source>
        <translation>Betrag:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Edit journal entry</source>
        <translation>Journaleintrag bearbeiten</translation>
    </message>
    <message>
        <source>Add a new journal entry</source>
        <translation>Neuen Journaleintrag hinzufügen</translation>
    </message>
</context>
<context>
    <name>LoanEditor</name>
    <message>
        <source>Note:</source>
        <translation>Notiz:</translation>
    </message>
    <message>
        <source>Loan date:</source>
        <translation>Verliehen am:</translation>
    </message>
    <message>
        <source>Return by:</source>
        <translation>Rückgabe bis:</translation>
    </message>
    <message>
        <source>The item has come back</source>
        <translation>Der Gegenstand ist zurück</translation>
    </message>
    <message>
        <source>Select the borrower</source>
        <translation>Entleiher auswählen</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Remove the borrower</source>
        <translation>Entleiher entfernen</translation>
    </message>
    <message>
        <source>Borrower:</source>
        <translation>Entleiher:</translation>
    </message>
    <message>
        <source>Add a new loan record</source>
        <translation>Neue Ausleihe hinzufügen</translation>
    </message>
    <message>
        <source>Edit item&apos;s loan record</source>
        <translation>Ausleihe des Gegenstands bearbeiten</translation>
    </message>
    <message>
        <source>Loan record cannot be empty!</source>
        <translation>Die Ausleihe darf nicht leer sein!</translation>
    </message>
    <message>
        <source>Return date</source>
        <translation>Rückgabedatum</translation>
    </message>
</context>
<context>
    <name>RoomEditor</name>
    <message>
        <source>Add a new room</source>
        <translation>Neuen Raum hinzufügen</translation>
    </message>
    <message>
        <source>Edit room</source>
        <translation>Raum bearbeiten</translation>
    </message>
    <message>
        <source>A room cannot be empty!</source>
        <translation>Der Raum darf nicht leer sein!</translation>
    </message>
    <message>
        <source>A room with the same name already exists!</source>
        <translation>Einen Raum mit diesem Namen gibt es bereits!</translation>
    </message>
</context>
<context>
    <name>EstateListReport</name>
    <message>
        <source>(items with unspecified location)</source>
        <translation>(Gegenstände ohne Standortangabe)</translation>
    </message>
    <message>
        <source>(room not specified)</source>
        <translation>(Raum nicht angegeben)</translation>
    </message>
    <message>
        <source>Total value of listed items: </source>
        <translation>Gesamtwert der aufgeführten Gegenstände: </translation>
    </message>
</context>
<context>
    <name>EstateReport</name>
    <message>
        <source>Address: %1</source>
        <translation>Adresse: %1</translation>
    </message>
    <message>
        <source>Phone:   %1</source>
        <translation>Telefon: %1</translation>
    </message>
    <message>
        <source>Email:   %1</source>
        <translation>E-Mail:  %1</translation>
    </message>
    <message>
        <source>Item list:</source>
        <translation>Gegenstandsliste:</translation>
    </message>
    <message>
        <source>Heir signature:</source>
        <translation>Unterschrift des Erben:</translation>
    </message>
    <message>
        <source>Total:</source>
        <translation>Gesamt:</translation>
    </message>
</context>
<context>
    <name>EventEntryForm</name>
    <message>
        <source>Event name cannot be empty!</source>
        <translation>Der Name des Termins darf nicht leer sein!</translation>
    </message>
    <message>
        <source>The date &quot;%1&quot; could not be read. Type it as %2 or pick it in the calendar.</source>
        <translation>Das Datum „%1“ konnte nicht gelesen werden. Geben Sie es als %2 ein oder wählen Sie es im Kalender.</translation>
    </message>
    <message>
        <source>The time &quot;%1&quot; could not be read. Type it as %2.</source>
        <translation>Die Uhrzeit „%1“ konnte nicht gelesen werden. Geben Sie sie als %2 ein.</translation>
    </message>
</context>
<context>
    <name>EventCell</name>
    <message>
        <source>Acknowledge</source>
        <translation>Bestätigen</translation>
    </message>
</context>
<context>
    <name>EventsTab</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Add a new event entry</source>
        <translation>Neuen Termin hinzufügen</translation>
    </message>
    <message>
        <source>Edit selected event entry</source>
        <translation>Ausgewählten Termin bearbeiten</translation>
    </message>
    <message>
        <source>Delete selected event entry</source>
        <translation>Ausgewählten Termin löschen</translation>
    </message>
    <message>
        <source>Events</source>
        <translation>Termine</translation>
    </message>
    <message>
        <source>Search events</source>
        <translation>Termine durchsuchen</translation>
    </message>
</context>
<context>
    <name>ExchangeRatePopover</name>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Exchange rates</source>
        <translation>Wechselkurse</translation>
    </message>
</context>
<context>
    <name>FileReplacement</name>
    <message>
        <source>A folder named &apos;%1&apos; is in the way of a file of the backup.</source>
        <translation>Ein Ordner namens „%1“ steht einer Datei der Sicherung im Weg.</translation>
    </message>
    <message>
        <source>A file named &apos;%1&apos; is in the way of a folder of the backup.</source>
        <translation>Eine Datei namens „%1“ steht einem Ordner der Sicherung im Weg.</translation>
    </message>
    <message>
        <source>The folder &apos;%1&apos; could not be made</source>
        <translation>Der Ordner „%1“ konnte nicht angelegt werden</translation>
    </message>
    <message>
        <source>%1 Some of the replaced files could not be put back; they are kept in %2.</source>
        <translation>%1 Einige der ersetzten Dateien konnten nicht zurückgelegt werden; sie liegen in %2.</translation>
    </message>
    <message>
        <source>%1 Nothing was changed.</source>
        <translation>%1 Es wurde nichts geändert.</translation>
    </message>
</context>
<context>
    <name>FileEditJournal</name>
    <message>
        <source>The file &quot;%1&quot; could not be replaced: %2</source>
        <translation>Die Datei „%1“ konnte nicht ersetzt werden: %2</translation>
    </message>
    <message>
        <source>The new files could not be recorded as saved: %1</source>
        <translation>Die neuen Dateien konnten nicht als gespeichert vermerkt werden: %1</translation>
    </message>
    <message>
        <source>The old files could not all be put back; the next start puts back what is left. %1</source>
        <translation>Die alten Dateien konnten nicht alle zurückgelegt werden; der nächste Start legt den Rest zurück. %1</translation>
    </message>
    <message>
        <source>Stowbook could not fully settle an interrupted change to a document&apos;s file. Its journal and the old files it kept stay in %1; the next start tries again.</source>
        <translation>Stowbook konnte eine unterbrochene Änderung an der Datei eines Dokuments nicht vollständig abschließen. Ihr Protokoll und die aufbewahrten alten Dateien bleiben in %1; der nächste Start versucht es erneut.</translation>
    </message>
</context>
<context>
    <name>ImagePreviewPopover</name>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>GenericListReport</name>
    <message>
        <source>Item name</source>
        <translation>Gegenstand</translation>
    </message>
    <message>
        <source>Location, Room, SN</source>
        <translation>Standort, Raum, SN</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>Total value:</source>
        <translation>Gesamtwert:</translation>
    </message>
</context>
<context>
    <name>RecordSelectionPopover</name>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Auswählen</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Search the list</source>
        <translation>Liste durchsuchen</translation>
    </message>
    <message>
        <source>Choices</source>
        <translation>Auswahl</translation>
    </message>
</context>
<context>
    <name>GoneRecordRefusal</name>
    <message>
        <source>ERROR: This %1 was deleted while you were editing it, so these changes cannot be saved. Copy what you need, then close the editor.</source>
        <translation>FEHLER: Dieser Eintrag (%1) wurde gelöscht, während Sie ihn bearbeitet haben; die Änderungen können daher nicht gespeichert werden. Kopieren Sie, was Sie brauchen, und schließen Sie dann den Editor.</translation>
    </message>
    <message>
        <source>ERROR: This %1 was replaced by other data while you were editing it, so these changes cannot be saved. Copy what you need, then close the editor.</source>
        <translation>FEHLER: Dieser Eintrag (%1) wurde durch andere Daten ersetzt, während Sie ihn bearbeitet haben; die Änderungen können daher nicht gespeichert werden. Kopieren Sie, was Sie brauchen, und schließen Sie dann den Editor.</translation>
    </message>
    <message>
        <source>record</source>
        <translation>Datensatz</translation>
    </message>
    <message>
        <source>item</source>
        <translation>Gegenstand</translation>
    </message>
    <message>
        <source>event</source>
        <translation>Termin</translation>
    </message>
    <message>
        <source>insurance policy</source>
        <translation>Versicherungspolice</translation>
    </message>
    <message>
        <source>claim</source>
        <translation>Schadensfall</translation>
    </message>
    <message>
        <source>loan</source>
        <translation>Ausleihe</translation>
    </message>
    <message>
        <source>document</source>
        <translation>Dokument</translation>
    </message>
    <message>
        <source>journal entry</source>
        <translation>Journaleintrag</translation>
    </message>
    <message>
        <source>contact</source>
        <translation>Kontakt</translation>
    </message>
    <message>
        <source>location</source>
        <translation>Standort</translation>
    </message>
    <message>
        <source>room</source>
        <translation>Raum</translation>
    </message>
    <message>
        <source>tag</source>
        <translation>Tag</translation>
    </message>
    <message>
        <source>collection</source>
        <translation>Sammlung</translation>
    </message>
    <message>
        <source>packing list</source>
        <translation>Packliste</translation>
    </message>
    <message>
        <source>monthly values record</source>
        <translation>Monatswerteintrag</translation>
    </message>
</context>
<context>
    <name>GroupRecordEditor</name>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Beschreibung:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>GroupingScreen</name>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Search all</source>
        <translation>Alles durchsuchen</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Sort by name</source>
        <translation>Nach Name sortieren</translation>
    </message>
    <message>
        <source>Value Log ...</source>
        <translation>Wertverlauf ...</translation>
    </message>
    <message>
        <source>Show in inventory</source>
        <translation>Im Inventar zeigen</translation>
    </message>
    <message numerus="yes">
        <source>%n item(s). Total current value: %1</source>
        <translation>
            <numerusform>%n Gegenstand. Aktueller Gesamtwert: %1</numerusform>
            <numerusform>%n Gegenstände. Aktueller Gesamtwert: %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n item(s). Current value: %1</source>
        <translation>
            <numerusform>%n Gegenstand. Aktueller Wert: %1</numerusform>
            <numerusform>%n Gegenstände. Aktueller Wert: %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Edit ...</source>
        <translation>Bearbeiten ...</translation>
    </message>
</context>
<context>
    <name>ImageAdjustPanel</name>
    <message>
        <source>Adjust</source>
        <translation>Anpassen</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Helligkeit</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>Kontrast</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Sättigung</translation>
    </message>
</context>
<context>
    <name>DocumentDialog</name>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Beschreibung:</translation>
    </message>
    <message>
        <source>Date:</source>
        <translation>Datum:</translation>
    </message>
    <message>
        <source>Photo</source>
        <translation>Foto</translation>
    </message>
    <message>
        <source>Document</source>
        <translation>Dokument</translation>
    </message>
    <message>
        <source>Receipt</source>
        <translation>Beleg</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Art:</translation>
    </message>
    <message>
        <source>Main document</source>
        <translation>Hauptdokument</translation>
    </message>
    <message>
        <source>Purchase invoice or receipt</source>
        <translation>Kaufrechnung oder Beleg</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Protokoll</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>File…</source>
        <translation>Datei…</translation>
    </message>
    <message>
        <source>Paste image</source>
        <translation>Bild einfügen</translation>
    </message>
    <message>
        <source>Edit document</source>
        <translation>Dokument bearbeiten</translation>
    </message>
    <message>
        <source>Add a new document</source>
        <translation>Neues Dokument hinzufügen</translation>
    </message>
    <message>
        <source>Add a document</source>
        <translation>Dokument hinzufügen</translation>
    </message>
    <message>
        <source>A document name cannot be empty!</source>
        <translation>Der Dokumentname darf nicht leer sein!</translation>
    </message>
    <message>
        <source>Saving ...</source>
        <translation>Speichern ...</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Pick the date in a calendar</source>
        <translation>Datum im Kalender wählen</translation>
    </message>
    <message>
        <source>Calendar</source>
        <translation>Kalender</translation>
    </message>
    <message>
        <source>Pictures to choose from</source>
        <translation>Bilder zur Auswahl</translation>
    </message>
</context>
<context>
    <name>ImageEditAskClose</name>
    <message>
        <source>Close the image editor?</source>
        <translation>Den Bildeditor schließen?</translation>
    </message>
    <message>
        <source>Changes not applied to the image will be lost.</source>
        <translation>Nicht auf das Bild angewandte Änderungen gehen verloren.</translation>
    </message>
</context>
<context>
    <name>InstanceLock</name>
    <message>
        <source>Another copy of Stowbook uses the data in %1 now.</source>
        <translation>Eine andere Instanz von Stowbook verwendet jetzt die Daten in %1.</translation>
    </message>
    <message>
        <source>The lock file %1 could not be made: the folder is read-only or the disk is full.</source>
        <translation>Die Sperrdatei %1 konnte nicht angelegt werden: Der Ordner ist schreibgeschützt oder der Datenträger ist voll.</translation>
    </message>
    <message>
        <source>Stowbook (process %1) is already running with the data in %2, but it does not answer. Close it, or end that process, and start Stowbook again.</source>
        <translation>Stowbook (Prozess %1) läuft bereits mit den Daten in %2, antwortet aber nicht. Schließen Sie es oder beenden Sie diesen Prozess, und starten Sie Stowbook erneut.</translation>
    </message>
    <message>
        <source>Another start of Stowbook is under way with the data in %1. Wait a few seconds and start Stowbook again.</source>
        <translation>Ein anderer Start von Stowbook mit den Daten in %1 ist im Gange. Warten Sie einige Sekunden und starten Sie Stowbook erneut.</translation>
    </message>
    <message>
        <source>%1 is not a lock file of Stowbook, so Stowbook cannot lock the data in %2. Nothing was saved. Remove %1, then save again.</source>
        <translation>%1 ist keine Sperrdatei von Stowbook, daher kann Stowbook die Daten in %2 nicht sperren. Es wurde nichts gespeichert. Entfernen Sie %1 und speichern Sie dann erneut.</translation>
    </message>
    <message>
        <source>Stowbook found the data in %1 marked as in use by Stowbook on the computer %2 and took it over. If Stowbook is still open there, close it there.</source>
        <translation>Stowbook hat die Daten in %1 als von Stowbook auf dem Computer %2 verwendet vorgefunden und sie übernommen. Falls Stowbook dort noch geöffnet ist, schließen Sie es dort.</translation>
    </message>
    <message>
        <source>The data folder %1 is not the one Stowbook read its data from.</source>
        <translation>Der Datenordner %1 ist nicht der, aus dem Stowbook seine Daten gelesen hat.</translation>
    </message>
</context>
<context>
    <name>InsuranceReportPrintView</name>
    <message>
        <source>Policy #: %1 (EXPIRED)</source>
        <translation>Policennummer: %1 (ABGELAUFEN)</translation>
    </message>
    <message>
        <source>Policy #: %1</source>
        <translation>Policennummer: %1</translation>
    </message>
    <message>
        <source>Total claimed:</source>
        <translation>Summe gefordert:</translation>
    </message>
    <message>
        <source>Total paid:</source>
        <translation>Summe gezahlt:</translation>
    </message>
    <message>
        <source>Item name, policy information</source>
        <translation>Gegenstand, Angaben zur Police</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>Betrag</translation>
    </message>
    <message>
        <source>Claimed/Paid Amount</source>
        <translation>Geforderter/gezahlter Betrag</translation>
    </message>
    <message>
        <source>Expire date</source>
        <translation>Ablaufdatum</translation>
    </message>
    <message>
        <source>Claim date</source>
        <translation>Schadensdatum</translation>
    </message>
</context>
<context>
    <name>InsuranceTab</name>
    <message>
        <source>Company</source>
        <translation>Versicherer</translation>
    </message>
    <message>
        <source>Expiry Date</source>
        <translation>Ablaufdatum</translation>
    </message>
    <message>
        <source>Add a new insurance entry</source>
        <translation>Neue Versicherung hinzufügen</translation>
    </message>
    <message>
        <source>Edit selected insurance entry</source>
        <translation>Ausgewählte Versicherung bearbeiten</translation>
    </message>
    <message>
        <source>Delete selected insurance entry</source>
        <translation>Ausgewählte Versicherung löschen</translation>
    </message>
    <message>
        <source>Insurance policies</source>
        <translation>Versicherungspolicen</translation>
    </message>
    <message>
        <source>Search insurance policies</source>
        <translation>Versicherungspolicen durchsuchen</translation>
    </message>
</context>
<context>
    <name>InventoryBulkActions</name>
    <message>
        <source>Copying ...</source>
        <translation>Kopieren ...</translation>
    </message>
    <message>
        <source>Deleting ...</source>
        <translation>Löschen ...</translation>
    </message>
    <message>
        <source>The change was saved, but these files could not be removed:
%1</source>
        <translation>Die Änderung wurde gespeichert, aber diese Dateien konnten nicht entfernt werden:
%1</translation>
    </message>
</context>
<context>
    <name>InventoryListHeader</name>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Purchase Price</source>
        <translation>Kaufpreis</translation>
    </message>
    <message>
        <source>Purchase Date</source>
        <translation>Kaufdatum</translation>
    </message>
    <message>
        <source>Create Date</source>
        <translation>Erstellungsdatum</translation>
    </message>
    <message>
        <source>Make</source>
        <translation>Hersteller</translation>
    </message>
    <message>
        <source>Sort</source>
        <translation>Sortieren</translation>
    </message>
    <message>
        <source>Choose what the list is sorted by</source>
        <translation>Wählen, wonach die Liste sortiert wird</translation>
    </message>
    <message>
        <source>Show or hide the filters</source>
        <translation>Filter ein- oder ausblenden</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Remove the location, room, collection and tag filters</source>
        <translation>Die Filter für Standort, Raum, Sammlung und Tags entfernen</translation>
    </message>
    <message>
        <source>Expand the item list table</source>
        <translation>Gegenstandsliste aufklappen</translation>
    </message>
    <message>
        <source>Collapse the item list table</source>
        <translation>Gegenstandsliste zuklappen</translation>
    </message>
    <message>
        <source>Sort order</source>
        <translation>Sortierreihenfolge</translation>
    </message>
    <message>
        <source>Sorts the list ascending or descending</source>
        <translation>Sortiert die Liste auf- oder absteigend</translation>
    </message>
    <message>
        <source>Search items</source>
        <translation>Gegenstände durchsuchen</translation>
    </message>
</context>
<context>
    <name>InventoryListModel</name>
    <message>
        <source>Item&apos;s purchase price</source>
        <translation>Kaufpreis des Gegenstands</translation>
    </message>
    <message>
        <source>Item&apos;s purchase date</source>
        <translation>Kaufdatum des Gegenstands</translation>
    </message>
    <message>
        <source>Item&apos;s create date</source>
        <translation>Erstellungsdatum des Gegenstands</translation>
    </message>
    <message>
        <source>Item&apos;s make</source>
        <translation>Hersteller des Gegenstands</translation>
    </message>
    <message>
        <source>Item loaned to %1</source>
        <translation>Gegenstand verliehen an %1</translation>
    </message>
</context>
<context>
    <name>InventoryScreen</name>
    <message>
        <source>Multiple (%1) items</source>
        <translation>Mehrere (%1) Gegenstände</translation>
    </message>
    <message>
        <source>Select tags</source>
        <translation>Tags auswählen</translation>
    </message>
    <message>
        <source>Delete selected inventory item</source>
        <translation>Ausgewählten Inventargegenstand löschen</translation>
    </message>
    <message>
        <source>Add a new inventory item</source>
        <translation>Neuen Inventargegenstand hinzufügen</translation>
    </message>
    <message>
        <source>Edit selected inventory item</source>
        <translation>Ausgewählten Inventargegenstand bearbeiten</translation>
    </message>
    <message>
        <source>Sort by inventory item&apos;s name</source>
        <translation>Nach Name des Gegenstands sortieren</translation>
    </message>
    <message>
        <source>Sort by inventory item&apos;s purchase price</source>
        <translation>Nach Kaufpreis des Gegenstands sortieren</translation>
    </message>
    <message>
        <source>Sort by inventory item&apos;s purchase date</source>
        <translation>Nach Kaufdatum des Gegenstands sortieren</translation>
    </message>
    <message>
        <source>Sort by inventory item&apos;s make</source>
        <translation>Nach Hersteller des Gegenstands sortieren</translation>
    </message>
    <message>
        <source>Sort by inventory item&apos;s create date</source>
        <translation>Nach Erstellungsdatum des Inventargegenstands sortieren</translation>
    </message>
    <message>
        <source>Item details</source>
        <translation>Angaben zum Gegenstand</translation>
    </message>
    <message>
        <source>Items</source>
        <translation>Gegenstände</translation>
    </message>
    <message>
        <source>No web browser could be opened for the address %1.</source>
        <translation>Es konnte kein Webbrowser für die Adresse %1 geöffnet werden.</translation>
    </message>
</context>
<context>
    <name>IssueReport</name>
    <message>
        <source>Issue Report: Stowbook %1</source>
        <translation>Fehlerbericht: Stowbook %1</translation>
    </message>
    <message>
        <source>What I did:




</source>
        <translation>Was ich getan habe:




</translation>
    </message>
    <message>
        <source>What happened:




</source>
        <translation>Was passiert ist:




</translation>
    </message>
    <message>
        <source>What I expected:




</source>
        <translation>Was ich erwartet habe:




</translation>
    </message>
    <message>
        <source>Pellwick Stowbook %1 for Linux - feature request</source>
        <translation>Pellwick Stowbook %1 für Linux – Funktionswunsch</translation>
    </message>
</context>
<context>
    <name>ItemAssignment</name>
    <message>
        <source>Assign a location to selected item(s)</source>
        <translation>Ausgewählten Gegenständen einen Standort zuordnen</translation>
    </message>
    <message>
        <source>Assign a room to selected item(s)</source>
        <translation>Ausgewählten Gegenständen einen Raum zuordnen</translation>
    </message>
    <message>
        <source>Assign a collection to selected item(s)</source>
        <translation>Ausgewählten Gegenständen eine Sammlung zuordnen</translation>
    </message>
    <message>
        <source>Assign a heir to selected item(s)</source>
        <translation>Ausgewählten Gegenständen einen Erben zuordnen</translation>
    </message>
    <message>
        <source>Select destination inventory item</source>
        <translation>Ziel-Inventargegenstand auswählen</translation>
    </message>
    <message>
        <source>Select a packing list</source>
        <translation>Packliste auswählen</translation>
    </message>
    <message>
        <source> - location undefined -</source>
        <translation> - Standort nicht festgelegt -</translation>
    </message>
    <message>
        <source> - room undefined -</source>
        <translation> - Raum nicht festgelegt -</translation>
    </message>
    <message>
        <source> - collection undefined -</source>
        <translation> - Sammlung nicht festgelegt -</translation>
    </message>
    <message>
        <source> - heir undefined -</source>
        <translation> - Erbe nicht festgelegt -</translation>
    </message>
    <message>
        <source> - item undefined -</source>
        <translation> - Gegenstand nicht festgelegt -</translation>
    </message>
    <message>
        <source> - packing list undefined -</source>
        <translation> - Packliste nicht festgelegt -</translation>
    </message>
    <message>
        <source>Please select an item from the drop down list first!</source>
        <translation>Bitte wählen Sie zuerst einen Eintrag aus der Liste!</translation>
    </message>
</context>
<context>
    <name>ItemContextMenu</name>
    <message>
        <source>Edit ...</source>
        <translation>Bearbeiten ...</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Duplizieren</translation>
    </message>
    <message>
        <source>Assign Location ...</source>
        <translation>Standort zuordnen ...</translation>
    </message>
    <message>
        <source>Assign Room ...</source>
        <translation>Raum zuordnen ...</translation>
    </message>
    <message>
        <source>Assign Collection ...</source>
        <translation>Sammlung zuordnen ...</translation>
    </message>
    <message>
        <source>Assign Heir ...</source>
        <translation>Erben zuordnen ...</translation>
    </message>
    <message>
        <source>Add to Packing List ...</source>
        <translation>Zur Packliste hinzufügen ...</translation>
    </message>
    <message>
        <source>Assign Tags ...</source>
        <translation>Tags zuordnen ...</translation>
    </message>
    <message>
        <source>Clear Tags</source>
        <translation>Tags entfernen</translation>
    </message>
    <message>
        <source>Set Purchase Date ...</source>
        <translation>Kaufdatum festlegen ...</translation>
    </message>
    <message>
        <source>Set Create Date ...</source>
        <translation>Erstellungsdatum festlegen ...</translation>
    </message>
    <message>
        <source>Move Documents to Another Item ...</source>
        <translation>Dokumente zu einem anderen Gegenstand verschieben ...</translation>
    </message>
    <message>
        <source>Value Log ...</source>
        <translation>Wertverlauf ...</translation>
    </message>
</context>
<context>
    <name>ItemDetailPane</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Track the value</source>
        <translation>Wert verfolgen</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation>Menge</translation>
    </message>
    <message>
        <source>Serial number</source>
        <translation>Seriennummer</translation>
    </message>
    <message>
        <source>Make</source>
        <translation>Hersteller</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Modell</translation>
    </message>
    <message>
        <source>Year made</source>
        <translation>Baujahr</translation>
    </message>
    <message>
        <source>Condition</source>
        <translation>Zustand</translation>
    </message>
    <message>
        <source>Purchase date</source>
        <translation>Kaufdatum</translation>
    </message>
    <message>
        <source>Purchased from</source>
        <translation>Gekauft bei</translation>
    </message>
    <message>
        <source>Purchase price</source>
        <translation>Kaufpreis</translation>
    </message>
    <message>
        <source>Replacement cost</source>
        <translation>Wiederbeschaffungswert</translation>
    </message>
    <message>
        <source>Current value</source>
        <translation>Aktueller Wert</translation>
    </message>
    <message>
        <source>Warranty issuer</source>
        <translation>Garantiegeber</translation>
    </message>
    <message>
        <source>Warranty term</source>
        <translation>Garantiedauer</translation>
    </message>
    <message>
        <source>Warranty contract</source>
        <translation>Garantievertrag</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Standort</translation>
    </message>
    <message>
        <source>Room</source>
        <translation>Raum</translation>
    </message>
    <message>
        <source>Collection</source>
        <translation>Sammlung</translation>
    </message>
    <message>
        <source>Heir</source>
        <translation>Erbe</translation>
    </message>
    <message>
        <source>Property address</source>
        <translation>Adresse der Immobilie</translation>
    </message>
    <message>
        <source>Manager</source>
        <translation>Verwalter</translation>
    </message>
    <message>
        <source>Floor area</source>
        <translation>Wohnfläche</translation>
    </message>
    <message>
        <source>Lot area</source>
        <translation>Grundstücksfläche</translation>
    </message>
    <message>
        <source>Property ID</source>
        <translation>Objekt-ID</translation>
    </message>
    <message>
        <source>Web page</source>
        <translation>Webseite</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Open the web page in the browser</source>
        <translation>Die Webseite im Browser öffnen</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notizen</translation>
    </message>
    <message>
        <source>Value Log</source>
        <translation>Wertverlauf</translation>
    </message>
    <message>
        <source>Show the item&apos;s value in every monthly value record</source>
        <translation>Den Wert des Gegenstands in jedem monatlichen Werteintrag zeigen</translation>
    </message>
</context>
<context>
    <name>ItemDetailTexts</name>
    <message numerus="yes">
        <source>%n month(s)</source>
        <translation>
            <numerusform>%n Monat</numerusform>
            <numerusform>%n Monate</numerusform>
        </translation>
    </message>
    <message>
        <source>Custom field %1</source>
        <translation>Eigenes Feld %1</translation>
    </message>
</context>
<context>
    <name>ItemDocumentsPane</name>
    <message>
        <source>Assigned documents</source>
        <translation>Zugeordnete Dokumente</translation>
    </message>
    <message>
        <source>Available documents</source>
        <translation>Verfügbare Dokumente</translation>
    </message>
    <message>
        <source>&lt; Assign</source>
        <translation>&lt; Zuordnen</translation>
    </message>
    <message>
        <source>Remove &gt;</source>
        <translation>Entfernen &gt;</translation>
    </message>
</context>
<context>
    <name>ItemEditorForm</name>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Archived</source>
        <translation>Archiviert</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Add the chosen tag</source>
        <translation>Gewählten Tag hinzufügen</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Purchase &amp;&amp; Value</source>
        <translation>Kauf &amp;&amp; Wert</translation>
    </message>
    <message>
        <source>Warranty</source>
        <translation>Garantie</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>Immobilie</translation>
    </message>
    <message>
        <source>Custom Fields</source>
        <translation>Eigene Felder</translation>
    </message>
    <message>
        <source>Documents</source>
        <translation>Dokumente</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Beschreibung:</translation>
    </message>
    <message>
        <source>Serial number:</source>
        <translation>Seriennummer:</translation>
    </message>
    <message>
        <source>Make:</source>
        <translation>Hersteller:</translation>
    </message>
    <message>
        <source>Model:</source>
        <translation>Modell:</translation>
    </message>
    <message>
        <source>Year made:</source>
        <translation>Baujahr:</translation>
    </message>
    <message>
        <source>Condition:</source>
        <translation>Zustand:</translation>
    </message>
    <message>
        <source>Quantity:</source>
        <translation>Menge:</translation>
    </message>
    <message>
        <source>Weight:</source>
        <translation>Gewicht:</translation>
    </message>
    <message>
        <source>Location:</source>
        <translation>Standort:</translation>
    </message>
    <message>
        <source>Room:</source>
        <translation>Raum:</translation>
    </message>
    <message>
        <source>Collection:</source>
        <translation>Sammlung:</translation>
    </message>
    <message>
        <source>Heir:</source>
        <translation>Erbe:</translation>
    </message>
    <message>
        <source>Tags:</source>
        <translation>Tags:</translation>
    </message>
    <message>
        <source>Notes:</source>
        <translation>Notizen:</translation>
    </message>
    <message>
        <source>Issued by:</source>
        <translation>Ausgestellt von:</translation>
    </message>
    <message>
        <source>Contract:</source>
        <translation>Vertrag:</translation>
    </message>
    <message>
        <source>Term (months):</source>
        <translation>Laufzeit (Monate):</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>Adresse:</translation>
    </message>
    <message>
        <source>Property ID:</source>
        <translation>Objekt-ID:</translation>
    </message>
    <message>
        <source>Property URL:</source>
        <translation>Objekt-URL:</translation>
    </message>
    <message>
        <source>Manager:</source>
        <translation>Verwalter:</translation>
    </message>
    <message>
        <source>Floor area:</source>
        <translation>Wohnfläche:</translation>
    </message>
    <message>
        <source>Lot area:</source>
        <translation>Grundstücksfläche:</translation>
    </message>
    <message>
        <source> - location undefined -</source>
        <translation> - Standort nicht festgelegt -</translation>
    </message>
    <message>
        <source> - room undefined -</source>
        <translation> - Raum nicht festgelegt -</translation>
    </message>
    <message>
        <source> - heir undefined -</source>
        <translation> - Erbe nicht festgelegt -</translation>
    </message>
    <message>
        <source> - collection undefined -</source>
        <translation> - Sammlung nicht festgelegt -</translation>
    </message>
    <message>
        <source>Tags</source>
        <translation>Tags</translation>
    </message>
    <message>
        <source>Item fields</source>
        <translation>Felder des Gegenstands</translation>
    </message>
</context>
<context>
    <name>ItemEditorState</name>
    <message>
        <source>ERROR: Inventory item&apos;s name cannot be empty!</source>
        <translation>FEHLER: Der Name des Inventargegenstands darf nicht leer sein!</translation>
    </message>
    <message>
        <source>quantity</source>
        <translation>Menge</translation>
    </message>
    <message>
        <source>weight</source>
        <translation>Gewicht</translation>
    </message>
    <message>
        <source>warranty term</source>
        <translation>Garantiedauer</translation>
    </message>
    <message>
        <source>custom number</source>
        <translation>Eigenes Feld</translation>
    </message>
    <message>
        <source>year made</source>
        <translation>Baujahr</translation>
    </message>
    <message>
        <source>depreciation percentage</source>
        <translation>Abschreibungssatz</translation>
    </message>
    <message>
        <source>ERROR: The purchase price &quot;%1&quot; is not an amount. Type a number such as %2.</source>
        <translation>FEHLER: Der Kaufpreis „%1“ ist kein Betrag. Geben Sie eine Zahl wie %2 ein.</translation>
    </message>
    <message>
        <source>ERROR: The replacement cost &quot;%1&quot; is not an amount. Type a number such as %2.</source>
        <translation>FEHLER: Der Wiederbeschaffungswert „%1“ ist kein Betrag. Geben Sie eine Zahl wie %2 ein.</translation>
    </message>
    <message>
        <source>ERROR: %1</source>
        <translation>FEHLER: %1</translation>
    </message>
</context>
<context>
    <name>ItemFilter</name>
    <message>
        <source>Clear</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>ItemFilterBox</name>
    <message>
        <source>Show archived items</source>
        <translation>Archivierte Gegenstände zeigen</translation>
    </message>
    <message>
        <source>Only items without</source>
        <translation>Nur Gegenstände ohne</translation>
    </message>
    <message>
        <source>Click to choose the tags of the filter</source>
        <translation>Klicken, um die Tags des Filters zu wählen</translation>
    </message>
    <message>
        <source>AND</source>
        <translation>UND</translation>
    </message>
    <message>
        <source>OR</source>
        <translation>ODER</translation>
    </message>
    <message>
        <source>AND: items carry every chosen tag; OR: items carry any of them</source>
        <translation>UND: Gegenstände tragen alle gewählten Tags; ODER: Gegenstände tragen mindestens einen davon</translation>
    </message>
    <message>
        <source>Room</source>
        <translation>Raum</translation>
    </message>
    <message>
        <source>Tags</source>
        <translation>Tags</translation>
    </message>
    <message>
        <source>Collection</source>
        <translation>Sammlung</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Standort</translation>
    </message>
    <message>
        <source>Tag match</source>
        <translation>Verknüpfung der Tags</translation>
    </message>
</context>
<context>
    <name>ItemFilterBoxController</name>
    <message>
        <source> - All Locations -</source>
        <translation> - Alle Standorte -</translation>
    </message>
    <message>
        <source> - All Rooms -</source>
        <translation> - Alle Räume -</translation>
    </message>
    <message>
        <source> - All Collections -</source>
        <translation> - Alle Sammlungen -</translation>
    </message>
    <message>
        <source>Click To Select Tags</source>
        <translation>Klicken, um Tags zu wählen</translation>
    </message>
</context>
<context>
    <name>ItemFilterChoices</name>
    <message>
        <source> - All Locations -</source>
        <translation> - Alle Standorte -</translation>
    </message>
    <message>
        <source> - All Rooms -</source>
        <translation> - Alle Räume -</translation>
    </message>
    <message>
        <source> - All Collections -</source>
        <translation> - Alle Sammlungen -</translation>
    </message>
</context>
<context>
    <name>ItemNumberText</name>
    <message>
        <source>The %1 &quot;%2&quot; is not a whole number from %3 to %4.</source>
        <translation>„%2“ im Feld %1 ist keine ganze Zahl von %3 bis %4.</translation>
    </message>
    <message>
        <source>The %1 &quot;%2&quot; is not a number. Type a number such as %3.</source>
        <translation>„%2“ im Feld %1 ist keine Zahl. Geben Sie eine Zahl wie %3 ein.</translation>
    </message>
</context>
<context>
    <name>ItemRecordTabs</name>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Documents</source>
        <translation>Dokumente</translation>
    </message>
    <message>
        <source>Journal</source>
        <translation>Journal</translation>
    </message>
    <message>
        <source>Insurance</source>
        <translation>Versicherung</translation>
    </message>
    <message>
        <source>Claims</source>
        <translation>Schadensfälle</translation>
    </message>
    <message>
        <source>Loans</source>
        <translation>Ausleihen</translation>
    </message>
    <message>
        <source>Events</source>
        <translation>Termine</translation>
    </message>
    <message>
        <source>Map</source>
        <translation>Karte</translation>
    </message>
    <message>
        <source>Maps are not available in this version.</source>
        <translation>Karten sind in dieser Version nicht verfügbar.</translation>
    </message>
    <message>
        <source>Show all items on the map</source>
        <translation>Alle Gegenstände auf der Karte zeigen</translation>
    </message>
    <message>
        <source>Selected item</source>
        <translation>Ausgewählter Gegenstand</translation>
    </message>
</context>
<context>
    <name>ItemSelectionPopover</name>
    <message>
        <source>Select items</source>
        <translation>Gegenstände auswählen</translation>
    </message>
</context>
<context>
    <name>ItemValueControls</name>
    <message>
        <source>Choose a date</source>
        <translation>Datum wählen</translation>
    </message>
    <message>
        <source>Foreign currency</source>
        <translation>Fremdwährung</translation>
    </message>
    <message>
        <source>Track value</source>
        <translation>Wert verfolgen</translation>
    </message>
    <message>
        <source>Depreciable</source>
        <translation>Abschreibbar</translation>
    </message>
    <message>
        <source>Depreciation per year:</source>
        <translation>Abschreibung pro Jahr:</translation>
    </message>
    <message>
        <source>Purchase date:</source>
        <translation>Kaufdatum:</translation>
    </message>
    <message>
        <source>Purchase price:</source>
        <translation>Kaufpreis:</translation>
    </message>
    <message>
        <source>Replacement cost:</source>
        <translation>Wiederbeschaffungswert:</translation>
    </message>
    <message>
        <source>Purchased from:</source>
        <translation>Gekauft bei:</translation>
    </message>
    <message>
        <source>Created:</source>
        <translation>Erstellt:</translation>
    </message>
    <message>
        <source>Purchase date</source>
        <translation>Kaufdatum</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Erstellt</translation>
    </message>
</context>
<context>
    <name>ItemWebAddress</name>
    <message>
        <source>Only web addresses (http:// or https://) can be opened. &quot;%1&quot; was not opened.</source>
        <translation>Nur Webadressen (http:// oder https://) können geöffnet werden. „%1“ wurde nicht geöffnet.</translation>
    </message>
</context>
<context>
    <name>JournalEntryForm</name>
    <message>
        <source>Journal entry cannot be empty!</source>
        <translation>Der Journaleintrag darf nicht leer sein!</translation>
    </message>
    <message>
        <source>The date &quot;%1&quot; could not be read. Type it as %2 or pick it in the calendar.</source>
        <translation>Das Datum „%1“ konnte nicht gelesen werden. Geben Sie es als %2 ein oder wählen Sie es im Kalender.</translation>
    </message>
    <message>
        <source>The amount &quot;%1&quot; could not be read. Type a number such as %2.</source>
        <translation>Der Betrag „%1“ konnte nicht gelesen werden. Geben Sie eine Zahl wie %2 ein.</translation>
    </message>
</context>
<context>
    <name>JournalTab</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>Betrag</translation>
    </message>
    <message>
        <source>Add a new journal entry</source>
        <translation>Neuen Journaleintrag hinzufügen</translation>
    </message>
    <message>
        <source>Edit selected journal entry</source>
        <translation>Ausgewählten Journaleintrag bearbeiten</translation>
    </message>
    <message>
        <source>Delete selected journal entry</source>
        <translation>Ausgewählten Journaleintrag löschen</translation>
    </message>
    <message>
        <source>Journal entries</source>
        <translation>Journaleinträge</translation>
    </message>
    <message>
        <source>Search journal entries</source>
        <translation>Journaleinträge durchsuchen</translation>
    </message>
</context>
<context>
    <name>ItemValueLogPopover</name>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Monthly values</source>
        <translation>Monatswerte</translation>
    </message>
</context>
<context>
    <name>Store</name>
    <message>
        <source>one entry of a kind that does not belong there was left out</source>
        <translation>ein Eintrag einer Art, die dort nicht hingehört, wurde ausgelassen</translation>
    </message>
    <message>
        <source>%1 entries of a kind that does not belong there were left out</source>
        <translation>%1 Einträge einer Art, die dort nicht hingehört, wurden ausgelassen</translation>
    </message>
    <message>
        <source>one date could not be read and was left out</source>
        <translation>ein Datum konnte nicht gelesen werden und wurde ausgelassen</translation>
    </message>
    <message>
        <source>%1 dates could not be read and were left out</source>
        <translation>%1 Datumsangaben konnten nicht gelesen werden und wurden ausgelassen</translation>
    </message>
    <message>
        <source>one value was converted to fit its field</source>
        <translation>ein Wert wurde passend zu seinem Feld umgewandelt</translation>
    </message>
    <message>
        <source>%1 values were converted to fit their fields</source>
        <translation>%1 Werte wurden passend zu ihren Feldern umgewandelt</translation>
    </message>
    <message>
        <source>one entry stood twice and only the later one was read</source>
        <translation>ein Eintrag stand doppelt darin, und nur der spätere wurde gelesen</translation>
    </message>
    <message>
        <source>%1 entries stood twice and only the later ones were read</source>
        <translation>%1 Einträge standen doppelt darin, und nur die späteren wurden gelesen</translation>
    </message>
    <message>
        <source>one text held damaged characters, which were replaced</source>
        <translation>ein Text enthielt beschädigte Zeichen, die ersetzt wurden</translation>
    </message>
    <message>
        <source>%1 texts held damaged characters, which were replaced</source>
        <translation>%1 Texte enthielten beschädigte Zeichen, die ersetzt wurden</translation>
    </message>
    <message>
        <source>one entry name held damaged characters and its value was left out</source>
        <translation>ein Eintragsname enthielt beschädigte Zeichen, und sein Wert wurde ausgelassen</translation>
    </message>
    <message>
        <source>%1 entry names held damaged characters and their values were left out</source>
        <translation>%1 Eintragsnamen enthielten beschädigte Zeichen, und ihre Werte wurden ausgelassen</translation>
    </message>
    <message>
        <source>one entry this version does not know was left out</source>
        <translation>ein Eintrag, den diese Version nicht kennt, wurde ausgelassen</translation>
    </message>
    <message>
        <source>%1 entries this version does not know were left out</source>
        <translation>%1 Einträge, die diese Version nicht kennt, wurden ausgelassen</translation>
    </message>
</context>
<context>
    <name>MonthlyValuesEditor</name>
    <message>
        <source>ERROR: A total value record for this period already exists.</source>
        <translation>FEHLER: Für diesen Zeitraum gibt es bereits einen Gesamtwerteintrag.</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Notiz</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Total:</source>
        <translation>Gesamt:</translation>
    </message>
    <message>
        <source>NEW</source>
        <translation>NEU</translation>
    </message>
    <message>
        <source>EDIT</source>
        <translation>BEARBEITEN</translation>
    </message>
    <message>
        <source>The value &quot;%1&quot; could not be read. Type an amount such as %2.</source>
        <translation>Der Wert „%1“ konnte nicht gelesen werden. Geben Sie einen Betrag wie %2 ein.</translation>
    </message>
    <message>
        <source>The values add up to more than can be stored. Correct the largest value, then save again.</source>
        <translation>Die Summe der Werte ist größer, als gespeichert werden kann. Korrigieren Sie den größten Wert und speichern Sie erneut.</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Monat</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Jahr</translation>
    </message>
    <message>
        <source>Values</source>
        <translation>Werte</translation>
    </message>
    <message>
        <source>Monthly values</source>
        <translation>Monatswerte</translation>
    </message>
</context>
<context>
    <name>MonthSummaryPanel</name>
    <message>
        <source>The chart could not be printed: the printer or file cannot be written.</source>
        <translation>Das Diagramm konnte nicht gedruckt werden: Drucker oder Datei können nicht beschrieben werden.</translation>
    </message>
    <message>
        <source>Print now</source>
        <translation>Jetzt drucken</translation>
    </message>
    <message>
        <source>Goal</source>
        <translation>Ziel</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Veränderung</translation>
    </message>
    <message>
        <source>Assets</source>
        <translation>Vermögen</translation>
    </message>
    <message>
        <source>Liabilities</source>
        <translation>Verbindlichkeiten</translation>
    </message>
    <message>
        <source>Since the start of the year</source>
        <translation>Seit Jahresbeginn</translation>
    </message>
    <message>
        <source>Year over year</source>
        <translation>Gegenüber dem Vorjahr</translation>
    </message>
    <message>
        <source>Inventory Value History</source>
        <translation>Verlauf des Inventarwerts</translation>
    </message>
    <message>
        <source>Assets/Liabilities History</source>
        <translation>Verlauf von Vermögen und Verbindlichkeiten</translation>
    </message>
    <message>
        <source>Asset Category History - %1</source>
        <translation>Verlauf des Inventargegenstands - %1</translation>
    </message>
    <message>
        <source>Liability Category History - %1</source>
        <translation>Verlauf der Verbindlichkeit - %1</translation>
    </message>
</context>
<context>
    <name>SettingsPanel</name>
    <message>
        <source>Lock Stowbook with a password</source>
        <translation>Stowbook mit einem Passwort sperren</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Passwort:</translation>
    </message>
    <message>
        <source>Password again:</source>
        <translation>Passwort wiederholen:</translation>
    </message>
    <message>
        <source>Password hint:</source>
        <translation>Passwort-Hinweis:</translation>
    </message>
    <message>
        <source>Purchase prices are per unit</source>
        <translation>Kaufpreise gelten pro Stück</translation>
    </message>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Hell</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Dunkel</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Englisch</translation>
    </message>
    <message>
        <source>German</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Exchange Rates ...</source>
        <translation>Wechselkurse ...</translation>
    </message>
    <message>
        <source>Data Log ...</source>
        <translation>Datenprotokoll ...</translation>
    </message>
    <message>
        <source>Custom field A:</source>
        <translation>Eigenes Feld A:</translation>
    </message>
    <message>
        <source>Custom field B:</source>
        <translation>Eigenes Feld B:</translation>
    </message>
    <message>
        <source>Custom field C:</source>
        <translation>Eigenes Feld C:</translation>
    </message>
    <message>
        <source>Custom field D:</source>
        <translation>Eigenes Feld D:</translation>
    </message>
    <message>
        <source>Weight unit:</source>
        <translation>Gewichtseinheit:</translation>
    </message>
    <message>
        <source>Appearance:</source>
        <translation>Erscheinungsbild:</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>Sprache:</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Items</source>
        <translation>Gegenstände</translation>
    </message>
    <message>
        <source>Application</source>
        <translation>Anwendung</translation>
    </message>
    <message>
        <source>A password cannot be set here: no keyring (Secret Service) answers on this system. Start your desktop&apos;s keyring, then open the settings again.</source>
        <translation>Hier kann kein Passwort festgelegt werden: Auf diesem System antwortet kein Schlüsselbund (Secret Service). Starten Sie den Schlüsselbund Ihres Desktops und öffnen Sie dann die Einstellungen erneut.</translation>
    </message>
    <message>
        <source>The keyring reported: %1</source>
        <translation>Der Schlüsselbund meldete: %1</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
</context>
<context>
    <name>KeychainSecretStore</name>
    <message>
        <source>The keyring failed (%1).</source>
        <translation>Fehler im Schlüsselbund (%1).</translation>
    </message>
    <message>
        <source>No keyring is reachable: the session has no message bus.</source>
        <translation>Kein Schlüsselbund erreichbar: Die Sitzung hat keinen Nachrichtenbus.</translation>
    </message>
</context>
<context>
    <name>KeyringLockView</name>
    <message>
        <source>A password was set, but the keyring that keeps it cannot be asked now, so the password cannot be checked. Start or unlock your desktop&apos;s keyring (a Secret Service such as its password manager), then try again.</source>
        <translation>Ein Passwort wurde festgelegt, aber der Schlüsselbund, der es aufbewahrt, kann gerade nicht gefragt werden, daher lässt sich das Passwort nicht prüfen. Starten oder entsperren Sie den Schlüsselbund Ihrer Arbeitsumgebung (einen Secret Service wie ihre Passwortverwaltung) und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Stowbook is locked</source>
        <translation>Stowbook ist gesperrt</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Try Again</source>
        <translation>Erneut versuchen</translation>
    </message>
</context>
<context>
    <name>LineChartScreen</name>
    <message>
        <source>Value history</source>
        <translation>Wertverlauf</translation>
    </message>
    <message>
        <source>The arrow keys go from point to point; Enter shows the point&apos;s value</source>
        <translation>Die Pfeiltasten gehen von Punkt zu Punkt; die Eingabetaste zeigt den Wert des Punkts</translation>
    </message>
    <message>
        <source>Assets</source>
        <translation>Vermögen</translation>
    </message>
    <message>
        <source>Liabilities</source>
        <translation>Verbindlichkeiten</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1, %2: %3</source>
        <translation>%1, %2: %3</translation>
    </message>
    <message>
        <source>Show chart types &amp; settings menu</source>
        <translation>Menü für Diagrammtypen und Einstellungen zeigen</translation>
    </message>
    <message>
        <source>Tag filtering</source>
        <translation>Nach Tags filtern</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>60 months</source>
        <translation>60 Monate</translation>
    </message>
    <message>
        <source>12 months</source>
        <translation>12 Monate</translation>
    </message>
    <message>
        <source>Year to date</source>
        <translation>Seit Jahresbeginn</translation>
    </message>
    <message>
        <source>Inventory value history</source>
        <translation>Verlauf des Inventarwerts</translation>
    </message>
    <message>
        <source>Item value history- %1</source>
        <translation>Wertverlauf des Gegenstands – %1</translation>
    </message>
    <message>
        <source>Inventory item history - %1</source>
        <translation>Verlauf des Inventargegenstands – %1</translation>
    </message>
    <message>
        <source>Inventory Value History</source>
        <translation>Verlauf des Inventarwerts</translation>
    </message>
    <message>
        <source>Print chart</source>
        <translation>Diagramm drucken</translation>
    </message>
    <message>
        <source>Copy chart to clipboard</source>
        <translation>Diagramm in die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>Print Chart...</source>
        <translation>Diagramm drucken …</translation>
    </message>
    <message>
        <source>Copy Chart</source>
        <translation>Diagramm kopieren</translation>
    </message>
    <message>
        <source>Tags history: %1</source>
        <translation>Tag-Verlauf: %1</translation>
    </message>
    <message>
        <source>Tags value history: %1</source>
        <translation>Wertverlauf der Tags: %1</translation>
    </message>
    <message>
        <source>Collection value history - %1</source>
        <translation>Wertverlauf der Sammlung - %1</translation>
    </message>
    <message>
        <source>Location value history - %1</source>
        <translation>Wertverlauf des Standorts - %1</translation>
    </message>
    <message>
        <source>Period</source>
        <translation>Zeitraum</translation>
    </message>
</context>
<context>
    <name>ListReport</name>
    <message>
        <source>(items with unspecified location)</source>
        <translation>(Gegenstände ohne Standortangabe)</translation>
    </message>
    <message>
        <source>(room not specified)</source>
        <translation>(Raum nicht angegeben)</translation>
    </message>
    <message>
        <source>Item name</source>
        <translation>Gegenstand</translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation>Menge</translation>
    </message>
    <message>
        <source>Serial #</source>
        <translation>Serien-Nr.</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>Total value of custom item field: %1</source>
        <translation>Gesamtwert des eigenen Felds: %1</translation>
    </message>
    <message>
        <source>Total replacement value of listed items: </source>
        <translation>Gesamter Wiederbeschaffungswert der aufgeführten Gegenstände: </translation>
    </message>
    <message>
        <source>Total value of listed items: </source>
        <translation>Gesamtwert der aufgeführten Gegenstände: </translation>
    </message>
    <message numerus="yes">
        <source>%1 - %n item(s)</source>
        <translation>
            <numerusform>%1 – %n Gegenstand</numerusform>
            <numerusform>%1 – %n Gegenstände</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ChartSettingsPopover</name>
    <message>
        <source>Stacked assets and liabilities</source>
        <translation>Vermögen und Verbindlichkeiten gestapelt</translation>
    </message>
    <message>
        <source>Show changes</source>
        <translation>Änderungen zeigen</translation>
    </message>
    <message>
        <source>Show percent</source>
        <translation>Prozent zeigen</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Gesamt</translation>
    </message>
    <message>
        <source>Item</source>
        <translation>Gegenstand</translation>
    </message>
    <message>
        <source>Tags</source>
        <translation>Tags</translation>
    </message>
    <message>
        <source>Collection</source>
        <translation>Sammlung</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Standort</translation>
    </message>
    <message>
        <source>Show symbols</source>
        <translation>Symbole zeigen</translation>
    </message>
    <message>
        <source>Show area</source>
        <translation>Fläche zeigen</translation>
    </message>
    <message>
        <source>Line width</source>
        <translation>Linienbreite</translation>
    </message>
    <message>
        <source>Chart of</source>
        <translation>Diagramm für</translation>
    </message>
</context>
<context>
    <name>LoanReport</name>
    <message>
        <source>Item Name, Loan/Return Date</source>
        <translation>Gegenstand, Verleih-/Rückgabedatum</translation>
    </message>
    <message>
        <source>Loaned To</source>
        <translation>Verliehen an</translation>
    </message>
</context>
<context>
    <name>LoansTab</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Add a new loan record</source>
        <translation>Neue Ausleihe hinzufügen</translation>
    </message>
    <message>
        <source>Edit selected loan record</source>
        <translation>Ausgewählte Ausleihe bearbeiten</translation>
    </message>
    <message>
        <source>Delete selected loan record</source>
        <translation>Ausgewählte Ausleihe löschen</translation>
    </message>
    <message>
        <source>Mark as returned</source>
        <translation>Als zurückgegeben markieren</translation>
    </message>
    <message>
        <source>Loans</source>
        <translation>Ausleihen</translation>
    </message>
    <message>
        <source>Search loans</source>
        <translation>Ausleihen durchsuchen</translation>
    </message>
</context>
<context>
    <name>DeleteLocationDialog</name>
    <message>
        <source>Delete the selected location?</source>
        <translation>Den ausgewählten Standort löschen?</translation>
    </message>
    <message>
        <source>The location will be removed from all assigned items. This cannot be undone.</source>
        <translation>Der Standort wird aus allen zugeordneten Gegenständen entfernt. Dies kann nicht rückgängig gemacht werden.</translation>
    </message>
</context>
<context>
    <name>LocationEditor</name>
    <message>
        <source>Add a new property location/partition</source>
        <translation>Neuen Standort/Bereich hinzufügen</translation>
    </message>
    <message>
        <source>Edit property location/partition</source>
        <translation>Standort/Bereich bearbeiten</translation>
    </message>
    <message>
        <source>A location/partition name cannot be empty!</source>
        <translation>Der Name des Standorts/Bereichs darf nicht leer sein!</translation>
    </message>
    <message>
        <source>A location/partition with the same name already exists!</source>
        <translation>Einen Standort/Bereich mit diesem Namen gibt es bereits!</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>Coordinates</source>
        <translation>Koordinaten</translation>
    </message>
    <message>
        <source>Choose…</source>
        <translation>Wählen…</translation>
    </message>
    <message>
        <source>Longitude</source>
        <translation>Längengrad</translation>
    </message>
    <message>
        <source>Latitude</source>
        <translation>Breitengrad</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>Adresse:</translation>
    </message>
    <message>
        <source>Latitude, longitude:</source>
        <translation>Breite, Länge:</translation>
    </message>
    <message>
        <source>Lot area:</source>
        <translation>Grundstücksfläche:</translation>
    </message>
    <message>
        <source>Floor area:</source>
        <translation>Wohnfläche:</translation>
    </message>
    <message>
        <source>Listing ID:</source>
        <translation>Objekt-ID:</translation>
    </message>
    <message>
        <source>Listing URL:</source>
        <translation>Objekt-URL:</translation>
    </message>
    <message>
        <source>Purchase date:</source>
        <translation>Kaufdatum:</translation>
    </message>
    <message>
        <source>Purchase price:</source>
        <translation>Kaufpreis:</translation>
    </message>
    <message>
        <source>Estimated value:</source>
        <translation>Geschätzter Wert:</translation>
    </message>
    <message>
        <source>Mortgage amount:</source>
        <translation>Hypothekenbetrag:</translation>
    </message>
    <message>
        <source>Interest rate:</source>
        <translation>Zinssatz:</translation>
    </message>
    <message>
        <source>Bank:</source>
        <translation>Bank:</translation>
    </message>
    <message>
        <source>Manager:</source>
        <translation>Verwalter:</translation>
    </message>
    <message>
        <source>Tenant:</source>
        <translation>Mieter:</translation>
    </message>
    <message>
        <source>interest rate</source>
        <translation>Zinssatz</translation>
    </message>
    <message>
        <source>The latitude &quot;%1&quot; is not a number from -90 to 90. Type it with a point, such as 45.5.</source>
        <translation>Der Breitengrad „%1“ ist keine Zahl von -90 bis 90. Geben Sie ihn mit Punkt ein, etwa 45.5.</translation>
    </message>
    <message>
        <source>The longitude &quot;%1&quot; is not a number from -180 to 180. Type it with a point, such as -122.6.</source>
        <translation>Der Längengrad „%1“ ist keine Zahl von -180 bis 180. Geben Sie ihn mit Punkt ein, etwa -122.6.</translation>
    </message>
    <message>
        <source>An amount or the interest rate is not a valid number! Type a number such as %1.</source>
        <translation>Ein Betrag oder der Zinssatz ist keine gültige Zahl! Geben Sie eine Zahl wie %1 ein.</translation>
    </message>
</context>
<context>
    <name>LocationsScreen</name>
    <message>
        <source>Locations</source>
        <translation>Standorte</translation>
    </message>
    <message>
        <source>Add a new location/partition</source>
        <translation>Neuen Standort/Bereich hinzufügen</translation>
    </message>
    <message>
        <source>Edit selected location/partition</source>
        <translation>Ausgewählten Standort/Bereich bearbeiten</translation>
    </message>
    <message>
        <source>Delete selected location/partition</source>
        <translation>Ausgewählten Standort/Bereich löschen</translation>
    </message>
    <message>
        <source>Map</source>
        <translation>Karte</translation>
    </message>
    <message>
        <source>Items</source>
        <translation>Gegenstände</translation>
    </message>
    <message>
        <source>Insurance</source>
        <translation>Versicherung</translation>
    </message>
    <message>
        <source>Claims</source>
        <translation>Schadensfälle</translation>
    </message>
    <message>
        <source>Documents</source>
        <translation>Dokumente</translation>
    </message>
    <message>
        <source>Estimated value</source>
        <translation>Geschätzter Wert</translation>
    </message>
    <message>
        <source>Items at the location</source>
        <translation>Gegenstände am Standort</translation>
    </message>
    <message>
        <source>Search locations</source>
        <translation>Standorte durchsuchen</translation>
    </message>
    <message>
        <source>Selected location</source>
        <translation>Ausgewählter Standort</translation>
    </message>
</context>
<context>
    <name>ImageEditor</name>
    <message>
        <source>Image editor</source>
        <translation>Bildbearbeitung</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Crop</source>
        <translation>Zuschneiden</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Anwenden</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation>Drehen</translation>
    </message>
    <message>
        <source>Adjust</source>
        <translation>Anpassen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Winkel</translation>
    </message>
    <message>
        <source>Saving ...</source>
        <translation>Speichern ...</translation>
    </message>
    <message>
        <source>Error saving the file.</source>
        <translation>Fehler beim Speichern der Datei.</translation>
    </message>
    <message>
        <source>An error happened while trying to save your image! Your image changes have not been saved.</source>
        <translation>Beim Speichern Ihres Bildes ist ein Fehler aufgetreten! Ihre Bildänderungen wurden nicht gespeichert.</translation>
    </message>
    <message>
        <source>Your picture was saved, but the data file that names its new thumbnail was not: %1</source>
        <translation>Ihr Bild wurde gespeichert, die Datendatei, die seine neue Miniatur nennt, aber nicht: %1</translation>
    </message>
</context>
<context>
    <name>ImageEditorWindow</name>
    <message>
        <source>Adjust</source>
        <translation>Anpassen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>ImageScalingPanel</name>
    <message>
        <source>Test 1</source>
        <translation>Test 1</translation>
    </message>
    <message>
        <source>Test 2</source>
        <translation>Test 2</translation>
    </message>
    <message>
        <source>Test 3</source>
        <translation>Test 3</translation>
    </message>
</context>
<context>
    <name>QrDecoder</name>
    <message>
        <source>The picture is too large to read codes from</source>
        <translation>Das Bild ist zu groß, um Codes daraus zu lesen</translation>
    </message>
    <message>
        <source>Not enough memory to read the codes</source>
        <translation>Nicht genug Speicher, um die Codes zu lesen</translation>
    </message>
    <message>
        <source>No qr codes found</source>
        <translation>Keine QR-Codes gefunden</translation>
    </message>
</context>
<context>
    <name>MailService</name>
    <message>
        <source>No e-mail program could be started. You can attach the file yourself: %1</source>
        <translation>Es konnte kein E-Mail-Programm gestartet werden. Sie können die Datei selbst anhängen: %1</translation>
    </message>
</context>
<context>
    <name>MergeImport</name>
    <message>
        <source>The list of the files to merge could not be written (%1), so nothing was merged.</source>
        <translation>Die Liste der zusammenzuführenden Dateien konnte nicht geschrieben werden (%1), deshalb wurde nichts zusammengeführt.</translation>
    </message>
</context>
<context>
    <name>MergeSummary</name>
    <message numerus="yes">
        <source>%n document(s) were left out, since a file of theirs could not be moved into the documents folder; their files: %1.</source>
        <translation>
            <numerusform>%n Dokument wurde nicht übernommen, da eine seiner Dateien nicht in den Dokumentenordner verschoben werden konnte; seine Dateien: %1.</numerusform>
            <numerusform>%n Dokumente wurden nicht übernommen, da eine ihrer Dateien nicht in den Dokumentenordner verschoben werden konnte; ihre Dateien: %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>tags</source>
        <translation>Tags</translation>
    </message>
    <message>
        <source>collections</source>
        <translation>Sammlungen</translation>
    </message>
    <message>
        <source>rooms</source>
        <translation>Räume</translation>
    </message>
    <message>
        <source>contacts</source>
        <translation>Kontakte</translation>
    </message>
    <message>
        <source>packing lists</source>
        <translation>Packlisten</translation>
    </message>
    <message>
        <source>locations</source>
        <translation>Standorte</translation>
    </message>
    <message>
        <source>items</source>
        <translation>Gegenstände</translation>
    </message>
    <message>
        <source>documents</source>
        <translation>Dokumente</translation>
    </message>
    <message>
        <source>policies</source>
        <translation>Policen</translation>
    </message>
    <message>
        <source>claims</source>
        <translation>Schadensfälle</translation>
    </message>
    <message>
        <source>journal entries</source>
        <translation>Journaleinträge</translation>
    </message>
    <message>
        <source>events</source>
        <translation>Termine</translation>
    </message>
    <message>
        <source>loans</source>
        <translation>Verleihungen</translation>
    </message>
    <message>
        <source>trips</source>
        <translation>Reisen</translation>
    </message>
    <message>
        <source>monthly value records</source>
        <translation>Monatswerte</translation>
    </message>
    <message>
        <source>library documents</source>
        <translation>Bibliotheksdokumente</translation>
    </message>
    <message>
        <source>liability categories</source>
        <translation>Verbindlichkeiten</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>nothing</source>
        <translation>nichts</translation>
    </message>
    <message>
        <source>Merged: %1.</source>
        <translation>Zusammengeführt: %1.</translation>
    </message>
    <message>
        <source>Already in this household, so left out with their documents, policies and claims: %1.</source>
        <translation>Schon in diesem Haushalt, daher samt ihren Dokumenten, Policen und Schadensfällen ausgelassen: %1.</translation>
    </message>
    <message>
        <source>Never merged, left out: %1.</source>
        <translation>Nie zusammengeführt, ausgelassen: %1.</translation>
    </message>
</context>
<context>
    <name>ChartPointPopup</name>
    <message>
        <source>Show record details</source>
        <translation>Details des Eintrags zeigen</translation>
    </message>
</context>
<context>
    <name>NoItemsWarningPopover</name>
    <message>
        <source>There is nothing to value yet.
Add an inventory item or a liability category first, then add a value record.</source>
        <translation>Es gibt noch nichts zu bewerten.
Fügen Sie zuerst einen Inventargegenstand oder eine Verbindlichkeit hinzu und danach einen Werteintrag.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>DeletePackingListDialog</name>
    <message>
        <source>Delete the selected packing list?</source>
        <translation>Die ausgewählte Packliste löschen?</translation>
    </message>
    <message>
        <source>The list will be removed; its items are kept. This cannot be undone.</source>
        <translation>Die Liste wird entfernt; ihre Gegenstände bleiben erhalten. Dies kann nicht rückgängig gemacht werden.</translation>
    </message>
</context>
<context>
    <name>PackingListEditor</name>
    <message>
        <source>Add a new Packing List</source>
        <translation>Neue Packliste hinzufügen</translation>
    </message>
    <message>
        <source>Edit Packing List</source>
        <translation>Packliste bearbeiten</translation>
    </message>
    <message>
        <source>A Packing List name cannot be empty!</source>
        <translation>Der Name der Packliste darf nicht leer sein!</translation>
    </message>
    <message>
        <source>A Packing List with the same name already exists!</source>
        <translation>Eine Packliste mit diesem Namen gibt es bereits!</translation>
    </message>
    <message>
        <source>Add items...</source>
        <translation>Gegenstände hinzufügen...</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Note:</source>
        <translation>Notiz:</translation>
    </message>
    <message>
        <source>Items on the packing list</source>
        <translation>Gegenstände der Packliste</translation>
    </message>
</context>
<context>
    <name>PackingItemsModel</name>
    <message>
        <source>Item loaned to %1</source>
        <translation>Gegenstand verliehen an %1</translation>
    </message>
</context>
<context>
    <name>PackingReport</name>
    <message>
        <source>(items with unspecified location)</source>
        <translation>(Gegenstände ohne Standortangabe)</translation>
    </message>
    <message>
        <source>TOTAL WEIGHT:</source>
        <translation>GESAMTGEWICHT:</translation>
    </message>
    <message>
        <source>TOTAL VALUE:</source>
        <translation>GESAMTWERT:</translation>
    </message>
</context>
<context>
    <name>PackingScreen</name>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Add items...</source>
        <translation>Hinzufügen...</translation>
    </message>
    <message>
        <source>Remove items</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Add a new Packing List</source>
        <translation>Neue Packliste hinzufügen</translation>
    </message>
    <message>
        <source>Edit selected Packing List</source>
        <translation>Ausgewählte Packliste bearbeiten</translation>
    </message>
    <message>
        <source>Delete selected Packing List</source>
        <translation>Ausgewählte Packliste löschen</translation>
    </message>
    <message>
        <source>Total weight</source>
        <translation>Gesamtgewicht</translation>
    </message>
    <message>
        <source>Sort items by name</source>
        <translation>Gegenstände nach Name sortieren</translation>
    </message>
    <message>
        <source>Packing lists</source>
        <translation>Packlisten</translation>
    </message>
    <message>
        <source>Items on the packing list</source>
        <translation>Gegenstände der Packliste</translation>
    </message>
    <message>
        <source>Search packing lists</source>
        <translation>Packlisten durchsuchen</translation>
    </message>
</context>
<context>
    <name>PasswordPanel</name>
    <message>
        <source>Enter Your Password</source>
        <translation>Passwort eingeben</translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>Entsperren</translation>
    </message>
    <message>
        <source>Password hint: %1</source>
        <translation>Passwort-Hinweis: %1</translation>
    </message>
    <message>
        <source>The password is not correct. Type it again.</source>
        <translation>Das Passwort ist nicht richtig. Geben Sie es erneut ein.</translation>
    </message>
</context>
<context>
    <name>PasswordSettings</name>
    <message>
        <source>Please enter a password.</source>
        <translation>Bitte geben Sie ein Passwort ein.</translation>
    </message>
    <message>
        <source>Passwords don&apos;t match!</source>
        <translation>Die Passwörter stimmen nicht überein!</translation>
    </message>
    <message>
        <source>Please enter a password hint.</source>
        <translation>Bitte geben Sie einen Passwort-Hinweis ein.</translation>
    </message>
    <message>
        <source>The password could not be saved in the keyring: %1</source>
        <translation>Das Passwort konnte nicht im Schlüsselbund gespeichert werden: %1</translation>
    </message>
    <message>
        <source>The password could not be removed from the keyring: %1</source>
        <translation>Das Passwort konnte nicht aus dem Schlüsselbund entfernt werden: %1</translation>
    </message>
    <message>
        <source>The password was saved, but its hint could not be saved in the keyring: %1</source>
        <translation>Das Passwort wurde gespeichert, sein Hinweis konnte aber nicht im Schlüsselbund gespeichert werden: %1</translation>
    </message>
    <message>
        <source>The password was removed, but its hint could not be removed from the keyring: %1</source>
        <translation>Das Passwort wurde entfernt, sein Hinweis konnte aber nicht aus dem Schlüsselbund entfernt werden: %1</translation>
    </message>
    <message>
        <source>Password information saved successfully.</source>
        <translation>Die Passwortangaben wurden erfolgreich gespeichert.</translation>
    </message>
</context>
<context>
    <name>PhotoReport</name>
    <message>
        <source>(items with unspecified location)</source>
        <translation>(Gegenstände ohne Standortangabe)</translation>
    </message>
    <message>
        <source>(collection not specified)</source>
        <translation>(Sammlung nicht angegeben)</translation>
    </message>
    <message>
        <source>(room not specified)</source>
        <translation>(Raum nicht angegeben)</translation>
    </message>
    <message>
        <source>quantity: %1</source>
        <translation>Menge: %1</translation>
    </message>
</context>
<context>
    <name>PieChartFilterPopover</name>
    <message>
        <source>Location:</source>
        <translation>Standort:</translation>
    </message>
    <message>
        <source>Room:</source>
        <translation>Raum:</translation>
    </message>
    <message>
        <source>Collection:</source>
        <translation>Sammlung:</translation>
    </message>
    <message>
        <source>Tag:</source>
        <translation>Tag:</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source> - All Locations -</source>
        <translation> - Alle Standorte -</translation>
    </message>
    <message>
        <source> - All Rooms -</source>
        <translation> - Alle Räume -</translation>
    </message>
    <message>
        <source> - All Collections -</source>
        <translation> - Alle Sammlungen -</translation>
    </message>
</context>
<context>
    <name>ProgressOverlay</name>
    <message>
        <source>The operation failed unexpectedly.</source>
        <translation>Der Vorgang ist unerwartet fehlgeschlagen.</translation>
    </message>
    <message>
        <source>The operation failed unexpectedly: %1</source>
        <translation>Der Vorgang ist unerwartet fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>A restore or a merge is under way, so nothing was saved now; your changes are saved once it has ended.</source>
        <translation>Eine Wiederherstellung oder Zusammenführung läuft, deshalb wurde jetzt nichts gesichert; Ihre Änderungen werden gesichert, sobald sie beendet ist.</translation>
    </message>
    <message>
        <source>The data file %1 is read-only, so your changes cannot be saved. Make it writable again to save; your last change is not saved yet.</source>
        <translation>Die Datendatei %1 ist schreibgeschützt, daher können Ihre Änderungen nicht gesichert werden. Machen Sie sie wieder beschreibbar, um zu sichern; Ihre letzte Änderung ist noch nicht gesichert.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a regular file and cannot be copied into the documents folder.</source>
        <translation>„%1“ ist keine gewöhnliche Datei und kann nicht in den Dokumentenordner kopiert werden.</translation>
    </message>
    <message>
        <source>%1: the copy could not be moved into place.</source>
        <translation>%1: Die Kopie konnte nicht an ihren Platz verschoben werden.</translation>
    </message>
    <message>
        <source>Sort by name</source>
        <translation>Nach Name sortieren</translation>
    </message>
    <message>
        <source>The picture could not be stored.</source>
        <translation>Das Bild konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>The picture could not be stored in the documents folder.</source>
        <translation>Das Bild konnte nicht im Dokumentenordner gespeichert werden.</translation>
    </message>
    <message>
        <source>The thumbnail of &quot;%1&quot; could not be written.</source>
        <translation>Die Miniatur von „%1“ konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Crop</source>
        <translation>Zuschneiden</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>The picture can only be saved in the documents folder.</source>
        <translation>Das Bild kann nur im Dokumentenordner gespeichert werden.</translation>
    </message>
    <message>
        <source>The picture could not be encoded.</source>
        <translation>Das Bild konnte nicht kodiert werden.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; could not be copied into the documents folder.</source>
        <translation>Die Datei „%1“ konnte nicht in den Dokumentenordner kopiert werden.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; does not exist.</source>
        <translation>Die Datei „%1“ existiert nicht.</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; holds the documents folder and cannot be copied into it.</source>
        <translation>Der Ordner „%1“ enthält den Dokumentenordner und kann nicht in ihn kopiert werden.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; could not be replaced.</source>
        <translation>Die Datei „%1“ konnte nicht ersetzt werden.</translation>
    </message>
    <message>
        <source>Error opening data file.</source>
        <translation>Fehler beim Öffnen der Datendatei.</translation>
    </message>
    <message>
        <source>There is no data to save.</source>
        <translation>Es gibt keine Daten zum Speichern.</translation>
    </message>
    <message>
        <source>The data file could not be read at start-up and could not be moved aside, so it is not overwritten. Move %1 away and restart Stowbook.</source>
        <translation>Die Datendatei konnte beim Start nicht gelesen und nicht beiseitegelegt werden, deshalb wird sie nicht überschrieben. Verschieben Sie %1 an einen anderen Ort und starten Sie Stowbook neu.</translation>
    </message>
    <message>
        <source>%1 (copy)</source>
        <translation>%1 (Kopie)</translation>
    </message>
    <message>
        <source>Stowbook could not read its data file and started without data. The original file was kept as %1.</source>
        <translation>Stowbook konnte seine Datendatei nicht lesen und wurde ohne Daten gestartet. Die ursprüngliche Datei wurde als %1 aufbewahrt.</translation>
    </message>
    <message>
        <source>Stowbook could not read its data file %1 and could not move it aside. Changes are not saved until the file is moved away and Stowbook is restarted.</source>
        <translation>Stowbook konnte seine Datendatei %1 nicht lesen und nicht beiseitelegen. Änderungen werden erst gespeichert, wenn die Datei verschoben und Stowbook neu gestartet wurde.</translation>
    </message>
    <message>
        <source>Stowbook could not read all of its data file: %1. The original file was kept unchanged as %2; the next save writes only what was read.</source>
        <translation>Stowbook konnte seine Datendatei nicht vollständig lesen: %1. Die ursprüngliche Datei wurde unverändert als %2 aufbewahrt; beim nächsten Speichern wird nur geschrieben, was gelesen wurde.</translation>
    </message>
    <message>
        <source>Stowbook could not read all of its data file %1: %2. It could not keep a copy of the original either, so changes are not saved until the file is copied elsewhere and Stowbook is restarted.</source>
        <translation>Stowbook konnte seine Datendatei %1 nicht vollständig lesen: %2. Es konnte auch keine Kopie des Originals aufbewahren; Änderungen werden daher erst gespeichert, wenn die Datei an einen anderen Ort kopiert und Stowbook neu gestartet wurde.</translation>
    </message>
    <message>
        <source>Stowbook&apos;s data file %1 is not a regular file, so Stowbook did not read it and started without data. Changes are not saved until it is moved away and Stowbook is restarted.</source>
        <translation>Die Datendatei %1 von Stowbook ist keine gewöhnliche Datei; Stowbook hat sie daher nicht gelesen und ohne Daten gestartet. Änderungen werden erst gespeichert, wenn sie entfernt und Stowbook neu gestartet wurde.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; cannot be read.</source>
        <translation>Die Datei „%1“ kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; could not be copied into the documents folder: %2</source>
        <translation>Die Datei „%1“ konnte nicht in den Dokumentenordner kopiert werden: %2</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is not in the documents folder, so Stowbook does not open it.</source>
        <translation>Die Datei „%1“ liegt nicht im Dokumentenordner, daher öffnet Stowbook sie nicht.</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>der Datenträger ist voll</translation>
    </message>
    <message>
        <source>Stowbook could not read all of the backup&apos;s data: %1. It could not keep a copy of that data either; the backup file itself is unchanged.</source>
        <translation>Stowbook konnte die Daten der Sicherung nicht vollständig lesen: %1. Eine Kopie dieser Daten ließ sich auch nicht aufbewahren; die Sicherungsdatei selbst ist unverändert.</translation>
    </message>
    <message>
        <source>Stowbook could not read all of the backup&apos;s data: %1. The backup&apos;s data was kept unchanged as %2.</source>
        <translation>Stowbook konnte die Daten der Sicherung nicht vollständig lesen: %1. Die Daten der Sicherung wurden unverändert als %2 aufbewahrt.</translation>
    </message>
    <message>
        <source>No program could be opened to show the file &quot;%1&quot;.</source>
        <translation>Es konnte kein Programm geöffnet werden, um die Datei „%1“ anzuzeigen.</translation>
    </message>
    <message>
        <source>The file manager could not be opened to show the file &quot;%1&quot;.</source>
        <translation>Die Dateiverwaltung konnte nicht geöffnet werden, um die Datei „%1“ zu zeigen.</translation>
    </message>
    <message>
        <source>Nothing was saved: the data file %1 is not the one Stowbook read. Another program or another copy of Stowbook put a different file there (%2 bytes, changed %3), and it was left as it is. Your changes are kept while Stowbook runs: put the data folder Stowbook read back in its place, then save again.</source>
        <translation>Es wurde nichts gespeichert: Die Datendatei %1 ist nicht die, die Stowbook gelesen hat. Ein anderes Programm oder eine andere Instanz von Stowbook hat dort eine andere Datei abgelegt (%2 Bytes, geändert %3), die unverändert blieb. Ihre Änderungen bleiben erhalten, solange Stowbook läuft: Legen Sie den Datenordner, den Stowbook gelesen hat, an seinen Platz zurück und speichern Sie erneut.</translation>
    </message>
    <message>
        <source>The new data file %1 is in place, but the save ended before the disk confirmed it, so your last change may not outlast a power cut. It is saved again with your next change.</source>
        <translation>Die neue Datendatei %1 ist an ihrem Platz, aber das Speichern endete, bevor der Datenträger sie bestätigt hat; Ihre letzte Änderung übersteht deshalb einen Stromausfall vielleicht nicht. Sie wird mit Ihrer nächsten Änderung erneut gespeichert.</translation>
    </message>
</context>
<context>
    <name>RecordEditor</name>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Calendar</source>
        <translation>Kalender</translation>
    </message>
    <message>
        <source>Pick the date in a calendar</source>
        <translation>Datum im Kalender wählen</translation>
    </message>
    <message>
        <source>The %1 &quot;%2&quot; could not be read. Type a number such as %3.</source>
        <translation>%1: „%2“ konnte nicht gelesen werden. Geben Sie eine Zahl wie %3 ein.</translation>
    </message>
</context>
<context>
    <name>RecordReader</name>
    <message>
        <source>The data is not valid JSON: %1 (at byte %2).</source>
        <translation>Die Daten sind kein gültiges JSON: %1 (bei Byte %2).</translation>
    </message>
    <message>
        <source>The file could not be read to its end.</source>
        <translation>Die Datei konnte nicht bis zum Ende gelesen werden.</translation>
    </message>
    <message>
        <source>The data is not a JSON object.</source>
        <translation>Die Daten sind kein JSON-Objekt.</translation>
    </message>
    <message>
        <source>The data nests more than %1 levels deep (at byte %2).</source>
        <translation>Die Daten sind tiefer als %1 Ebenen verschachtelt (bei Byte %2).</translation>
    </message>
    <message>
        <source>The data is not valid JSON: a NUL character (at byte %1).</source>
        <translation>Die Daten sind kein gültiges JSON: ein NUL-Zeichen (bei Byte %1).</translation>
    </message>
</context>
<context>
    <name>RecordRows</name>
    <message>
        <source>Sort by name</source>
        <translation>Nach Name sortieren</translation>
    </message>
    <message>
        <source>Sort by &apos;document added&apos; date</source>
        <translation>Nach Hinzufügedatum des Dokuments sortieren</translation>
    </message>
    <message>
        <source>Sort by date</source>
        <translation>Nach Datum sortieren</translation>
    </message>
    <message>
        <source>Sort by amount</source>
        <translation>Nach Betrag sortieren</translation>
    </message>
    <message>
        <source>Sort by insurance company name</source>
        <translation>Nach Versicherungsgesellschaft sortieren</translation>
    </message>
    <message>
        <source>Sort by policy expiry date</source>
        <translation>Nach Ablaufdatum der Police sortieren</translation>
    </message>
    <message>
        <source>Sort by claim title</source>
        <translation>Nach Titel des Schadensfalls sortieren</translation>
    </message>
    <message>
        <source>Sort by claim date</source>
        <translation>Nach Datum des Schadensfalls sortieren</translation>
    </message>
</context>
<context>
    <name>RecordRowsTexts</name>
    <message>
        <source>Total amount paid:    %1</source>
        <translation>Insgesamt bezahlt:    %1</translation>
    </message>
</context>
<context>
    <name>RecordTab</name>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Search all</source>
        <translation>Alles durchsuchen</translation>
    </message>
    <message>
        <source>Hide returned</source>
        <translation>Zurückgegebene ausblenden</translation>
    </message>
    <message>
        <source>Sort</source>
        <translation>Sortieren</translation>
    </message>
    <message>
        <source>Edit ...</source>
        <translation>Bearbeiten ...</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Sort order</source>
        <translation>Sortierreihenfolge</translation>
    </message>
    <message>
        <source>Sorts the list ascending or descending</source>
        <translation>Sortiert die Liste auf- oder absteigend</translation>
    </message>
</context>
<context>
    <name>ReplacementJournal</name>
    <message>
        <source>%1 could not be looked at before it moved</source>
        <translation>%1 konnte vor dem Verschieben nicht geprüft werden</translation>
    </message>
    <message>
        <source>it cannot be read (%1)</source>
        <translation>es kann nicht gelesen werden (%1)</translation>
    </message>
    <message>
        <source>it is far larger than any journal of the program</source>
        <translation>es ist weit größer als jedes Protokoll des Programms</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>es ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>an earlier version wrote it, without what tells its files from others</source>
        <translation>eine frühere Version hat es geschrieben, ohne das, was seine Dateien von anderen unterscheidet</translation>
    </message>
    <message>
        <source>it is not a whole journal of the program</source>
        <translation>es ist kein vollständiges Protokoll des Programms</translation>
    </message>
    <message>
        <source>line %1 %2</source>
        <translation>Zeile %1 %2</translation>
    </message>
    <message>
        <source>is longer than any line of a journal</source>
        <translation>ist länger als jede Zeile eines Protokolls</translation>
    </message>
    <message>
        <source>names an aside folder that is not its own</source>
        <translation>nennt einen Ablageordner, der nicht der eigene ist</translation>
    </message>
    <message>
        <source>names a staging folder that is not the program&apos;s</source>
        <translation>nennt einen Zwischenordner, der nicht dem Programm gehört</translation>
    </message>
    <message>
        <source>names a data file other than %1</source>
        <translation>nennt eine andere Datendatei als %1</translation>
    </message>
    <message>
        <source>does not say what the data file was</source>
        <translation>sagt nicht, was die Datendatei war</translation>
    </message>
    <message>
        <source>does not say what the file was</source>
        <translation>sagt nicht, was die Datei war</translation>
    </message>
    <message>
        <source>does not say what the files were</source>
        <translation>sagt nicht, was die Dateien waren</translation>
    </message>
    <message>
        <source>is not a line of a journal</source>
        <translation>ist keine Zeile eines Protokolls</translation>
    </message>
    <message>
        <source>it does not say what the data file was</source>
        <translation>es sagt nicht, was die Datendatei war</translation>
    </message>
    <message>
        <source>merge</source>
        <translation>Zusammenführung</translation>
    </message>
    <message>
        <source>restore</source>
        <translation>Wiederherstellung</translation>
    </message>
    <message>
        <source>Stowbook found an interrupted %1 but cannot tell from the data file whether it was saved, so nothing was removed. The files it replaced are kept in %2; its journal is %3.</source>
        <translation>Stowbook hat eine unterbrochene %1 gefunden, kann aber an der Datendatei nicht erkennen, ob sie gesichert wurde; darum wurde nichts entfernt. Die ersetzten Dateien liegen in %2; ihr Protokoll ist %3.</translation>
    </message>
    <message>
        <source>Stowbook did not carry out the journal %1: it names %2, which a start may not change that way. Nothing it names was changed; the files it kept are in %3.</source>
        <translation>Stowbook hat das Protokoll %1 nicht ausgeführt: Es nennt %2, das ein Start so nicht ändern darf. Nichts, was es nennt, wurde geändert; die aufbewahrten Dateien liegen in %3.</translation>
    </message>
    <message>
        <source>Stowbook could not settle an interrupted %1 (%2). Nothing was removed; the files it replaced are kept in %3.</source>
        <translation>Stowbook konnte eine unterbrochene %1 nicht abschließen (%2). Nichts wurde entfernt; die ersetzten Dateien liegen in %3.</translation>
    </message>
    <message>
        <source>Stowbook could not finish an interrupted %1. The files it replaced are kept in %2; the next start tries again.</source>
        <translation>Stowbook konnte eine unterbrochene %1 nicht zu Ende führen. Die ersetzten Dateien liegen in %2; der nächste Start versucht es erneut.</translation>
    </message>
    <message>
        <source>Stowbook could not undo an interrupted %1. The files it replaced are kept in %2; the next start tries again.</source>
        <translation>Stowbook konnte eine unterbrochene %1 nicht rückgängig machen. Die ersetzten Dateien liegen in %2; der nächste Start versucht es erneut.</translation>
    </message>
    <message>
        <source>Stowbook did not carry out the journal %1, because %2. Nothing it names was changed; the files it kept are in %3.</source>
        <translation>Stowbook hat das Protokoll %1 nicht ausgeführt, weil %2. Nichts, was es nennt, wurde geändert; die aufbewahrten Dateien liegen in %3.</translation>
    </message>
    <message>
        <source>holds a second decision</source>
        <translation>enthält eine zweite Entscheidung</translation>
    </message>
    <message>
        <source>it says to finish, but the data file is still the one the %1 found</source>
        <translation>es verlangt den Abschluss, aber die Datendatei ist noch die, welche die %1 vorfand</translation>
    </message>
    <message>
        <source>it says to undo, but the data file is the one the restore saved</source>
        <translation>es verlangt das Rückgängigmachen, aber die Datendatei ist die, welche die Wiederherstellung gesichert hat</translation>
    </message>
</context>
<context>
    <name>ReportOptionPages</name>
    <message>
        <source>Custom title</source>
        <translation>Eigener Titel</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Standort</translation>
    </message>
    <message>
        <source>Room</source>
        <translation>Raum</translation>
    </message>
    <message>
        <source>Ascending</source>
        <translation>Aufsteigend</translation>
    </message>
    <message>
        <source>Descending</source>
        <translation>Absteigend</translation>
    </message>
    <message>
        <source>Make Report</source>
        <translation>Bericht erstellen</translation>
    </message>
    <message>
        <source>Title:</source>
        <translation>Titel:</translation>
    </message>
    <message>
        <source>Sort by:</source>
        <translation>Sortieren nach:</translation>
    </message>
    <message>
        <source>Total value</source>
        <translation>Gesamtwert</translation>
    </message>
    <message>
        <source>Include:</source>
        <translation>Einschließen:</translation>
    </message>
    <message>
        <source>Column:</source>
        <translation>Spalte:</translation>
    </message>
    <message>
        <source>Serial Number</source>
        <translation>Seriennummer</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>Custom Field</source>
        <translation>Eigenes Feld</translation>
    </message>
    <message>
        <source>Custom field:</source>
        <translation>Eigenes Feld:</translation>
    </message>
    <message>
        <source>Totals</source>
        <translation>Summen</translation>
    </message>
    <message>
        <source>Use replacement values</source>
        <translation>Wiederbeschaffungswerte verwenden</translation>
    </message>
    <message>
        <source>Quantities</source>
        <translation>Mengen</translation>
    </message>
    <message>
        <source>Column names</source>
        <translation>Spaltennamen</translation>
    </message>
    <message>
        <source>Serial number</source>
        <translation>Seriennummer</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Bilder</translation>
    </message>
    <message>
        <source>Append invoices</source>
        <translation>Rechnungen anhängen</translation>
    </message>
    <message>
        <source>Two items per page</source>
        <translation>Zwei Gegenstände pro Seite</translation>
    </message>
    <message>
        <source>1 photo</source>
        <translation>1 Foto</translation>
    </message>
    <message>
        <source>2 photos</source>
        <translation>2 Fotos</translation>
    </message>
    <message>
        <source>3 photos</source>
        <translation>3 Fotos</translation>
    </message>
    <message>
        <source>4 photos</source>
        <translation>4 Fotos</translation>
    </message>
    <message>
        <source>Photos:</source>
        <translation>Fotos:</translation>
    </message>
    <message>
        <source>Expired warranties</source>
        <translation>Abgelaufene Garantien</translation>
    </message>
    <message>
        <source>Show:</source>
        <translation>Zeigen:</translation>
    </message>
    <message>
        <source>Photos</source>
        <translation>Fotos</translation>
    </message>
    <message>
        <source>Documents</source>
        <translation>Dokumente</translation>
    </message>
    <message>
        <source>Receipts</source>
        <translation>Belege</translation>
    </message>
    <message>
        <source>Photo names</source>
        <translation>Fotonamen</translation>
    </message>
    <message>
        <source>New page for each group</source>
        <translation>Neue Seite für jede Gruppe</translation>
    </message>
    <message>
        <source>Quality:</source>
        <translation>Qualität:</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Niedrig</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Hoch</translation>
    </message>
    <message>
        <source>Group by:</source>
        <translation>Gruppieren nach:</translation>
    </message>
    <message>
        <source>Collection</source>
        <translation>Sammlung</translation>
    </message>
    <message>
        <source>Report:</source>
        <translation>Bericht:</translation>
    </message>
    <message>
        <source>Items by Heir</source>
        <translation>Gegenstände nach Erben</translation>
    </message>
    <message>
        <source>Heirs &amp; Items</source>
        <translation>Erben und Gegenstände</translation>
    </message>
    <message>
        <source>Heirs</source>
        <translation>Erben</translation>
    </message>
    <message>
        <source>Heir:</source>
        <translation>Erbe:</translation>
    </message>
    <message>
        <source>Include all items</source>
        <translation>Alle Gegenstände einschließen</translation>
    </message>
    <message>
        <source>Item photos</source>
        <translation>Fotos der Gegenstände</translation>
    </message>
    <message>
        <source>Insurance Policies</source>
        <translation>Versicherungspolicen</translation>
    </message>
    <message>
        <source>Claims</source>
        <translation>Schadensfälle</translation>
    </message>
    <message>
        <source>Expire date between:</source>
        <translation>Ablaufdatum zwischen:</translation>
    </message>
    <message>
        <source>and</source>
        <translation>und</translation>
    </message>
    <message>
        <source>Only overdue items</source>
        <translation>Nur überfällige Gegenstände</translation>
    </message>
    <message>
        <source>Show overdue</source>
        <translation>Überfällige zeigen</translation>
    </message>
    <message>
        <source>Packing list:</source>
        <translation>Packliste:</translation>
    </message>
    <message>
        <source>Weight</source>
        <translation>Gewicht</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Group by location</source>
        <translation>Nach Standort gruppieren</translation>
    </message>
    <message>
        <source>Two check boxes</source>
        <translation>Zwei Kontrollkästchen</translation>
    </message>
    <message>
        <source>Claim date between:</source>
        <translation>Schadensdatum zwischen:</translation>
    </message>
    <message>
        <source>%1 - %2</source>
        <translation>%1 – %2</translation>
    </message>
    <message>
        <source>Report options</source>
        <translation>Berichtsoptionen</translation>
    </message>
    <message>
        <source>Order</source>
        <translation>Reihenfolge</translation>
    </message>
</context>
<context>
    <name>ReportPageView</name>
    <message>
        <source>Page %1 of %2</source>
        <translation>Seite %1 von %2</translation>
    </message>
    <message>
        <source>(undefined)</source>
        <translation>(nicht festgelegt)</translation>
    </message>
</context>
<context>
    <name>ReportPdfView</name>
    <message>
        <source>Opening report ...</source>
        <translation>Bericht wird geöffnet ...</translation>
    </message>
    <message>
        <source>Report pages</source>
        <translation>Berichtsseiten</translation>
    </message>
</context>
<context>
    <name>ReportPdfWriter</name>
    <message>
        <source>The report could not be written: %1</source>
        <translation>Der Bericht konnte nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>the PDF writer could not start</source>
        <translation>der PDF-Schreiber konnte nicht starten</translation>
    </message>
    <message>
        <source>page %1 of %2 could not be written</source>
        <translation>Seite %1 von %2 konnte nicht geschrieben werden</translation>
    </message>
</context>
<context>
    <name>ReportRequestBuilder</name>
    <message>
        <source>Estate Report - Item List</source>
        <translation>Nachlassbericht – Gegenstandsliste</translation>
    </message>
    <message>
        <source>Estate Report - Heirs &amp; Items</source>
        <translation>Nachlassbericht – Erben und Gegenstände</translation>
    </message>
    <message>
        <source>Estate Report - Heirs</source>
        <translation>Nachlassbericht – Erben</translation>
    </message>
    <message>
        <source>Loaned Items - overdue</source>
        <translation>Verliehene Gegenstände – überfällig</translation>
    </message>
    <message>
        <source>Loaned Items</source>
        <translation>Verliehene Gegenstände</translation>
    </message>
    <message>
        <source>Claims Report:   %1 - %2</source>
        <translation>Schadensbericht:   %1 – %2</translation>
    </message>
    <message>
        <source>Insurance Report:   %1 - %2</source>
        <translation>Versicherungsbericht:   %1 – %2</translation>
    </message>
</context>
<context>
    <name>ReportViewerBar</name>
    <message>
        <source>Previous page</source>
        <translation>Vorherige Seite</translation>
    </message>
    <message>
        <source>Next page</source>
        <translation>Nächste Seite</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Seite</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>Actual size</source>
        <translation>Originalgröße</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>Single</source>
        <translation>Einzeln</translation>
    </message>
    <message>
        <source>Single page</source>
        <translation>Einzelseite</translation>
    </message>
    <message>
        <source>Two Pages</source>
        <translation>Zwei Seiten</translation>
    </message>
    <message>
        <source>Two pages</source>
        <translation>Zwei Seiten</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Print the report</source>
        <translation>Den Bericht drucken</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Save the report as a PDF file</source>
        <translation>Den Bericht als PDF-Datei speichern</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>E-Mail</translation>
    </message>
    <message>
        <source>Send the report by e-mail</source>
        <translation>Den Bericht per E-Mail senden</translation>
    </message>
</context>
<context>
    <name>ReportViewerPane</name>
    <message>
        <source>Save the report as a PDF file</source>
        <translation>Den Bericht als PDF-Datei speichern</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF-Dateien (*.pdf)</translation>
    </message>
    <message>
        <source>Reports</source>
        <translation>Berichte</translation>
    </message>
</context>
<context>
    <name>ReportViewerDialog</name>
    <message>
        <source>Report - %1</source>
        <translation>Bericht – %1</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF-Dateien (*.pdf)</translation>
    </message>
    <message>
        <source>Reports</source>
        <translation>Berichte</translation>
    </message>
    <message>
        <source>Save the report as a PDF file</source>
        <translation>Den Bericht als PDF-Datei speichern</translation>
    </message>
</context>
<context>
    <name>ReportsScreen</name>
    <message>
        <source>The report could not be saved: %1</source>
        <translation>Der Bericht konnte nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>Stowbook Report</source>
        <translation>Stowbook-Bericht</translation>
    </message>
    <message>
        <source>Item List Report</source>
        <translation>Gegenstandsliste</translation>
    </message>
    <message>
        <source>Comprehensive Report</source>
        <translation>Ausführlicher Bericht</translation>
    </message>
    <message>
        <source>Warranty Report</source>
        <translation>Garantiebericht</translation>
    </message>
    <message>
        <source>Summary Report</source>
        <translation>Zusammenfassung</translation>
    </message>
    <message>
        <source>Photo/Document Report</source>
        <translation>Foto-/Dokumentbericht</translation>
    </message>
    <message>
        <source>Photo List Report</source>
        <translation>Fotoliste</translation>
    </message>
    <message>
        <source>Estate Report - Item List</source>
        <translation>Nachlassbericht – Gegenstandsliste</translation>
    </message>
    <message>
        <source>Estate Report</source>
        <translation>Nachlassbericht</translation>
    </message>
    <message>
        <source>Insurance Report:   %1 - %2</source>
        <translation>Versicherungsbericht:   %1 – %2</translation>
    </message>
    <message>
        <source>Insurance Report</source>
        <translation>Versicherungsbericht</translation>
    </message>
    <message>
        <source>Loaned Items</source>
        <translation>Verliehene Gegenstände</translation>
    </message>
    <message>
        <source>Loan Report</source>
        <translation>Verleihbericht</translation>
    </message>
    <message>
        <source>Packing List Report</source>
        <translation>Packlistenbericht</translation>
    </message>
    <message>
        <source>Making report ...</source>
        <translation>Bericht wird erstellt ...</translation>
    </message>
    <message>
        <source>Item List</source>
        <translation>Gegenstandsliste</translation>
    </message>
    <message>
        <source>Comprehensive</source>
        <translation>Ausführlich</translation>
    </message>
    <message>
        <source>Warranty</source>
        <translation>Garantie</translation>
    </message>
    <message>
        <source>Summary</source>
        <translation>Zusammenfassung</translation>
    </message>
    <message>
        <source>Photos &amp; Documents</source>
        <translation>Fotos und Dokumente</translation>
    </message>
    <message>
        <source>Estate</source>
        <translation>Nachlass</translation>
    </message>
    <message>
        <source>Insurance</source>
        <translation>Versicherung</translation>
    </message>
    <message>
        <source>Packing List</source>
        <translation>Packliste</translation>
    </message>
    <message>
        <source>Show or hide the report choice</source>
        <translation>Berichtsauswahl ein- oder ausblenden</translation>
    </message>
    <message>
        <source>Location:</source>
        <translation>Standort:</translation>
    </message>
    <message>
        <source>Room:</source>
        <translation>Raum:</translation>
    </message>
    <message>
        <source>Collection:</source>
        <translation>Sammlung:</translation>
    </message>
    <message>
        <source>Tag:</source>
        <translation>Tag:</translation>
    </message>
    <message>
        <source> - All Locations -</source>
        <translation> - Alle Standorte -</translation>
    </message>
    <message>
        <source> - All Rooms -</source>
        <translation> - Alle Räume -</translation>
    </message>
    <message>
        <source> - All Heirs -</source>
        <translation> - Alle Erben -</translation>
    </message>
    <message>
        <source> - All Collections -</source>
        <translation> - Alle Sammlungen -</translation>
    </message>
    <message>
        <source> - All Tags -</source>
        <translation> - Alle Tags -</translation>
    </message>
    <message>
        <source>Stowbook Report - %1</source>
        <translation>Stowbook-Bericht – %1</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Bericht</translation>
    </message>
</context>
<context>
    <name>RoomsScreen</name>
    <message>
        <source>Rooms</source>
        <translation>Räume</translation>
    </message>
    <message>
        <source>Room items</source>
        <translation>Gegenstände im Raum</translation>
    </message>
    <message>
        <source>Add a new room</source>
        <translation>Neuen Raum hinzufügen</translation>
    </message>
    <message>
        <source>Edit selected room</source>
        <translation>Ausgewählten Raum bearbeiten</translation>
    </message>
    <message>
        <source>Delete selected room</source>
        <translation>Ausgewählten Raum löschen</translation>
    </message>
    <message>
        <source>Confirm deleting selected room</source>
        <translation>Löschen des ausgewählten Raums bestätigen</translation>
    </message>
    <message>
        <source>Please confirm that you want to delete the selected room. Deleting this record will remove it from all assigned items!</source>
        <translation>Bitte bestätigen Sie, dass Sie den ausgewählten Raum löschen möchten. Er wird dabei aus allen zugeordneten Gegenständen entfernt!</translation>
    </message>
    <message>
        <source>Items in the room</source>
        <translation>Gegenstände im Raum</translation>
    </message>
    <message>
        <source>Search rooms</source>
        <translation>Räume durchsuchen</translation>
    </message>
</context>
<context>
    <name>SaveErrorText</name>
    <message>
        <source>The data could not be saved: the disk is full. Make room on the disk that holds %1 and try again; your last change is not saved yet.</source>
        <translation>Die Daten konnten nicht gespeichert werden: Der Datenträger ist voll. Schaffen Sie Platz auf dem Datenträger, der %1 enthält, und versuchen Sie es erneut; Ihre letzte Änderung ist noch nicht gespeichert.</translation>
    </message>
    <message>
        <source>the file was not written completely</source>
        <translation>die Datei wurde nicht vollständig geschrieben</translation>
    </message>
    <message>
        <source>The data could not be saved to %1: %2. Your last change is not saved yet.</source>
        <translation>Die Daten konnten nicht in %1 gespeichert werden: %2. Ihre letzte Änderung ist noch nicht gespeichert.</translation>
    </message>
</context>
<context>
    <name>SaveQueue</name>
    <message>
        <source>The data could not be saved: %1</source>
        <translation>Die Daten konnten nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>The data could not be saved.</source>
        <translation>Die Daten konnten nicht gespeichert werden.</translation>
    </message>
</context>
<context>
    <name>SharePanel</name>
    <message>
        <source>E-mail</source>
        <translation>E-Mail</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Report an Issue ...</source>
        <translation>Fehler melden ...</translation>
    </message>
    <message>
        <source>Feature request</source>
        <translation>Funktionswunsch</translation>
    </message>
</context>
<context>
    <name>SidebarView</name>
    <message>
        <source>Screens</source>
        <translation>Ansichten</translation>
    </message>
</context>
<context>
    <name>SummaryReportPrintView</name>
    <message>
        <source>(items with unspecified location)</source>
        <translation>(Gegenstände ohne Standortangabe)</translation>
    </message>
    <message>
        <source>(not specified)</source>
        <translation>(nicht angegeben)</translation>
    </message>
    <message>
        <source>Total value of listed items: </source>
        <translation>Gesamtwert der aufgeführten Gegenstände: </translation>
    </message>
    <message numerus="yes">
        <source>%1 - %n item(s)</source>
        <translation>
            <numerusform>%1 – %n Gegenstand</numerusform>
            <numerusform>%1 – %n Gegenstände</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DeleteTagDialog</name>
    <message>
        <source>Delete the selected tag?</source>
        <translation>Den ausgewählten Tag löschen?</translation>
    </message>
    <message>
        <source>The tag will be removed from all tagged items. This cannot be undone.</source>
        <translation>Der Tag wird von allen Gegenständen mit diesem Tag entfernt. Dies kann nicht rückgängig gemacht werden.</translation>
    </message>
</context>
<context>
    <name>TagEditor</name>
    <message>
        <source>Add a new inventory tag</source>
        <translation>Neuen Inventar-Tag hinzufügen</translation>
    </message>
    <message>
        <source>Edit inventory tag</source>
        <translation>Inventar-Tag bearbeiten</translation>
    </message>
    <message>
        <source>A tag name name cannot be empty!</source>
        <translation>Der Name des Tags darf nicht leer sein!</translation>
    </message>
    <message>
        <source>A tag with the same name already exists!</source>
        <translation>Einen Tag mit diesem Namen gibt es bereits!</translation>
    </message>
    <message>
        <source>Colour:</source>
        <translation>Farbe:</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Weiß</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Grau</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Gelb</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>Pink</source>
        <translation>Rosa</translation>
    </message>
</context>
<context>
    <name>TagFilterPopover</name>
    <message>
        <source>Filter by tags</source>
        <translation>Nach Tags filtern</translation>
    </message>
    <message>
        <source>Tags</source>
        <translation>Tags</translation>
    </message>
</context>
<context>
    <name>TagsScreen</name>
    <message>
        <source>Add a new tag</source>
        <translation>Neuen Tag hinzufügen</translation>
    </message>
    <message>
        <source>Edit selected tag</source>
        <translation>Ausgewählten Tag bearbeiten</translation>
    </message>
    <message>
        <source>Delete selected tag</source>
        <translation>Ausgewählten Tag löschen</translation>
    </message>
    <message>
        <source>Tags</source>
        <translation>Tags</translation>
    </message>
    <message>
        <source>Items with the tag</source>
        <translation>Gegenstände mit dem Tag</translation>
    </message>
    <message>
        <source>Search tags</source>
        <translation>Tags durchsuchen</translation>
    </message>
</context>
<context>
    <name>TitlePageReport</name>
    <message>
        <source>Applied filters</source>
        <translation>Angewandte Filter</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Seite %1 von %2</translation>
    </message>
</context>
<context>
    <name>UnsavedChangesQuestion</name>
    <message>
        <source>Do you want to save the changes you made in this editor?</source>
        <translation>Möchten Sie die Änderungen speichern, die Sie in diesem Editor gemacht haben?</translation>
    </message>
    <message>
        <source>Stowbook ends once they are saved or discarded.</source>
        <translation>Stowbook wird beendet, sobald sie gespeichert oder verworfen sind.</translation>
    </message>
    <message>
        <source>If you don&apos;t save them, they are lost.</source>
        <translation>Wenn Sie sie nicht speichern, gehen sie verloren.</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Verwerfen</translation>
    </message>
    <message>
        <source>Go Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>“%1”</source>
        <translation>„%1“</translation>
    </message>
    <message>
        <source>%1 “%2”</source>
        <translation>%1 „%2“</translation>
    </message>
    <message>
        <source>The records are replaced once the changes are saved or discarded; Go Back cancels the command.</source>
        <translation>Die Datensätze werden ersetzt, sobald die Änderungen gespeichert oder verworfen sind; Zurück bricht den Befehl ab.</translation>
    </message>
    <message>
        <source>Your changes since the last save that reached the disk are not saved. Do you want to save them before Stowbook ends?</source>
        <translation>Ihre Änderungen seit dem letzten Speichern, das den Datenträger erreicht hat, sind nicht gespeichert. Möchten Sie sie speichern, bevor Stowbook beendet wird?</translation>
    </message>
    <message>
        <source>The last save said: %1

Save tries again, and Stowbook ends once they are written. Discard ends without them.</source>
        <translation>Das letzte Speichern meldete: %1

Speichern versucht es erneut, und Stowbook wird beendet, sobald sie geschrieben sind. Verwerfen beendet ohne sie.</translation>
    </message>
</context>
<context>
    <name>UserDefaults</name>
    <message>
        <source>The settings could not be saved to %1: %2</source>
        <translation>Die Einstellungen konnten nicht in %1 gespeichert werden: %2</translation>
    </message>
    <message>
        <source>the working copy in %1 could not be written</source>
        <translation>die Arbeitskopie in %1 konnte nicht geschrieben werden</translation>
    </message>
    <message>
        <source>the settings were not written completely</source>
        <translation>die Einstellungen wurden nicht vollständig geschrieben</translation>
    </message>
    <message>
        <source>the folder %1 could not be made</source>
        <translation>der Ordner %1 konnte nicht angelegt werden</translation>
    </message>
    <message>
        <source>The settings in %1 could not be read (%2), so Stowbook runs on its default settings and leaves that file as it is; changes to the settings hold until you quit.</source>
        <translation>Die Einstellungen in %1 konnten nicht gelesen werden (%2). Stowbook verwendet daher seine Standardeinstellungen und lässt diese Datei unverändert; Änderungen an den Einstellungen gelten, bis Sie das Programm beenden.</translation>
    </message>
    <message>
        <source>its text is damaged</source>
        <translation>ihr Text ist beschädigt</translation>
    </message>
</context>
<context>
    <name>UserManual</name>
    <message>
        <source>The user guide is not installed. Install Stowbook with &quot;cmake --install&quot; to have it.</source>
        <translation>Das Benutzerhandbuch ist nicht installiert. Installieren Sie Stowbook mit „cmake --install“, um es zu erhalten.</translation>
    </message>
    <message>
        <source>No program could be opened to show the user guide. It is at:
%1</source>
        <translation>Es konnte kein Programm geöffnet werden, um das Benutzerhandbuch anzuzeigen. Es liegt unter:
%1</translation>
    </message>
    <message>
        <source>manual.html</source>
        <translation>manual.de.html</translation>
    </message>
</context>
<context>
    <name>WarrantyReportPrintView</name>
    <message>
        <source>%1 - expired warranty</source>
        <translation>%1 – Garantie abgelaufen</translation>
    </message>
    <message>
        <source>%1 - valid warranty</source>
        <translation>%1 – Garantie gültig</translation>
    </message>
    <message>
        <source>Item name, warranty information</source>
        <translation>Gegenstand, Angaben zur Garantie</translation>
    </message>
    <message>
        <source>Location, Room, SN</source>
        <translation>Standort, Raum, SN</translation>
    </message>
    <message>
        <source>Expire date</source>
        <translation>Ablaufdatum</translation>
    </message>
    <message>
        <source>Total value:</source>
        <translation>Gesamtwert:</translation>
    </message>
</context>
<context>
    <name>DeleteItemsDialog</name>
    <message>
        <source>Delete the selected inventory item?</source>
        <translation>Den ausgewählten Inventargegenstand löschen?</translation>
    </message>
    <message>
        <source>The item and the records attached to it will be removed. This cannot be undone.</source>
        <translation>Der Gegenstand und die zugehörigen Einträge werden entfernt. Dies kann nicht rückgängig gemacht werden.</translation>
    </message>
</context>
<context>
    <name>DeleteClaimDialog</name>
    <message>
        <source>Delete the selected claim?</source>
        <translation>Den ausgewählten Schadensfall löschen?</translation>
    </message>
    <message>
        <source>The claim will be removed. This cannot be undone.</source>
        <translation>Der Schadensfall wird entfernt. Dies kann nicht rückgängig gemacht werden.</translation>
    </message>
</context>
<context>
    <name>DeleteEventDialog</name>
    <message>
        <source>Delete the selected event?</source>
        <translation>Den ausgewählten Termin löschen?</translation>
    </message>
    <message>
        <source>The event and its reminders will be removed. This cannot be undone.</source>
        <translation>Der Termin und seine Erinnerungen werden entfernt. Dies kann nicht rückgängig gemacht werden.</translation>
    </message>
</context>
<context>
    <name>DeletePolicyDialog</name>
    <message>
        <source>Delete the selected insurance policy?</source>
        <translation>Die ausgewählte Versicherungspolice löschen?</translation>
    </message>
    <message>
        <source>The policy will be removed from every item it covers. This cannot be undone.</source>
        <translation>Die Police wird von allen Gegenständen entfernt, die sie abdeckt. Dies kann nicht rückgängig gemacht werden.</translation>
    </message>
</context>
<context>
    <name>DeleteRecordDialog</name>
    <message>
        <source>Confirm deleting selected record</source>
        <translation>Löschen des ausgewählten Eintrags bestätigen</translation>
    </message>
    <message>
        <source>Please confirm that you want to delete the selected record.</source>
        <translation>Bitte bestätigen Sie, dass Sie den ausgewählten Eintrag löschen möchten.</translation>
    </message>
</context>
<context>
    <name>DeleteJournalEntryDialog</name>
    <message>
        <source>Delete the selected journal entry?</source>
        <translation>Den ausgewählten Journaleintrag löschen?</translation>
    </message>
    <message>
        <source>The entry will be removed. This cannot be undone.</source>
        <translation>Der Eintrag wird entfernt. Dies kann nicht rückgängig gemacht werden.</translation>
    </message>
</context>
<context>
    <name>DeleteLoanDialog</name>
    <message>
        <source>Delete the selected loan?</source>
        <translation>Die ausgewählte Ausleihe löschen?</translation>
    </message>
    <message>
        <source>The loan will be removed. This cannot be undone.</source>
        <translation>Die Ausleihe wird entfernt. Dies kann nicht rückgängig gemacht werden.</translation>
    </message>
</context>
<context>
    <name>DuplicateItemDialog</name>
    <message>
        <source>Duplicate the selected inventory item?</source>
        <translation>Den ausgewählten Inventargegenstand duplizieren?</translation>
    </message>
    <message>
        <source>A copy of the item with all of its fields will be added.</source>
        <translation>Eine Kopie des Gegenstands mit allen Feldern wird hinzugefügt.</translation>
    </message>
    <message>
        <source>Duplicate the documents too</source>
        <translation>Auch die Dokumente duplizieren</translation>
    </message>
    <message>
        <source>The copy will have no documents.</source>
        <translation>Die Kopie erhält keine Dokumente.</translation>
    </message>
</context>
<context>
    <name>ExportFolderDialog</name>
    <message>
        <source>Choose Folder...</source>
        <translation>Ordner wählen...</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Export the selected files into a folder</source>
        <translation>Die ausgewählten Dateien in einen Ordner exportieren</translation>
    </message>
    <message>
        <source>Select the export folder</source>
        <translation>Exportordner auswählen</translation>
    </message>
</context>
<context>
    <name>ZipFailure</name>
    <message>
        <source>Can&apos;t open &apos;%1&apos;</source>
        <translation>„%1“ kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Error opening &apos;%1&apos; in zipfile</source>
        <translation>Fehler beim Öffnen von „%1“ in der ZIP-Datei</translation>
    </message>
    <message>
        <source>Error writing &apos;%1&apos; in the zipfile</source>
        <translation>Fehler beim Schreiben von „%1“ in die ZIP-Datei</translation>
    </message>
    <message>
        <source>Error closing &apos;%1&apos; in the zipfile</source>
        <translation>Fehler beim Schließen von „%1“ in der ZIP-Datei</translation>
    </message>
    <message>
        <source>Error closing &apos;%1&apos;</source>
        <translation>Fehler beim Schließen von „%1“</translation>
    </message>
    <message>
        <source>Error getting global info of &apos;%1&apos;</source>
        <translation>Fehler beim Lesen der globalen Angaben von „%1“</translation>
    </message>
    <message>
        <source>Error going to first file in zip of &apos;%1&apos;</source>
        <translation>Fehler beim Wechsel zur ersten Datei in der ZIP-Datei „%1“</translation>
    </message>
    <message>
        <source>Error going to next file in zip of &apos;%1&apos;</source>
        <translation>Fehler beim Wechsel zur nächsten Datei in der ZIP-Datei „%1“</translation>
    </message>
    <message>
        <source>Error getting current file info of &apos;%1&apos;</source>
        <translation>Fehler beim Lesen der Dateiangaben von „%1“</translation>
    </message>
    <message>
        <source>Error opening current file of &apos;%1&apos;</source>
        <translation>Fehler beim Öffnen der aktuellen Datei von „%1“</translation>
    </message>
    <message>
        <source>Error reading &apos;%1&apos; in the zipfile</source>
        <translation>Fehler beim Lesen von „%1“ in der ZIP-Datei</translation>
    </message>
    <message>
        <source>&apos;%1&apos; in the zipfile is larger than Stowbook can read</source>
        <translation>„%1“ in der ZIP-Datei ist größer, als Stowbook lesen kann</translation>
    </message>
    <message>
        <source>Can&apos;t read &apos;%1&apos;</source>
        <translation>„%1“ kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>The data could not be written into &apos;%1&apos;</source>
        <translation>Die Daten konnten nicht in „%1“ geschrieben werden</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a backup archive, or it is damaged.</source>
        <translation>„%1“ ist kein Sicherungsarchiv oder ist beschädigt.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is protected by a password. Stowbook can only read archives without a password.</source>
        <translation>„%1“ ist durch ein Passwort geschützt. Stowbook kann nur Archive ohne Passwort lesen.</translation>
    </message>
    <message>
        <source>The archive is damaged: the file &apos;%1&apos; in it cannot be read.</source>
        <translation>Das Archiv ist beschädigt: Die Datei „%1“ darin kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The new archive &apos;%1&apos; did not read back as it was written, so it was not kept</source>
        <translation>Das neue Archiv „%1“ ließ sich nicht so zurücklesen, wie es geschrieben wurde, und wurde daher nicht behalten</translation>
    </message>
</context>
<context>
    <name>PrintService</name>
    <message>
        <source>The report could not be printed to &quot;%1&quot;: the file cannot be written.</source>
        <translation>Der Bericht konnte nicht nach „%1“ gedruckt werden: Die Datei kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>The report could not be read for printing.</source>
        <translation>Der Bericht konnte zum Drucken nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The printer &quot;%1&quot; could not be used.</source>
        <translation>Der Drucker „%1“ konnte nicht verwendet werden.</translation>
    </message>
    <message>
        <source>Printing the report ...</source>
        <translation>Der Bericht wird gedruckt ...</translation>
    </message>
    <message>
        <source>None of the pages chosen is in the report: it has %1 pages.</source>
        <translation>Keine der gewählten Seiten ist im Bericht enthalten: Er hat %1 Seiten.</translation>
    </message>
</context>
<context>
    <name>PrintQueue</name>
    <message>
        <source>The printer &quot;%1&quot; did not take the job: %2</source>
        <translation>Der Drucker „%1“ hat den Auftrag nicht angenommen: %2</translation>
    </message>
</context>
</TS>
