/*
 * Each text is an inline const QString, so every test that includes the header shares one
 * definition. A line break is the two characters \r\n. Adjacent literals join with nothing between
 * them, so a break exists only where \r\n is written.
 */
#pragma once
// The program's messages as the tests expect them, character for character
// (line breaks and trailing spaces included).

#include <QString>

// The data layer (U_DBUtils, UDM_Connessione, U_QFile).
inline const QString StateWarning =
    QStringLiteral("Lo stato attuale è di modifica o di inserimento: salvare i dati o \r\n"
                   "annullare le modifiche per consentire questa operazione.");

// One break, after the colon and its space, so the question ends on its own line.
inline const QString DeleteQuestion =
    QStringLiteral("Questo elemento verrà definitivamente eliminato: \r\ncontinuare?");

// A single line without a break or a final full stop.
inline const QString ConversionMessage =
    QStringLiteral("Si è verificato un errore di conversione: controllare i valori numerici ed i formati delle date");

// Three lines, the first two ending in a space before \r\n; the two spaces after the file
// extension are part of the text.
inline const QString ConnectionMessage =
    QStringLiteral("Si sono verificati errori durante l'accesso ai dati. Controllare la \r\n"
                   "presenza di un file con estensione mdb  nella stessa cartella \r\n"
                   "del programma.");

// The first break follows the full stop with no space; the second follows 'nella ' with its space;
// there is no final full stop.
inline const QString MissingQueryText =
    QStringLiteral("ERRORE: impossibile trovare la stringa di query.\r\n"
                   "Controllare la presenza di un file denominato 'qry.ini' nella \r\n"
                   "directory del programma");

// The main window and its sessions.
inline const QString DateFormatMessage = QStringLiteral("Correggere il formato in cui sono state inserite le date.\r\n"
                                                        "Il formato corretto è: 'gg/mm/aaaa'");

// The second line starts with ': ' and STAGIONE stands alone on the third; the literal's split in
// the source adds no break.
inline const QString SeasonWarning =
    QStringLiteral("Si sono verificati degli errori durante la verifica della data \r\n"
                   ": le statistiche potrebbero non funzionare correttamente per quanto riguarda le "
                   "interrogazioni sulla \r\nSTAGIONE");

// One line; the menu item is quoted with escaped double quotes, so the text holds plain "
// characters.
inline const QString AddMessage = QStringLiteral(
    "Per abbinare un carpista selezionarlo cliccando col tasto sinistro rendendone il fondo blu, poi procedere "
    "premendo il tasto destro e scegliendo \"Aggiungi\" oppure effettuando un doppio click");

// Matches AddMessage word for word except the opening verb and the quoted menu item.
inline const QString RemoveMessage = QStringLiteral(
    "Per togliere un carpista selezionarlo cliccando col tasto sinistro rendendone il fondo blu, poi procedere "
    "premendo il tasto destro e scegliendo \"Togli\" oppure effettuando un doppio click");

inline const QString PhotoNotFound = QStringLiteral("Immagine preda non trovata");

inline const QString SaveSessionFirst =
    QStringLiteral("La sessione non è ancora stata salvata: salvarla prima di inserire pasturazioni e prede.");

inline const QString SessionGoneMessage =
    QStringLiteral("La sessione non esiste più: un altro programma l'ha eliminata.");

// The reportage window.
inline const QString UnsavedSessionText =
    QStringLiteral("La sessione non è ancora stata salvata: salvarla prima di aprire il reportage fotografico.");

// The list editor.
inline const QString LakeInUse = QStringLiteral("Impossibile eliminare il lago: è indicato in almeno una sessione.");

// The statistics window.
inline const QString IncompleteMessage =
    QStringLiteral("Per visualizzare la statistica occorre immettere tutti i dati: \r\n"
                   "tipologia del grafico, uno specchio d'acqua (o tutti \r\n"
                   "selezionando la casella), un carpista d'acqua (o tutti \r\n"
                   "selezionando la casella), ed un dato da analizzare");

// The data layer when another program changed the row or the file under the program;
// %1 is the database file's path as the messages quote it.
inline const QString ChangedMeanwhileMessage =
    QStringLiteral("Un altro programma ha modificato o eliminato questa riga dopo che è stata mostrata: le modifiche "
                   "non sono state salvate. Annullando le modifiche si vedono i dati attuali");

// %1 is its only placeholder; arg(path) puts the path between 'database ' and ' non'.
inline const QString FileGoneMessage =
    QStringLiteral("Il file del database %1 non c'è più: è stato spostato o eliminato da un altro programma. "
                   "Rimetterlo al suo posto e ripetere l'operazione.");

// Like FileGoneMessage, it has one %1 for the path and no line break.
inline const QString FileWriteProtectedMessage =
    QStringLiteral("Il file del database %1 è protetto da scrittura: impossibile salvare le modifiche.");

// The start of every error of a picture that cannot be read.
inline const QString PictureReadErrorStart = QStringLiteral("Impossibile leggere il file immagine");
