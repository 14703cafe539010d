-- Per-installation settings database: recent projects, user data, links
-- and the interface language. Table and column names are read by the program.
BEGIN;

CREATE TABLE Documents (DocumentID INTEGER PRIMARY KEY AUTOINCREMENT, DocumentName TEXT, DocumentInfo TEXT,
    DocumentPath TEXT, DocumentDateCreate TEXT, DocumentDateEdit TEXT, DocumentType TEXT, DocumentIcon BLOB);

CREATE TABLE AppSettings (ID INTEGER PRIMARY KEY AUTOINCREMENT, UserName TEXT, UserPhone TEXT, UserMail TEXT,
    "DataBase" TEXT, WEB TEXT, SHOP TEXT, LangID INTEGER, LangCode INTEGER, DBDownload TEXT);

-- The table name is spelled this way in every installed copy; keep it.
CREATE TABLE AppLanguange (ID INTEGER PRIMARY KEY AUTOINCREMENT, Language TEXT, Code INTEGER);

-- Code is the Windows LCID the report engine uses to pick its language folder.
INSERT INTO AppLanguange (ID, Language, Code) VALUES
    (1, 'English', 2057),
    (2, 'Български', 1026),
    (3, 'Español', 1034),
    (4, 'Italiano', 1040);

-- "DataBase" = 'none' until the user picks or downloads a catalogue.
INSERT INTO AppSettings (ID, UserName, UserPhone, UserMail, "DataBase", WEB, SHOP, LangID, LangCode, DBDownload)
VALUES (1, '', '', '', 'none', 'https://www.orbeck.example/', 'https://shop.orbeck.example/', 1, 2057,
        'https://www.orbeck.example/download/DataBase.db');

COMMIT;
