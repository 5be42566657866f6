-- The Vialto database on SQLite ("baza.db" beside the program).
-- Index names carry their table's name, so that they are unique in the whole database.
-- Lengths are checked because SQLite does not enforce the declared ones; a value that does
-- not fit is refused as it is on PostgreSQL.
-- The unique keys user-per-category (egzamin) and user-per-set (nauka) let stations
-- that share one database add those rows without racing into duplicates.

CREATE TABLE uzytkownicy (
  id INTEGER CONSTRAINT "uzytkownicy_ID" PRIMARY KEY AUTOINCREMENT,
  imie VARCHAR(50) CHECK (length(imie) <= 50),
  nazwisko VARCHAR(70) CHECK (length(nazwisko) <= 70),
  pesel VARCHAR(11) CHECK (length(pesel) <= 11),
  rejestr VARCHAR(30) CHECK (length(rejestr) <= 30),
  data_zalozenia DATE,
  widoczny CHAR(3) CHECK (length(widoczny) <= 3),
  pin VARCHAR(200) CHECK (length(pin) <= 200)
);
CREATE INDEX "uzytkownicy_SRT" ON uzytkownicy (nazwisko, imie);

CREATE TABLE nauka (
  id INTEGER CONSTRAINT "nauka_ID" PRIMARY KEY AUTOINCREMENT,
  user_id INTEGER,
  zestaw VARCHAR(100) CHECK (length(zestaw) <= 100),
  pytanie INTEGER
);
CREATE INDEX "nauka_USER_ID" ON nauka (user_id);
CREATE UNIQUE INDEX "nauka_USER_ZESTAW" ON nauka (user_id, zestaw);

CREATE TABLE egzamin (
  id INTEGER CONSTRAINT "egzamin_ID" PRIMARY KEY AUTOINCREMENT,
  user_id INTEGER,
  kategoria INTEGER,
  zestaw INTEGER
);
CREATE INDEX "egzamin_USER_ID" ON egzamin (user_id);
CREATE UNIQUE INDEX "egzamin_USER_KATEGORIA" ON egzamin (user_id, kategoria);

-- The key only orders the rows: the first row is the one that counts.
CREATE TABLE config (
  id INTEGER CONSTRAINT "config_ID" PRIMARY KEY AUTOINCREMENT,
  egzamin_str VARCHAR(30) CHECK (length(egzamin_str) <= 30),
  egzamin_id INTEGER,
  wydruk CHAR(3) CHECK (length(wydruk) <= 3)
);

CREATE TABLE lista_egzaminow (
  id INTEGER CONSTRAINT "lista_egzaminow_ID" PRIMARY KEY AUTOINCREMENT,
  data DATE,
  godzina TIME,
  nazwa VARCHAR(30) CHECK (length(nazwa) <= 30),
  uczestnikow INTEGER
);
CREATE INDEX "lista_egzaminow_SRT" ON lista_egzaminow (data, godzina, nazwa);

CREATE TABLE wyniki (
  id INTEGER CONSTRAINT "wyniki_ID" PRIMARY KEY AUTOINCREMENT,
  egzamin_id INTEGER,
  user_id INTEGER,
  data_godz DATETIME,
  wynik TEXT,
  -- the numbers behind the sheet: wrong answers, and "yes" / "no" for passed / failed
  bledne INTEGER CHECK (bledne >= 0),
  zdany CHAR(3) CHECK (length(zdany) <= 3),
  -- today's exam form: the points won and the form ("2013"); NULL for the classic exam
  punkty INTEGER CHECK (punkty >= 0),
  forma VARCHAR(8) CHECK (length(forma) <= 8)
);
CREATE INDEX "wyniki_EGZAMIN_ID" ON wyniki (egzamin_id);

-- Every judged answer of a learner (learning, both exams), for the learner's history.
-- zrodlo: the bank ("classic", "own32", "catalogue"); numer: the question's number there
-- (the catalogue's stable number); forma: "nauka", "egzamin" or "egzamin32"; poprawna 1 or 0.
CREATE TABLE odpowiedzi (
  id INTEGER CONSTRAINT "odpowiedzi_ID" PRIMARY KEY AUTOINCREMENT,
  user_id INTEGER NOT NULL,
  zrodlo VARCHAR(10) NOT NULL CHECK (zrodlo IN ('classic', 'own32', 'catalogue')),
  numer INTEGER NOT NULL,
  forma VARCHAR(10) NOT NULL CHECK (forma IN ('nauka', 'egzamin', 'egzamin32')),
  odpowiedz VARCHAR(10) CHECK (length(odpowiedz) <= 10),
  poprawna INTEGER NOT NULL CHECK (poprawna IN (0, 1)),
  czas DATETIME NOT NULL
);
CREATE INDEX "odpowiedzi_USER_ID" ON odpowiedzi (user_id);

-- Delivered contents: the user of every run and the settings of "no organised exam, no printing".
INSERT INTO uzytkownicy (imie, nazwisko) VALUES ('', '');
INSERT INTO config (egzamin_str, egzamin_id, wydruk) VALUES ('', 0, 'no ');
