<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name>AccessibleComboBox</name>
    <message>
        <source>Open the list</source>
        <translation>Открыть список</translation>
    </message>
</context>
<context>
    <name>CConvertBatchView</name>
    <message>
        <source>failed</source>
        <translation>ошибка</translation>
    </message>
    <message numerus="yes">
        <source>%1 (%n running)</source>
        <translation>
            <numerusform>%1 (выполняется: %n)</numerusform>
            <numerusform>%1 (выполняется: %n)</numerusform>
            <numerusform>%1 (выполняется: %n)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CConvertDlg</name>
    <message>
        <source>Files at once</source>
        <translation>Файлов одновременно</translation>
    </message>
    <message>
        <source>%1 (default)</source>
        <translation>%1 (по умолчанию)</translation>
    </message>
    <message>
        <source>Decode each file to check it</source>
        <translation>Декодировать каждый файл для проверки</translation>
    </message>
    <message>
        <source>Converting</source>
        <translation>Преобразование</translation>
    </message>
    <message>
        <source>almost done</source>
        <translation>почти готово</translation>
    </message>
    <message>
        <source>%1 left</source>
        <translation>осталось %1</translation>
    </message>
    <message>
        <source>The output folder used last, %1, is not there any more: %2 is used instead.</source>
        <translation>Последняя папка вывода %1 больше не существует: вместо неё используется %2.</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) of the running batch stay: a running batch keeps its files.</source>
        <translation>
            <numerusform>%n файл текущего задания остаётся: текущее задание сохраняет свои файлы.</numerusform>
            <numerusform>%n файла текущего задания остаются: текущее задание сохраняет свои файлы.</numerusform>
            <numerusform>%n файлов текущего задания остаются: текущее задание сохраняет свои файлы.</numerusform>
        </translation>
    </message>
    <message>
        <source>Video &amp; Audio Converter</source>
        <translation>Видео- и аудиоконвертер</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Старт</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Browse ...</source>
        <translation>Обзор</translation>
    </message>
    <message>
        <source>Add to music library</source>
        <translation>Добавить в фонотеку</translation>
    </message>
    <message>
        <source>Input files</source>
        <translation>Исходные файлы</translation>
    </message>
    <message>
        <source>Specify output folder</source>
        <translation>Папка вывода</translation>
    </message>
    <message>
        <source>Video Format</source>
        <translation>Формат видео</translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation>Начало</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Длительность</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Журнал</translation>
    </message>
    <message>
        <source>Convert a part of video (in second)</source>
        <translation>Преобразовать часть (в секундах)</translation>
    </message>
</context>
<context>
    <name>CConvertListEditing</name>
    <message>
        <source>Add files ...</source>
        <translation>Добавить файлы...</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Очистить</translation>
    </message>
</context>
<context>
    <name>CDvdRipDlg</name>
    <message>
        <source>Ripping</source>
        <translation>Копирование</translation>
    </message>
    <message>
        <source>The DVD source used last, %1, is not there any more.</source>
        <translation>Последний источник DVD %1 больше не существует.</translation>
    </message>
    <message>
        <source>The output folder used last, %1, is not there any more: %2 is used instead.</source>
        <translation>Последняя папка вывода %1 больше не существует: вместо неё используется %2.</translation>
    </message>
    <message>
        <source>DVD Ripper</source>
        <translation>Копия DVD</translation>
    </message>
    <message>
        <source>Rip</source>
        <translation>Копировать</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Browse ...</source>
        <translation>Обзор</translation>
    </message>
    <message>
        <source>Insert a DVD disc and click me</source>
        <translation>Вставьте DVD и нажмите сюда</translation>
    </message>
    <message>
        <source>Title :</source>
        <translation>Титр:</translation>
    </message>
    <message>
        <source>Add to music library</source>
        <translation>Добавить в фонотеку</translation>
    </message>
    <message>
        <source>Chapter :</source>
        <translation>Глава:</translation>
    </message>
    <message>
        <source>DVD Drive</source>
        <translation>DVD-привод</translation>
    </message>
    <message>
        <source>Specify output folder</source>
        <translation>Папка вывода</translation>
    </message>
    <message>
        <source>Video Format</source>
        <translation>Формат видео</translation>
    </message>
    <message>
        <source>Rip whole DVD</source>
        <translation>Весь DVD</translation>
    </message>
    <message>
        <source>Rip a part of DVD</source>
        <translation>Часть DVD</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Титр</translation>
    </message>
    <message>
        <source>Chapter</source>
        <translation>Глава</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Размер</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Звук</translation>
    </message>
    <message>
        <source>Subtitle</source>
        <translation>Субтитры</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Угол</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Журнал</translation>
    </message>
    <message>
        <source>Rip all</source>
        <translation>Копировать всё</translation>
    </message>
    <message>
        <source>Rip 1 minute for test</source>
        <translation>Копировать 1 минуту для проверки</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Все</translation>
    </message>
    <message>
        <source>(Default)</source>
        <translation>(По умолч.)</translation>
    </message>
    <message>
        <source>(None)</source>
        <translation>(Нет)</translation>
    </message>
    <message>
        <source>Choose a folder or image ...</source>
        <translation>Выбрать папку или образ ...</translation>
    </message>
</context>
<context>
    <name>CDvdSourceDialog</name>
    <message>
        <source>Choose a DVD folder or disc image</source>
        <translation>Выберите папку DVD или образ диска</translation>
    </message>
    <message>
        <source>DVD images and folders (*.iso *.ISO *.img *.IMG VIDEO_TS.IFO video_ts.ifo)</source>
        <translation>Образы и папки DVD (*.iso *.ISO *.img *.IMG VIDEO_TS.IFO video_ts.ifo)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Все файлы (*)</translation>
    </message>
</context>
<context>
    <name>CMainDlg</name>
    <message>
        <source>1 file of the last batch was not converted. Go on?</source>
        <translation>1 файл последнего задания не был преобразован. Продолжить?</translation>
    </message>
    <message>
        <source>%1 files of the last batch were not converted. Go on?</source>
        <translation>Файлов последнего задания не преобразовано: %1. Продолжить?</translation>
    </message>
    <message>
        <source>Video File Converter</source>
        <translation>Конвертер видеофайлов</translation>
    </message>
    <message>
        <source>Extract Audio from Video</source>
        <translation>Извлечь звук из видео</translation>
    </message>
    <message>
        <source>Tesselink</source>
        <translation>Tesselink</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>DVD Ripper</source>
        <translation>Копия DVD</translation>
    </message>
    <message>
        <source>Convert unplayable files</source>
        <translation>Преобразовать</translation>
    </message>
    <message>
        <source>Extract audio from video</source>
        <translation>Извлечь звук</translation>
    </message>
</context>
<context>
    <name>CSplashDlg</name>
    <message>
        <source>Initializing...</source>
        <translation>Запуск...</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Processing MOV ...
This may take several minutes.</source>
        <translation>Обработка MOV...
Это может занять несколько минут.</translation>
    </message>
    <message>
        <source>No output format is selected.
Choose a format and press Start again.</source>
        <translation>Формат вывода не выбран.
Выберите формат и снова нажмите «Старт».</translation>
    </message>
    <message>
        <source>There are no files to convert.
Drop files into the list, then press Start.</source>
        <translation>Нет файлов для преобразования.
Перетащите файлы в список и нажмите «Старт».</translation>
    </message>
    <message>
        <source>There is no output folder.
Type one or choose one with the folder button, then press Start.</source>
        <translation>Папка вывода не указана.
Введите её или выберите кнопкой папки, затем нажмите «Старт».</translation>
    </message>
    <message>
        <source>A conversion is already running.
Files dropped now are converted after it, with its settings.</source>
        <translation>Преобразование уже идёт.
Файлы, добавленные сейчас, будут преобразованы после него с его настройками.</translation>
    </message>
    <message>
        <source>A conversion is running; its format and clip stay as they are until it ends.</source>
        <translation>Идёт преобразование; его формат и фрагмент не меняются до его окончания.</translation>
    </message>
    <message>
        <source>DVD track seeking ...
</source>
        <translation>Поиск дорожки DVD...
</translation>
    </message>
    <message>
        <source>Nothing was added to the library.</source>
        <translation>В фонотеку ничего не добавлено.</translation>
    </message>
    <message>
        <source>A rip is already running. Wait until it has ended, or press Close to stop it.</source>
        <translation>Копирование уже идёт. Дождитесь его окончания или нажмите «Закрыть», чтобы остановить его.</translation>
    </message>
    <message>
        <source>%1 converted, %2 failed</source>
        <translation>Преобразовано: %1, с ошибкой: %2</translation>
    </message>
    <message>
        <source>Conversion finished</source>
        <translation>Преобразование завершено</translation>
    </message>
    <message>
        <source>DVD rip finished</source>
        <translation>Копирование DVD завершено</translation>
    </message>
    <message>
        <source>Importing to iTunes ...</source>
        <translation>Импорт в iTunes...</translation>
    </message>
    <message>
        <source>%1: the clip has no length</source>
        <translation>%1: у фрагмента нет длительности</translation>
    </message>
    <message>
        <source>%1: the clip starts at %2, past the end of %3 (%4)</source>
        <translation>%1: фрагмент начинается с %2, после конца %3 (%4)</translation>
    </message>
    <message>
        <source>Decoding %1 whole to check it...</source>
        <translation>Полное декодирование %1 для проверки...</translation>
    </message>
    <message>
        <source>FFmpeg wrote no output file %1</source>
        <translation>FFmpeg не записал выходной файл %1</translation>
    </message>
    <message>
        <source>MEncoder wrote no file %1</source>
        <translation>MEncoder не записал файл %1</translation>
    </message>
    <message>
        <source>not a file that can be converted</source>
        <translation>этот файл нельзя преобразовать</translation>
    </message>
    <message>
        <source>no working folder: %1</source>
        <translation>нет рабочей папки: %1</translation>
    </message>
    <message>
        <source>%1 does not exist.
Tesselink will create this folder.

</source>
        <translation>%1 не существует.
Tesselink создаст эту папку.

</translation>
    </message>
    <message>
        <source>the probe was stopped</source>
        <translation>анализ остановлен</translation>
    </message>
    <message>
        <source>MEncoder cannot open it as a DVD-Video disc: %1</source>
        <translation>MEncoder не может открыть его как DVD-Video: %1</translation>
    </message>
    <message>
        <source>MEncoder was killed by signal %1</source>
        <translation>MEncoder завершён сигналом %1</translation>
    </message>
    <message>
        <source>MEncoder ended with exit code %1</source>
        <translation>MEncoder завершился с кодом %1</translation>
    </message>
    <message>
        <source>No DVD-Video title information was read from the drive.</source>
        <translation>С привода не прочитаны сведения о разделах DVD-Video.</translation>
    </message>
    <message>
        <source>cannot rename %1 to %2: %3</source>
        <translation>не удаётся переименовать %1 в %2: %3</translation>
    </message>
    <message>
        <source>%1 wrote no output file %2</source>
        <translation>%1 не записал выходной файл %2</translation>
    </message>
    <message>
        <source>The post-conversion did not finish, so the rip was kept: %1</source>
        <translation>Последующее преобразование не завершено, поэтому копия сохранена: %1</translation>
    </message>
    <message>
        <source>no file name was claimed for the rip</source>
        <translation>для копии не занято имя файла</translation>
    </message>
    <message>
        <source>This is neither a DVD-Video folder nor a disc image. Choose a folder that holds VIDEO_TS (or the VIDEO_TS folder itself), or an .iso or .img image of a DVD:</source>
        <translation>Это не папка DVD-Video и не образ диска. Выберите папку с VIDEO_TS (или саму папку VIDEO_TS) либо образ DVD в формате .iso или .img:</translation>
    </message>
    <message>
        <source>This folder or file does not exist:</source>
        <translation>Эта папка или файл не существует:</translation>
    </message>
    <message>
        <source>This file cannot be read:</source>
        <translation>Этот файл не удаётся прочитать:</translation>
    </message>
    <message>
        <source>no free name for a rip of %1 in %2</source>
        <translation>нет свободного имени для копии от %1 в %2</translation>
    </message>
    <message>
        <source>%1: not readable as media (%2)</source>
        <translation>%1: не читается как медиафайл (%2)</translation>
    </message>
    <message>
        <source>%1: no video written, though its source has video</source>
        <translation>%1: видео не записано, хотя в источнике оно есть</translation>
    </message>
    <message>
        <source>%1: no sound written, though its source has sound</source>
        <translation>%1: звук не записан, хотя в источнике он есть</translation>
    </message>
    <message>
        <source>%1: %2 written of the %3 asked</source>
        <translation>%1: записано %2 из запрошенных %3</translation>
    </message>
    <message>
        <source>%1: nothing written</source>
        <translation>%1: ничего не записано</translation>
    </message>
    <message>
        <source>cannot be read: %1</source>
        <translation>не читается: %1</translation>
    </message>
    <message>
        <source>is a named pipe (FIFO), not a regular file</source>
        <translation>— именованный канал (FIFO), а не обычный файл</translation>
    </message>
    <message>
        <source>is a character device, not a regular file</source>
        <translation>— символьное устройство, а не обычный файл</translation>
    </message>
    <message>
        <source>is a block device, not a regular file</source>
        <translation>— блочное устройство, а не обычный файл</translation>
    </message>
    <message>
        <source>is a folder, not a regular file</source>
        <translation>— папка, а не обычный файл</translation>
    </message>
    <message>
        <source>is a socket, not a regular file</source>
        <translation>— сокет, а не обычный файл</translation>
    </message>
    <message>
        <source>is of an unknown kind, not a regular file</source>
        <translation>— объект неизвестного типа, а не обычный файл</translation>
    </message>
    <message>
        <source>the name %1 is %2 bytes long; a file name holds at most %3</source>
        <translation>имя %1 занимает %2 байт; в имени файла не больше %3</translation>
    </message>
    <message>
        <source>the tool ended with exit code %1</source>
        <translation>программа завершилась с кодом %1</translation>
    </message>
    <message>
        <source>cannot enter the application folder %1: %2</source>
        <translation>не удаётся войти в папку программы %1: %2</translation>
    </message>
    <message>
        <source>the tool</source>
        <translation>программа</translation>
    </message>
    <message>
        <source>%1 made no progress for %2 s (no new output), so it was stopped</source>
        <translation>%1 не продвигался %2 с (нет нового вывода), поэтому он остановлен</translation>
    </message>
    <message>
        <source>%1 made no progress for %2 s (no new output, %3 did not grow), so it was stopped</source>
        <translation>%1 не продвигался %2 с (нет нового вывода, %3 не растёт), поэтому он остановлен</translation>
    </message>
    <message>
        <source>Stopped: %1 was not written</source>
        <translation>Остановлено: %1 не записан</translation>
    </message>
    <message>
        <source>cannot make a working folder under %1: %2</source>
        <translation>не удаётся создать рабочую папку в %1: %2</translation>
    </message>
    <message>
        <source>the library import cannot carry this file name: %1</source>
        <translation>импорт в фонотеку не может передать это имя файла: %1</translation>
    </message>
    <message>
        <source>no space left in %1</source>
        <translation>нет свободного места в %1</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>не удаётся записать %1: %2</translation>
    </message>
    <message numerus="yes">
        <source>%1: %n decode error(s) (first: %2)</source>
        <translation>
            <numerusform>%1: %n ошибка декодирования (первая: %2)</numerusform>
            <numerusform>%1: %n ошибки декодирования (первая: %2)</numerusform>
            <numerusform>%1: %n ошибок декодирования (первая: %2)</numerusform>
        </translation>
    </message>
    <message>
        <source>%1.%2 s</source>
        <translation>%1,%2 с</translation>
    </message>
</context>
<context>
    <name>OutputFolder</name>
    <message>
        <source>The output folder %1 is a file, not a folder.</source>
        <translation>Папка вывода %1 — это файл, а не папка.</translation>
    </message>
    <message>
        <source>The output folder %1 cannot be written to (it is read-only).</source>
        <translation>В папку вывода %1 нельзя записывать (она только для чтения).</translation>
    </message>
    <message>
        <source>The output folder %1 cannot be created: %2 is a file.</source>
        <translation>Не удаётся создать папку вывода %1: %2 — это файл.</translation>
    </message>
    <message>
        <source>The output folder %1 cannot be created: %2 cannot be written to.</source>
        <translation>Не удаётся создать папку вывода %1: в %2 нельзя записывать.</translation>
    </message>
    <message>
        <source>Nothing was started. Choose another output folder.</source>
        <translation>Ничего не запущено. Выберите другую папку вывода.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Converting now</source>
        <translation>Преобразуется</translation>
    </message>
    <message>
        <source>Add files to convert</source>
        <translation>Добавить файлы для преобразования</translation>
    </message>
    <message>
        <source>Video and audio files (%1)</source>
        <translation>Видео- и аудиофайлы (%1)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Все файлы (*)</translation>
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
        <translation>Версия 2.1</translation>
    </message>
    <message>
        <source>START HERE</source>
        <translation>НАЧНИТЕ ЗДЕСЬ</translation>
    </message>
    <message>
        <source>Encoding by FFmpeg,</source>
        <translation>Кодирование: FFmpeg,</translation>
    </message>
    <message>
        <source>MEncoder and FAAD.</source>
        <translation>MEncoder и FAAD.</translation>
    </message>
    <message>
        <source>Convert anything.</source>
        <translation>Преобразуйте всё.</translation>
    </message>
    <message>
        <source>Play it anywhere.</source>
        <translation>Смотрите везде.</translation>
    </message>
    <message>
        <source>Phones, players and the web: 28 formats from one list of files.</source>
        <translation>Телефоны, плееры и веб: 28 форматов из одного списка.</translation>
    </message>
    <message>
        <source>DVD-Video to 29 formats, whole discs or single chapters.</source>
        <translation>DVD-Video в 29 форматов, диски целиком или главы.</translation>
    </message>
    <message>
        <source>The sound of any video as MP3, AAC, WAV or AC3.</source>
        <translation>Звук любого видео в MP3, AAC, WAV или AC3.</translation>
    </message>
    <message>
        <source>Home page</source>
        <translation>Сайт</translation>
    </message>
    <message>
        <source>Video &amp; Audio Converter</source>
        <translation>Видео- и аудиоконвертер</translation>
    </message>
    <message>
        <source>Convert from</source>
        <translation>Что преобразовать</translation>
    </message>
    <message>
        <source>Convert to this New Format</source>
        <translation>Во что преобразовать</translation>
    </message>
    <message>
        <source>Drag your files into the list below, hundreds at one time.</source>
        <translation>Перетащите файлы в список ниже, хоть сотни за раз.</translation>
    </message>
    <message>
        <source>Specify output folder</source>
        <translation>Папка вывода</translation>
    </message>
    <message>
        <source>Video Format</source>
        <translation>Формат видео</translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation>Начало</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Длительность</translation>
    </message>
    <message>
        <source>DVD Ripper</source>
        <translation>Копия DVD</translation>
    </message>
    <message>
        <source>Step 1: Select DVD Drive</source>
        <translation>Шаг 1: выберите DVD-привод</translation>
    </message>
    <message>
        <source>Step 2: Specify output folder and output video format</source>
        <translation>Шаг 2: папка вывода и формат видео</translation>
    </message>
    <message>
        <source>Last Step</source>
        <translation>Последний шаг</translation>
    </message>
    <message>
        <source>Rip whole DVD</source>
        <translation>Весь DVD</translation>
    </message>
    <message>
        <source>Rip a part of DVD</source>
        <translation>Часть DVD</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Размер</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Звук</translation>
    </message>
    <message>
        <source>Subtitle</source>
        <translation>Субтитры</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Угол</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>Convert unplayable files</source>
        <translation>Преобразовать</translation>
    </message>
    <message>
        <source>Extract audio from video</source>
        <translation>Извлечь звук</translation>
    </message>
    <message>
        <source>Browse ...</source>
        <translation>Обзор</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Старт</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Insert a DVD disc and click me</source>
        <translation>Вставьте DVD и нажмите сюда</translation>
    </message>
    <message>
        <source>Rip</source>
        <translation>Копировать</translation>
    </message>
</context>
</TS>
