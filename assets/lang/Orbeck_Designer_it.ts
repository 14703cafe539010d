<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it" sourcelanguage="en">
<context>
    <name>AppPaths</name>
    <message>
        <source>the folder &quot;%1&quot; is full: &quot;%2&quot; could not be copied there (%3)</source>
        <translation>la cartella «%1» è piena: non è stato possibile copiarvi «%2» (%3)</translation>
    </message>
    <message>
        <source>&quot;%2&quot; could not be copied into the folder &quot;%1&quot;: %3</source>
        <translation>non è stato possibile copiare «%2» nella cartella «%1»: %3</translation>
    </message>
</context>
<context>
    <name>AtomicFile</name>
    <message>
        <source>the file system took no more bytes</source>
        <translation>il file system non ha accettato altri byte</translation>
    </message>
    <message>
        <source>Cannot write &quot;%1&quot;: %2</source>
        <translation>Impossibile scrivere «%1»: %2</translation>
    </message>
    <message>
        <source>the file was not opened</source>
        <translation>il file non è stato aperto</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>--summary needs the file to write and one project.</source>
        <translation>--summary richiede il file da scrivere e un progetto.</translation>
    </message>
    <message>
        <source>%1 needs a value.</source>
        <translation>%1 richiede un valore.</translation>
    </message>
    <message>
        <source>%1 needs a value, not the option &quot;%2&quot; (a file name that starts with &quot;-&quot; is given as %1=FILE).</source>
        <translation>%1 richiede un valore, non l&apos;opzione «%2» (un nome di file che inizia con «-» si indica come %1=FILE).</translation>
    </message>
    <message>
        <source>Cannot write &quot;%1&quot;: it is the project file the command reads. Choose another file to write.</source>
        <translation>Impossibile scrivere «%1»: è il file di progetto letto dal comando. Scegliere un altro file da scrivere.</translation>
    </message>
    <message>
        <source>Cannot write &quot;%1&quot;: it is the program&apos;s own file &quot;%2&quot;. Choose another file to write.</source>
        <translation>Impossibile scrivere «%1»: è il file «%2» del programma stesso. Scegliere un altro file da scrivere.</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>Unknown error</source>
        <translation>Errore sconosciuto</translation>
    </message>
    <message>
        <source>Orbeck Designer</source>
        <translation>Orbeck Designer</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avviso</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Conferma</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Informazione</translation>
    </message>
    <message>
        <source>Database Error</source>
        <translation>Errore del database</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Selected file missing.<byte value="xd"/>Confirm Remove Shortcut !</source>
        <translation>Il file selezionato non esiste.<byte value="xd"/>Rimuovere il collegamento?</translation>
    </message>
    <message>
        <source>Confirm Delete All Shortcuts !</source>
        <translation>Eliminare tutti i collegamenti?</translation>
    </message>
    <message>
        <source>Confirm Remove Shortcut !</source>
        <translation>Rimuovere il collegamento?</translation>
    </message>
    <message>
        <source>Please confirm you exit the application !</source>
        <translation>Uscire dall&apos;applicazione?</translation>
    </message>
    <message>
        <source>Please confirm you exit the Orbeck Designer Project File !</source>
        <translation>Chiudere il file di progetto di Orbeck Designer?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the last </source>
        <translation>Eliminare davvero gli ultimi </translation>
    </message>
    <message>
        <source> floors ?</source>
        <translation> piani?</translation>
    </message>
    <message>
        <source> rooms ?</source>
        <translation> locali?</translation>
    </message>
    <message>
        <source>Please Select Room...</source>
        <translation>Selezionare un locale...</translation>
    </message>
    <message>
        <source>Please Select Office Room...</source>
        <translation>Selezionare un locale dell&apos;ufficio...</translation>
    </message>
    <message>
        <source>Please Select Industry Workshop Hall...</source>
        <translation>Selezionare un reparto di produzione...</translation>
    </message>
    <message>
        <source>The luxes of selected items are </source>
        <translation>L&apos;illuminamento degli articoli selezionati supera del </translation>
    </message>
    <message>
        <source>% higher than recomended</source>
        <translation>% il valore consigliato</translation>
    </message>
    <message>
        <source>\Orbeck_DesignerHelp_ENG.pdf</source>
        <translation>\Orbeck_DesignerHelp_ITA.pdf</translation>
    </message>
    <message>
        <source>Article &quot;%1&quot; (%2, row %3): LumensCalc %4, Quantity %5</source>
        <translation>Articolo «%1» (%2, riga %3): LumensCalc %4, Quantity %5</translation>
    </message>
    <message>
        <source>Requirement: PowerNeed %1, LuxsNeed %2</source>
        <translation>Requisito: PowerNeed %1, LuxsNeed %2</translation>
    </message>
    <message>
        <source>Room &quot;%1&quot; has figures that are not finite numbers or too large to add up; the room does not count as lit until they are corrected.</source>
        <translation>Il locale «%1» contiene valori che non sono numeri finiti o sono troppo grandi per essere sommati; il locale non risulta illuminato finché non vengono corretti.</translation>
    </message>
    <message>
        <source>The path of the project file &quot;%1&quot; is too long to open. Move the file to a folder with a shorter path.</source>
        <translation>Il percorso del file di progetto &quot;%1&quot; è troppo lungo per aprirlo. Spostare il file in una cartella con un percorso più breve.</translation>
    </message>
    <message>
        <source>The name of the project file &quot;%1&quot; is too long: changes to it could not be saved. Give the file a shorter name.</source>
        <translation>Il nome del file di progetto &quot;%1&quot; è troppo lungo: le modifiche non potrebbero essere salvate. Dare al file un nome più breve.</translation>
    </message>
    <message>
        <source>The project file &quot;%1&quot; is damaged: %2</source>
        <translation>Il file di progetto &quot;%1&quot; è danneggiato: %2</translation>
    </message>
    <message>
        <source>The project file &quot;%1&quot; cannot be opened: no access to the file or its folder (%2).</source>
        <translation>Impossibile aprire il file di progetto &quot;%1&quot;: nessun accesso al file o alla sua cartella (%2).</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is missing: %2.</source>
        <translation>Manca il file «%1»: %2.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is open read-only: the change is not stored.</source>
        <translation>«%1» è aperto in sola lettura: la modifica non viene salvata.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a web or mail address: only http, https and mailto links are followed.</source>
        <translation>«%1» non è un indirizzo web o di posta: vengono seguiti solo i collegamenti http, https e mailto.</translation>
    </message>
    <message>
        <source>The project &quot;%1&quot; is open in another window. Changes made in two windows overwrite each other.

Open it read-only?</source>
        <translation>Il progetto «%1» è aperto in un&apos;altra finestra. Le modifiche apportate in due finestre si sovrascrivono a vicenda.

Aprirlo in sola lettura?</translation>
    </message>
    <message>
        <source>The project &quot;%1&quot; is open in another window: it is not overwritten. Close it there first, or choose another name.</source>
        <translation>Il progetto «%1» è aperto in un&apos;altra finestra: non viene sovrascritto. Chiuderlo prima lì oppure scegliere un altro nome.</translation>
    </message>
    <message>
        <source>The pieces of article &quot;%1&quot; (%2) add up to more than can be counted. Check the quantity of this article in the rooms of the project.</source>
        <translation>I pezzi dell&apos;articolo «%1» (%2) superano la quantità che è possibile contare. Controllare la quantità di questo articolo nei locali del progetto.</translation>
    </message>
    <message>
        <source>The report database &quot;%1&quot; is missing: %2.</source>
        <translation>Manca il database dei report «%1»: %2.</translation>
    </message>
    <message>
        <source>the file does not exist</source>
        <translation>il file non esiste</translation>
    </message>
    <message>
        <source>it is a folder, not a file</source>
        <translation>è una cartella, non un file</translation>
    </message>
    <message>
        <source>it is damaged (%1)</source>
        <translation>il file è danneggiato (%1)</translation>
    </message>
    <message>
        <source>the Products table holds no articles</source>
        <translation>la tabella Products non contiene articoli</translation>
    </message>
    <message>
        <source>the column %1 is declared &quot;%2&quot;, not as a number</source>
        <translation>la colonna %1 è dichiarata come «%2», non come numero</translation>
    </message>
    <message>
        <source>%1 articles have no number in %2 (the first: ID %3 holds %4)</source>
        <translation>%1 articoli non hanno un numero in %2 (il primo: ID %3 contiene %4)</translation>
    </message>
    <message>
        <source>The product catalogue &quot;%1&quot; cannot be used: %2.</source>
        <translation>Il catalogo prodotti «%1» non può essere utilizzato: %2.</translation>
    </message>
    <message>
        <source>Choose another catalogue in the settings or download it again.</source>
        <translation>Scegliere un altro catalogo nelle impostazioni oppure scaricarlo di nuovo.</translation>
    </message>
    <message>
        <source>The product catalogue &quot;%1&quot; opens, but:
%2.</source>
        <translation>Il catalogo prodotti «%1» si apre, ma:
%2.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>The project file &quot;%1&quot; does not exist.</source>
        <translation>Il file di progetto «%1» non esiste.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not an Orbeck Designer project file.</source>
        <translation>«%1» non è un file di progetto di Orbeck Designer.</translation>
    </message>
    <message>
        <source>The project file &quot;%1&quot; cannot be read: %2</source>
        <translation>Impossibile leggere il file di progetto «%1»: %2</translation>
    </message>
    <message>
        <source>Building:</source>
        <translation>Edificio:</translation>
    </message>
    <message>
        <source>SKU:</source>
        <translation>Codice:</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nome:</translation>
    </message>
    <message>
        <source>Socket:</source>
        <translation>Attacco:</translation>
    </message>
    <message>
        <source>Power:</source>
        <translation>Potenza:</translation>
    </message>
    <message>
        <source>Color:</source>
        <translation>Colore:</translation>
    </message>
    <message>
        <source>Lumens:</source>
        <translation>Lumen:</translation>
    </message>
    <message>
        <source>Add more articles</source>
        <translation>Aggiungi altri articoli</translation>
    </message>
    <message>
        <source>Orbeck DataBase articles</source>
        <translation>Articoli del database Orbeck</translation>
    </message>
    <message>
        <source>Clear Filter</source>
        <translation>Cancella filtro</translation>
    </message>
    <message>
        <source>The project file &quot;%1&quot; cannot be opened: %2</source>
        <translation>Impossibile aprire il file di progetto «%1»: %2</translation>
    </message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Sì</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Apri</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salva</translation>
    </message>
</context>
<context>
    <name>TAboutForm</name>
    <message>
        <source>About</source>
        <translation>Informazioni</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>Close window</source>
        <translation>Chiudi la finestra</translation>
    </message>
</context>
<context>
    <name>TAddArticleForm</name>
    <message>
        <source>Add Article</source>
        <translation>Aggiungi articolo</translation>
    </message>
    <message>
        <source>Enter quantity:</source>
        <translation>Inserire la quantità:</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Please enter a quantity.</source>
        <translation>Inserire una quantità.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid quantity: enter a whole number from 0 to %2.</source>
        <translation>«%1» non è una quantità valida: inserire un numero intero da 0 a %2.</translation>
    </message>
</context>
<context>
    <name>TArticlePicForm</name>
    <message>
        <source>Picture</source>
        <translation>Immagine</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
</context>
<context>
    <name>TCatalogDownload</name>
    <message>
        <source>Cannot write the catalogue in %1: %2</source>
        <translation>Impossibile scrivere il catalogo in %1: %2</translation>
    </message>
    <message>
        <source>it is not an SQLite database</source>
        <translation>non è un database SQLite</translation>
    </message>
    <message>
        <source>the file is incomplete</source>
        <translation>il file è incompleto</translation>
    </message>
    <message>
        <source>The download address &quot;%1&quot; is not an http or https address.</source>
        <translation>L&apos;indirizzo di download «%1» non è un indirizzo http o https.</translation>
    </message>
    <message>
        <source>The server did not answer for %1 seconds; the download was given up.</source>
        <translation>Il server non ha risposto per %1 secondi; il download è stato abbandonato.</translation>
    </message>
    <message>
        <source>The download was cut short: %1 of %2 bytes received.
The catalogue was not changed.</source>
        <translation>Il download è stato interrotto: ricevuti %1 di %2 byte.
Il catalogo non è stato modificato.</translation>
    </message>
    <message>
        <source>The downloaded file is not a product catalogue: %1.
The catalogue was not changed.</source>
        <translation>Il file scaricato non è un catalogo prodotti: %1.
Il catalogo non è stato modificato.</translation>
    </message>
    <message>
        <source>Cannot replace the catalogue %1: %2</source>
        <translation>Impossibile sostituire il catalogo %1: %2</translation>
    </message>
    <message>
        <source>The download was cancelled.
The catalogue was not changed.</source>
        <translation>Il download è stato annullato.
Il catalogo non è stato modificato.</translation>
    </message>
    <message>
        <source>%1 of %2 bytes</source>
        <translation>%1 di %2 byte</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 byte</translation>
    </message>
    <message>
        <source>The download was given up: %1 received in %2 seconds, slower than %3 bytes per second.
The catalogue was not changed.</source>
        <translation>Il download è stato abbandonato: ricevuti %1 in %2 secondi, più lento di %3 byte al secondo.
Il catalogo non è stato modificato.</translation>
    </message>
</context>
<context>
    <name>TCreateProjectForm</name>
    <message>
        <source>From here you will create a new design for lighting your home</source>
        <translation>Da qui si crea un nuovo progetto di illuminazione per la casa</translation>
    </message>
    <message>
        <source>New Home</source>
        <translation>Nuova casa</translation>
    </message>
    <message>
        <source>From here you will create a new design for lighting your office</source>
        <translation>Da qui si crea un nuovo progetto di illuminazione per l&apos;ufficio</translation>
    </message>
    <message>
        <source>New Office</source>
        <translation>Nuovo ufficio</translation>
    </message>
    <message>
        <source>From here you will create a new design for industry</source>
        <translation>Da qui si crea un nuovo progetto per l&apos;industria</translation>
    </message>
    <message>
        <source>Industry</source>
        <translation>Industria</translation>
    </message>
    <message>
        <source>Create New Project</source>
        <translation>Nuovo progetto</translation>
    </message>
    <message>
        <source>Simply enter the required information and start working</source>
        <translation>Inserire i dati richiesti e iniziare a lavorare</translation>
    </message>
    <message>
        <source>Enter file path and name&amp;</source>
        <translation>Inserire percorso e nome del file:</translation>
    </message>
    <message>
        <source>Search folder to create project</source>
        <translation>Cerca la cartella del progetto</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Crea</translation>
    </message>
    <message>
        <source>Create new project</source>
        <translation>Crea un nuovo progetto</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>Close and break function</source>
        <translation>Chiudi senza creare</translation>
    </message>
    <message>
        <source>Create Orbeck Project</source>
        <translation>Crea progetto Orbeck</translation>
    </message>
    <message>
        <source>Orbeck Designer Project (*.orbeckprj)</source>
        <translation>Progetto di Orbeck Designer (*.orbeckprj)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Tutti i file (*)</translation>
    </message>
    <message>
        <source>Please enter valid file name of project !</source>
        <translation>Inserire un nome valido per il file di progetto.</translation>
    </message>
    <message>
        <source>Project file already exists. Do you want to overwrite ?</source>
        <translation>Il file di progetto esiste già. Sovrascriverlo?</translation>
    </message>
    <message>
        <source>Problem arose when creating project !</source>
        <translation>Si è verificato un problema durante la creazione del progetto.</translation>
    </message>
</context>
<context>
    <name>TDBNavigator</name>
    <message>
        <source>First record</source>
        <translation>Primo record</translation>
    </message>
    <message>
        <source>Prior record</source>
        <translation>Record precedente</translation>
    </message>
    <message>
        <source>Next record</source>
        <translation>Record successivo</translation>
    </message>
    <message>
        <source>Last record</source>
        <translation>Ultimo record</translation>
    </message>
    <message>
        <source>Insert record</source>
        <translation>Inserisci record</translation>
    </message>
    <message>
        <source>Delete record</source>
        <translation>Elimina record</translation>
    </message>
    <message>
        <source>Edit record</source>
        <translation>Modifica record</translation>
    </message>
    <message>
        <source>Post edit</source>
        <translation>Salva le modifiche</translation>
    </message>
    <message>
        <source>Cancel edit</source>
        <translation>Annulla le modifiche</translation>
    </message>
    <message>
        <source>Refresh data</source>
        <translation>Aggiorna i dati</translation>
    </message>
    <message>
        <source>Delete record?</source>
        <translation>Eliminare il record?</translation>
    </message>
</context>
<context>
    <name>TFullScreenDBForm</name>
    <message>
        <source>DataBase - full screen</source>
        <translation>Database - schermo intero</translation>
    </message>
    <message>
        <source>Clear Filter</source>
        <translation>Cancella filtro</translation>
    </message>
    <message>
        <source>Go Back</source>
        <translation>Indietro</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>Orbeck Designer</source>
        <translation>Orbeck Designer</translation>
    </message>
    <message>
        <source>Recent Project Files</source>
        <translation>Progetti recenti</translation>
    </message>
    <message>
        <source>Last access projects in the Designer application</source>
        <translation>Progetti aperti di recente in Designer</translation>
    </message>
    <message>
        <source>Select a document to open and edit</source>
        <translation>Selezionare un documento da aprire e modificare</translation>
    </message>
    <message>
        <source>Дата на достъп:</source>
        <translation>Ultimo accesso:</translation>
    </message>
    <message>
        <source>Open Recent Project</source>
        <translation>Apri progetto recente</translation>
    </message>
    <message>
        <source>Edit project document</source>
        <translation>Modifica il documento di progetto</translation>
    </message>
    <message>
        <source>Delete shortcut</source>
        <translation>Elimina collegamento</translation>
    </message>
    <message>
        <source>Delete mark shortcut</source>
        <translation>Elimina il collegamento selezionato</translation>
    </message>
    <message>
        <source>My Home Project</source>
        <translation>Progetto abitazione</translation>
    </message>
    <message>
        <source>My Office Project</source>
        <translation>Progetto ufficio</translation>
    </message>
    <message>
        <source>Industry Project</source>
        <translation>Progetto industriale</translation>
    </message>
    <message>
        <source>Create new project document</source>
        <translation>Crea un nuovo progetto</translation>
    </message>
    <message>
        <source>Open Project</source>
        <translation>Apri progetto</translation>
    </message>
    <message>
        <source>Edit existing document file</source>
        <translation>Modifica un file di progetto esistente</translation>
    </message>
    <message>
        <source>Orbeck WEB</source>
        <translation>Sito Orbeck</translation>
    </message>
    <message>
        <source>Go to Orbeck web site</source>
        <translation>Vai al sito web di Orbeck</translation>
    </message>
    <message>
        <source>Orbeck e-shop</source>
        <translation>Shop online</translation>
    </message>
    <message>
        <source>Go to Orbeck e-shop</source>
        <translation>Vai al negozio online di Orbeck</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Opzioni</translation>
    </message>
    <message>
        <source>Edit application setings</source>
        <translation>Modifica le impostazioni dell&apos;applicazione</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>Exit from application</source>
        <translation>Esci dall&apos;applicazione</translation>
    </message>
    <message>
        <source>Select and start work...</source>
        <translation>Selezionare e iniziare a lavorare...</translation>
    </message>
    <message>
        <source>Delete All shortcuts</source>
        <translation>Elimina tutti i collegamenti</translation>
    </message>
    <message>
        <source>Orbeck Project</source>
        <translation>Progetto Orbeck</translation>
    </message>
    <message>
        <source>Orbeck Designer Project (*.orbeckprj)</source>
        <translation>Progetto di Orbeck Designer (*.orbeckprj)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Tutti i file (*)</translation>
    </message>
</context>
<context>
    <name>TProjectForm</name>
    <message>
        <source>Building data</source>
        <translation>Dati dell&apos;edificio</translation>
    </message>
    <message>
        <source>Go Back / Data Build Model /</source>
        <translation>Indietro / Modello dell&apos;edificio /</translation>
    </message>
    <message>
        <source>Go to build data screen</source>
        <translation>Vai ai dati dell&apos;edificio</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Informazioni</translation>
    </message>
    <message>
        <source>Room:</source>
        <translation>Locale:</translation>
    </message>
    <message>
        <source>Area:</source>
        <translation>Superficie:</translation>
    </message>
    <message>
        <source>Vol:</source>
        <translation>Volume:</translation>
    </message>
    <message>
        <source>Luxes:</source>
        <translation>Illuminamento:</translation>
    </message>
    <message>
        <source>Recommended:</source>
        <translation>Consigliato:</translation>
    </message>
    <message>
        <source>Selected Luxes:</source>
        <translation>Lux ottenuti:</translation>
    </message>
    <message>
        <source>Room Status:</source>
        <translation>Stato:</translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation>Q.tà</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Socket</source>
        <translation>Att.</translation>
    </message>
    <message>
        <source>Power</source>
        <translation>Potenza</translation>
    </message>
    <message>
        <source>Lumens</source>
        <translation>Lumen</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Colore</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>Schermo intero</translation>
    </message>
    <message>
        <source>Information - no room selected</source>
        <translation>Informazioni - nessun locale selezionato</translation>
    </message>
    <message>
        <source>Please Select Room / Office Room / Industry Workshop</source>
        <translation>Selezionare un locale / ufficio / reparto di produzione</translation>
    </message>
    <message>
        <source>Go Back</source>
        <translation>Indietro</translation>
    </message>
    <message>
        <source>Specification</source>
        <translation>Specifica</translation>
    </message>
    <message>
        <source>Go to build specification</source>
        <translation>Vai alla creazione della specifica</translation>
    </message>
    <message>
        <source>Add more articles</source>
        <translation>Aggiungi altri articoli</translation>
    </message>
    <message>
        <source>1 piece</source>
        <translation>1 pezzo</translation>
    </message>
    <message>
        <source>%1 pieces</source>
        <translation>%1 pezzi</translation>
    </message>
    <message>
        <source>View Picture</source>
        <translation>Visualizza immagine</translation>
    </message>
    <message>
        <source>Search in DataBase</source>
        <translation>Cerca nel database</translation>
    </message>
    <message>
        <source>House Data</source>
        <translation>Dati casa</translation>
    </message>
    <message>
        <source>Enter number of rooms:</source>
        <translation>Numero di locali:</translation>
    </message>
    <message>
        <source>Rooms</source>
        <translation>Locali</translation>
    </message>
    <message>
        <source>Activate Room</source>
        <translation>Locale attivo</translation>
    </message>
    <message>
        <source>Room information</source>
        <translation>Informazioni sul locale</translation>
    </message>
    <message>
        <source>This Room</source>
        <translation>Questo locale</translation>
    </message>
    <message>
        <source>Type of Room</source>
        <translation>Tipo di locale</translation>
    </message>
    <message>
        <source>Office Data</source>
        <translation>Dati ufficio</translation>
    </message>
    <message>
        <source>Office Rooms</source>
        <translation>Locali dell&apos;ufficio</translation>
    </message>
    <message>
        <source>Activate Office Room</source>
        <translation>Locale attivo</translation>
    </message>
    <message>
        <source>Office Room information</source>
        <translation>Informazioni sul locale</translation>
    </message>
    <message>
        <source>This Office Room</source>
        <translation>Questo locale</translation>
    </message>
    <message>
        <source>Industry Data</source>
        <translation>Dati industria</translation>
    </message>
    <message>
        <source>Enter number of halls:</source>
        <translation>Numero di reparti:</translation>
    </message>
    <message>
        <source>Workshop Halls</source>
        <translation>Reparti</translation>
    </message>
    <message>
        <source>Activate Workshop Room</source>
        <translation>Reparto attivo</translation>
    </message>
    <message>
        <source>This Workshop</source>
        <translation>Questo reparto</translation>
    </message>
    <message>
        <source>Type of Workshop Room</source>
        <translation>Tipo di reparto</translation>
    </message>
    <message>
        <source>Data for your light project</source>
        <translation>Dati del progetto di illuminazione</translation>
    </message>
    <message>
        <source>Describe in detail your building.</source>
        <translation>Descrivere l&apos;edificio in dettaglio.</translation>
    </message>
    <message>
        <source>This information is needed for subsequent calculations.</source>
        <translation>Questi dati servono per i calcoli successivi.</translation>
    </message>
    <message>
        <source>Building Data</source>
        <translation>Dati dell&apos;edificio</translation>
    </message>
    <message>
        <source>Enter number of floors:</source>
        <translation>Numero di piani:</translation>
    </message>
    <message>
        <source>Floors</source>
        <translation>Piani</translation>
    </message>
    <message>
        <source>Activate Floor</source>
        <translation>Piano attivo</translation>
    </message>
    <message>
        <source>Floor information</source>
        <translation>Informazioni sul piano</translation>
    </message>
    <message>
        <source>Width [m.]</source>
        <translation>Larghezza [m]</translation>
    </message>
    <message>
        <source>Lenght [m.]</source>
        <translation>Lunghezza [m]</translation>
    </message>
    <message>
        <source>Height [m.]</source>
        <translation>Altezza [m]</translation>
    </message>
    <message>
        <source>Area [m2.]</source>
        <translation>Superficie [m²]</translation>
    </message>
    <message>
        <source>Vol [m3.]</source>
        <translation>Volume [m³]</translation>
    </message>
    <message>
        <source>Enter Area [m2]</source>
        <translation>Inserisci superficie [m²]</translation>
    </message>
    <message>
        <source>Click and enter area of room</source>
        <translation>Fare clic per inserire la superficie del locale</translation>
    </message>
    <message>
        <source>Select type of room</source>
        <translation>Selezionare il tipo di locale</translation>
    </message>
    <message>
        <source>Recommended norm</source>
        <translation>Norma consigliata</translation>
    </message>
    <message>
        <source>Select type of walls</source>
        <translation>Selezionare il tipo di pareti</translation>
    </message>
    <message>
        <source>Wall Color</source>
        <translation>Colore pareti</translation>
    </message>
    <message>
        <source>Simple preview</source>
        <translation>Anteprima semplice</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Larghezza:</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Altezza:</translation>
    </message>
    <message>
        <source>Lenght:</source>
        <translation>Lunghezza:</translation>
    </message>
    <message>
        <source>Next Step</source>
        <translation>Avanti</translation>
    </message>
    <message>
        <source>Go to calculation screen</source>
        <translation>Vai ai calcoli</translation>
    </message>
    <message>
        <source>Orbeck Designer | Project</source>
        <translation>Orbeck Designer | Progetto</translation>
    </message>
    <message>
        <source>Project</source>
        <translation>Progetto</translation>
    </message>
    <message>
        <source>Orbeck LED Data Project</source>
        <translation>Dati LED del progetto</translation>
    </message>
    <message>
        <source>Project LED Data</source>
        <translation>Dati LED</translation>
    </message>
    <message>
        <source>Select Orbeck articles for rooms</source>
        <translation>Selezionare gli articoli Orbeck per i locali</translation>
    </message>
    <message>
        <source>Calculator</source>
        <translation>Calcolatrice</translation>
    </message>
    <message>
        <source>Start windows Calculator</source>
        <translation>Avvia la calcolatrice</translation>
    </message>
    <message>
        <source>Orbeck Catalog</source>
        <translation>Catalogo</translation>
    </message>
    <message>
        <source>Open Orbeck tehnical catalog</source>
        <translation>Apri il catalogo tecnico Orbeck</translation>
    </message>
    <message>
        <source>WEB Site Orbeck</source>
        <translation>Sito Orbeck</translation>
    </message>
    <message>
        <source>Go to WEB site</source>
        <translation>Vai al sito web</translation>
    </message>
    <message>
        <source>E-Shop Orbeck</source>
        <translation>Negozio</translation>
    </message>
    <message>
        <source>Go to E-Shop site</source>
        <translation>Vai al negozio online</translation>
    </message>
    <message>
        <source>Create specification report</source>
        <translation>Crea il report della specifica</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Guida</translation>
    </message>
    <message>
        <source>Read help system</source>
        <translation>Apri la guida</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>Exit project module</source>
        <translation>Esci dal progetto</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Document</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Build Data</source>
        <translation>Dati dell&apos;edificio</translation>
    </message>
    <message>
        <source>Orbeck LED Data</source>
        <translation>Dati LED Orbeck</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Strumenti</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Stampa</translation>
    </message>
    <message>
        <source>Preview Simple Report</source>
        <translation>Anteprima del report semplice</translation>
    </message>
    <message>
        <source>Preview Detailed Report</source>
        <translation>Anteprima del report dettagliato</translation>
    </message>
    <message>
        <source>Help system</source>
        <translation>Guida in linea</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Informazioni</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sì</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Project name:</source>
        <translation>Nome del progetto:</translation>
    </message>
    <message>
        <source>Create Date:</source>
        <translation>Data di creazione:</translation>
    </message>
    <message>
        <source>Edit Date:</source>
        <translation>Data di modifica:</translation>
    </message>
    <message>
        <source>User name:</source>
        <translation>Nome utente:</translation>
    </message>
    <message>
        <source>User phone:</source>
        <translation>Telefono:</translation>
    </message>
    <message>
        <source>User e-mail:</source>
        <translation>E-mail:</translation>
    </message>
    <message>
        <source>Project information:</source>
        <translation>Informazioni sul progetto:</translation>
    </message>
    <message>
        <source>This project describes the standards for light of my </source>
        <translation>Questo progetto descrive le norme di illuminazione </translation>
    </message>
    <message>
        <source>home, office or factory. Information and calculations </source>
        <translation>della mia casa, ufficio o fabbrica. Dati e calcoli </translation>
    </message>
    <message>
        <source>are not suitable for work project. If you need accurate </source>
        <translation>non sono adatti a un progetto esecutivo. Per calcoli </translation>
    </message>
    <message>
        <source>calculations, contact your nearest Orbeck distributor.</source>
        <translation>precisi, contattare il distributore Orbeck più vicino.</translation>
    </message>
    <message>
        <source>My Home</source>
        <translation>La mia casa</translation>
    </message>
    <message>
        <source>My Office</source>
        <translation>Il mio ufficio</translation>
    </message>
    <message>
        <source>Industry</source>
        <translation>Industria</translation>
    </message>
    <message>
        <source>Project summary…</source>
        <translation>Riepilogo del progetto…</translation>
    </message>
    <message>
        <source>Please add a floor first: rooms belong to a floor.</source>
        <translation>Aggiungere prima un piano: gli ambienti appartengono a un piano.</translation>
    </message>
    <message>
        <source> (read-only)</source>
        <translation> (sola lettura)</translation>
    </message>
</context>
<context>
    <name>TProjectSummaryForm</name>
    <message>
        <source>The file could not be written: %1
%2</source>
        <translation>Impossibile scrivere il file: %1
%2</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; already exists. Do you want to replace it?</source>
        <translation>Il file «%1» esiste già. Sostituirlo?</translation>
    </message>
</context>
<context>
    <name>TSelectReportForm</name>
    <message>
        <source>Reports</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>Reports Dialog</source>
        <translation>Selezione del report</translation>
    </message>
    <message>
        <source>Build Document</source>
        <translation>Crea documento</translation>
    </message>
    <message>
        <source>You can create two types of reports.</source>
        <translation>È possibile creare due tipi di report.</translation>
    </message>
    <message>
        <source>Please select the respective type and continue.</source>
        <translation>Selezionare il tipo desiderato e continuare.</translation>
    </message>
    <message>
        <source>Simple report with grouped items</source>
        <translation>Report semplice con articoli raggruppati</translation>
    </message>
    <message>
        <source>Detailed report with information about items</source>
        <translation>Report dettagliato con informazioni sugli articoli</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Avanzamento</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Anteprima</translation>
    </message>
    <message>
        <source>Preview created report</source>
        <translation>Anteprima del report creato</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>Close window</source>
        <translation>Chiudi la finestra</translation>
    </message>
</context>
<context>
    <name>TSettingsForm</name>
    <message>
        <source>Application settings</source>
        <translation>Impostazioni dell&apos;applicazione</translation>
    </message>
    <message>
        <source>Make the necessary settings for proper functioning of the application.</source>
        <translation>Effettuare le impostazioni necessarie al corretto funzionamento dell&apos;applicazione.</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fatto</translation>
    </message>
    <message>
        <source>Close settings form</source>
        <translation>Chiudi le impostazioni</translation>
    </message>
    <message>
        <source>Local Settings</source>
        <translation>Impostazioni locali</translation>
    </message>
    <message>
        <source>Network Settings</source>
        <translation>Impostazioni di rete</translation>
    </message>
    <message>
        <source>User data:</source>
        <translation>Dati dell&apos;utente:</translation>
    </message>
    <message>
        <source>Name and surname</source>
        <translation>Nome e cognome</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Telefono</translation>
    </message>
    <message>
        <source>e-mail</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>Data Base of Application:</source>
        <translation>Database dell&apos;applicazione:</translation>
    </message>
    <message>
        <source>Path to data base:</source>
        <translation>Percorso del database:</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>Lingua:</translation>
    </message>
    <message>
        <source>Select Application Language:</source>
        <translation>Selezionare la lingua dell&apos;applicazione:</translation>
    </message>
    <message>
        <source>Please restart application to change language</source>
        <translation>Riavviare l&apos;applicazione per cambiare la lingua</translation>
    </message>
    <message>
        <source>Save or Cancel data to DB:</source>
        <translation>Salvare o annullare i dati:</translation>
    </message>
    <message>
        <source>Link to WEB site of Orbeck:</source>
        <translation>Collegamento al sito web di Orbeck:</translation>
    </message>
    <message>
        <source>WEB Link:</source>
        <translation>Indirizzo web:</translation>
    </message>
    <message>
        <source>Link to E-SHOP of Orbeck:</source>
        <translation>Collegamento al negozio online di Orbeck:</translation>
    </message>
    <message>
        <source>Link to DataBase Server for automatic update of data:</source>
        <translation>Collegamento al server per l&apos;aggiornamento automatico dei dati:</translation>
    </message>
    <message>
        <source>Set default application data base</source>
        <translation>Imposta il database predefinito</translation>
    </message>
    <message>
        <source>Find Data Base</source>
        <translation>Cerca database</translation>
    </message>
    <message>
        <source>Find DataBase of your system</source>
        <translation>Cerca il database del sistema</translation>
    </message>
    <message>
        <source>Select Application Language</source>
        <translation>Selezionare la lingua dell&apos;applicazione</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Scarica</translation>
    </message>
    <message>
        <source>Press to update your database with Orbeck articles</source>
        <translation>Premere per aggiornare il database con gli articoli Orbeck</translation>
    </message>
    <message>
        <source>Save record</source>
        <translation>Salva i dati</translation>
    </message>
    <message>
        <source>Cancel record</source>
        <translation>Annulla le modifiche</translation>
    </message>
    <message>
        <source>Open Data Base File</source>
        <translation>Apri file di database</translation>
    </message>
    <message>
        <source>Designer Data Base (*.db)</source>
        <translation>Database di Designer (*.db)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Tutti i file (*)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Stop the download and keep the catalogue you have</source>
        <translation>Interrompi il download e mantieni il catalogo attuale</translation>
    </message>
</context>
<context>
    <name>TSplash</name>
    <message>
        <source>the file is damaged (%1)</source>
        <translation>il file è danneggiato (%1)</translation>
    </message>
    <message>
        <source>Orbeck Designer</source>
        <translation>Orbeck Designer</translation>
    </message>
    <message>
        <source>unknown error</source>
        <translation>errore sconosciuto</translation>
    </message>
    <message>
        <source>Orbeck Designer cannot start: &quot;%1&quot; cannot be read: %2</source>
        <translation>Impossibile avviare Orbeck Designer: impossibile leggere «%1»: %2</translation>
    </message>
</context>
<context>
    <name>TWaitForm</name>
    <message>
        <source>Wait</source>
        <translation>Attendere</translation>
    </message>
    <message>
        <source>Wait application works...</source>
        <translation>Attendere prego...</translation>
    </message>
</context>
</TS>
