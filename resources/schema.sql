-- Database of the outing log (DATA2.MDB): tables, relationships, fixed lists
-- and the starting items of the editable lists. Run as a whole on a new, empty
-- file (scripts/newdb does so).
--
-- Conventions: Id_ keys are numbered by the database; Nm_ fields are references
-- to a key or plain numbers; Ds_ texts; q_ groundbait quantities in kg.
-- Declared types tell the data layer how to show a field: INTEGER, REAL,
-- DATE (stored as 'YYYY-MM-DD' text), VARCHAR(n), LONGTEXT (memo).
--
-- The statistics count catches with statements that join TUscita, TPreda and
-- one list table and name their fields without a table name, so every field
-- they name (Nm_TipoUscita, Nm_Stagione, Nm_luna, Nm_Temp, Nm_TempAcqua,
-- Nm_Lago, Nm_Ora, Peso, Nm_Esca, Nm_Innesco, Nm_Montatura, Profondita,
-- Nm_CondMeteo, Nm_Vento_direz, Ds_Vento_intens and the Ds_ descriptions)
-- exists in one of those tables only.

PRAGMA foreign_keys = ON;

BEGIN;

-- ---------------------------------------------------------------------------
-- Fixed lists (never edited by the program)
-- ---------------------------------------------------------------------------

CREATE TABLE TStagioni (
    Id_stagione   INTEGER PRIMARY KEY AUTOINCREMENT,
    Ds_stagione   VARCHAR(20)
);

CREATE TABLE TLuna (
    Id_luna       INTEGER PRIMARY KEY AUTOINCREMENT,
    Ds_luna       VARCHAR(30)
);

CREATE TABLE TOrario (
    Id_Orario     INTEGER PRIMARY KEY AUTOINCREMENT,
    Ds_Orario     VARCHAR(20)
);

-- ---------------------------------------------------------------------------
-- Editable lists (list editor)
-- ---------------------------------------------------------------------------

CREATE TABLE TLago (
    Id_lago       INTEGER PRIMARY KEY AUTOINCREMENT,
    Ds_desc       VARCHAR(50)
);

CREATE TABLE TPescatore (
    Id_Pescatore  INTEGER PRIMARY KEY AUTOINCREMENT,
    Ds_Pescatore  VARCHAR(50)
);

CREATE TABLE TTipovento (
    Id_tipovento  INTEGER PRIMARY KEY AUTOINCREMENT,
    Ds_tipovento  VARCHAR(50)
);

CREATE TABLE TTipoPastura (
    Id_tppastura   INTEGER PRIMARY KEY AUTOINCREMENT,
    Ds_tipopastura VARCHAR(50)
);

CREATE TABLE TEsca (
    Id_Esca       INTEGER PRIMARY KEY AUTOINCREMENT,
    Ds_Esca       VARCHAR(50)
);

CREATE TABLE TInnesco (
    Id_Innesco    INTEGER PRIMARY KEY AUTOINCREMENT,
    Ds_Innesco    VARCHAR(50)
);

CREATE TABLE TMontatura (
    Id_Montatura  INTEGER PRIMARY KEY AUTOINCREMENT,
    Ds_Montatura  VARCHAR(50)
);

CREATE TABLE TTipoCondMeteo (
    Id_CondMeteo  INTEGER PRIMARY KEY AUTOINCREMENT,
    Ds_CondMeteo  VARCHAR(50)
);

CREATE TABLE TTipoSessione (
    Id_TipoSessione INTEGER PRIMARY KEY AUTOINCREMENT,
    Ds_TipoSessione VARCHAR(50)
);

-- ---------------------------------------------------------------------------
-- Sessions and the rows that hang off a session
-- ---------------------------------------------------------------------------

CREATE TABLE TUscita (
    Id_uscita      INTEGER PRIMARY KEY AUTOINCREMENT,
    DataDa         DATE,
    DataA          DATE,
    Nm_TipoUscita  INTEGER REFERENCES TTipoSessione (Id_TipoSessione),
    Nm_lago        INTEGER REFERENCES TLago (Id_lago),
    Nm_temp        REAL,                 -- air temperature, degrees C
    Nm_TempAcqua   REAL,                 -- water temperature, degrees C
    Nm_ProfRilev   REAL,                 -- measuring depth, m
    Nm_luna        INTEGER REFERENCES TLuna (Id_luna),
    Nm_Stagione    INTEGER REFERENCES TStagioni (Id_stagione),
    Note           LONGTEXT              -- long text (memo); TEXT affinity keeps "007" or "1e5" as typed
);

CREATE TABLE TPreda (
    Id_preda        INTEGER PRIMARY KEY AUTOINCREMENT,
    Nm_uscita       INTEGER REFERENCES TUscita (Id_uscita) ON DELETE CASCADE,
    Data            DATE,
    Nm_Ora          INTEGER REFERENCES TOrario (Id_Orario),
    Ds_tipo         VARCHAR(10),         -- Regina, Specchi, Cuoio, Lineare, Amur, Koi
    Peso            REAL,                -- kg
    Nm_Pescatore    INTEGER REFERENCES TPescatore (Id_Pescatore),
    Nm_Esca         INTEGER REFERENCES TEsca (Id_Esca),
    Nm_innesco      INTEGER REFERENCES TInnesco (Id_Innesco),
    Nm_montatura    INTEGER REFERENCES TMontatura (Id_Montatura),
    Profondita      REAL,                -- m
    Nm_CondMeteo    INTEGER REFERENCES TTipoCondMeteo (Id_CondMeteo),
    Nm_Vento_direz  INTEGER REFERENCES TTipovento (Id_tipovento),
    Ds_Vento_intens VARCHAR(15),         -- Assente ... Tempesta
    Foto            VARCHAR(255)         -- full path of a picture file
);

CREATE TABLE TPastura (
    Id_pastura    INTEGER PRIMARY KEY AUTOINCREMENT,
    Nm_uscita     INTEGER REFERENCES TUscita (Id_uscita) ON DELETE CASCADE,
    giorno        INTEGER,
    Nm_pastura1   INTEGER REFERENCES TTipoPastura (Id_tppastura),
    q_pastura1    REAL,
    Nm_pastura2   INTEGER REFERENCES TTipoPastura (Id_tppastura),
    q_pastura2    REAL,
    Nm_pastura3   INTEGER REFERENCES TTipoPastura (Id_tppastura),
    q_pastura3    REAL
);

-- The anglers taking part in a session: one row per session and angler.
CREATE TABLE TUscitaPescatore (
    Id_uscitapescatore INTEGER PRIMARY KEY AUTOINCREMENT,
    Nm_uscita     INTEGER NOT NULL REFERENCES TUscita (Id_uscita) ON DELETE CASCADE,
    Nm_Pescatore  INTEGER NOT NULL REFERENCES TPescatore (Id_Pescatore),
    UNIQUE (Nm_uscita, Nm_Pescatore)
);

CREATE TABLE TReportage (
    Id_reportage  INTEGER PRIMARY KEY AUTOINCREMENT,
    Nm_uscita     INTEGER REFERENCES TUscita (Id_uscita) ON DELETE CASCADE,
    Ds_commento   VARCHAR(255),
    Ds_percorso   VARCHAR(255)           -- full path of a picture file
);

-- Sessions are browsed by start date; the other rows are always read by session
-- (the UNIQUE pair above serves TUscitaPescatore).
CREATE INDEX IX_TUscita_DataDa ON TUscita (DataDa);
-- The session list itself (every column, in start-date order) is read from this index
-- alone: reaching 100,000 sessions' rows in date order through the table would read them
-- in random order. data/UDM_Connessione.cpp adds it to an older database when it connects.
CREATE INDEX IX_TUscita_Elenco ON TUscita (DataDa, Id_uscita, DataA, Nm_TipoUscita, Nm_lago, Nm_temp,
                                          Nm_TempAcqua, Nm_ProfRilev, Nm_luna, Nm_Stagione, Note);
CREATE INDEX IX_TPreda_Nm_uscita ON TPreda (Nm_uscita, Data);
CREATE INDEX IX_TPastura_Nm_uscita ON TPastura (Nm_uscita, giorno);
CREATE INDEX IX_TReportage_Nm_uscita ON TReportage (Nm_uscita);
CREATE INDEX IX_TUscitaPescatore_Nm_Pescatore ON TUscitaPescatore (Nm_Pescatore);

-- Deleting an item of an editable list looks for the rows that still name it (the
-- refusing triggers below and the foreign keys): each reference has its index.
-- The lake index also serves the statistics of one lake; a catch's references carry
-- the session beside them, so that counting catches by one of them reads only the index.
CREATE INDEX IX_TUscita_Nm_lago ON TUscita (Nm_lago);
CREATE INDEX IX_TUscita_Nm_TipoUscita ON TUscita (Nm_TipoUscita);
CREATE INDEX IX_TPreda_Nm_Pescatore ON TPreda (Nm_Pescatore, Nm_uscita);
CREATE INDEX IX_TPreda_Nm_Esca ON TPreda (Nm_Esca, Nm_uscita);
CREATE INDEX IX_TPreda_Nm_innesco ON TPreda (Nm_innesco, Nm_uscita);
CREATE INDEX IX_TPreda_Nm_montatura ON TPreda (Nm_montatura, Nm_uscita);
CREATE INDEX IX_TPreda_Nm_CondMeteo ON TPreda (Nm_CondMeteo, Nm_uscita);
CREATE INDEX IX_TPreda_Nm_Vento_direz ON TPreda (Nm_Vento_direz, Nm_uscita);
CREATE INDEX IX_TPastura_Nm_pastura1 ON TPastura (Nm_pastura1);
CREATE INDEX IX_TPastura_Nm_pastura2 ON TPastura (Nm_pastura2);
CREATE INDEX IX_TPastura_Nm_pastura3 ON TPastura (Nm_pastura3);
-- The statistics: every field a catch is counted by beside its session, so that
-- counting reads this index and never the catch rows. Counting by a field of the
-- session reads only the catches' sessions: the narrowest index that holds them is
-- the one the database scans, and this one keeps them in session order, so that the
-- sessions are read one after the other (a reference index holding the session
-- second would reach them in random order). data/UDM_Connessione.cpp adds these
-- and the lake index to an older database when it connects.
CREATE INDEX IX_TPreda_Statistiche ON TPreda (Nm_uscita, Nm_Ora, Peso, Nm_Esca, Nm_innesco, Nm_montatura,
                                              Profondita, Nm_CondMeteo, Nm_Vento_direz, Ds_Vento_intens);
CREATE INDEX IX_TPreda_Sessione ON TPreda (Nm_uscita);

-- ---------------------------------------------------------------------------
-- A list item still in use cannot be deleted: the user reads why, in Italian.
-- ---------------------------------------------------------------------------

CREATE TRIGGER TLago_in_uso BEFORE DELETE ON TLago
WHEN EXISTS (SELECT 1 FROM TUscita WHERE Nm_lago = OLD.Id_lago)
BEGIN
    SELECT RAISE(ABORT, 'Impossibile eliminare il lago: è indicato in almeno una sessione.');
END;

CREATE TRIGGER TPescatore_in_uso_sessioni BEFORE DELETE ON TPescatore
WHEN EXISTS (SELECT 1 FROM TUscitaPescatore WHERE Nm_Pescatore = OLD.Id_Pescatore)
BEGIN
    SELECT RAISE(ABORT, 'Impossibile eliminare il carpista: partecipa ad almeno una sessione.');
END;

CREATE TRIGGER TPescatore_in_uso_prede BEFORE DELETE ON TPescatore
WHEN EXISTS (SELECT 1 FROM TPreda WHERE Nm_Pescatore = OLD.Id_Pescatore)
BEGIN
    SELECT RAISE(ABORT, 'Impossibile eliminare il carpista: è indicato in almeno una preda.');
END;

CREATE TRIGGER TTipovento_in_uso BEFORE DELETE ON TTipovento
WHEN EXISTS (SELECT 1 FROM TPreda WHERE Nm_Vento_direz = OLD.Id_tipovento)
BEGIN
    SELECT RAISE(ABORT, 'Impossibile eliminare la direzione del vento: è indicata in almeno una preda.');
END;

CREATE TRIGGER TTipoPastura_in_uso BEFORE DELETE ON TTipoPastura
WHEN EXISTS (SELECT 1 FROM TPastura
             WHERE Nm_pastura1 = OLD.Id_tppastura
                OR Nm_pastura2 = OLD.Id_tppastura
                OR Nm_pastura3 = OLD.Id_tppastura)
BEGIN
    SELECT RAISE(ABORT, 'Impossibile eliminare il tipo di pastura: è indicato in almeno una pasturazione.');
END;

CREATE TRIGGER TEsca_in_uso BEFORE DELETE ON TEsca
WHEN EXISTS (SELECT 1 FROM TPreda WHERE Nm_Esca = OLD.Id_Esca)
BEGIN
    SELECT RAISE(ABORT, 'Impossibile eliminare l''esca: è indicata in almeno una preda.');
END;

CREATE TRIGGER TInnesco_in_uso BEFORE DELETE ON TInnesco
WHEN EXISTS (SELECT 1 FROM TPreda WHERE Nm_innesco = OLD.Id_Innesco)
BEGIN
    SELECT RAISE(ABORT, 'Impossibile eliminare l''innesco: è indicato in almeno una preda.');
END;

CREATE TRIGGER TMontatura_in_uso BEFORE DELETE ON TMontatura
WHEN EXISTS (SELECT 1 FROM TPreda WHERE Nm_montatura = OLD.Id_Montatura)
BEGIN
    SELECT RAISE(ABORT, 'Impossibile eliminare la montatura: è indicata in almeno una preda.');
END;

CREATE TRIGGER TTipoCondMeteo_in_uso BEFORE DELETE ON TTipoCondMeteo
WHEN EXISTS (SELECT 1 FROM TPreda WHERE Nm_CondMeteo = OLD.Id_CondMeteo)
BEGIN
    SELECT RAISE(ABORT, 'Impossibile eliminare la condizione meteo: è indicata in almeno una preda.');
END;

CREATE TRIGGER TTipoSessione_in_uso BEFORE DELETE ON TTipoSessione
WHEN EXISTS (SELECT 1 FROM TUscita WHERE Nm_TipoUscita = OLD.Id_TipoSessione)
BEGIN
    SELECT RAISE(ABORT, 'Impossibile eliminare il tipo di sessione: è indicato in almeno una sessione.');
END;

CREATE TRIGGER TStagioni_in_uso BEFORE DELETE ON TStagioni
WHEN EXISTS (SELECT 1 FROM TUscita WHERE Nm_Stagione = OLD.Id_stagione)
BEGIN
    SELECT RAISE(ABORT, 'Impossibile eliminare la stagione: è indicata in almeno una sessione.');
END;

CREATE TRIGGER TLuna_in_uso BEFORE DELETE ON TLuna
WHEN EXISTS (SELECT 1 FROM TUscita WHERE Nm_luna = OLD.Id_luna)
BEGIN
    SELECT RAISE(ABORT, 'Impossibile eliminare la fase lunare: è indicata in almeno una sessione.');
END;

CREATE TRIGGER TOrario_in_uso BEFORE DELETE ON TOrario
WHEN EXISTS (SELECT 1 FROM TPreda WHERE Nm_Ora = OLD.Id_Orario)
BEGIN
    SELECT RAISE(ABORT, 'Impossibile eliminare la fascia oraria: è indicata in almeno una preda.');
END;

-- ---------------------------------------------------------------------------
-- Fixed rows
-- ---------------------------------------------------------------------------

-- Seasons 1 to 4 begin on 21 March, 21 June, 21 September and 21 December.
INSERT INTO TStagioni (Id_stagione, Ds_stagione) VALUES
    (1, 'Primavera'), (2, 'Estate'), (3, 'Autunno'), (4, 'Inverno');

INSERT INTO TLuna (Id_luna, Ds_luna) VALUES
    (1, 'Luna nuova'), (2, 'Falce crescente'), (3, 'Primo quarto'),
    (4, 'Gibbosa crescente'), (5, 'Luna piena'), (6, 'Gibbosa calante'),
    (7, 'Ultimo quarto'), (8, 'Falce calante');

INSERT INTO TOrario (Id_Orario, Ds_Orario) VALUES
    (1, '00-02'), (2, '02-04'), (3, '04-06'), (4, '06-08'),
    (5, '08-10'), (6, '10-12'), (7, '12-14'), (8, '14-16'),
    (9, '16-18'), (10, '18-20'), (11, '20-22'), (12, '22-24');

-- ---------------------------------------------------------------------------
-- Starting items of the editable lists (the user changes them at will)
-- ---------------------------------------------------------------------------

INSERT INTO TLago (Ds_desc) VALUES
    ('Lago di Garda'), ('Lago Maggiore'), ('Lago di Como'), ('Lago d''Iseo'),
    ('Lago Trasimeno'), ('Lago di Bolsena'), ('Lago di Bracciano');

INSERT INTO TPescatore (Ds_Pescatore) VALUES
    ('Marco'), ('Luca'), ('Giovanni');

INSERT INTO TTipovento (Ds_tipovento) VALUES
    ('Tramontana (N)'), ('Grecale (NE)'), ('Levante (E)'), ('Scirocco (SE)'),
    ('Ostro (S)'), ('Libeccio (SO)'), ('Ponente (O)'), ('Maestrale (NO)'),
    ('Variabile');

INSERT INTO TTipoPastura (Ds_tipopastura) VALUES
    ('Boilies'), ('Pellet'), ('Mais'), ('Canapa'), ('Tiger nuts'),
    ('Granaglie miste'), ('Sfarinati');

INSERT INTO TEsca (Ds_Esca) VALUES
    ('Boilie'), ('Pop-up'), ('Wafter'), ('Mais'), ('Mais artificiale'),
    ('Tiger nut'), ('Pellet');

INSERT INTO TInnesco (Ds_Innesco) VALUES
    ('Singolo'), ('Doppio'), ('Snowman'), ('Bilanciato'), ('Multiplo'),
    ('Con stringer'), ('Con sacchetto PVA');

INSERT INTO TMontatura (Ds_Montatura) VALUES
    ('Hair rig'), ('Ronnie rig'), ('Chod rig'), ('Zig rig'), ('Combi rig'),
    ('Hinged stiff rig'), ('Montatura a elicottero'), ('Montatura in linea');

INSERT INTO TTipoCondMeteo (Ds_CondMeteo) VALUES
    ('Sereno'), ('Poco nuvoloso'), ('Nuvoloso'), ('Coperto'), ('Nebbia'),
    ('Pioggia debole'), ('Pioggia'), ('Temporale'), ('Neve');

INSERT INTO TTipoSessione (Ds_TipoSessione) VALUES
    ('Mezza giornata'), ('Giornata'), ('Notturna'), ('24 ore'), ('48 ore'),
    ('72 ore'), ('Settimana'), ('Oltre una settimana');

COMMIT;
