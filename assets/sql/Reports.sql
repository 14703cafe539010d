-- Scratch tables the program fills before showing a report.
-- "Quantiity" is spelled this way in the report layouts; keep it.
BEGIN;

CREATE TABLE SimpleReport (ID INTEGER PRIMARY KEY AUTOINCREMENT, SKU TEXT, Socket TEXT, Name TEXT, MoreInfo TEXT,
    Picture BLOB, PowerLED REAL, Lumens REAL, Color INTEGER, Quantiity INTEGER);

CREATE TABLE Detailed1Report (ID_Floor INTEGER PRIMARY KEY AUTOINCREMENT, Floor TEXT, FloorInfo TEXT);

CREATE TABLE Detailed2Report (ID_Room INTEGER PRIMARY KEY AUTOINCREMENT, Floor_ID INTEGER, Room TEXT,
    RoomInfo TEXT, Area REAL, Vol REAL, Luxes REAL, LuxesSelect REAL);

CREATE TABLE Detailed3Report (ID INTEGER PRIMARY KEY AUTOINCREMENT, RoomID INTEGER, SKU TEXT, Socket TEXT,
    Name TEXT, MoreInfo TEXT, Picture BLOB, PowerLED REAL, Lumens REAL, Color INTEGER, Quantiity INTEGER);

COMMIT;
