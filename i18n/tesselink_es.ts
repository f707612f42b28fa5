<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>AccessibleComboBox</name>
    <message>
        <source>Open the list</source>
        <translation>Abrir la lista</translation>
    </message>
</context>
<context>
    <name>CConvertBatchView</name>
    <message>
        <source>failed</source>
        <translation>error</translation>
    </message>
    <message numerus="yes">
        <source>%1 (%n running)</source>
        <translation>
            <numerusform>%1 (%n en curso)</numerusform>
            <numerusform>%1 (%n en curso)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CConvertDlg</name>
    <message>
        <source>Files at once</source>
        <translation>Archivos a la vez</translation>
    </message>
    <message>
        <source>%1 (default)</source>
        <translation>%1 (predeterminado)</translation>
    </message>
    <message>
        <source>Decode each file to check it</source>
        <translation>Decodificar cada archivo para comprobarlo</translation>
    </message>
    <message>
        <source>Converting</source>
        <translation>Convirtiendo</translation>
    </message>
    <message>
        <source>almost done</source>
        <translation>casi terminado</translation>
    </message>
    <message>
        <source>%1 left</source>
        <translation>quedan %1</translation>
    </message>
    <message>
        <source>The output folder used last, %1, is not there any more: %2 is used instead.</source>
        <translation>La última carpeta de salida usada, %1, ya no existe: se usa %2 en su lugar.</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) of the running batch stay: a running batch keeps its files.</source>
        <translation>
            <numerusform>Queda %n archivo del lote en curso: un lote en curso conserva sus archivos.</numerusform>
            <numerusform>Quedan %n archivos del lote en curso: un lote en curso conserva sus archivos.</numerusform>
        </translation>
    </message>
    <message>
        <source>Video &amp; Audio Converter</source>
        <translation>Conversor de vídeo y audio</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Iniciar</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Browse ...</source>
        <translation>Examinar</translation>
    </message>
    <message>
        <source>Add to music library</source>
        <translation>Añadir a la biblioteca</translation>
    </message>
    <message>
        <source>Input files</source>
        <translation>Archivos de entrada</translation>
    </message>
    <message>
        <source>Specify output folder</source>
        <translation>Carpeta de salida</translation>
    </message>
    <message>
        <source>Video Format</source>
        <translation>Formato de vídeo</translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation>Inicio</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Duración</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Registro</translation>
    </message>
    <message>
        <source>Convert a part of video (in second)</source>
        <translation>Convertir una parte (en segundos)</translation>
    </message>
</context>
<context>
    <name>CConvertListEditing</name>
    <message>
        <source>Add files ...</source>
        <translation>Añadir archivos...</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Quitar</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Vaciar</translation>
    </message>
</context>
<context>
    <name>CDvdRipDlg</name>
    <message>
        <source>Ripping</source>
        <translation>Extrayendo</translation>
    </message>
    <message>
        <source>The DVD source used last, %1, is not there any more.</source>
        <translation>La última fuente de DVD usada, %1, ya no existe.</translation>
    </message>
    <message>
        <source>The output folder used last, %1, is not there any more: %2 is used instead.</source>
        <translation>La última carpeta de salida usada, %1, ya no existe: se usa %2 en su lugar.</translation>
    </message>
    <message>
        <source>DVD Ripper</source>
        <translation>Copiar DVD</translation>
    </message>
    <message>
        <source>Rip</source>
        <translation>Extraer</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Browse ...</source>
        <translation>Examinar</translation>
    </message>
    <message>
        <source>Insert a DVD disc and click me</source>
        <translation>Inserte un DVD y haga clic aquí</translation>
    </message>
    <message>
        <source>Title :</source>
        <translation>Título:</translation>
    </message>
    <message>
        <source>Add to music library</source>
        <translation>Añadir a la biblioteca</translation>
    </message>
    <message>
        <source>Chapter :</source>
        <translation>Capítulo:</translation>
    </message>
    <message>
        <source>DVD Drive</source>
        <translation>Unidad de DVD</translation>
    </message>
    <message>
        <source>Specify output folder</source>
        <translation>Carpeta de salida</translation>
    </message>
    <message>
        <source>Video Format</source>
        <translation>Formato de vídeo</translation>
    </message>
    <message>
        <source>Rip whole DVD</source>
        <translation>Extraer el DVD entero</translation>
    </message>
    <message>
        <source>Rip a part of DVD</source>
        <translation>Extraer parte del DVD</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Título</translation>
    </message>
    <message>
        <source>Chapter</source>
        <translation>Capítulo</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamaño</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Subtitle</source>
        <translation>Subtítulos</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Ángulo</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Registro</translation>
    </message>
    <message>
        <source>Rip all</source>
        <translation>Extraer todo</translation>
    </message>
    <message>
        <source>Rip 1 minute for test</source>
        <translation>Extraer 1 minuto de prueba</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Todos</translation>
    </message>
    <message>
        <source>(Default)</source>
        <translation>(Por defecto)</translation>
    </message>
    <message>
        <source>(None)</source>
        <translation>(Ninguno)</translation>
    </message>
    <message>
        <source>Choose a folder or image ...</source>
        <translation>Elegir una carpeta o imagen ...</translation>
    </message>
</context>
<context>
    <name>CDvdSourceDialog</name>
    <message>
        <source>Choose a DVD folder or disc image</source>
        <translation>Elegir una carpeta de DVD o una imagen de disco</translation>
    </message>
    <message>
        <source>DVD images and folders (*.iso *.ISO *.img *.IMG VIDEO_TS.IFO video_ts.ifo)</source>
        <translation>Imágenes y carpetas de DVD (*.iso *.ISO *.img *.IMG VIDEO_TS.IFO video_ts.ifo)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Todos los archivos (*)</translation>
    </message>
</context>
<context>
    <name>CMainDlg</name>
    <message>
        <source>1 file of the last batch was not converted. Go on?</source>
        <translation>1 archivo del último lote no se convirtió. ¿Continuar?</translation>
    </message>
    <message>
        <source>%1 files of the last batch were not converted. Go on?</source>
        <translation>%1 archivos del último lote no se convirtieron. ¿Continuar?</translation>
    </message>
    <message>
        <source>Video File Converter</source>
        <translation>Conversor de archivos de vídeo</translation>
    </message>
    <message>
        <source>Extract Audio from Video</source>
        <translation>Extraer audio de vídeo</translation>
    </message>
    <message>
        <source>Tesselink</source>
        <translation>Tesselink</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>DVD Ripper</source>
        <translation>Copiar DVD</translation>
    </message>
    <message>
        <source>Convert unplayable files</source>
        <translation>Convertir archivos</translation>
    </message>
    <message>
        <source>Extract audio from video</source>
        <translation>Extraer audio</translation>
    </message>
</context>
<context>
    <name>CSplashDlg</name>
    <message>
        <source>Initializing...</source>
        <translation>Iniciando...</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Processing MOV ...
This may take several minutes.</source>
        <translation>Procesando MOV...
Esto puede tardar varios minutos.</translation>
    </message>
    <message>
        <source>No output format is selected.
Choose a format and press Start again.</source>
        <translation>No se ha elegido ningún formato de salida.
Elija un formato y pulse Iniciar de nuevo.</translation>
    </message>
    <message>
        <source>There are no files to convert.
Drop files into the list, then press Start.</source>
        <translation>No hay archivos que convertir.
Arrastre archivos a la lista y pulse Iniciar.</translation>
    </message>
    <message>
        <source>There is no output folder.
Type one or choose one with the folder button, then press Start.</source>
        <translation>No hay carpeta de salida.
Escriba una o elíjala con el botón de carpeta y pulse Iniciar.</translation>
    </message>
    <message>
        <source>A conversion is already running.
Files dropped now are converted after it, with its settings.</source>
        <translation>Ya hay una conversión en curso.
Los archivos que suelte ahora se convertirán después, con su configuración.</translation>
    </message>
    <message>
        <source>A conversion is running; its format and clip stay as they are until it ends.</source>
        <translation>Hay una conversión en curso; su formato y fragmento no cambian hasta que termine.</translation>
    </message>
    <message>
        <source>DVD track seeking ...
</source>
        <translation>Buscando la pista del DVD...
</translation>
    </message>
    <message>
        <source>Nothing was added to the library.</source>
        <translation>No se añadió nada a la biblioteca.</translation>
    </message>
    <message>
        <source>A rip is already running. Wait until it has ended, or press Close to stop it.</source>
        <translation>Ya hay una extracción en curso. Espere a que termine o pulse Cerrar para detenerla.</translation>
    </message>
    <message>
        <source>%1 converted, %2 failed</source>
        <translation>%1 convertidos, %2 con error</translation>
    </message>
    <message>
        <source>Conversion finished</source>
        <translation>Conversión terminada</translation>
    </message>
    <message>
        <source>DVD rip finished</source>
        <translation>Extracción del DVD terminada</translation>
    </message>
    <message>
        <source>Importing to iTunes ...</source>
        <translation>Importando a iTunes...</translation>
    </message>
    <message>
        <source>%1: the clip has no length</source>
        <translation>%1: el fragmento no tiene duración</translation>
    </message>
    <message>
        <source>%1: the clip starts at %2, past the end of %3 (%4)</source>
        <translation>%1: el fragmento empieza en %2, después del final de %3 (%4)</translation>
    </message>
    <message>
        <source>Decoding %1 whole to check it...</source>
        <translation>Decodificando %1 completo para comprobarlo...</translation>
    </message>
    <message>
        <source>FFmpeg wrote no output file %1</source>
        <translation>FFmpeg no escribió el archivo de salida %1</translation>
    </message>
    <message>
        <source>MEncoder wrote no file %1</source>
        <translation>MEncoder no escribió el archivo %1</translation>
    </message>
    <message>
        <source>not a file that can be converted</source>
        <translation>no es un archivo que se pueda convertir</translation>
    </message>
    <message>
        <source>no working folder: %1</source>
        <translation>no hay carpeta de trabajo: %1</translation>
    </message>
    <message>
        <source>%1 does not exist.
Tesselink will create this folder.

</source>
        <translation>%1 no existe.
Tesselink creará esta carpeta.

</translation>
    </message>
    <message>
        <source>the probe was stopped</source>
        <translation>se detuvo el análisis</translation>
    </message>
    <message>
        <source>MEncoder cannot open it as a DVD-Video disc: %1</source>
        <translation>MEncoder no puede abrirlo como DVD-Video: %1</translation>
    </message>
    <message>
        <source>MEncoder was killed by signal %1</source>
        <translation>MEncoder terminó por la señal %1</translation>
    </message>
    <message>
        <source>MEncoder ended with exit code %1</source>
        <translation>MEncoder terminó con el código %1</translation>
    </message>
    <message>
        <source>No DVD-Video title information was read from the drive.</source>
        <translation>No se leyó información de títulos DVD-Video de la unidad.</translation>
    </message>
    <message>
        <source>cannot rename %1 to %2: %3</source>
        <translation>no se puede renombrar %1 como %2: %3</translation>
    </message>
    <message>
        <source>%1 wrote no output file %2</source>
        <translation>%1 no escribió el archivo de salida %2</translation>
    </message>
    <message>
        <source>The post-conversion did not finish, so the rip was kept: %1</source>
        <translation>La conversión posterior no terminó, así que se conserva la extracción: %1</translation>
    </message>
    <message>
        <source>no file name was claimed for the rip</source>
        <translation>no se reservó ningún nombre de archivo para la extracción</translation>
    </message>
    <message>
        <source>This is neither a DVD-Video folder nor a disc image. Choose a folder that holds VIDEO_TS (or the VIDEO_TS folder itself), or an .iso or .img image of a DVD:</source>
        <translation>No es una carpeta DVD-Video ni una imagen de disco. Elija una carpeta que contenga VIDEO_TS (o la propia carpeta VIDEO_TS), o una imagen .iso o .img de un DVD:</translation>
    </message>
    <message>
        <source>This folder or file does not exist:</source>
        <translation>Esta carpeta o archivo no existe:</translation>
    </message>
    <message>
        <source>This file cannot be read:</source>
        <translation>Este archivo no se puede leer:</translation>
    </message>
    <message>
        <source>no free name for a rip of %1 in %2</source>
        <translation>no hay un nombre libre para una extracción de %1 en %2</translation>
    </message>
    <message>
        <source>%1: not readable as media (%2)</source>
        <translation>%1: no se puede leer como archivo multimedia (%2)</translation>
    </message>
    <message>
        <source>%1: no video written, though its source has video</source>
        <translation>%1: no se escribió vídeo, aunque el origen lo tiene</translation>
    </message>
    <message>
        <source>%1: no sound written, though its source has sound</source>
        <translation>%1: no se escribió sonido, aunque el origen lo tiene</translation>
    </message>
    <message>
        <source>%1: %2 written of the %3 asked</source>
        <translation>%1: se escribieron %2 de los %3 pedidos</translation>
    </message>
    <message>
        <source>%1: nothing written</source>
        <translation>%1: no se escribió nada</translation>
    </message>
    <message>
        <source>cannot be read: %1</source>
        <translation>no se puede leer: %1</translation>
    </message>
    <message>
        <source>is a named pipe (FIFO), not a regular file</source>
        <translation>es una tubería con nombre (FIFO), no un archivo normal</translation>
    </message>
    <message>
        <source>is a character device, not a regular file</source>
        <translation>es un dispositivo de caracteres, no un archivo normal</translation>
    </message>
    <message>
        <source>is a block device, not a regular file</source>
        <translation>es un dispositivo de bloques, no un archivo normal</translation>
    </message>
    <message>
        <source>is a folder, not a regular file</source>
        <translation>es una carpeta, no un archivo normal</translation>
    </message>
    <message>
        <source>is a socket, not a regular file</source>
        <translation>es un socket, no un archivo normal</translation>
    </message>
    <message>
        <source>is of an unknown kind, not a regular file</source>
        <translation>es de un tipo desconocido, no un archivo normal</translation>
    </message>
    <message>
        <source>the name %1 is %2 bytes long; a file name holds at most %3</source>
        <translation>el nombre %1 ocupa %2 bytes; un nombre de archivo admite como máximo %3</translation>
    </message>
    <message>
        <source>the tool ended with exit code %1</source>
        <translation>la herramienta terminó con el código %1</translation>
    </message>
    <message>
        <source>cannot enter the application folder %1: %2</source>
        <translation>no se puede entrar en la carpeta de la aplicación %1: %2</translation>
    </message>
    <message>
        <source>the tool</source>
        <translation>la herramienta</translation>
    </message>
    <message>
        <source>%1 made no progress for %2 s (no new output), so it was stopped</source>
        <translation>%1 no avanzó durante %2 s (sin salida nueva), así que se detuvo</translation>
    </message>
    <message>
        <source>%1 made no progress for %2 s (no new output, %3 did not grow), so it was stopped</source>
        <translation>%1 no avanzó durante %2 s (sin salida nueva, %3 no creció), así que se detuvo</translation>
    </message>
    <message>
        <source>Stopped: %1 was not written</source>
        <translation>Detenido: no se escribió %1</translation>
    </message>
    <message>
        <source>cannot make a working folder under %1: %2</source>
        <translation>no se puede crear una carpeta de trabajo en %1: %2</translation>
    </message>
    <message>
        <source>the library import cannot carry this file name: %1</source>
        <translation>la importación a la biblioteca no admite este nombre de archivo: %1</translation>
    </message>
    <message>
        <source>no space left in %1</source>
        <translation>no queda espacio en %1</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>no se puede escribir %1: %2</translation>
    </message>
    <message numerus="yes">
        <source>%1: %n decode error(s) (first: %2)</source>
        <translation>
            <numerusform>%1: %n error de decodificación (primero: %2)</numerusform>
            <numerusform>%1: %n errores de decodificación (primero: %2)</numerusform>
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
        <translation>La carpeta de salida %1 es un archivo, no una carpeta.</translation>
    </message>
    <message>
        <source>The output folder %1 cannot be written to (it is read-only).</source>
        <translation>No se puede escribir en la carpeta de salida %1 (es de solo lectura).</translation>
    </message>
    <message>
        <source>The output folder %1 cannot be created: %2 is a file.</source>
        <translation>No se puede crear la carpeta de salida %1: %2 es un archivo.</translation>
    </message>
    <message>
        <source>The output folder %1 cannot be created: %2 cannot be written to.</source>
        <translation>No se puede crear la carpeta de salida %1: no se puede escribir en %2.</translation>
    </message>
    <message>
        <source>Nothing was started. Choose another output folder.</source>
        <translation>No se ha iniciado nada. Elija otra carpeta de salida.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Converting now</source>
        <translation>Convirtiendo ahora</translation>
    </message>
    <message>
        <source>Add files to convert</source>
        <translation>Añadir archivos para convertir</translation>
    </message>
    <message>
        <source>Video and audio files (%1)</source>
        <translation>Archivos de vídeo y audio (%1)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Todos los archivos (*)</translation>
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
        <translation>Versión 2.1</translation>
    </message>
    <message>
        <source>START HERE</source>
        <translation>EMPIECE AQUÍ</translation>
    </message>
    <message>
        <source>Encoding by FFmpeg,</source>
        <translation>Codificación con FFmpeg,</translation>
    </message>
    <message>
        <source>MEncoder and FAAD.</source>
        <translation>MEncoder y FAAD.</translation>
    </message>
    <message>
        <source>Convert anything.</source>
        <translation>Convierta lo que sea.</translation>
    </message>
    <message>
        <source>Play it anywhere.</source>
        <translation>Reprodúzcalo donde sea.</translation>
    </message>
    <message>
        <source>Phones, players and the web: 28 formats from one list of files.</source>
        <translation>Móviles, reproductores y la web: 28 formatos desde una lista.</translation>
    </message>
    <message>
        <source>DVD-Video to 29 formats, whole discs or single chapters.</source>
        <translation>DVD-Video a 29 formatos, discos enteros o capítulos.</translation>
    </message>
    <message>
        <source>The sound of any video as MP3, AAC, WAV or AC3.</source>
        <translation>El sonido de cualquier vídeo en MP3, AAC, WAV o AC3.</translation>
    </message>
    <message>
        <source>Home page</source>
        <translation>Sitio web</translation>
    </message>
    <message>
        <source>Video &amp; Audio Converter</source>
        <translation>Conversor de vídeo y audio</translation>
    </message>
    <message>
        <source>Convert from</source>
        <translation>Convertir desde</translation>
    </message>
    <message>
        <source>Convert to this New Format</source>
        <translation>Convertir a este formato</translation>
    </message>
    <message>
        <source>Drag your files into the list below, hundreds at one time.</source>
        <translation>Arrastre sus archivos a la lista de abajo, cientos a la vez.</translation>
    </message>
    <message>
        <source>Specify output folder</source>
        <translation>Carpeta de salida</translation>
    </message>
    <message>
        <source>Video Format</source>
        <translation>Formato de vídeo</translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation>Inicio</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Duración</translation>
    </message>
    <message>
        <source>DVD Ripper</source>
        <translation>Copiar DVD</translation>
    </message>
    <message>
        <source>Step 1: Select DVD Drive</source>
        <translation>Paso 1: elija la unidad de DVD</translation>
    </message>
    <message>
        <source>Step 2: Specify output folder and output video format</source>
        <translation>Paso 2: carpeta de salida y formato de vídeo</translation>
    </message>
    <message>
        <source>Last Step</source>
        <translation>Último paso</translation>
    </message>
    <message>
        <source>Rip whole DVD</source>
        <translation>Extraer el DVD entero</translation>
    </message>
    <message>
        <source>Rip a part of DVD</source>
        <translation>Extraer parte del DVD</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamaño</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Subtitle</source>
        <translation>Subtítulos</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Ángulo</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Convert unplayable files</source>
        <translation>Convertir archivos</translation>
    </message>
    <message>
        <source>Extract audio from video</source>
        <translation>Extraer audio</translation>
    </message>
    <message>
        <source>Browse ...</source>
        <translation>Examinar</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Iniciar</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Insert a DVD disc and click me</source>
        <translation>Inserte un DVD y haga clic aquí</translation>
    </message>
    <message>
        <source>Rip</source>
        <translation>Extraer</translation>
    </message>
</context>
</TS>
