#!/usr/bin/python3
"""Makes a catalogue of the real one's size for the import benchmark: 3,700 questions, 1,900 of
them for category B, with English, German and Ukrainian columns, and a media folder with one
small file per question (two pictures to one film).

    make_catalogue.py OUT.xlsx MEDIA_FOLDER

The workbook is written as Excel writes it (shared strings), through the tests' make_workbook.py.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "catalogue"))
import make_workbook  # noqa: E402

ROWS = 3700


def main() -> None:
    out, media = sys.argv[1], sys.argv[2]
    os.makedirs(media, exist_ok=True)
    header = ["Lp.", "Numer pytania", "Pytanie", "Odpowiedź A", "Odpowiedź B", "Odpowiedź C", "Poprawna odp",
              "Media", "Zakres struktury", "Liczba punktów", "Kategorie", "Źródło pytania"]
    for language in ("ENG", "DE", "UA"):
        header += [f"Pytanie {language}", f"Odpowiedź A {language}", f"Odpowiedź B {language}",
                   f"Odpowiedź C {language}"]
    rows = [header]
    for i in range(ROWS):
        number = 1000 + i * 3
        specialist = i % 3 == 2
        name = f"{number}.{'mp4' if i % 3 == 0 else 'jpg'}"
        with open(os.path.join(media, name), "wb") as f:
            f.write(b"\0" * 64)
        categories = "A,B,C,D,T" if i % 37 < 19 else "A,C,D,PT"
        text = (f"Czy w sytuacji numer {number} przedstawionej na ilustracji masz obowiązek ustąpić "
                f"pierwszeństwa pojazdowi nadjeżdżającemu z prawej strony, zanim wjedziesz na skrzyżowanie?")
        answers = [f"Tak, zawsze, gdy pojazd {number} jest widoczny z odległości {n} metrów." for n in (10, 20, 30)]
        row = [i + 1, number, text] + (answers if specialist else [None, None, None])
        row += ["ABC"[i % 3] if specialist else "TN"[i % 2], name,
                "SPECJALISTYCZNY" if specialist else "PODSTAWOWY", 1 + i % 3, categories,
                f"Art. {i % 90 + 1} ust. 2 ustawy Prawo o ruchu drogowym"]
        for language in ("In situation", "In der Situation", "У ситуації"):
            row += [f"{language} {number}: " + text[30:]] + (
                [f"{language} {n}" for n in (1, 2, 3)] if specialist else [None, None, None])
        rows.append(row)
    make_workbook.make({"sheets": [{"title": "Katalog", "rows": rows}]}, out)


if __name__ == "__main__":
    main()
