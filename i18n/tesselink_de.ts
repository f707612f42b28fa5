<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>AccessibleComboBox</name>
    <message>
        <source>Open the list</source>
        <translation>Liste öffnen</translation>
    </message>
</context>
<context>
    <name>CConvertBatchView</name>
    <message>
        <source>failed</source>
        <translation>fehlgeschlagen</translation>
    </message>
    <message numerus="yes">
        <source>%1 (%n running)</source>
        <translation>
            <numerusform>%1 (%n läuft)</numerusform>
            <numerusform>%1 (%n laufen)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CConvertDlg</name>
    <message>
        <source>Files at once</source>
        <translation>Dateien gleichzeitig</translation>
    </message>
    <message>
        <source>%1 (default)</source>
        <translation>%1 (Standard)</translation>
    </message>
    <message>
        <source>Decode each file to check it</source>
        <translation>Jede Datei zur Prüfung decodieren</translation>
    </message>
    <message>
        <source>Converting</source>
        <translation>Konvertierung</translation>
    </message>
    <message>
        <source>almost done</source>
        <translation>fast fertig</translation>
    </message>
    <message>
        <source>%1 left</source>
        <translation>noch %1</translation>
    </message>
    <message>
        <source>The output folder used last, %1, is not there any more: %2 is used instead.</source>
        <translation>Der zuletzt benutzte Ausgabeordner %1 existiert nicht mehr. Stattdessen wird %2 verwendet.</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) of the running batch stay: a running batch keeps its files.</source>
        <translation>
            <numerusform>%n Datei des laufenden Auftrags bleibt: Ein laufender Auftrag behält seine Dateien.</numerusform>
            <numerusform>%n Dateien des laufenden Auftrags bleiben: Ein laufender Auftrag behält seine Dateien.</numerusform>
        </translation>
    </message>
    <message>
        <source>Video &amp; Audio Converter</source>
        <translation>Video- &amp; Audio-Konverter</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Browse ...</source>
        <translation>Ordner ...</translation>
    </message>
    <message>
        <source>Add to music library</source>
        <translation>Zur Mediathek</translation>
    </message>
    <message>
        <source>Input files</source>
        <translation>Eingabedateien</translation>
    </message>
    <message>
        <source>Specify output folder</source>
        <translation>Ausgabeordner festlegen</translation>
    </message>
    <message>
        <source>Video Format</source>
        <translation>Videoformat</translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation>Startzeit</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Protokoll</translation>
    </message>
    <message>
        <source>Convert a part of video (in second)</source>
        <translation>Nur einen Teil umwandeln (in Sekunden)</translation>
    </message>
</context>
<context>
    <name>CConvertListEditing</name>
    <message>
        <source>Add files ...</source>
        <translation>Dateien hinzufügen ...</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
</context>
<context>
    <name>CDvdRipDlg</name>
    <message>
        <source>Ripping</source>
        <translation>Rippen</translation>
    </message>
    <message>
        <source>The DVD source used last, %1, is not there any more.</source>
        <translation>Die zuletzt benutzte DVD-Quelle %1 existiert nicht mehr.</translation>
    </message>
    <message>
        <source>The output folder used last, %1, is not there any more: %2 is used instead.</source>
        <translation>Der zuletzt benutzte Ausgabeordner %1 existiert nicht mehr. Stattdessen wird %2 verwendet.</translation>
    </message>
    <message>
        <source>DVD Ripper</source>
        <translation>DVD-Ripper</translation>
    </message>
    <message>
        <source>Rip</source>
        <translation>Rippen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Browse ...</source>
        <translation>Ordner ...</translation>
    </message>
    <message>
        <source>Insert a DVD disc and click me</source>
        <translation>DVD einlegen und hier klicken</translation>
    </message>
    <message>
        <source>Title :</source>
        <translation>Titel:</translation>
    </message>
    <message>
        <source>Add to music library</source>
        <translation>Zur Mediathek</translation>
    </message>
    <message>
        <source>Chapter :</source>
        <translation>Kapitel:</translation>
    </message>
    <message>
        <source>DVD Drive</source>
        <translation>DVD-Laufwerk</translation>
    </message>
    <message>
        <source>Specify output folder</source>
        <translation>Ausgabeordner festlegen</translation>
    </message>
    <message>
        <source>Video Format</source>
        <translation>Videoformat</translation>
    </message>
    <message>
        <source>Rip whole DVD</source>
        <translation>Ganze DVD rippen</translation>
    </message>
    <message>
        <source>Rip a part of DVD</source>
        <translation>Teil der DVD rippen</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Chapter</source>
        <translation>Kapitel</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Subtitle</source>
        <translation>Untertitel</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Winkel</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Protokoll</translation>
    </message>
    <message>
        <source>Rip all</source>
        <translation>Alles rippen</translation>
    </message>
    <message>
        <source>Rip 1 minute for test</source>
        <translation>1 Minute zum Test rippen</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>(Default)</source>
        <translation>(Standard)</translation>
    </message>
    <message>
        <source>(None)</source>
        <translation>(Keine)</translation>
    </message>
    <message>
        <source>Choose a folder or image ...</source>
        <translation>Ordner oder Abbild wählen ...</translation>
    </message>
</context>
<context>
    <name>CDvdSourceDialog</name>
    <message>
        <source>Choose a DVD folder or disc image</source>
        <translation>DVD-Ordner oder Abbild wählen</translation>
    </message>
    <message>
        <source>DVD images and folders (*.iso *.ISO *.img *.IMG VIDEO_TS.IFO video_ts.ifo)</source>
        <translation>DVD-Abbilder und -Ordner (*.iso *.ISO *.img *.IMG VIDEO_TS.IFO video_ts.ifo)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
</context>
<context>
    <name>CMainDlg</name>
    <message>
        <source>1 file of the last batch was not converted. Go on?</source>
        <translation>1 Datei des letzten Auftrags wurde nicht konvertiert. Fortfahren?</translation>
    </message>
    <message>
        <source>%1 files of the last batch were not converted. Go on?</source>
        <translation>%1 Dateien des letzten Auftrags wurden nicht konvertiert. Fortfahren?</translation>
    </message>
    <message>
        <source>Video File Converter</source>
        <translation>Videodatei-Konverter</translation>
    </message>
    <message>
        <source>Extract Audio from Video</source>
        <translation>Audio aus Video extrahieren</translation>
    </message>
    <message>
        <source>Tesselink</source>
        <translation>Tesselink</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>DVD Ripper</source>
        <translation>DVD-Ripper</translation>
    </message>
    <message>
        <source>Convert unplayable files</source>
        <translation>Dateien umwandeln</translation>
    </message>
    <message>
        <source>Extract audio from video</source>
        <translation>Audio extrahieren</translation>
    </message>
</context>
<context>
    <name>CSplashDlg</name>
    <message>
        <source>Initializing...</source>
        <translation>Wird gestartet ...</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Processing MOV ...
This may take several minutes.</source>
        <translation>MOV wird verarbeitet ...
Das kann einige Minuten dauern.</translation>
    </message>
    <message>
        <source>No output format is selected.
Choose a format and press Start again.</source>
        <translation>Es ist kein Ausgabeformat ausgewählt.
Wählen Sie ein Format und klicken Sie erneut auf Start.</translation>
    </message>
    <message>
        <source>There are no files to convert.
Drop files into the list, then press Start.</source>
        <translation>Es gibt keine Dateien zum Konvertieren.
Ziehen Sie Dateien in die Liste und klicken Sie dann auf Start.</translation>
    </message>
    <message>
        <source>There is no output folder.
Type one or choose one with the folder button, then press Start.</source>
        <translation>Es ist kein Ausgabeordner angegeben.
Geben Sie einen ein oder wählen Sie einen mit der Ordner-Schaltfläche, dann klicken Sie auf Start.</translation>
    </message>
    <message>
        <source>A conversion is already running.
Files dropped now are converted after it, with its settings.</source>
        <translation>Es läuft bereits eine Konvertierung.
Jetzt abgelegte Dateien werden danach mit deren Einstellungen konvertiert.</translation>
    </message>
    <message>
        <source>A conversion is running; its format and clip stay as they are until it ends.</source>
        <translation>Eine Konvertierung läuft; Format und Ausschnitt bleiben bis zu ihrem Ende unverändert.</translation>
    </message>
    <message>
        <source>DVD track seeking ...
</source>
        <translation>DVD-Titel wird gesucht ...
</translation>
    </message>
    <message>
        <source>Nothing was added to the library.</source>
        <translation>Nichts wurde zur Mediathek hinzugefügt.</translation>
    </message>
    <message>
        <source>A rip is already running. Wait until it has ended, or press Close to stop it.</source>
        <translation>Es läuft bereits ein Rip-Vorgang. Warten Sie, bis er beendet ist, oder klicken Sie auf Schließen, um ihn abzubrechen.</translation>
    </message>
    <message>
        <source>%1 converted, %2 failed</source>
        <translation>%1 konvertiert, %2 fehlgeschlagen</translation>
    </message>
    <message>
        <source>Conversion finished</source>
        <translation>Konvertierung abgeschlossen</translation>
    </message>
    <message>
        <source>DVD rip finished</source>
        <translation>DVD-Rip abgeschlossen</translation>
    </message>
    <message>
        <source>Importing to iTunes ...</source>
        <translation>Import in iTunes ...</translation>
    </message>
    <message>
        <source>%1: the clip has no length</source>
        <translation>%1: Der Ausschnitt hat keine Länge</translation>
    </message>
    <message>
        <source>%1: the clip starts at %2, past the end of %3 (%4)</source>
        <translation>%1: Der Ausschnitt beginnt bei %2, nach dem Ende von %3 (%4)</translation>
    </message>
    <message>
        <source>Decoding %1 whole to check it...</source>
        <translation>%1 wird zur Prüfung vollständig decodiert ...</translation>
    </message>
    <message>
        <source>FFmpeg wrote no output file %1</source>
        <translation>FFmpeg hat keine Ausgabedatei %1 geschrieben</translation>
    </message>
    <message>
        <source>MEncoder wrote no file %1</source>
        <translation>MEncoder hat keine Datei %1 geschrieben</translation>
    </message>
    <message>
        <source>not a file that can be converted</source>
        <translation>keine Datei, die konvertiert werden kann</translation>
    </message>
    <message>
        <source>no working folder: %1</source>
        <translation>kein Arbeitsordner: %1</translation>
    </message>
    <message>
        <source>%1 does not exist.
Tesselink will create this folder.

</source>
        <translation>%1 existiert nicht.
Tesselink legt diesen Ordner an.

</translation>
    </message>
    <message>
        <source>the probe was stopped</source>
        <translation>die Prüfung wurde abgebrochen</translation>
    </message>
    <message>
        <source>MEncoder cannot open it as a DVD-Video disc: %1</source>
        <translation>MEncoder kann es nicht als DVD-Video öffnen: %1</translation>
    </message>
    <message>
        <source>MEncoder was killed by signal %1</source>
        <translation>MEncoder wurde durch Signal %1 beendet</translation>
    </message>
    <message>
        <source>MEncoder ended with exit code %1</source>
        <translation>MEncoder endete mit dem Exit-Code %1</translation>
    </message>
    <message>
        <source>No DVD-Video title information was read from the drive.</source>
        <translation>Vom Laufwerk wurden keine DVD-Video-Titelinformationen gelesen.</translation>
    </message>
    <message>
        <source>cannot rename %1 to %2: %3</source>
        <translation>%1 kann nicht in %2 umbenannt werden: %3</translation>
    </message>
    <message>
        <source>%1 wrote no output file %2</source>
        <translation>%1 hat keine Ausgabedatei %2 geschrieben</translation>
    </message>
    <message>
        <source>The post-conversion did not finish, so the rip was kept: %1</source>
        <translation>Die Nachkonvertierung wurde nicht abgeschlossen, daher bleibt der Rip erhalten: %1</translation>
    </message>
    <message>
        <source>no file name was claimed for the rip</source>
        <translation>für den Rip wurde kein Dateiname reserviert</translation>
    </message>
    <message>
        <source>This is neither a DVD-Video folder nor a disc image. Choose a folder that holds VIDEO_TS (or the VIDEO_TS folder itself), or an .iso or .img image of a DVD:</source>
        <translation>Das ist weder ein DVD-Video-Ordner noch ein Disc-Image. Wählen Sie einen Ordner mit VIDEO_TS (oder den Ordner VIDEO_TS selbst) oder ein .iso- oder .img-Image einer DVD:</translation>
    </message>
    <message>
        <source>This folder or file does not exist:</source>
        <translation>Dieser Ordner bzw. diese Datei existiert nicht:</translation>
    </message>
    <message>
        <source>This file cannot be read:</source>
        <translation>Diese Datei kann nicht gelesen werden:</translation>
    </message>
    <message>
        <source>no free name for a rip of %1 in %2</source>
        <translation>kein freier Name für einen Rip von %1 in %2</translation>
    </message>
    <message>
        <source>%1: not readable as media (%2)</source>
        <translation>%1: nicht als Mediendatei lesbar (%2)</translation>
    </message>
    <message>
        <source>%1: no video written, though its source has video</source>
        <translation>%1: kein Video geschrieben, obwohl die Quelle Video enthält</translation>
    </message>
    <message>
        <source>%1: no sound written, though its source has sound</source>
        <translation>%1: kein Ton geschrieben, obwohl die Quelle Ton enthält</translation>
    </message>
    <message>
        <source>%1: %2 written of the %3 asked</source>
        <translation>%1: %2 von den verlangten %3 geschrieben</translation>
    </message>
    <message>
        <source>%1: nothing written</source>
        <translation>%1: nichts geschrieben</translation>
    </message>
    <message>
        <source>cannot be read: %1</source>
        <translation>kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>is a named pipe (FIFO), not a regular file</source>
        <translation>ist eine benannte Pipe (FIFO), keine normale Datei</translation>
    </message>
    <message>
        <source>is a character device, not a regular file</source>
        <translation>ist ein zeichenorientiertes Gerät, keine normale Datei</translation>
    </message>
    <message>
        <source>is a block device, not a regular file</source>
        <translation>ist ein blockorientiertes Gerät, keine normale Datei</translation>
    </message>
    <message>
        <source>is a folder, not a regular file</source>
        <translation>ist ein Ordner, keine normale Datei</translation>
    </message>
    <message>
        <source>is a socket, not a regular file</source>
        <translation>ist ein Socket, keine normale Datei</translation>
    </message>
    <message>
        <source>is of an unknown kind, not a regular file</source>
        <translation>ist von unbekannter Art, keine normale Datei</translation>
    </message>
    <message>
        <source>the name %1 is %2 bytes long; a file name holds at most %3</source>
        <translation>der Name %1 ist %2 Byte lang; ein Dateiname darf höchstens %3 haben</translation>
    </message>
    <message>
        <source>the tool ended with exit code %1</source>
        <translation>das Werkzeug endete mit dem Exit-Code %1</translation>
    </message>
    <message>
        <source>cannot enter the application folder %1: %2</source>
        <translation>Programmordner %1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>the tool</source>
        <translation>das Werkzeug</translation>
    </message>
    <message>
        <source>%1 made no progress for %2 s (no new output), so it was stopped</source>
        <translation>%1 kam %2 s lang nicht voran (keine neue Ausgabe) und wurde daher angehalten</translation>
    </message>
    <message>
        <source>%1 made no progress for %2 s (no new output, %3 did not grow), so it was stopped</source>
        <translation>%1 kam %2 s lang nicht voran (keine neue Ausgabe, %3 wuchs nicht) und wurde daher angehalten</translation>
    </message>
    <message>
        <source>Stopped: %1 was not written</source>
        <translation>Angehalten: %1 wurde nicht geschrieben</translation>
    </message>
    <message>
        <source>cannot make a working folder under %1: %2</source>
        <translation>in %1 kann kein Arbeitsordner angelegt werden: %2</translation>
    </message>
    <message>
        <source>the library import cannot carry this file name: %1</source>
        <translation>der Import in die Mediathek kann diesen Dateinamen nicht übergeben: %1</translation>
    </message>
    <message>
        <source>no space left in %1</source>
        <translation>kein Platz mehr in %1</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message numerus="yes">
        <source>%1: %n decode error(s) (first: %2)</source>
        <translation>
            <numerusform>%1: %n Decodierfehler (erster: %2)</numerusform>
            <numerusform>%1: %n Decodierfehler (erster: %2)</numerusform>
        </translation>
    </message>
    <message>
        <source>%1.%2 s</source>
        <translation>%1,%2 s</translation>
    </message>
</context>
<context>
    <name>OutputFolder</name>
    <message>
        <source>The output folder %1 is a file, not a folder.</source>
        <translation>Der Ausgabeordner %1 ist eine Datei, kein Ordner.</translation>
    </message>
    <message>
        <source>The output folder %1 cannot be written to (it is read-only).</source>
        <translation>In den Ausgabeordner %1 kann nicht geschrieben werden (schreibgeschützt).</translation>
    </message>
    <message>
        <source>The output folder %1 cannot be created: %2 is a file.</source>
        <translation>Der Ausgabeordner %1 kann nicht angelegt werden: %2 ist eine Datei.</translation>
    </message>
    <message>
        <source>The output folder %1 cannot be created: %2 cannot be written to.</source>
        <translation>Der Ausgabeordner %1 kann nicht angelegt werden: In %2 kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Nothing was started. Choose another output folder.</source>
        <translation>Es wurde nichts gestartet. Wählen Sie einen anderen Ausgabeordner.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Converting now</source>
        <translation>Wird gerade konvertiert</translation>
    </message>
    <message>
        <source>Add files to convert</source>
        <translation>Dateien zum Konvertieren hinzufügen</translation>
    </message>
    <message>
        <source>Video and audio files (%1)</source>
        <translation>Video- und Audiodateien (%1)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
</context>
<context>
    <name>Skin</name>
    <message>
        <source>Tesselink</source>
        <translation>Tesselink</translation>
    </message>
    <message>
        <source>Version 2.1</source>
        <translation>Version 2.1</translation>
    </message>
    <message>
        <source>START HERE</source>
        <translation>HIER BEGINNEN</translation>
    </message>
    <message>
        <source>Encoding by FFmpeg,</source>
        <translation>Kodierung durch FFmpeg,</translation>
    </message>
    <message>
        <source>MEncoder and FAAD.</source>
        <translation>MEncoder und FAAD.</translation>
    </message>
    <message>
        <source>Convert anything.</source>
        <translation>Alles umwandeln.</translation>
    </message>
    <message>
        <source>Play it anywhere.</source>
        <translation>Überall abspielen.</translation>
    </message>
    <message>
        <source>Phones, players and the web: 28 formats from one list of files.</source>
        <translation>Handys, Player und das Web: 28 Formate aus einer Dateiliste.</translation>
    </message>
    <message>
        <source>DVD-Video to 29 formats, whole discs or single chapters.</source>
        <translation>DVD-Video in 29 Formate, ganze Discs oder einzelne Kapitel.</translation>
    </message>
    <message>
        <source>The sound of any video as MP3, AAC, WAV or AC3.</source>
        <translation>Der Ton jedes Videos als MP3, AAC, WAV oder AC3.</translation>
    </message>
    <message>
        <source>Home page</source>
        <translation>Homepage</translation>
    </message>
    <message>
        <source>Video &amp; Audio Converter</source>
        <translation>Video- &amp; Audio-Konverter</translation>
    </message>
    <message>
        <source>Convert from</source>
        <translation>Quelldateien</translation>
    </message>
    <message>
        <source>Convert to this New Format</source>
        <translation>Zielformat</translation>
    </message>
    <message>
        <source>Drag your files into the list below, hundreds at one time.</source>
        <translation>Ziehen Sie Ihre Dateien hierher, Hunderte auf einmal.</translation>
    </message>
    <message>
        <source>Specify output folder</source>
        <translation>Ausgabeordner festlegen</translation>
    </message>
    <message>
        <source>Video Format</source>
        <translation>Videoformat</translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation>Startzeit</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <source>DVD Ripper</source>
        <translation>DVD-Ripper</translation>
    </message>
    <message>
        <source>Step 1: Select DVD Drive</source>
        <translation>Schritt 1: DVD-Laufwerk wählen</translation>
    </message>
    <message>
        <source>Step 2: Specify output folder and output video format</source>
        <translation>Schritt 2: Ausgabeordner und Videoformat festlegen</translation>
    </message>
    <message>
        <source>Last Step</source>
        <translation>Letzter Schritt</translation>
    </message>
    <message>
        <source>Rip whole DVD</source>
        <translation>Ganze DVD rippen</translation>
    </message>
    <message>
        <source>Rip a part of DVD</source>
        <translation>Teil der DVD rippen</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Subtitle</source>
        <translation>Untertitel</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Winkel</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>Convert unplayable files</source>
        <translation>Dateien umwandeln</translation>
    </message>
    <message>
        <source>Extract audio from video</source>
        <translation>Audio extrahieren</translation>
    </message>
    <message>
        <source>Browse ...</source>
        <translation>Ordner ...</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Insert a DVD disc and click me</source>
        <translation>DVD einlegen und hier klicken</translation>
    </message>
    <message>
        <source>Rip</source>
        <translation>Rippen</translation>
    </message>
</context>
</TS>
