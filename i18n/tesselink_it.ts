<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it">
<context>
    <name>AccessibleComboBox</name>
    <message>
        <source>Open the list</source>
        <translation>Apri l&apos;elenco</translation>
    </message>
</context>
<context>
    <name>CConvertBatchView</name>
    <message>
        <source>failed</source>
        <translation>non riuscito</translation>
    </message>
    <message numerus="yes">
        <source>%1 (%n running)</source>
        <translation>
            <numerusform>%1 (%n in corso)</numerusform>
            <numerusform>%1 (%n in corso)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CConvertDlg</name>
    <message>
        <source>Files at once</source>
        <translation>File alla volta</translation>
    </message>
    <message>
        <source>%1 (default)</source>
        <translation>%1 (predefinito)</translation>
    </message>
    <message>
        <source>Decode each file to check it</source>
        <translation>Decodifica ogni file per verificarlo</translation>
    </message>
    <message>
        <source>Converting</source>
        <translation>Conversione</translation>
    </message>
    <message>
        <source>almost done</source>
        <translation>quasi finito</translation>
    </message>
    <message>
        <source>%1 left</source>
        <translation>%1 rimanenti</translation>
    </message>
    <message>
        <source>The output folder used last, %1, is not there any more: %2 is used instead.</source>
        <translation>L&apos;ultima cartella di destinazione usata, %1, non esiste più: viene usata %2.</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) of the running batch stay: a running batch keeps its files.</source>
        <translation>
            <numerusform>Resta %n file del lavoro in corso: un lavoro in corso mantiene i suoi file.</numerusform>
            <numerusform>Restano %n file del lavoro in corso: un lavoro in corso mantiene i suoi file.</numerusform>
        </translation>
    </message>
    <message>
        <source>Video &amp; Audio Converter</source>
        <translation>Convertitore video e audio</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Avvia</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>Browse ...</source>
        <translation>Sfoglia</translation>
    </message>
    <message>
        <source>Add to music library</source>
        <translation>Aggiungi alla libreria</translation>
    </message>
    <message>
        <source>Input files</source>
        <translation>File di origine</translation>
    </message>
    <message>
        <source>Specify output folder</source>
        <translation>Cartella di destinazione</translation>
    </message>
    <message>
        <source>Video Format</source>
        <translation>Formato video</translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation>Inizio</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Durata</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Registro</translation>
    </message>
    <message>
        <source>Convert a part of video (in second)</source>
        <translation>Converti una parte (in secondi)</translation>
    </message>
</context>
<context>
    <name>CConvertListEditing</name>
    <message>
        <source>Add files ...</source>
        <translation>Aggiungi file...</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Rimuovi</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Svuota</translation>
    </message>
</context>
<context>
    <name>CDvdRipDlg</name>
    <message>
        <source>Ripping</source>
        <translation>Estrazione</translation>
    </message>
    <message>
        <source>The DVD source used last, %1, is not there any more.</source>
        <translation>L&apos;ultima sorgente DVD usata, %1, non esiste più.</translation>
    </message>
    <message>
        <source>The output folder used last, %1, is not there any more: %2 is used instead.</source>
        <translation>L&apos;ultima cartella di destinazione usata, %1, non esiste più: viene usata %2.</translation>
    </message>
    <message>
        <source>DVD Ripper</source>
        <translation>Copia DVD</translation>
    </message>
    <message>
        <source>Rip</source>
        <translation>Estrai</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>Browse ...</source>
        <translation>Sfoglia</translation>
    </message>
    <message>
        <source>Insert a DVD disc and click me</source>
        <translation>Inserisci un DVD e fai clic qui</translation>
    </message>
    <message>
        <source>Title :</source>
        <translation>Titolo:</translation>
    </message>
    <message>
        <source>Add to music library</source>
        <translation>Aggiungi alla libreria</translation>
    </message>
    <message>
        <source>Chapter :</source>
        <translation>Capitolo:</translation>
    </message>
    <message>
        <source>DVD Drive</source>
        <translation>Unità DVD</translation>
    </message>
    <message>
        <source>Specify output folder</source>
        <translation>Cartella di destinazione</translation>
    </message>
    <message>
        <source>Video Format</source>
        <translation>Formato video</translation>
    </message>
    <message>
        <source>Rip whole DVD</source>
        <translation>Estrai tutto il DVD</translation>
    </message>
    <message>
        <source>Rip a part of DVD</source>
        <translation>Estrai una parte del DVD</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titolo</translation>
    </message>
    <message>
        <source>Chapter</source>
        <translation>Capitolo</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Misura</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Subtitle</source>
        <translation>Sottotitoli</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Angolo</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Registro</translation>
    </message>
    <message>
        <source>Rip all</source>
        <translation>Estrai tutto</translation>
    </message>
    <message>
        <source>Rip 1 minute for test</source>
        <translation>Estrai 1 minuto di prova</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Tutti</translation>
    </message>
    <message>
        <source>(Default)</source>
        <translation>(Predefinito)</translation>
    </message>
    <message>
        <source>(None)</source>
        <translation>(Nessuno)</translation>
    </message>
    <message>
        <source>Choose a folder or image ...</source>
        <translation>Scegli una cartella o un&apos;immagine ...</translation>
    </message>
</context>
<context>
    <name>CDvdSourceDialog</name>
    <message>
        <source>Choose a DVD folder or disc image</source>
        <translation>Scegli una cartella DVD o un&apos;immagine disco</translation>
    </message>
    <message>
        <source>DVD images and folders (*.iso *.ISO *.img *.IMG VIDEO_TS.IFO video_ts.ifo)</source>
        <translation>Immagini e cartelle DVD (*.iso *.ISO *.img *.IMG VIDEO_TS.IFO video_ts.ifo)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Tutti i file (*)</translation>
    </message>
</context>
<context>
    <name>CMainDlg</name>
    <message>
        <source>1 file of the last batch was not converted. Go on?</source>
        <translation>1 file dell&apos;ultimo lavoro non è stato convertito. Continuare?</translation>
    </message>
    <message>
        <source>%1 files of the last batch were not converted. Go on?</source>
        <translation>%1 file dell&apos;ultimo lavoro non sono stati convertiti. Continuare?</translation>
    </message>
    <message>
        <source>Video File Converter</source>
        <translation>Convertitore di file video</translation>
    </message>
    <message>
        <source>Extract Audio from Video</source>
        <translation>Estrai l&apos;audio dal video</translation>
    </message>
    <message>
        <source>Tesselink</source>
        <translation>Tesselink</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>DVD Ripper</source>
        <translation>Copia DVD</translation>
    </message>
    <message>
        <source>Convert unplayable files</source>
        <translation>Converti file</translation>
    </message>
    <message>
        <source>Extract audio from video</source>
        <translation>Estrai audio</translation>
    </message>
</context>
<context>
    <name>CSplashDlg</name>
    <message>
        <source>Initializing...</source>
        <translation>Avvio in corso...</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Processing MOV ...
This may take several minutes.</source>
        <translation>Elaborazione MOV...
Può richiedere alcuni minuti.</translation>
    </message>
    <message>
        <source>No output format is selected.
Choose a format and press Start again.</source>
        <translation>Nessun formato di destinazione selezionato.
Scegli un formato e premi di nuovo Avvia.</translation>
    </message>
    <message>
        <source>There are no files to convert.
Drop files into the list, then press Start.</source>
        <translation>Non ci sono file da convertire.
Trascina i file nell&apos;elenco, poi premi Avvia.</translation>
    </message>
    <message>
        <source>There is no output folder.
Type one or choose one with the folder button, then press Start.</source>
        <translation>Non c&apos;è una cartella di destinazione.
Scrivine una o sceglila con il pulsante della cartella, poi premi Avvia.</translation>
    </message>
    <message>
        <source>A conversion is already running.
Files dropped now are converted after it, with its settings.</source>
        <translation>È già in corso una conversione.
I file trascinati ora saranno convertiti dopo, con le sue impostazioni.</translation>
    </message>
    <message>
        <source>A conversion is running; its format and clip stay as they are until it ends.</source>
        <translation>È in corso una conversione; formato e spezzone restano invariati fino alla fine.</translation>
    </message>
    <message>
        <source>DVD track seeking ...
</source>
        <translation>Ricerca della traccia DVD...
</translation>
    </message>
    <message>
        <source>Nothing was added to the library.</source>
        <translation>Nulla è stato aggiunto alla libreria.</translation>
    </message>
    <message>
        <source>A rip is already running. Wait until it has ended, or press Close to stop it.</source>
        <translation>È già in corso un&apos;estrazione. Attendi che finisca o premi Chiudi per interromperla.</translation>
    </message>
    <message>
        <source>%1 converted, %2 failed</source>
        <translation>%1 convertiti, %2 non riusciti</translation>
    </message>
    <message>
        <source>Conversion finished</source>
        <translation>Conversione completata</translation>
    </message>
    <message>
        <source>DVD rip finished</source>
        <translation>Estrazione DVD completata</translation>
    </message>
    <message>
        <source>Importing to iTunes ...</source>
        <translation>Importazione in iTunes...</translation>
    </message>
    <message>
        <source>%1: the clip has no length</source>
        <translation>%1: la porzione non ha durata</translation>
    </message>
    <message>
        <source>%1: the clip starts at %2, past the end of %3 (%4)</source>
        <translation>%1: la porzione inizia a %2, oltre la fine di %3 (%4)</translation>
    </message>
    <message>
        <source>Decoding %1 whole to check it...</source>
        <translation>Decodifica completa di %1 per verificarlo...</translation>
    </message>
    <message>
        <source>FFmpeg wrote no output file %1</source>
        <translation>FFmpeg non ha scritto il file di destinazione %1</translation>
    </message>
    <message>
        <source>MEncoder wrote no file %1</source>
        <translation>MEncoder non ha scritto il file %1</translation>
    </message>
    <message>
        <source>not a file that can be converted</source>
        <translation>non è un file convertibile</translation>
    </message>
    <message>
        <source>no working folder: %1</source>
        <translation>nessuna cartella di lavoro: %1</translation>
    </message>
    <message>
        <source>%1 does not exist.
Tesselink will create this folder.

</source>
        <translation>%1 non esiste.
Tesselink creerà questa cartella.

</translation>
    </message>
    <message>
        <source>the probe was stopped</source>
        <translation>l&apos;analisi è stata interrotta</translation>
    </message>
    <message>
        <source>MEncoder cannot open it as a DVD-Video disc: %1</source>
        <translation>MEncoder non riesce ad aprirlo come DVD-Video: %1</translation>
    </message>
    <message>
        <source>MEncoder was killed by signal %1</source>
        <translation>MEncoder è stato terminato dal segnale %1</translation>
    </message>
    <message>
        <source>MEncoder ended with exit code %1</source>
        <translation>MEncoder è terminato con il codice %1</translation>
    </message>
    <message>
        <source>No DVD-Video title information was read from the drive.</source>
        <translation>Nessuna informazione sui titoli DVD-Video letta dall&apos;unità.</translation>
    </message>
    <message>
        <source>cannot rename %1 to %2: %3</source>
        <translation>impossibile rinominare %1 in %2: %3</translation>
    </message>
    <message>
        <source>%1 wrote no output file %2</source>
        <translation>%1 non ha scritto il file di destinazione %2</translation>
    </message>
    <message>
        <source>The post-conversion did not finish, so the rip was kept: %1</source>
        <translation>La conversione successiva non è terminata, quindi l&apos;estrazione è stata conservata: %1</translation>
    </message>
    <message>
        <source>no file name was claimed for the rip</source>
        <translation>nessun nome di file riservato per l&apos;estrazione</translation>
    </message>
    <message>
        <source>This is neither a DVD-Video folder nor a disc image. Choose a folder that holds VIDEO_TS (or the VIDEO_TS folder itself), or an .iso or .img image of a DVD:</source>
        <translation>Non è né una cartella DVD-Video né un&apos;immagine disco. Scegli una cartella che contiene VIDEO_TS (o la cartella VIDEO_TS stessa) oppure un&apos;immagine .iso o .img di un DVD:</translation>
    </message>
    <message>
        <source>This folder or file does not exist:</source>
        <translation>Questa cartella o questo file non esiste:</translation>
    </message>
    <message>
        <source>This file cannot be read:</source>
        <translation>Questo file non può essere letto:</translation>
    </message>
    <message>
        <source>no free name for a rip of %1 in %2</source>
        <translation>nessun nome libero per un&apos;estrazione delle %1 in %2</translation>
    </message>
    <message>
        <source>%1: not readable as media (%2)</source>
        <translation>%1: non leggibile come file multimediale (%2)</translation>
    </message>
    <message>
        <source>%1: no video written, though its source has video</source>
        <translation>%1: nessun video scritto, benché la sorgente lo contenga</translation>
    </message>
    <message>
        <source>%1: no sound written, though its source has sound</source>
        <translation>%1: nessun audio scritto, benché la sorgente lo contenga</translation>
    </message>
    <message>
        <source>%1: %2 written of the %3 asked</source>
        <translation>%1: scritti %2 dei %3 richiesti</translation>
    </message>
    <message>
        <source>%1: nothing written</source>
        <translation>%1: non è stato scritto nulla</translation>
    </message>
    <message>
        <source>cannot be read: %1</source>
        <translation>non leggibile: %1</translation>
    </message>
    <message>
        <source>is a named pipe (FIFO), not a regular file</source>
        <translation>è una pipe con nome (FIFO), non un file normale</translation>
    </message>
    <message>
        <source>is a character device, not a regular file</source>
        <translation>è un dispositivo a caratteri, non un file normale</translation>
    </message>
    <message>
        <source>is a block device, not a regular file</source>
        <translation>è un dispositivo a blocchi, non un file normale</translation>
    </message>
    <message>
        <source>is a folder, not a regular file</source>
        <translation>è una cartella, non un file normale</translation>
    </message>
    <message>
        <source>is a socket, not a regular file</source>
        <translation>è un socket, non un file normale</translation>
    </message>
    <message>
        <source>is of an unknown kind, not a regular file</source>
        <translation>è di tipo sconosciuto, non un file normale</translation>
    </message>
    <message>
        <source>the name %1 is %2 bytes long; a file name holds at most %3</source>
        <translation>il nome %1 è lungo %2 byte; un nome di file ne ammette al massimo %3</translation>
    </message>
    <message>
        <source>the tool ended with exit code %1</source>
        <translation>lo strumento è terminato con il codice %1</translation>
    </message>
    <message>
        <source>cannot enter the application folder %1: %2</source>
        <translation>impossibile accedere alla cartella dell&apos;applicazione %1: %2</translation>
    </message>
    <message>
        <source>the tool</source>
        <translation>lo strumento</translation>
    </message>
    <message>
        <source>%1 made no progress for %2 s (no new output), so it was stopped</source>
        <translation>%1 non è avanzato per %2 s (nessun nuovo output), quindi è stato interrotto</translation>
    </message>
    <message>
        <source>%1 made no progress for %2 s (no new output, %3 did not grow), so it was stopped</source>
        <translation>%1 non è avanzato per %2 s (nessun nuovo output, %3 non è cresciuto), quindi è stato interrotto</translation>
    </message>
    <message>
        <source>Stopped: %1 was not written</source>
        <translation>Interrotto: %1 non è stato scritto</translation>
    </message>
    <message>
        <source>cannot make a working folder under %1: %2</source>
        <translation>impossibile creare una cartella di lavoro in %1: %2</translation>
    </message>
    <message>
        <source>the library import cannot carry this file name: %1</source>
        <translation>l&apos;importazione nella libreria non può gestire questo nome di file: %1</translation>
    </message>
    <message>
        <source>no space left in %1</source>
        <translation>spazio esaurito in %1</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>impossibile scrivere %1: %2</translation>
    </message>
    <message numerus="yes">
        <source>%1: %n decode error(s) (first: %2)</source>
        <translation>
            <numerusform>%1: %n errore di decodifica (primo: %2)</numerusform>
            <numerusform>%1: %n errori di decodifica (primo: %2)</numerusform>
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
        <translation>La cartella di destinazione %1 è un file, non una cartella.</translation>
    </message>
    <message>
        <source>The output folder %1 cannot be written to (it is read-only).</source>
        <translation>Impossibile scrivere nella cartella di destinazione %1 (è di sola lettura).</translation>
    </message>
    <message>
        <source>The output folder %1 cannot be created: %2 is a file.</source>
        <translation>Impossibile creare la cartella di destinazione %1: %2 è un file.</translation>
    </message>
    <message>
        <source>The output folder %1 cannot be created: %2 cannot be written to.</source>
        <translation>Impossibile creare la cartella di destinazione %1: impossibile scrivere in %2.</translation>
    </message>
    <message>
        <source>Nothing was started. Choose another output folder.</source>
        <translation>Non è stato avviato nulla. Scegli un&apos;altra cartella di destinazione.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Converting now</source>
        <translation>In conversione</translation>
    </message>
    <message>
        <source>Add files to convert</source>
        <translation>Aggiungi file da convertire</translation>
    </message>
    <message>
        <source>Video and audio files (%1)</source>
        <translation>File video e audio (%1)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Tutti i file (*)</translation>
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
        <translation>Versione 2.1</translation>
    </message>
    <message>
        <source>START HERE</source>
        <translation>INIZIA QUI</translation>
    </message>
    <message>
        <source>Encoding by FFmpeg,</source>
        <translation>Codifica con FFmpeg,</translation>
    </message>
    <message>
        <source>MEncoder and FAAD.</source>
        <translation>MEncoder e FAAD.</translation>
    </message>
    <message>
        <source>Convert anything.</source>
        <translation>Converti tutto.</translation>
    </message>
    <message>
        <source>Play it anywhere.</source>
        <translation>Riproduci ovunque.</translation>
    </message>
    <message>
        <source>Phones, players and the web: 28 formats from one list of files.</source>
        <translation>Telefoni, lettori e web: 28 formati da un solo elenco di file.</translation>
    </message>
    <message>
        <source>DVD-Video to 29 formats, whole discs or single chapters.</source>
        <translation>DVD-Video in 29 formati, dischi interi o singoli capitoli.</translation>
    </message>
    <message>
        <source>The sound of any video as MP3, AAC, WAV or AC3.</source>
        <translation>L&apos;audio di ogni video in MP3, AAC, WAV o AC3.</translation>
    </message>
    <message>
        <source>Home page</source>
        <translation>Sito web</translation>
    </message>
    <message>
        <source>Video &amp; Audio Converter</source>
        <translation>Convertitore video e audio</translation>
    </message>
    <message>
        <source>Convert from</source>
        <translation>Converti da</translation>
    </message>
    <message>
        <source>Convert to this New Format</source>
        <translation>Converti in questo formato</translation>
    </message>
    <message>
        <source>Drag your files into the list below, hundreds at one time.</source>
        <translation>Trascina i file nell&apos;elenco qui sotto, anche centinaia insieme.</translation>
    </message>
    <message>
        <source>Specify output folder</source>
        <translation>Cartella di destinazione</translation>
    </message>
    <message>
        <source>Video Format</source>
        <translation>Formato video</translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation>Inizio</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Durata</translation>
    </message>
    <message>
        <source>DVD Ripper</source>
        <translation>Copia DVD</translation>
    </message>
    <message>
        <source>Step 1: Select DVD Drive</source>
        <translation>Passo 1: scegli l&apos;unità DVD</translation>
    </message>
    <message>
        <source>Step 2: Specify output folder and output video format</source>
        <translation>Passo 2: cartella di destinazione e formato video</translation>
    </message>
    <message>
        <source>Last Step</source>
        <translation>Ultimo passo</translation>
    </message>
    <message>
        <source>Rip whole DVD</source>
        <translation>Estrai tutto il DVD</translation>
    </message>
    <message>
        <source>Rip a part of DVD</source>
        <translation>Estrai una parte del DVD</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Misura</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Subtitle</source>
        <translation>Sottotitoli</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Angolo</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>Convert unplayable files</source>
        <translation>Converti file</translation>
    </message>
    <message>
        <source>Extract audio from video</source>
        <translation>Estrai audio</translation>
    </message>
    <message>
        <source>Browse ...</source>
        <translation>Sfoglia</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Avvia</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>Insert a DVD disc and click me</source>
        <translation>Inserisci un DVD e fai clic qui</translation>
    </message>
    <message>
        <source>Rip</source>
        <translation>Estrai</translation>
    </message>
</context>
</TS>
