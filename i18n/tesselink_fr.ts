<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>AccessibleComboBox</name>
    <message>
        <source>Open the list</source>
        <translation>Ouvrir la liste</translation>
    </message>
</context>
<context>
    <name>CConvertBatchView</name>
    <message>
        <source>failed</source>
        <translation>échec</translation>
    </message>
    <message numerus="yes">
        <source>%1 (%n running)</source>
        <translation>
            <numerusform>%1 (%n en cours)</numerusform>
            <numerusform>%1 (%n en cours)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CConvertDlg</name>
    <message>
        <source>Files at once</source>
        <translation>Fichiers simultanés</translation>
    </message>
    <message>
        <source>%1 (default)</source>
        <translation>%1 (par défaut)</translation>
    </message>
    <message>
        <source>Decode each file to check it</source>
        <translation>Décoder chaque fichier pour le vérifier</translation>
    </message>
    <message>
        <source>Converting</source>
        <translation>Conversion</translation>
    </message>
    <message>
        <source>almost done</source>
        <translation>presque terminé</translation>
    </message>
    <message>
        <source>%1 left</source>
        <translation>%1 restant</translation>
    </message>
    <message>
        <source>The output folder used last, %1, is not there any more: %2 is used instead.</source>
        <translation>Le dernier dossier de sortie utilisé, %1, n&apos;existe plus : %2 est utilisé à la place.</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) of the running batch stay: a running batch keeps its files.</source>
        <translation>
            <numerusform>%n fichier du lot en cours reste : un lot en cours garde ses fichiers.</numerusform>
            <numerusform>%n fichiers du lot en cours restent : un lot en cours garde ses fichiers.</numerusform>
        </translation>
    </message>
    <message>
        <source>Video &amp; Audio Converter</source>
        <translation>Convertisseur vidéo et audio</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Démarrer</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Browse ...</source>
        <translation>Parcourir</translation>
    </message>
    <message>
        <source>Add to music library</source>
        <translation>Ajouter à la bibliothèque</translation>
    </message>
    <message>
        <source>Input files</source>
        <translation>Fichiers d&apos;entrée</translation>
    </message>
    <message>
        <source>Specify output folder</source>
        <translation>Dossier de sortie</translation>
    </message>
    <message>
        <source>Video Format</source>
        <translation>Format vidéo</translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation>Début</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Durée</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Journal</translation>
    </message>
    <message>
        <source>Convert a part of video (in second)</source>
        <translation>Convertir une partie (en secondes)</translation>
    </message>
</context>
<context>
    <name>CConvertListEditing</name>
    <message>
        <source>Add files ...</source>
        <translation>Ajouter des fichiers...</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Retirer</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Vider</translation>
    </message>
</context>
<context>
    <name>CDvdRipDlg</name>
    <message>
        <source>Ripping</source>
        <translation>Extraction</translation>
    </message>
    <message>
        <source>The DVD source used last, %1, is not there any more.</source>
        <translation>La dernière source DVD utilisée, %1, n&apos;existe plus.</translation>
    </message>
    <message>
        <source>The output folder used last, %1, is not there any more: %2 is used instead.</source>
        <translation>Le dernier dossier de sortie utilisé, %1, n&apos;existe plus : %2 est utilisé à la place.</translation>
    </message>
    <message>
        <source>DVD Ripper</source>
        <translation>Copie DVD</translation>
    </message>
    <message>
        <source>Rip</source>
        <translation>Extraire</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Browse ...</source>
        <translation>Parcourir</translation>
    </message>
    <message>
        <source>Insert a DVD disc and click me</source>
        <translation>Insérez un DVD et cliquez ici</translation>
    </message>
    <message>
        <source>Title :</source>
        <translation>Titre :</translation>
    </message>
    <message>
        <source>Add to music library</source>
        <translation>Ajouter à la bibliothèque</translation>
    </message>
    <message>
        <source>Chapter :</source>
        <translation>Chapitre :</translation>
    </message>
    <message>
        <source>DVD Drive</source>
        <translation>Lecteur DVD</translation>
    </message>
    <message>
        <source>Specify output folder</source>
        <translation>Dossier de sortie</translation>
    </message>
    <message>
        <source>Video Format</source>
        <translation>Format vidéo</translation>
    </message>
    <message>
        <source>Rip whole DVD</source>
        <translation>Extraire tout le DVD</translation>
    </message>
    <message>
        <source>Rip a part of DVD</source>
        <translation>Extraire une partie du DVD</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titre</translation>
    </message>
    <message>
        <source>Chapter</source>
        <translation>Chapitre</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Subtitle</source>
        <translation>Sous-titres</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Angle</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Journal</translation>
    </message>
    <message>
        <source>Rip all</source>
        <translation>Tout extraire</translation>
    </message>
    <message>
        <source>Rip 1 minute for test</source>
        <translation>Extraire 1 minute pour tester</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Tous</translation>
    </message>
    <message>
        <source>(Default)</source>
        <translation>(Par défaut)</translation>
    </message>
    <message>
        <source>(None)</source>
        <translation>(Aucun)</translation>
    </message>
    <message>
        <source>Choose a folder or image ...</source>
        <translation>Choisir un dossier ou une image ...</translation>
    </message>
</context>
<context>
    <name>CDvdSourceDialog</name>
    <message>
        <source>Choose a DVD folder or disc image</source>
        <translation>Choisir un dossier DVD ou une image disque</translation>
    </message>
    <message>
        <source>DVD images and folders (*.iso *.ISO *.img *.IMG VIDEO_TS.IFO video_ts.ifo)</source>
        <translation>Images et dossiers DVD (*.iso *.ISO *.img *.IMG VIDEO_TS.IFO video_ts.ifo)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Tous les fichiers (*)</translation>
    </message>
</context>
<context>
    <name>CMainDlg</name>
    <message>
        <source>1 file of the last batch was not converted. Go on?</source>
        <translation>1 fichier du dernier lot n&apos;a pas été converti. Continuer ?</translation>
    </message>
    <message>
        <source>%1 files of the last batch were not converted. Go on?</source>
        <translation>%1 fichiers du dernier lot n&apos;ont pas été convertis. Continuer ?</translation>
    </message>
    <message>
        <source>Video File Converter</source>
        <translation>Convertisseur de fichiers vidéo</translation>
    </message>
    <message>
        <source>Extract Audio from Video</source>
        <translation>Extraire l&apos;audio d&apos;une vidéo</translation>
    </message>
    <message>
        <source>Tesselink</source>
        <translation>Tesselink</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>DVD Ripper</source>
        <translation>Copie DVD</translation>
    </message>
    <message>
        <source>Convert unplayable files</source>
        <translation>Convertir des fichiers</translation>
    </message>
    <message>
        <source>Extract audio from video</source>
        <translation>Extraire l&apos;audio</translation>
    </message>
</context>
<context>
    <name>CSplashDlg</name>
    <message>
        <source>Initializing...</source>
        <translation>Initialisation...</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Processing MOV ...
This may take several minutes.</source>
        <translation>Traitement du MOV...
Cela peut prendre plusieurs minutes.</translation>
    </message>
    <message>
        <source>No output format is selected.
Choose a format and press Start again.</source>
        <translation>Aucun format de sortie n&apos;est choisi.
Choisissez un format et cliquez à nouveau sur Démarrer.</translation>
    </message>
    <message>
        <source>There are no files to convert.
Drop files into the list, then press Start.</source>
        <translation>Il n&apos;y a aucun fichier à convertir.
Déposez des fichiers dans la liste, puis cliquez sur Démarrer.</translation>
    </message>
    <message>
        <source>There is no output folder.
Type one or choose one with the folder button, then press Start.</source>
        <translation>Il n&apos;y a pas de dossier de sortie.
Saisissez-en un ou choisissez-le avec le bouton de dossier, puis cliquez sur Démarrer.</translation>
    </message>
    <message>
        <source>A conversion is already running.
Files dropped now are converted after it, with its settings.</source>
        <translation>Une conversion est déjà en cours.
Les fichiers déposés maintenant seront convertis ensuite, avec ses réglages.</translation>
    </message>
    <message>
        <source>A conversion is running; its format and clip stay as they are until it ends.</source>
        <translation>Une conversion est en cours ; son format et son extrait restent inchangés jusqu&apos;à la fin.</translation>
    </message>
    <message>
        <source>DVD track seeking ...
</source>
        <translation>Recherche de la piste DVD...
</translation>
    </message>
    <message>
        <source>Nothing was added to the library.</source>
        <translation>Rien n&apos;a été ajouté à la bibliothèque.</translation>
    </message>
    <message>
        <source>A rip is already running. Wait until it has ended, or press Close to stop it.</source>
        <translation>Une extraction est déjà en cours. Attendez qu&apos;elle se termine ou cliquez sur Fermer pour l&apos;arrêter.</translation>
    </message>
    <message>
        <source>%1 converted, %2 failed</source>
        <translation>%1 converti(s), %2 en échec</translation>
    </message>
    <message>
        <source>Conversion finished</source>
        <translation>Conversion terminée</translation>
    </message>
    <message>
        <source>DVD rip finished</source>
        <translation>Extraction du DVD terminée</translation>
    </message>
    <message>
        <source>Importing to iTunes ...</source>
        <translation>Importation dans iTunes...</translation>
    </message>
    <message>
        <source>%1: the clip has no length</source>
        <translation>%1 : l&apos;extrait n&apos;a pas de durée</translation>
    </message>
    <message>
        <source>%1: the clip starts at %2, past the end of %3 (%4)</source>
        <translation>%1 : l&apos;extrait commence à %2, après la fin de %3 (%4)</translation>
    </message>
    <message>
        <source>Decoding %1 whole to check it...</source>
        <translation>Décodage complet de %1 pour le vérifier...</translation>
    </message>
    <message>
        <source>FFmpeg wrote no output file %1</source>
        <translation>FFmpeg n&apos;a écrit aucun fichier de sortie %1</translation>
    </message>
    <message>
        <source>MEncoder wrote no file %1</source>
        <translation>MEncoder n&apos;a écrit aucun fichier %1</translation>
    </message>
    <message>
        <source>not a file that can be converted</source>
        <translation>ce fichier ne peut pas être converti</translation>
    </message>
    <message>
        <source>no working folder: %1</source>
        <translation>aucun dossier de travail : %1</translation>
    </message>
    <message>
        <source>%1 does not exist.
Tesselink will create this folder.

</source>
        <translation>%1 n&apos;existe pas.
Tesselink va créer ce dossier.

</translation>
    </message>
    <message>
        <source>the probe was stopped</source>
        <translation>l&apos;analyse a été arrêtée</translation>
    </message>
    <message>
        <source>MEncoder cannot open it as a DVD-Video disc: %1</source>
        <translation>MEncoder ne peut pas l&apos;ouvrir comme DVD-Vidéo : %1</translation>
    </message>
    <message>
        <source>MEncoder was killed by signal %1</source>
        <translation>MEncoder a été tué par le signal %1</translation>
    </message>
    <message>
        <source>MEncoder ended with exit code %1</source>
        <translation>MEncoder s&apos;est terminé avec le code %1</translation>
    </message>
    <message>
        <source>No DVD-Video title information was read from the drive.</source>
        <translation>Aucune information de titre DVD-Vidéo n&apos;a été lue sur le lecteur.</translation>
    </message>
    <message>
        <source>cannot rename %1 to %2: %3</source>
        <translation>impossible de renommer %1 en %2 : %3</translation>
    </message>
    <message>
        <source>%1 wrote no output file %2</source>
        <translation>%1 n&apos;a écrit aucun fichier de sortie %2</translation>
    </message>
    <message>
        <source>The post-conversion did not finish, so the rip was kept: %1</source>
        <translation>La conversion finale n&apos;a pas abouti ; l&apos;extraction est conservée : %1</translation>
    </message>
    <message>
        <source>no file name was claimed for the rip</source>
        <translation>aucun nom de fichier n&apos;a été réservé pour l&apos;extraction</translation>
    </message>
    <message>
        <source>This is neither a DVD-Video folder nor a disc image. Choose a folder that holds VIDEO_TS (or the VIDEO_TS folder itself), or an .iso or .img image of a DVD:</source>
        <translation>Ce n&apos;est ni un dossier DVD-Vidéo ni une image disque. Choisissez un dossier qui contient VIDEO_TS (ou le dossier VIDEO_TS lui-même), ou une image .iso ou .img d&apos;un DVD :</translation>
    </message>
    <message>
        <source>This folder or file does not exist:</source>
        <translation>Ce dossier ou ce fichier n&apos;existe pas :</translation>
    </message>
    <message>
        <source>This file cannot be read:</source>
        <translation>Ce fichier ne peut pas être lu :</translation>
    </message>
    <message>
        <source>no free name for a rip of %1 in %2</source>
        <translation>aucun nom libre pour une extraction de %1 dans %2</translation>
    </message>
    <message>
        <source>%1: not readable as media (%2)</source>
        <translation>%1 : illisible comme fichier média (%2)</translation>
    </message>
    <message>
        <source>%1: no video written, though its source has video</source>
        <translation>%1 : aucune vidéo écrite, alors que la source en contient</translation>
    </message>
    <message>
        <source>%1: no sound written, though its source has sound</source>
        <translation>%1 : aucun son écrit, alors que la source en contient</translation>
    </message>
    <message>
        <source>%1: %2 written of the %3 asked</source>
        <translation>%1 : %2 écrites sur les %3 demandées</translation>
    </message>
    <message>
        <source>%1: nothing written</source>
        <translation>%1 : rien n&apos;a été écrit</translation>
    </message>
    <message>
        <source>cannot be read: %1</source>
        <translation>illisible : %1</translation>
    </message>
    <message>
        <source>is a named pipe (FIFO), not a regular file</source>
        <translation>est un tube nommé (FIFO), pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>is a character device, not a regular file</source>
        <translation>est un périphérique caractère, pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>is a block device, not a regular file</source>
        <translation>est un périphérique bloc, pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>is a folder, not a regular file</source>
        <translation>est un dossier, pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>is a socket, not a regular file</source>
        <translation>est un socket, pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>is of an unknown kind, not a regular file</source>
        <translation>est d&apos;un type inconnu, pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>the name %1 is %2 bytes long; a file name holds at most %3</source>
        <translation>le nom %1 fait %2 octets ; un nom de fichier en compte au plus %3</translation>
    </message>
    <message>
        <source>the tool ended with exit code %1</source>
        <translation>l&apos;outil s&apos;est terminé avec le code %1</translation>
    </message>
    <message>
        <source>cannot enter the application folder %1: %2</source>
        <translation>impossible d&apos;entrer dans le dossier de l&apos;application %1 : %2</translation>
    </message>
    <message>
        <source>the tool</source>
        <translation>l&apos;outil</translation>
    </message>
    <message>
        <source>%1 made no progress for %2 s (no new output), so it was stopped</source>
        <translation>%1 n&apos;a pas progressé pendant %2 s (aucune nouvelle sortie) ; il a donc été arrêté</translation>
    </message>
    <message>
        <source>%1 made no progress for %2 s (no new output, %3 did not grow), so it was stopped</source>
        <translation>%1 n&apos;a pas progressé pendant %2 s (aucune nouvelle sortie, %3 n&apos;a pas grossi) ; il a donc été arrêté</translation>
    </message>
    <message>
        <source>Stopped: %1 was not written</source>
        <translation>Arrêté : %1 n&apos;a pas été écrit</translation>
    </message>
    <message>
        <source>cannot make a working folder under %1: %2</source>
        <translation>impossible de créer un dossier de travail dans %1 : %2</translation>
    </message>
    <message>
        <source>the library import cannot carry this file name: %1</source>
        <translation>l&apos;importation dans la bibliothèque ne peut pas transmettre ce nom de fichier : %1</translation>
    </message>
    <message>
        <source>no space left in %1</source>
        <translation>plus d&apos;espace libre dans %1</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>impossible d&apos;écrire %1 : %2</translation>
    </message>
    <message numerus="yes">
        <source>%1: %n decode error(s) (first: %2)</source>
        <translation>
            <numerusform>%1 : %n erreur de décodage (première : %2)</numerusform>
            <numerusform>%1 : %n erreurs de décodage (première : %2)</numerusform>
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
        <translation>Le dossier de sortie %1 est un fichier, pas un dossier.</translation>
    </message>
    <message>
        <source>The output folder %1 cannot be written to (it is read-only).</source>
        <translation>Impossible d&apos;écrire dans le dossier de sortie %1 (il est en lecture seule).</translation>
    </message>
    <message>
        <source>The output folder %1 cannot be created: %2 is a file.</source>
        <translation>Impossible de créer le dossier de sortie %1 : %2 est un fichier.</translation>
    </message>
    <message>
        <source>The output folder %1 cannot be created: %2 cannot be written to.</source>
        <translation>Impossible de créer le dossier de sortie %1 : impossible d&apos;écrire dans %2.</translation>
    </message>
    <message>
        <source>Nothing was started. Choose another output folder.</source>
        <translation>Rien n&apos;a été démarré. Choisissez un autre dossier de sortie.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Converting now</source>
        <translation>Conversion en cours</translation>
    </message>
    <message>
        <source>Add files to convert</source>
        <translation>Ajouter des fichiers à convertir</translation>
    </message>
    <message>
        <source>Video and audio files (%1)</source>
        <translation>Fichiers vidéo et audio (%1)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Tous les fichiers (*)</translation>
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
        <translation>COMMENCEZ ICI</translation>
    </message>
    <message>
        <source>Encoding by FFmpeg,</source>
        <translation>Encodage par FFmpeg,</translation>
    </message>
    <message>
        <source>MEncoder and FAAD.</source>
        <translation>MEncoder et FAAD.</translation>
    </message>
    <message>
        <source>Convert anything.</source>
        <translation>Convertissez tout.</translation>
    </message>
    <message>
        <source>Play it anywhere.</source>
        <translation>Lisez partout.</translation>
    </message>
    <message>
        <source>Phones, players and the web: 28 formats from one list of files.</source>
        <translation>Téléphones, baladeurs et web : 28 formats depuis une liste.</translation>
    </message>
    <message>
        <source>DVD-Video to 29 formats, whole discs or single chapters.</source>
        <translation>DVD-Video en 29 formats, disques entiers ou chapitres.</translation>
    </message>
    <message>
        <source>The sound of any video as MP3, AAC, WAV or AC3.</source>
        <translation>Le son de toute vidéo en MP3, AAC, WAV ou AC3.</translation>
    </message>
    <message>
        <source>Home page</source>
        <translation>Site web</translation>
    </message>
    <message>
        <source>Video &amp; Audio Converter</source>
        <translation>Convertisseur vidéo et audio</translation>
    </message>
    <message>
        <source>Convert from</source>
        <translation>Convertir depuis</translation>
    </message>
    <message>
        <source>Convert to this New Format</source>
        <translation>Convertir vers ce format</translation>
    </message>
    <message>
        <source>Drag your files into the list below, hundreds at one time.</source>
        <translation>Glissez vos fichiers dans la liste ci-dessous, par centaines.</translation>
    </message>
    <message>
        <source>Specify output folder</source>
        <translation>Dossier de sortie</translation>
    </message>
    <message>
        <source>Video Format</source>
        <translation>Format vidéo</translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation>Début</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Durée</translation>
    </message>
    <message>
        <source>DVD Ripper</source>
        <translation>Copie DVD</translation>
    </message>
    <message>
        <source>Step 1: Select DVD Drive</source>
        <translation>Étape 1 : choisir le lecteur DVD</translation>
    </message>
    <message>
        <source>Step 2: Specify output folder and output video format</source>
        <translation>Étape 2 : dossier de sortie et format vidéo</translation>
    </message>
    <message>
        <source>Last Step</source>
        <translation>Dernière étape</translation>
    </message>
    <message>
        <source>Rip whole DVD</source>
        <translation>Extraire tout le DVD</translation>
    </message>
    <message>
        <source>Rip a part of DVD</source>
        <translation>Extraire une partie du DVD</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Subtitle</source>
        <translation>Sous-titres</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Angle</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Convert unplayable files</source>
        <translation>Convertir des fichiers</translation>
    </message>
    <message>
        <source>Extract audio from video</source>
        <translation>Extraire l&apos;audio</translation>
    </message>
    <message>
        <source>Browse ...</source>
        <translation>Parcourir</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Démarrer</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Insert a DVD disc and click me</source>
        <translation>Insérez un DVD et cliquez ici</translation>
    </message>
    <message>
        <source>Rip</source>
        <translation>Extraire</translation>
    </message>
</context>
</TS>
