<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name>AccessibleComboBox</name>
    <message>
        <source>Open the list</source>
        <translation>Abrir a lista</translation>
    </message>
</context>
<context>
    <name>CConvertBatchView</name>
    <message>
        <source>failed</source>
        <translation>falhou</translation>
    </message>
    <message numerus="yes">
        <source>%1 (%n running)</source>
        <translation>
            <numerusform>%1 (%n em andamento)</numerusform>
            <numerusform>%1 (%n em andamento)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CConvertDlg</name>
    <message>
        <source>Files at once</source>
        <translation>Arquivos ao mesmo tempo</translation>
    </message>
    <message>
        <source>%1 (default)</source>
        <translation>%1 (padrão)</translation>
    </message>
    <message>
        <source>Decode each file to check it</source>
        <translation>Decodificar cada arquivo para verificá-lo</translation>
    </message>
    <message>
        <source>Converting</source>
        <translation>Convertendo</translation>
    </message>
    <message>
        <source>almost done</source>
        <translation>quase pronto</translation>
    </message>
    <message>
        <source>%1 left</source>
        <translation>faltam %1</translation>
    </message>
    <message>
        <source>The output folder used last, %1, is not there any more: %2 is used instead.</source>
        <translation>A última pasta de saída usada, %1, não existe mais: %2 será usada no lugar.</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) of the running batch stay: a running batch keeps its files.</source>
        <translation>
            <numerusform>Resta %n arquivo do lote em andamento: um lote em andamento mantém seus arquivos.</numerusform>
            <numerusform>Restam %n arquivos do lote em andamento: um lote em andamento mantém seus arquivos.</numerusform>
        </translation>
    </message>
    <message>
        <source>Video &amp; Audio Converter</source>
        <translation>Conversor de vídeo e áudio</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Iniciar</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <source>Browse ...</source>
        <translation>Procurar</translation>
    </message>
    <message>
        <source>Add to music library</source>
        <translation>Adicionar à biblioteca</translation>
    </message>
    <message>
        <source>Input files</source>
        <translation>Arquivos de entrada</translation>
    </message>
    <message>
        <source>Specify output folder</source>
        <translation>Pasta de saída</translation>
    </message>
    <message>
        <source>Video Format</source>
        <translation>Formato de vídeo</translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation>Início</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Duração</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Registro</translation>
    </message>
    <message>
        <source>Convert a part of video (in second)</source>
        <translation>Converter uma parte (em segundos)</translation>
    </message>
</context>
<context>
    <name>CConvertListEditing</name>
    <message>
        <source>Add files ...</source>
        <translation>Adicionar arquivos...</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Remover</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Limpar</translation>
    </message>
</context>
<context>
    <name>CDvdRipDlg</name>
    <message>
        <source>Ripping</source>
        <translation>Extraindo</translation>
    </message>
    <message>
        <source>The DVD source used last, %1, is not there any more.</source>
        <translation>A última origem de DVD usada, %1, não existe mais.</translation>
    </message>
    <message>
        <source>The output folder used last, %1, is not there any more: %2 is used instead.</source>
        <translation>A última pasta de saída usada, %1, não existe mais: %2 será usada no lugar.</translation>
    </message>
    <message>
        <source>DVD Ripper</source>
        <translation>Copiar DVD</translation>
    </message>
    <message>
        <source>Rip</source>
        <translation>Extrair</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <source>Browse ...</source>
        <translation>Procurar</translation>
    </message>
    <message>
        <source>Insert a DVD disc and click me</source>
        <translation>Insira um DVD e clique aqui</translation>
    </message>
    <message>
        <source>Title :</source>
        <translation>Título:</translation>
    </message>
    <message>
        <source>Add to music library</source>
        <translation>Adicionar à biblioteca</translation>
    </message>
    <message>
        <source>Chapter :</source>
        <translation>Capítulo:</translation>
    </message>
    <message>
        <source>DVD Drive</source>
        <translation>Unidade de DVD</translation>
    </message>
    <message>
        <source>Specify output folder</source>
        <translation>Pasta de saída</translation>
    </message>
    <message>
        <source>Video Format</source>
        <translation>Formato de vídeo</translation>
    </message>
    <message>
        <source>Rip whole DVD</source>
        <translation>Extrair o DVD inteiro</translation>
    </message>
    <message>
        <source>Rip a part of DVD</source>
        <translation>Extrair parte do DVD</translation>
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
        <translation>Tamanho</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Áudio</translation>
    </message>
    <message>
        <source>Subtitle</source>
        <translation>Legenda</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Ângulo</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Registro</translation>
    </message>
    <message>
        <source>Rip all</source>
        <translation>Extrair tudo</translation>
    </message>
    <message>
        <source>Rip 1 minute for test</source>
        <translation>Extrair 1 minuto de teste</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Todos</translation>
    </message>
    <message>
        <source>(Default)</source>
        <translation>(Padrão)</translation>
    </message>
    <message>
        <source>(None)</source>
        <translation>(Nenhuma)</translation>
    </message>
    <message>
        <source>Choose a folder or image ...</source>
        <translation>Escolher uma pasta ou imagem ...</translation>
    </message>
</context>
<context>
    <name>CDvdSourceDialog</name>
    <message>
        <source>Choose a DVD folder or disc image</source>
        <translation>Escolher uma pasta de DVD ou imagem de disco</translation>
    </message>
    <message>
        <source>DVD images and folders (*.iso *.ISO *.img *.IMG VIDEO_TS.IFO video_ts.ifo)</source>
        <translation>Imagens e pastas de DVD (*.iso *.ISO *.img *.IMG VIDEO_TS.IFO video_ts.ifo)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Todos os arquivos (*)</translation>
    </message>
</context>
<context>
    <name>CMainDlg</name>
    <message>
        <source>1 file of the last batch was not converted. Go on?</source>
        <translation>1 arquivo do último lote não foi convertido. Continuar?</translation>
    </message>
    <message>
        <source>%1 files of the last batch were not converted. Go on?</source>
        <translation>%1 arquivos do último lote não foram convertidos. Continuar?</translation>
    </message>
    <message>
        <source>Video File Converter</source>
        <translation>Conversor de arquivos de vídeo</translation>
    </message>
    <message>
        <source>Extract Audio from Video</source>
        <translation>Extrair áudio de vídeo</translation>
    </message>
    <message>
        <source>Tesselink</source>
        <translation>Tesselink</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Sair</translation>
    </message>
    <message>
        <source>DVD Ripper</source>
        <translation>Copiar DVD</translation>
    </message>
    <message>
        <source>Convert unplayable files</source>
        <translation>Converter arquivos</translation>
    </message>
    <message>
        <source>Extract audio from video</source>
        <translation>Extrair áudio</translation>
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
        <translation>Processando MOV...
Isso pode levar alguns minutos.</translation>
    </message>
    <message>
        <source>No output format is selected.
Choose a format and press Start again.</source>
        <translation>Nenhum formato de saída foi escolhido.
Escolha um formato e clique em Iniciar novamente.</translation>
    </message>
    <message>
        <source>There are no files to convert.
Drop files into the list, then press Start.</source>
        <translation>Não há arquivos para converter.
Arraste arquivos para a lista e clique em Iniciar.</translation>
    </message>
    <message>
        <source>There is no output folder.
Type one or choose one with the folder button, then press Start.</source>
        <translation>Não há pasta de saída.
Digite uma ou escolha uma com o botão de pasta e clique em Iniciar.</translation>
    </message>
    <message>
        <source>A conversion is already running.
Files dropped now are converted after it, with its settings.</source>
        <translation>Já há uma conversão em andamento.
Os arquivos soltos agora serão convertidos depois, com as configurações dela.</translation>
    </message>
    <message>
        <source>A conversion is running; its format and clip stay as they are until it ends.</source>
        <translation>Há uma conversão em andamento; o formato e o trecho ficam como estão até ela terminar.</translation>
    </message>
    <message>
        <source>DVD track seeking ...
</source>
        <translation>Procurando a faixa do DVD...
</translation>
    </message>
    <message>
        <source>Nothing was added to the library.</source>
        <translation>Nada foi adicionado à biblioteca.</translation>
    </message>
    <message>
        <source>A rip is already running. Wait until it has ended, or press Close to stop it.</source>
        <translation>Já há uma extração em andamento. Aguarde o fim ou clique em Fechar para interrompê-la.</translation>
    </message>
    <message>
        <source>%1 converted, %2 failed</source>
        <translation>%1 convertidos, %2 com falha</translation>
    </message>
    <message>
        <source>Conversion finished</source>
        <translation>Conversão concluída</translation>
    </message>
    <message>
        <source>DVD rip finished</source>
        <translation>Extração do DVD concluída</translation>
    </message>
    <message>
        <source>Importing to iTunes ...</source>
        <translation>Importando para o iTunes...</translation>
    </message>
    <message>
        <source>%1: the clip has no length</source>
        <translation>%1: o trecho não tem duração</translation>
    </message>
    <message>
        <source>%1: the clip starts at %2, past the end of %3 (%4)</source>
        <translation>%1: o trecho começa em %2, depois do fim de %3 (%4)</translation>
    </message>
    <message>
        <source>Decoding %1 whole to check it...</source>
        <translation>Decodificando %1 inteiro para verificá-lo...</translation>
    </message>
    <message>
        <source>FFmpeg wrote no output file %1</source>
        <translation>O FFmpeg não gravou o arquivo de saída %1</translation>
    </message>
    <message>
        <source>MEncoder wrote no file %1</source>
        <translation>O MEncoder não gravou o arquivo %1</translation>
    </message>
    <message>
        <source>not a file that can be converted</source>
        <translation>não é um arquivo que possa ser convertido</translation>
    </message>
    <message>
        <source>no working folder: %1</source>
        <translation>sem pasta de trabalho: %1</translation>
    </message>
    <message>
        <source>%1 does not exist.
Tesselink will create this folder.

</source>
        <translation>%1 não existe.
O Tesselink criará esta pasta.

</translation>
    </message>
    <message>
        <source>the probe was stopped</source>
        <translation>a análise foi interrompida</translation>
    </message>
    <message>
        <source>MEncoder cannot open it as a DVD-Video disc: %1</source>
        <translation>O MEncoder não consegue abri-lo como DVD-Video: %1</translation>
    </message>
    <message>
        <source>MEncoder was killed by signal %1</source>
        <translation>O MEncoder foi encerrado pelo sinal %1</translation>
    </message>
    <message>
        <source>MEncoder ended with exit code %1</source>
        <translation>O MEncoder terminou com o código %1</translation>
    </message>
    <message>
        <source>No DVD-Video title information was read from the drive.</source>
        <translation>Nenhuma informação de título DVD-Video foi lida da unidade.</translation>
    </message>
    <message>
        <source>cannot rename %1 to %2: %3</source>
        <translation>não é possível renomear %1 para %2: %3</translation>
    </message>
    <message>
        <source>%1 wrote no output file %2</source>
        <translation>%1 não gravou o arquivo de saída %2</translation>
    </message>
    <message>
        <source>The post-conversion did not finish, so the rip was kept: %1</source>
        <translation>A conversão posterior não terminou, então a extração foi mantida: %1</translation>
    </message>
    <message>
        <source>no file name was claimed for the rip</source>
        <translation>nenhum nome de arquivo foi reservado para a extração</translation>
    </message>
    <message>
        <source>This is neither a DVD-Video folder nor a disc image. Choose a folder that holds VIDEO_TS (or the VIDEO_TS folder itself), or an .iso or .img image of a DVD:</source>
        <translation>Isto não é uma pasta DVD-Video nem uma imagem de disco. Escolha uma pasta que contenha VIDEO_TS (ou a própria pasta VIDEO_TS), ou uma imagem .iso ou .img de um DVD:</translation>
    </message>
    <message>
        <source>This folder or file does not exist:</source>
        <translation>Esta pasta ou arquivo não existe:</translation>
    </message>
    <message>
        <source>This file cannot be read:</source>
        <translation>Este arquivo não pode ser lido:</translation>
    </message>
    <message>
        <source>no free name for a rip of %1 in %2</source>
        <translation>nenhum nome livre para uma extração de %1 em %2</translation>
    </message>
    <message>
        <source>%1: not readable as media (%2)</source>
        <translation>%1: não pode ser lido como mídia (%2)</translation>
    </message>
    <message>
        <source>%1: no video written, though its source has video</source>
        <translation>%1: nenhum vídeo gravado, embora a origem tenha vídeo</translation>
    </message>
    <message>
        <source>%1: no sound written, though its source has sound</source>
        <translation>%1: nenhum som gravado, embora a origem tenha som</translation>
    </message>
    <message>
        <source>%1: %2 written of the %3 asked</source>
        <translation>%1: gravados %2 dos %3 pedidos</translation>
    </message>
    <message>
        <source>%1: nothing written</source>
        <translation>%1: nada foi gravado</translation>
    </message>
    <message>
        <source>cannot be read: %1</source>
        <translation>não pode ser lido: %1</translation>
    </message>
    <message>
        <source>is a named pipe (FIFO), not a regular file</source>
        <translation>é um pipe nomeado (FIFO), não um arquivo comum</translation>
    </message>
    <message>
        <source>is a character device, not a regular file</source>
        <translation>é um dispositivo de caracteres, não um arquivo comum</translation>
    </message>
    <message>
        <source>is a block device, not a regular file</source>
        <translation>é um dispositivo de blocos, não um arquivo comum</translation>
    </message>
    <message>
        <source>is a folder, not a regular file</source>
        <translation>é uma pasta, não um arquivo comum</translation>
    </message>
    <message>
        <source>is a socket, not a regular file</source>
        <translation>é um socket, não um arquivo comum</translation>
    </message>
    <message>
        <source>is of an unknown kind, not a regular file</source>
        <translation>é de um tipo desconhecido, não um arquivo comum</translation>
    </message>
    <message>
        <source>the name %1 is %2 bytes long; a file name holds at most %3</source>
        <translation>o nome %1 tem %2 bytes; um nome de arquivo comporta no máximo %3</translation>
    </message>
    <message>
        <source>the tool ended with exit code %1</source>
        <translation>a ferramenta terminou com o código %1</translation>
    </message>
    <message>
        <source>cannot enter the application folder %1: %2</source>
        <translation>não é possível entrar na pasta do aplicativo %1: %2</translation>
    </message>
    <message>
        <source>the tool</source>
        <translation>a ferramenta</translation>
    </message>
    <message>
        <source>%1 made no progress for %2 s (no new output), so it was stopped</source>
        <translation>%1 não avançou por %2 s (nenhuma saída nova), então foi interrompido</translation>
    </message>
    <message>
        <source>%1 made no progress for %2 s (no new output, %3 did not grow), so it was stopped</source>
        <translation>%1 não avançou por %2 s (nenhuma saída nova, %3 não cresceu), então foi interrompido</translation>
    </message>
    <message>
        <source>Stopped: %1 was not written</source>
        <translation>Interrompido: %1 não foi gravado</translation>
    </message>
    <message>
        <source>cannot make a working folder under %1: %2</source>
        <translation>não é possível criar uma pasta de trabalho em %1: %2</translation>
    </message>
    <message>
        <source>the library import cannot carry this file name: %1</source>
        <translation>a importação para a biblioteca não aceita este nome de arquivo: %1</translation>
    </message>
    <message>
        <source>no space left in %1</source>
        <translation>sem espaço livre em %1</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>não é possível gravar %1: %2</translation>
    </message>
    <message numerus="yes">
        <source>%1: %n decode error(s) (first: %2)</source>
        <translation>
            <numerusform>%1: %n erro de decodificação (primeiro: %2)</numerusform>
            <numerusform>%1: %n erros de decodificação (primeiro: %2)</numerusform>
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
        <translation>A pasta de saída %1 é um arquivo, não uma pasta.</translation>
    </message>
    <message>
        <source>The output folder %1 cannot be written to (it is read-only).</source>
        <translation>Não é possível gravar na pasta de saída %1 (ela é somente leitura).</translation>
    </message>
    <message>
        <source>The output folder %1 cannot be created: %2 is a file.</source>
        <translation>Não é possível criar a pasta de saída %1: %2 é um arquivo.</translation>
    </message>
    <message>
        <source>The output folder %1 cannot be created: %2 cannot be written to.</source>
        <translation>Não é possível criar a pasta de saída %1: não é possível gravar em %2.</translation>
    </message>
    <message>
        <source>Nothing was started. Choose another output folder.</source>
        <translation>Nada foi iniciado. Escolha outra pasta de saída.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Converting now</source>
        <translation>Convertendo agora</translation>
    </message>
    <message>
        <source>Add files to convert</source>
        <translation>Adicionar arquivos para converter</translation>
    </message>
    <message>
        <source>Video and audio files (%1)</source>
        <translation>Arquivos de vídeo e áudio (%1)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Todos os arquivos (*)</translation>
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
        <translation>Versão 2.1</translation>
    </message>
    <message>
        <source>START HERE</source>
        <translation>COMECE AQUI</translation>
    </message>
    <message>
        <source>Encoding by FFmpeg,</source>
        <translation>Codificação por FFmpeg,</translation>
    </message>
    <message>
        <source>MEncoder and FAAD.</source>
        <translation>MEncoder e FAAD.</translation>
    </message>
    <message>
        <source>Convert anything.</source>
        <translation>Converta tudo.</translation>
    </message>
    <message>
        <source>Play it anywhere.</source>
        <translation>Reproduza em qualquer lugar.</translation>
    </message>
    <message>
        <source>Phones, players and the web: 28 formats from one list of files.</source>
        <translation>Celulares, players e a web: 28 formatos a partir de uma lista.</translation>
    </message>
    <message>
        <source>DVD-Video to 29 formats, whole discs or single chapters.</source>
        <translation>DVD-Video em 29 formatos, discos inteiros ou capítulos.</translation>
    </message>
    <message>
        <source>The sound of any video as MP3, AAC, WAV or AC3.</source>
        <translation>O som de qualquer vídeo em MP3, AAC, WAV ou AC3.</translation>
    </message>
    <message>
        <source>Home page</source>
        <translation>Site</translation>
    </message>
    <message>
        <source>Video &amp; Audio Converter</source>
        <translation>Conversor de vídeo e áudio</translation>
    </message>
    <message>
        <source>Convert from</source>
        <translation>Converter de</translation>
    </message>
    <message>
        <source>Convert to this New Format</source>
        <translation>Converter para este formato</translation>
    </message>
    <message>
        <source>Drag your files into the list below, hundreds at one time.</source>
        <translation>Arraste seus arquivos para a lista abaixo, centenas por vez.</translation>
    </message>
    <message>
        <source>Specify output folder</source>
        <translation>Pasta de saída</translation>
    </message>
    <message>
        <source>Video Format</source>
        <translation>Formato de vídeo</translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation>Início</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Duração</translation>
    </message>
    <message>
        <source>DVD Ripper</source>
        <translation>Copiar DVD</translation>
    </message>
    <message>
        <source>Step 1: Select DVD Drive</source>
        <translation>Passo 1: escolha a unidade de DVD</translation>
    </message>
    <message>
        <source>Step 2: Specify output folder and output video format</source>
        <translation>Passo 2: pasta de saída e formato de vídeo</translation>
    </message>
    <message>
        <source>Last Step</source>
        <translation>Último passo</translation>
    </message>
    <message>
        <source>Rip whole DVD</source>
        <translation>Extrair o DVD inteiro</translation>
    </message>
    <message>
        <source>Rip a part of DVD</source>
        <translation>Extrair parte do DVD</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamanho</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Áudio</translation>
    </message>
    <message>
        <source>Subtitle</source>
        <translation>Legenda</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Ângulo</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Sair</translation>
    </message>
    <message>
        <source>Convert unplayable files</source>
        <translation>Converter arquivos</translation>
    </message>
    <message>
        <source>Extract audio from video</source>
        <translation>Extrair áudio</translation>
    </message>
    <message>
        <source>Browse ...</source>
        <translation>Procurar</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Iniciar</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <source>Insert a DVD disc and click me</source>
        <translation>Insira um DVD e clique aqui</translation>
    </message>
    <message>
        <source>Rip</source>
        <translation>Extrair</translation>
    </message>
</context>
</TS>
